// The windowed program. It takes no arguments and works in the current folder.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/program.h"
#include "app/state/state.h"
#include "screen/sdl/sdl_platform.h"

int main() {
  SDL_SetMainReady();
  velmora::SdlPlatform platform;
  if (!platform.ready()) {
    std::fprintf(stderr, "velmora: %s\n", platform.startProblem().c_str());
    return 1;
  }
  // The state holds the large result tables: it lives on the heap.
  auto state = std::make_unique<velmora::State>();
  return velmora::runProgram(*state, platform);
}
