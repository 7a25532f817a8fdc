// Where the windowed program works when it is started from a menu or a shell,
// and how the installed demo data file gets there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/host/work_folder.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, so a case can put a file deep in the tree without setting up
// its folders, and writes in binary mode so the content reads back byte for byte.
void writeText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// An ifstream that cannot open the file gives an empty range, so a missing file and a dangling
// link both read as "", the value expectedData uses for no data file.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Relative sets XDG_DATA_HOME to the bare "xdg", which is not an absolute path.
enum class DataHome { Unset, Absolute, Relative };
// Blocked puts a regular file at home/.local/share, so the default user folder cannot be made
// below it.
enum class UserFolder { Missing, OwnDataFile, DanglingLink, Blocked };
// Folder puts a directory at the data file's path: it exists but cannot be read as a file.
enum class Installed { Missing, File, Folder };
enum class Where { Start, HomeDefault, DataHome };

TEST(WorkFolder, SettlesInTheUserFolderAndCopiesTheInstalledDataFileOnce) {
  struct Case {
    const char* what;
    bool startHasDataFile;
    DataHome dataHome;
    bool homeKnown;
    UserFolder userFolder;
    std::vector<Installed> installed;  // the candidates, in order
    Where expectedFolder;
    std::string expectedData;  // content of VEL501.DAT there afterwards; "" = none
    bool problemReported;
  };
  const std::vector<Case> cases = {
      {"a data file where it starts keeps it there", true, DataHome::Unset, true, UserFolder::Missing,
       {Installed::File}, Where::Start, "started here", false},
      {"first start: folder made, demo copied", false, DataHome::Unset, true, UserFolder::Missing,
       {Installed::File}, Where::HomeDefault, "installed 0", false},
      {"XDG_DATA_HOME is followed", false, DataHome::Absolute, true, UserFolder::Missing, {Installed::File},
       Where::DataHome, "installed 0", false},
      {"a relative XDG_DATA_HOME is ignored", false, DataHome::Relative, true, UserFolder::Missing,
       {Installed::File}, Where::HomeDefault, "installed 0", false},
      {"no home, XDG_DATA_HOME alone will do", false, DataHome::Absolute, false, UserFolder::Missing,
       {Installed::File}, Where::DataHome, "installed 0", false},
      {"the user's own data file is never replaced", false, DataHome::Unset, true, UserFolder::OwnDataFile,
       {Installed::File}, Where::HomeDefault, "the user's own", false},
      {"a dangling link of the user's is left alone", false, DataHome::Unset, true, UserFolder::DanglingLink,
       {Installed::File}, Where::HomeDefault, "", false},
      {"the first readable installed file is taken", false, DataHome::Unset, true, UserFolder::Missing,
       {Installed::Missing, Installed::Folder, Installed::File}, Where::HomeDefault, "installed 2", false},
      {"no installed file: no copy, a note", false, DataHome::Unset, true, UserFolder::Missing,
       {Installed::Missing}, Where::HomeDefault, "", true},
      {"an unreadable installed file: no copy, a note", false, DataHome::Unset, true, UserFolder::Missing,
       {Installed::Folder}, Where::HomeDefault, "", true},
      {"a file in the way of the folder: stays where it starts", false, DataHome::Unset, true,
       UserFolder::Blocked, {Installed::File}, Where::Start, "", true},
      {"no home and no XDG_DATA_HOME: stays where it starts", false, DataHome::Unset, false,
       UserFolder::Missing, {Installed::File}, Where::Start, "", true},
  };
  // Each case builds its own temporary tree, so no file from one case is seen by the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::TempFolder root;
    const fs::path start = root.path() / "start";
    const fs::path home = root.path() / "home";
    const fs::path dataHome = root.path() / "xdg";
    fs::create_directories(start);
    fs::create_directories(home);
    if (c.startHasDataFile) writeText(start / "VEL501.DAT", "started here");

    WorkFolderInputs inputs;
    inputs.current = start;
    // An empty path stands for a home folder that is not known.
    inputs.home = c.homeKnown ? home : fs::path();
    if (c.dataHome == DataHome::Absolute) inputs.dataHome = dataHome.string();
    if (c.dataHome == DataHome::Relative) inputs.dataHome = "xdg";
    for (std::size_t i = 0; i < c.installed.size(); ++i) {
      // Each candidate sits under its own prefix i and holds "installed i", so the copied content
      // tells which candidate was taken: Missing, Folder, File gives "installed 2".
      const fs::path file = root.path() / ("prefix" + std::to_string(i)) / "share" / "velmora" / "VEL501.DAT";
      if (c.installed[i] == Installed::File) writeText(file, "installed " + std::to_string(i));
      // A Missing candidate gets no file but its path is still listed, so the search must pass
      // over it.
      if (c.installed[i] == Installed::Folder) fs::create_directories(file);
      inputs.installedDataFiles.push_back(file);
    }

    // Only an absolute XDG_DATA_HOME moves the user folder; the Relative case falls back to the
    // home default like Unset.
    const fs::path userFolder = c.dataHome == DataHome::Absolute ? dataHome / "velmora"
                                                                 : home / ".local" / "share" / "velmora";
    if (c.userFolder == UserFolder::OwnDataFile) writeText(userFolder / "VEL501.DAT", "the user's own");
    if (c.userFolder == UserFolder::DanglingLink) {
      fs::create_directories(userFolder);
      // The link's target is never created, so the link dangles; the later is_symlink check
      // confirms it was not replaced by a copy.
      fs::create_symlink(root.path() / "gone.DAT", userFolder / "VEL501.DAT");
    }
    // With a file in place of .local/share, making the user folder fails, and the expected result
    // is the start folder plus a reported problem.
    if (c.userFolder == UserFolder::Blocked) writeText(home / ".local" / "share", "a file, not a folder");

    const WorkFolder chosen = chooseWorkFolder(inputs);
    const fs::path expected = c.expectedFolder == Where::Start         ? start
                              : c.expectedFolder == Where::HomeDefault ? home / ".local" / "share" / "velmora"
                                                                       : dataHome / "velmora";
    EXPECT_EQ(chosen.folder, expected);
    // The chosen folder must exist whichever way the choice went, including a newly made user
    // folder.
    EXPECT_TRUE(fs::is_directory(chosen.folder));
    EXPECT_EQ(readText(chosen.folder / "VEL501.DAT"), c.expectedData);
    // On a mismatch the first reported problem is printed to show what was said.
    EXPECT_EQ(!chosen.problems.empty(), c.problemReported) << (chosen.problems.empty() ? "" : chosen.problems[0]);
    if (c.userFolder == UserFolder::DanglingLink) {
      EXPECT_TRUE(fs::is_symlink(userFolder / "VEL501.DAT"));
    }
    // A copy leaves no temporary file behind.
    for (const auto& entry : fs::directory_iterator(chosen.folder)) {
      // In the start-folder cases that folder holds at most the data file written at the start, so
      // this check holds for every case.
      EXPECT_EQ(entry.path().filename(), "VEL501.DAT");
    }
  }
}

}  // namespace
}  // namespace velmora
