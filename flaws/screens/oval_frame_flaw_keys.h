#pragma once
// The keys of the oval and frame flaw screen. Keys that act as on the cliché
// flaw list go to its key table; the arrows of the frame flaw mode, the period
// toggle and the loading of oval and frame flaws are handled here.
#include <string>

namespace velmora {

struct State;

// Waits for one key and acts on it. Returns true when the screen is to be
// left for the front page (Esc); the other exits set screenResult.
bool handleOvalFrameFlawKey(State& s);

// Frame flaw mode arrow key: Left/Right walk the numbers of the setting
// (message 4 past its frame count), Up/Down the settings (18 is skipped,
// message 2 past the last setting). Changing the setting empties the period.
void moveFrameFlaw(State& s, const std::string& key);

}  // namespace velmora
