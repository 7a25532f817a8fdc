/*
 * Shows a placeholder for a screen that cannot be shown yet: a dark top band with the issue title
 * and two messages. After a key it stores that key and leaves screenResult at 0.
 */
#include "app/screens.h"

#include "app/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {

void showNotYetAvailable(State& s) {
  clearWindow(s);
  fillBox(s, 0, 0, s.kit.window.width, scaled(s, 30), 8);
  s.kit.textFont = s.kit.font28;
  s.kit.textColour = 15;
  s.kit.textDirection = 0;
  s.kit.letterSpacing = 1;
  s.kit.spaceWidth = 3;
  s.kit.textX = 320;
  s.kit.textY = 20;
  s.kit.textToPrint = s.cat.issueTitle;
  printText(s);
  s.kit.textColour = 10;
  s.kit.textY = 220;
  s.kit.textToPrint = cp865("Denne skærm er endnu ikke tilgængelig");
  printText(s);
  s.kit.textY = 250;
  s.kit.textToPrint = cp865("Tryk en tast for at vende tilbage til forsiden");
  printText(s);
  s.shell.lastKey = waitKey(s);
  s.shell.screenResult = 0;
}

}  // namespace velmora
