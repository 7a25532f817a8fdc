// The headless harness leaves nothing behind in the temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "tests/support/replay.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(ReplayHarness, TheWorkingFolderGoesWithItsResult) {
  fs::path folder;
  {
    const auto run = testing::replay("Esc");
    folder = run.folder;
    // While the result lives, its folder holds what the program wrote.
    ASSERT_TRUE(fs::exists(folder / "VEL501.cfg"));
  }
  EXPECT_FALSE(fs::exists(folder));
}

TEST(ReplayHarness, ATempFolderIsRemovedOnceByItsLastOwner) {
  fs::path path;
  {
    testing::TempFolder first;
    path = first.path();
    fs::create_directories(path / "inner");
    std::ofstream(path / "inner" / "file") << "x";

    testing::TempFolder second(std::move(first));
    EXPECT_EQ(second.path(), path);
    EXPECT_TRUE(first.path().empty());

    testing::TempFolder third;
    const fs::path replaced = third.path();
    third = std::move(second);
    EXPECT_FALSE(fs::exists(replaced)) << "the folder given up by the assignment";
    EXPECT_TRUE(fs::exists(path / "inner" / "file")) << "moving does not remove";
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace velmora
