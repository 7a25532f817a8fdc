// The windowed program in an installed layout (PREFIX/bin/velmora) whose demo
// data file is missing or cannot be read: started as from a menu, it goes on
// to its own message about the missing data file and ends normally when asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/replay.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(InstalledProgram, WithoutAReadableDataFileShowsItsMessageAndDoesNotFall) {
  const struct {
    const char* what;
    bool dataFileIsAFolder;
  } cases[] = {{"installed data file missing", false}, {"installed data file unreadable", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::TempFolder root;
    const fs::path program = root.path() / "prefix" / "bin" / "velmora";
    fs::create_directories(program.parent_path());
    fs::copy_file(VELMORA_PROGRAM, program);
    if (c.dataFileIsAFolder) fs::create_directories(root.path() / "prefix" / "share" / "velmora" / "VEL501.DAT");
    const fs::path start = root.path() / "start";
    const fs::path home = root.path() / "home";
    fs::create_directories(start);
    fs::create_directories(home);
    const fs::path errors = root.path() / "stderr.txt";

    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(start.c_str()) != 0 || !std::freopen(errors.c_str(), "w", stderr)) ::_exit(126);
      std::string homeVar = "HOME=" + home.string();
      std::string driver = "SDL_VIDEODRIVER=offscreen";
      char* envp[] = {homeVar.data(), driver.data(), nullptr};
      std::string path = program.string();
      char* argv[] = {path.data(), nullptr};
      ::execve(path.c_str(), argv, envp);
      ::_exit(127);
    }
    ASSERT_GT(child, 0);
    // The note about the data file comes before the window; the message
    // screen then waits for a key.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    int raw = 0;
    pid_t ended = 0;
    while (readText(errors).find("ingen læsbar installeret datafil") == std::string::npos &&
           Clock::now() < deadline && (ended = ::waitpid(child, &raw, WNOHANG)) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      ended = ::waitpid(child, &raw, WNOHANG);
    }
    EXPECT_EQ(ended, 0) << "the program ended by itself: " << readText(errors);
    if (ended == 0) {
      ::kill(child, SIGTERM);
      ::waitpid(child, &raw, 0);
    }
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << readText(errors);
    const fs::path folder = home / ".local" / "share" / "velmora";
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder / "VEL501.DAT"));
    EXPECT_FALSE(fs::exists(folder / "VEL501.cfg")) << "no front page without a data file";
    EXPECT_TRUE(fs::is_empty(start));
  }
}

}  // namespace
}  // namespace velmora
