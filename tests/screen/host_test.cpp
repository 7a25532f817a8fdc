// The host services behind both platforms: files of the working folder and
// the system font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "screen/host/std_files.h"
#include "screen/host/system_font.h"
#include "tests/support/replay.h"

#ifndef VELMORA_SYSTEM_FONT
#define VELMORA_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
#endif

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(StdFiles, WriteReadRenameRemove) {
  const fs::path folder = testing::makeTempFolder();
  StdFileService files(folder);
  const std::string binary("a\0\xFF\r\n", 5);
  ASSERT_TRUE(files.writeFile("VEL501.XXX", bytesOf(binary)));
  EXPECT_EQ(files.readFile("VEL501.XXX"), bytesOf(binary));

  ASSERT_TRUE(files.writeFile("VEL501.cfg", bytesOf("old")));
  ASSERT_TRUE(files.renameFile("VEL501.XXX", "VEL501.cfg"));
  EXPECT_EQ(files.readFile("VEL501.cfg"), bytesOf(binary));
  EXPECT_FALSE(files.fileExists("VEL501.XXX"));

  // Rewriting truncates.
  ASSERT_TRUE(files.writeFile("VEL501.cfg", bytesOf("x")));
  EXPECT_EQ(files.readFile("VEL501.cfg"), bytesOf("x"));

  EXPECT_TRUE(files.removeFile("VEL501.cfg"));
  EXPECT_FALSE(files.fileExists("VEL501.cfg"));
  EXPECT_FALSE(files.removeFile("VEL501.cfg"));
}

// The folder a chart goes to is shown whole, the home folder as "~".
TEST(StdFiles, CurrentFolderIsTheWholePathWithTheHomeFolderAsTilde) {
  const fs::path home = testing::makeTempFolder();
  fs::create_directories(home / ".local" / "share" / "velmora");
  const struct {
    fs::path folder;
    std::string shown;
  } cases[] = {
      {home / ".local" / "share" / "velmora", "~/.local/share/velmora"},
      {home / ".local" / "share" / "velmora" / ".." / "velmora" / "", "~/.local/share/velmora"},
      {home, "~"},
      {home.parent_path(), home.parent_path().string()},
      {fs::path(home.string() + "x"), home.string() + "x"},  // only a name that starts like the home folder
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StdFileService(c.folder, home).currentFolderName(), c.shown) << c.folder;
  }
  fs::remove_all(home);
}

