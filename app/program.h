#pragma once
// Start-up, the main loop and the screen dispatch.
#include "app/state/screen_codes.h"

namespace velmora {

struct State;
class Platform;

// Sets every field to its start value and the identity texts.
void initialiseState(State& s, Platform* platform);
// Runs the whole program on a platform until it ends. Returns the exit code.
int runProgram(State& s, Platform& platform);

}  // namespace velmora
