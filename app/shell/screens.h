#pragma once
// Entry points of the screens the dispatch can enter. Each ends by setting
// screenResult and returning.
namespace velmora {

struct State;

using ScreenEntry = void (*)(State&);

// A screen that is not built yet: a plain note, any key returns to the front page.
void showNotYetAvailable(State& s);

}  // namespace velmora
