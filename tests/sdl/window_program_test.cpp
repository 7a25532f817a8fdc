// The windowed program as a user starts it: on a machine without a display it
// ends at once with a message, and it stays quiet about sound it never needed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/replay.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct ProgramRun {
  bool ended = false;  // by itself, before the time was up
  int status = -1;     // exit status when it ended normally
  std::string errors;  // standard error
};

// Starts the program in `folder` with nothing of this process's environment
// but PATH, HOME and `extra`. Once `readyToStop` holds, it is asked to end
// with SIGTERM, as the desktop does when its window is closed.
ProgramRun startProgram(const fs::path& folder, const std::vector<std::string>& extra,
                        const std::function<bool()>& readyToStop = {}) {
  std::vector<std::string> environment = {"HOME=" + folder.string()};
  if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  environment.insert(environment.end(), extra.begin(), extra.end());
  const fs::path errors = folder / "stderr.txt";

  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    std::FILE* err = std::freopen(errors.c_str(), "w", stderr);
    if (!err) ::_exit(126);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    char program[] = VELMORA_PROGRAM;
    char* argv[] = {program, nullptr};
    ::execve(program, argv, envp.data());
    ::_exit(127);
  }
  ProgramRun run;
  if (child < 0) return run;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  bool stopSent = false;
  int raw = 0;
  while (true) {
    const pid_t done = ::waitpid(child, &raw, WNOHANG);
    if (done == child) {
      run.ended = !stopSent;
      break;
    }
    if (Clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &raw, 0);
      break;
    }
    if (!stopSent && readyToStop && readyToStop()) {
      ::kill(child, SIGTERM);
      stopSent = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  std::ifstream in(errors);
  std::ostringstream text;
  text << in.rdbuf();
  run.errors = text.str();
  return run;
}

TEST(WindowProgram, WithoutADisplayEndsAtOnceAndSaysWhy) {
  const testing::TempFolder folder;
  fs::create_symlink(VELMORA_DEMO_DATA, folder.path() / "VEL501.DAT");
  const ProgramRun run = startProgram(folder.path(), {});
  ASSERT_TRUE(run.ended) << "the program did not end by itself";
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("velmora: "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("SDL_VIDEODRIVER"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("ALSA"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(folder.path() / "VEL501.cfg")) << "no front page was shown";
}

// A video driver asked for by name is used even when it shows nothing; the
// program then runs as usual. Until a beep is needed it opens no sound.
TEST(WindowProgram, AnAskedForDriverRunsAndStartsWithoutSound) {
  const testing::TempFolder folder;
  fs::create_symlink(VELMORA_DEMO_DATA, folder.path() / "VEL501.DAT");
  const fs::path settings = folder.path() / "VEL501.cfg";
  const ProgramRun run = startProgram(folder.path(), {"SDL_VIDEODRIVER=offscreen"},
                                      [&] { return fs::exists(settings); });
  EXPECT_FALSE(run.ended) << "it ended before the front page: " << run.errors;
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(fs::exists(settings));
  EXPECT_EQ(run.errors.find("ALSA"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace velmora
