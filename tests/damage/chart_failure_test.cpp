// Printing a chart where the file cannot be written, with the real file
// service: the program shows the failure, leaves no partial or temporary file,
// and goes on with the next keys. A chart name that leads out of the folder
// (a link of that name to a file elsewhere) writes the chart in the folder
// and leaves the file elsewhere alone.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/program.h"
#include "app/state/state.h"
#include "screen/host/scripted_platform.h"
#include "tests/fuzz/key_script.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The chart F9 prints from the printing view of the settings' first printing.
constexpr const char* kChartFile = "#C3c1A.BMP";

enum class Outcome { Failed, Written };

// Runs the chart keys in `folder` in a child process after `limit` has been
// applied there; returns the child's exit code: 0 when the chart ended as
// `expected` says (failed with its message shown, or written) and the program
// then went on, 1 when it did not, other values for crashes.
int printChartInChild(const fs::path& folder, void (*limit)(), Outcome expected) {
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
    const bool failed = !atMessage.chart.failedFile.empty();
    const bool asExpected = failed == (expected == Outcome::Failed);
    const bool wentOn = after.shell.currentScreen == kScreenFlawList;
    ::_exit(asExpected && wentOn ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The superuser passes every permission check: without its capabilities the
// child meets the folder's permissions as any user would.
void dropCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capset, &header, data) != 0) ::_exit(3);
}

struct Case {
  const char* what;
  void (*limit)();
  void (*prepare)(const fs::path& folder, const fs::path& elsewhere);
  Outcome outcome;
};

const Case kCases[] = {
    // Files may grow to 64 KB: the settings file fits, the 4 MB chart does not.
    {"full disk",
     [] {
       ::signal(SIGXFSZ, SIG_IGN);
       const rlimit limit{64 * 1024, 64 * 1024};
       ::setrlimit(RLIMIT_FSIZE, &limit);
     },
     [](const fs::path&, const fs::path&) {}, Outcome::Failed},
    {"no permission", dropCapabilities,
     [](const fs::path& folder, const fs::path&) { ::chmod(folder.c_str(), 0555); }, Outcome::Failed},
    {"a folder of the chart's name", [] {},
     [](const fs::path& folder, const fs::path&) { fs::create_directory(folder / kChartFile); }, Outcome::Failed},
    {"a link of the chart's name out of the folder", [] {},
     [](const fs::path& folder, const fs::path& elsewhere) {
       std::ofstream(elsewhere / "kept.BMP") << "kept";
       fs::create_symlink(elsewhere / "kept.BMP", folder / kChartFile);
     },
     Outcome::Written},
};

TEST(ChartOutputFailure, ShowsTheMessageLeavesNoFileAndGoesOn) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const testing::TempFolder folder, elsewhere;
    fs::create_symlink(VELMORA_DEMO_DATA, folder.path() / "VEL501.DAT");
    std::ofstream(folder.path() / "VEL501.cfg", std::ios::binary) << fuzz::kSmallDataSettings;
    c.prepare(folder.path(), elsewhere.path());
    const auto before = namesIn(folder.path());
    EXPECT_EQ(printChartInChild(folder.path(), c.limit, c.outcome), 0);
    ::chmod(folder.path().c_str(), 0755);
    if (c.outcome == Outcome::Failed) {
      EXPECT_EQ(namesIn(folder.path()), before);
    } else {
      // The link is replaced by the chart; nothing else is added.
      EXPECT_EQ(namesIn(folder.path()), before);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / kChartFile)));
      EXPECT_GT(fs::file_size(folder.path() / kChartFile), 1000000u);
    }
    EXPECT_EQ(namesIn(elsewhere.path()), std::set<std::string>(c.outcome == Outcome::Written
                                                                    ? std::set<std::string>{"kept.BMP"}
                                                                    : std::set<std::string>{}));
    if (c.outcome == Outcome::Written) EXPECT_EQ(contentOf(elsewhere.path() / "kept.BMP"), "kept");
    if (fs::is_directory(folder.path() / kChartFile)) {
      EXPECT_TRUE(fs::is_empty(folder.path() / kChartFile));
    }
  }
}

}  // namespace
}  // namespace velmora
