#pragma once
// The built-in stamp catalogue: issues, values, printings and positions.
#include <string>
#include <string_view>

namespace velmora {

struct State;

std::string issueTitleOf(std::string_view issueLetter);
void refreshValue(State& s);
void setStampColour(State& s);
void setTwoColourColours(State& s);
std::string valueName(const State& s);
void normalisePrinting(State& s);
void previousPrinting(State& s);
void nextPrinting(State& s);
void swapA4sPrintings(State& s);
int positionNumberOf(std::string_view positionText);

}  // namespace velmora
