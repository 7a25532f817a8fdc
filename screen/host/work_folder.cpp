#include "screen/host/work_folder.h"

#include <system_error>

#include "screen/host/std_files.h"

#ifndef VELMORA_DATA_FROM_BIN
#define VELMORA_DATA_FROM_BIN "../share/velmora"
#endif
#ifndef VELMORA_INSTALLED_DATA_DIR
#define VELMORA_INSTALLED_DATA_DIR "/usr/local/share/velmora"
#endif

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFileName = "VEL501.DAT";

// Anything of that name counts, even a dangling link: it is the user's, and
// the program then reports it missing rather than putting a copy in its place.
bool holdsDataFile(const fs::path& folder) {
  std::error_code ec;
  return fs::symlink_status(folder / kDataFileName, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

fs::path userDataFolder(const std::string& dataHome, const fs::path& home) {
  // A relative $XDG_DATA_HOME is to be ignored: it would name a different
  // folder depending on where the program happened to be started.
  if (!dataHome.empty() && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "velmora";
  if (!home.empty()) return home / ".local" / "share" / "velmora";
  return {};
}

WorkFolder chooseWorkFolder(const WorkFolderInputs& inputs) {
  WorkFolder result{inputs.current, {}};
  if (holdsDataFile(inputs.current)) return result;

  const fs::path folder = userDataFolder(inputs.dataHome, inputs.home);
  if (folder.empty()) {
    result.problems.push_back("ingen hjemmemappe kendes, så programmet arbejder i mappen, det blev startet i");
    return result;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    result.problems.push_back("kan ikke oprette mappen " + folder.string() + ": " +
                              (ec ? ec.message() : std::string("en fil med det navn er i vejen")));
    return result;
  }
  result.folder = folder;
  if (holdsDataFile(folder)) return result;

  for (const fs::path& installed : inputs.installedDataFiles) {
    if (installed.empty()) continue;
    // The copy is read whole and then written under a temporary name that is
    // renamed at the end: a copy cut short never looks like a data file.
    const auto bytes = StdFileService(installed.parent_path()).readFile(installed.filename().string());
    if (!bytes) continue;
    if (!StdFileService(folder).replaceFile(kDataFileName, *bytes)) {
      result.problems.push_back("kan ikke kopiere " + installed.string() + " til mappen " + folder.string());
    }
    return result;
  }
  std::string looked;
  for (const fs::path& installed : inputs.installedDataFiles) looked += " " + installed.string();
  result.problems.push_back("ingen læsbar installeret datafil at kopiere til mappen " + folder.string() +
                            " (ledte efter" + looked + ")");
  return result;
}

std::vector<fs::path> installedDataFileCandidates(const fs::path& executable) {
  std::vector<fs::path> candidates;
  if (!executable.empty()) {
    candidates.push_back((executable.parent_path() / VELMORA_DATA_FROM_BIN / kDataFileName).lexically_normal());
  }
  const fs::path configured = fs::path(VELMORA_INSTALLED_DATA_DIR) / kDataFileName;
  if (candidates.empty() || candidates.front() != configured) candidates.push_back(configured);
  return candidates;
}

fs::path runningExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self;
}

}  // namespace velmora
