// The windowed program. It takes no arguments. Started in a folder that holds
// a data file it works there; otherwise (from a desktop menu, or a shell
// anywhere else) in the user's own data folder, which it sets up the first time.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/program.h"
#include "app/state/state.h"
#include "screen/host/std_files.h"
#include "screen/host/work_folder.h"
#include "screen/sdl/sdl_platform.h"

namespace {

// Moves into the folder the program works in. Whatever goes wrong is said on
// standard error and the program goes on: without a data file it shows its
// own message about the missing file.
void enterWorkFolder() {
  std::error_code ec;
  velmora::WorkFolderInputs inputs;
  inputs.current = std::filesystem::current_path(ec);
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  inputs.dataHome = dataHome ? dataHome : "";
  inputs.home = velmora::StdFileService::userHomeFolder();
  inputs.installedDataFiles = velmora::installedDataFileCandidates(velmora::runningExecutable());
  const velmora::WorkFolder chosen = velmora::chooseWorkFolder(inputs);
  for (const auto& problem : chosen.problems) std::fprintf(stderr, "velmora: %s\n", problem.c_str());
  if (chosen.folder != inputs.current) {
    std::filesystem::current_path(chosen.folder, ec);
    if (ec) std::fprintf(stderr, "velmora: kan ikke arbejde i mappen %s: %s\n", chosen.folder.c_str(), ec.message().c_str());
  }
}

}  // namespace

int main() {
  SDL_SetMainReady();
  velmora::SdlPlatform platform;
  if (!platform.ready()) {
    std::fprintf(stderr, "velmora: %s\n", platform.startProblem().c_str());
    return 1;
  }
  // The platform's files are those of the current folder, whichever it is
  // when the program first reads one.
  enterWorkFolder();
  // The state holds the large result tables: it lives on the heap.
  auto state = std::make_unique<velmora::State>();
  return velmora::runProgram(*state, platform);
}
