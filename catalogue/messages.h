#pragma once
// Entry validation, the nine range messages and the plate notation.
#include <string>
#include <string_view>

namespace velmora {

struct State;

bool validateValueEntry(State& s, std::string_view entered);
void showMessage(State& s, int messageCode);
std::string toPlateNotation(std::string_view text);

}  // namespace velmora
