/*
 * Clears the information strip of the screen in use and prints the lines from
 * printingInformationLines one below the other, starting at y 416 and stepping 10 units per line.
 */
#include "flaws/screens/printing_information.h"

#include <string>
#include <vector>

#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "flaws/position_table.h"
#include "screen/kit.h"

namespace velmora {

void showPrintingInformation(State& s) {
  const auto clear = [&](int x1, int y1, int x2, int y2) {
    fillBox(s.kit, scaled(s.kit, x1), scaled(s.kit, y1), scaled(s.kit, x2), scaled(s.kit, y2), 15);
  };
  // Only the printing view and the flaw list have a strip to clear; on any other screen the lines
  // are printed without clearing, and the flaw list keeps its side margins.
  if (s.shell.currentScreen == kScreenPrintingView) {
    clear(100, 408, 540, 419);
    clear(0, 418, 640, 480);
  } else if (s.shell.currentScreen == kScreenFlawList) {
    clear(220, 408, 540, 419);
    clear(90, 418, 549, 480);
  }
  const std::vector<std::string> lines =
      printingInformationLines(s.data.bytes, s.cat, s.shell.currentScreen == kScreenFlawList);
  KitState& k = s.kit;
  k.textFont = k.font25;
  k.textColour = 18;
  k.letterSpacing = 1;
  k.spaceWidth = 2;
  k.textDirection = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    k.textToPrint = lines[i];
    k.textX = 321;
    k.textY = 416 + 10 * static_cast<int>(i);
    printText(s.kit);
  }
}

}  // namespace velmora
