#pragma once
// The search screen of every issue but the two-coloured one: the criteria form
// on the left (value, printing range, and column, type and flaw number of one,
// two or three stamps side by side), the result list on the right.
#include <string>

namespace velmora {

struct State;

// The main loop's way into the search: writes the settings, resets the cursor,
// empties the result list when the value or first printing changed since the
// screen was last left, runs the screen, then applies the 1864 4 skilling
// printing rule and remembers the value and printing the screen was left
// with. screenResult names the next screen (0 = front page).
void enterSearch(State& s);

// Folds the keys that mean the same thing on this screen into one character:
// "." for the separators, "÷" for the minus-like keys, "*" for the others.
std::string translateSearchKey(const std::string& key);

// One pass of the key loop after the key has been read, without any drawing:
// translates and acts on the key, normalises the cursor, passes what was typed
// through the field rules and places the marker. Returns true when the key
// leaves the screen (screenResult set).
bool applySearchKey(State& s, const std::string& key);

}  // namespace velmora
