#pragma once
// The front page: stamp picture, issue menu, keys.
#include <string>

namespace velmora {

struct State;

enum class FrontPageOutcome {
  NextPass,    // redraw through the next front-page pass
  OpenScreen,  // screenResult names the screen to enter
  EndProgram,  // Esc: settings written, the program ends
};

void drawFrontPage(State& s);
FrontPageOutcome handleFrontPageKey(State& s, const std::string& key);

}  // namespace velmora