// Start-up messages name the working folder as the user would write it.
TEST(StdFiles, FolderPathShowsTheHomeFolderAsATilde) {
  const fs::path folder = fs::absolute(testing::makeTempFolder()).lexically_normal();
  const std::string parent = folder.parent_path().string();
  const char* oldHome = std::getenv("HOME");
  const std::string keptHome = oldHome ? oldHome : "";
  const struct {
    std::string home;
    std::string shown;
  } cases[] = {
      {parent, "~/" + folder.filename().string()},
      {parent + "/", "~/" + folder.filename().string()},
      {folder.string(), "~"},
      {folder.string().substr(0, folder.string().size() - 1), folder.string()},  // not a whole component
      {"/", folder.string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home);
    ::setenv("HOME", c.home.c_str(), 1);
    EXPECT_EQ(StdFileService(folder).currentFolderPath(), c.shown);
  }
  if (oldHome) {
    ::setenv("HOME", keptHome.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

// The settings go through a temporary file of a fixed name in the work
// folder. Whatever already stands under that name, a link above all, must be
// replaced, never written through: a link there would otherwise let the
// program overwrite any file the user may write.
TEST(StdFiles, WritingNeverFollowsALinkAtTheName) {
  const fs::path folder = testing::makeTempFolder();
  const fs::path elsewhere = testing::makeTempFolder();
  std::ofstream(elsewhere / "victim", std::ios::binary) << "keep";
  struct Case {
    const char* what;
    fs::path linkTarget;
  };
  const Case cases[] = {
      {"link to a file", elsewhere / "victim"},
      {"dangling link", elsewhere / "not-yet"},
  };
  StdFileService files(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_symlink(c.linkTarget, folder / "VEL501.XXX");
    ASSERT_TRUE(files.writeFile("VEL501.XXX", bytesOf("settings")));
    EXPECT_FALSE(fs::is_symlink(folder / "VEL501.XXX"));
    EXPECT_EQ(files.readFile("VEL501.XXX"), bytesOf("settings"));
    EXPECT_EQ(StdFileService(elsewhere).readFile("victim"), bytesOf("keep"));
    EXPECT_FALSE(fs::exists(elsewhere / "not-yet"));
    fs::remove(folder / "VEL501.XXX");
  }
}

TEST(StdFiles, WhatCannotBeReadIsNoFile) {
  const fs::path folder = testing::makeTempFolder();
  StdFileService files(folder);
  EXPECT_FALSE(files.readFile("VEL501.DAT").has_value());
  // A folder that carries the file's name is not the file.
  fs::create_directory(folder / "VEL501.DAT");
  EXPECT_FALSE(files.readFile("VEL501.DAT").has_value());
  EXPECT_FALSE(files.writeFile("VEL501.DAT", bytesOf("x")));
  EXPECT_FALSE(files.writeFile("no-such-folder/VEL501.cfg", bytesOf("x")));
  EXPECT_FALSE(files.renameFile("missing", "VEL501.cfg"));
}

// A named pipe with the data file's name is no file either, and looking at it
// must not wait for a writer that never comes: the program would hang at
// start-up before drawing anything.
TEST(StdFiles, ANamedPipeIsNoFileAndIsNotWaitedOn) {
  const fs::path folder = testing::makeTempFolder();
  const fs::path pipe = folder / "VEL501.DAT";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  StdFileService files(folder);
  auto read = std::async(std::launch::async, [&] {
    return std::make_pair(files.readFile("VEL501.DAT").has_value(), files.openReadOnly("VEL501.DAT").has_value());
  });
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "reading a named pipe waits for a writer";
    // Be the writer the reads wait for, so that the test ends.
    while (read.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  }
  const auto [readIt, mappedIt] = read.get();
  EXPECT_FALSE(readIt);
  EXPECT_FALSE(mappedIt);
}

TEST(StdFiles, EmptyFileReadsAsNoBytes) {
  const fs::path folder = testing::makeTempFolder();
  std::ofstream(folder / "empty").flush();
  StdFileService files(folder);
  const auto bytes = files.readFile("empty");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(bytes->empty());
}

// The data file is mapped, not copied: the bytes seen are the file's, to its
// last byte and no further, and they stay readable after the service is gone.
TEST(StdFiles, ReadOnlyFileHoldsExactlyTheFilesBytes) {
  const fs::path folder = testing::makeTempFolder();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""}, {"one", "\xFF"}, {"binary", std::string("a\0\xFF\r\n", 5)}, {"page", std::string(4097, 'x')}};
  for (const auto& [name, content] : cases) {
    std::ofstream(folder / name, std::ios::binary) << content;
  }
  std::vector<ReadOnlyFile> opened;
  {
    StdFileService files(folder);
    for (const auto& [name, content] : cases) {
      auto file = files.openReadOnly(name);
      ASSERT_TRUE(file.has_value()) << name;
      opened.push_back(std::move(*file));
    }
    EXPECT_FALSE(files.openReadOnly("missing").has_value());
    fs::create_directory(folder / "folder");
    EXPECT_FALSE(files.openReadOnly("folder").has_value());
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(std::string(opened[i].bytes.begin(), opened[i].bytes.end()), cases[i].second) << cases[i].first;
  }
}

// replaceFile writes complete files only and touches nothing it did not make:
// neither the names a temporary file might once have had nor a folder that
// stands where the file should go.
TEST(StdFiles, ReplaceWritesCompletelyAndLeavesEverythingElseAlone) {
  const fs::path folder = testing::makeTempFolder();
  StdFileService files(folder);
  const auto names = [&] {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  };
  fs::create_directory(folder / "chart.BMP.tmp");
  std::ofstream(folder / "chart.tmp") << "keep";
  ASSERT_TRUE(files.writeFile("chart.BMP", bytesOf("old")));

  ASSERT_TRUE(files.replaceFile("chart.BMP", bytesOf("new chart")));
  EXPECT_EQ(files.readFile("chart.BMP"), bytesOf("new chart"));
  EXPECT_EQ(names(), (std::set<std::string>{"chart.BMP", "chart.BMP.tmp", "chart.tmp"}));
  // Readable like any other file the program writes, not only by its owner.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status(folder / "chart.BMP").permissions(),
            static_cast<fs::perms>(0644 & ~mask));

  // Refused: a folder of the file's name, a folder that does not exist.
  fs::create_directory(folder / "taken");
  std::ofstream(folder / "taken" / "inside") << "keep";
  EXPECT_FALSE(files.replaceFile("taken", bytesOf("x")));
  EXPECT_FALSE(files.replaceFile("missing/chart.BMP", bytesOf("x")));
  EXPECT_TRUE(fs::is_regular_file(folder / "taken" / "inside"));
  EXPECT_EQ(names(), (std::set<std::string>{"chart.BMP", "chart.BMP.tmp", "chart.tmp", "taken"}));
  EXPECT_TRUE(fs::is_directory(folder / "chart.BMP.tmp"));
  fs::remove_all(folder);
}

