#pragma once
// The folder the windowed program works in. Started from a desktop menu or a
// shell it has no data file beside it, so it settles in the user's own data
// folder and brings the installed demo data file there the first time.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

struct WorkFolderInputs {
  std::filesystem::path current;  // the folder the program was started in
  std::string dataHome;           // $XDG_DATA_HOME as found (may be empty or relative)
  std::filesystem::path home;     // the user's home folder (may be empty)
  // Installed data files, most likely first; the first readable one is copied.
  std::vector<std::filesystem::path> installedDataFiles;
};

struct WorkFolder {
  std::filesystem::path folder;       // where to work
  std::vector<std::string> problems;  // what went wrong on the way, for standard error (UTF-8)
};

// The per-user folder: $XDG_DATA_HOME/velmora when that is an absolute path,
// else HOME/.local/share/velmora; empty when neither is known.
std::filesystem::path userDataFolder(const std::string& dataHome, const std::filesystem::path& home);

// A folder that already holds a data file (anything named VEL501.DAT) is used
// as it is: a collector who keeps his own file starts the program there.
// Otherwise the per-user folder is made when missing and, when it holds no
// data file, the first readable installed one is copied in. Nothing here ends
// the program: when no copy can be made the program starts without a data
// file and says so the usual way.
WorkFolder chooseWorkFolder(const WorkFolderInputs& inputs);

// Where an installed data file may be: beside the program in the installed
// layout (found from the program's own path, so a moved installation still
// works), then in the folder the build was configured to install into.
std::vector<std::filesystem::path> installedDataFileCandidates(const std::filesystem::path& executable);

// The path of the running program, empty when the system does not say.
std::filesystem::path runningExecutable();

}  // namespace velmora
