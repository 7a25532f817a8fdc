// Printing a chart into a folder where the file cannot be written, with the
// real file service: the program shows the failure, leaves no partial or
// temporary file, and goes on with the next keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/program.h"
#include "app/state.h"
#include "screen/host/scripted_platform.h"
#include "tests/fuzz/key_script.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

// Runs `keys` in `folder` in a child process after `limit` has been applied
// there; returns the child's exit code: 0 when the chart failed visibly and the
// program then went on, 1 when it did not, other values for crashes.
int printChartInChild(const std::filesystem::path& folder, void (*limit)()) {
  const pid_t child = ::fork();
  if (child == 0) {
    limit();
    // The chart's BMP is written and the message shown; the key after it
    // closes the message and the last one opens the flaw list.
    State atMessage;
    ScriptedPlatform first(folder, parseKeyScript("F5 F9"));
    runProgram(atMessage, first);
    State after;
    ScriptedPlatform second(folder, parseKeyScript("F5 F9 Enter F6"));
    runProgram(after, second);
    const bool failedVisibly = !atMessage.chart.failedFile.empty();
    const bool wentOn = after.shell.currentScreen == kScreenFlawList;
    ::_exit(failedVisibly && wentOn ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(ChartOutputFailure, FullDiskAndNoPermissionShowTheMessageAndLeaveNoFile) {
  struct Case {
    const char* what;
    void (*limit)();
    bool readOnlyFolder;
  };
  const Case cases[] = {
      // Files may grow to 64 KB: the settings file fits, the 4 MB chart does not.
      {"full disk",
       [] {
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{64 * 1024, 64 * 1024};
         ::setrlimit(RLIMIT_FSIZE, &limit);
       },
       false},
      {"no permission", [] {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.readOnlyFolder && ::geteuid() == 0) {
      std::cout << "skipped \"" << c.what << "\": permissions do not bind the superuser\n";
      continue;
    }
    const testing::TempFolder folder;
    std::filesystem::create_symlink(VELMORA_DEMO_DATA, folder.path() / "VEL501.DAT");
    std::ofstream(folder.path() / "VEL501.cfg", std::ios::binary) << fuzz::kSmallDataSettings;
    const auto before = namesIn(folder.path());
    if (c.readOnlyFolder) ::chmod(folder.path().c_str(), 0555);
    EXPECT_EQ(printChartInChild(folder.path(), c.limit), 0);
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(namesIn(folder.path()), before);
  }
}

}  // namespace
}  // namespace velmora
