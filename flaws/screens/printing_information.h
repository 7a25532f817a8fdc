#pragma once
// The printing-information lines on the window, below the sheet of the
// printing view and the picture of the flaw screens.
namespace velmora {

struct State;

// Clears the information area of the current screen (5 printing view, 6 flaw
// screens) and prints the printing-information lines.
void showPrintingInformation(State& s);

}  // namespace velmora