// A file written in pieces is all of them in order; when its maker or the
// writing fails, the old file stays and no temporary file is left behind.
TEST(StdFiles, ReplaceInPiecesWritesAllOrNothing) {
  const fs::path folder = testing::makeTempFolder();
  StdFileService files(folder);
  ASSERT_TRUE(files.writeFile("chart.BMP", bytesOf("old")));
  const auto pieces = [](bool madeWell) {
    return [madeWell](const FileService::PieceWriter& put) {
      const std::string a = "new ", b = "chart";
      const bool ok = put(reinterpret_cast<const std::uint8_t*>(a.data()), a.size()) &&
                      put(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
      return ok && madeWell;
    };
  };
  EXPECT_FALSE(files.replaceFileInPieces("chart.BMP", pieces(false)));
  EXPECT_EQ(files.readFile("chart.BMP"), bytesOf("old"));
  EXPECT_FALSE(files.replaceFileInPieces("missing/chart.BMP", pieces(true)));
  ASSERT_TRUE(files.replaceFileInPieces("chart.BMP", pieces(true)));
  EXPECT_EQ(files.readFile("chart.BMP"), bytesOf("new chart"));
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"chart.BMP"});
  fs::remove_all(folder);
}

TEST(StdFiles, TodayIsAPlausibleDate) {
  StdFileService files(".");
  const CalendarDate d = files.today();
  EXPECT_GE(d.year, 2024);
  EXPECT_GE(d.month, 1);
  EXPECT_LE(d.month, 12);
  EXPECT_GE(d.day, 1);
  EXPECT_LE(d.day, 31);
}

// The grid relies on fixed cells: a character the face cannot show still
// takes its cell, and the text starts inside the cell of its first character.
TEST(SystemFont, CharactersKeepTheirCells) {
  SystemFontRenderer font(VELMORA_SYSTEM_FONT);
  const auto draw = [&](std::string_view text) {
    Framebuffer image;
    image.resize(200, 40, 0xFFFFFF);
    font.draw(image, 10, 5, text, 15, 0x010101);
    return image;
  };
  const Framebuffer blank = draw(std::string_view("A A", 3));
  const Framebuffer missing = draw(std::string_view("A\0A", 3));
  EXPECT_EQ(blank.pixels, missing.pixels);

  const Framebuffer one = draw("A");
  int left = 200, top = 40, inked = 0;
  for (int y = 0; y < one.height; ++y) {
    for (int x = 0; x < one.width; ++x) {
      if (one.at(x, y) == 0xFFFFFF) continue;
      EXPECT_EQ(one.at(x, y), 0x010101u);
      left = std::min(left, x);
      top = std::min(top, y);
      ++inked;
    }
  }
  EXPECT_GT(inked, 20);
  EXPECT_GE(left, 10);
  EXPECT_GE(top, 5);
}

}  // namespace
}  // namespace velmora
