#include "export/chart_text.h"

#include "app/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {

void chartText(State& s, std::string_view text, int x, int y, std::int32_t font, int spacing, int space,
               int direction) {
  KitState& k = s.kit;
  k.textToPrint = std::string(text);
  k.textFont = font;
  k.textColour = kWorkFileColourLarge;
  k.textX = x;
  k.textY = y;
  k.letterSpacing = spacing;
  k.spaceWidth = space;
  k.textDirection = direction;
  printText(s);
}

std::string waitForChartKey(State& s) {
  KitState& k = s.kit;
  k.textToPrint = cp865("Tryk en tast for at fortsætte");
  k.textFont = k.font28;
  k.textColour = 2;
  k.textX = 320;
  k.textY = 398;
  k.letterSpacing = 1;
  k.spaceWidth = 3;
  k.textDirection = 0;
  printText(s);
  s.shell.lastKey = waitKey(s);
  return s.shell.lastKey;
}

}  // namespace velmora
