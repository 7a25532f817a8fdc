#pragma once
#include <string>

namespace velmora {
struct State;
// The program state as JSON for reviewers and tests (texts in UTF-8).
std::string stateToJson(const State& s);
}  // namespace velmora
