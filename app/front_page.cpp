// Interim front page: the frame of the page and the issue menu's texts.
#include "app/front_page.h"

#include "app/program.h"
#include "app/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {

void drawFrontPage(State& s) {
  clearWindow(s);
  fillBox(s, 0, 0, scaled(s, 30), scaled(s, 480), 8);
  fillBox(s, scaled(s, 390), 0, scaled(s, 640), scaled(s, 480), 8);
  fillBox(s, scaled(s, 30), 0, scaled(s, 390), scaled(s, 30), 8);
  fillBox(s, scaled(s, 30), scaled(s, 450), scaled(s, 390), scaled(s, 480), 8);
  s.kit.textDirection = 1;
  s.kit.spaceWidth = 3;
  s.kit.letterSpacing = 2;
  s.kit.textX = 485;
  s.kit.textY = 367;
  s.kit.textToPrint = "Esc";
  drawKeyCap(s);
  s.kit.letterSpacing = 1;
  s.kit.textX = 525;
  s.kit.textToPrint = "Exit";
  printText(s);
  s.kit.textFont = s.kit.font25;
  s.kit.textDirection = 0;
  s.kit.textX = 516;
  s.kit.textY = 448;
  s.kit.textToPrint = s.shell.versionLine.substr(8) + "     " + s.shell.creditLine;
  printText(s);
  s.shell.frontPageDrawn = 1;
}

FrontPageOutcome handleFrontPageKey(State& s, const std::string& key) {
  s.shell.frontPageKeySeen = 1;
  if (key == "\x1b") {
    s.shell.lastKey.clear();
    return FrontPageOutcome::EndProgram;
  }
  return FrontPageOutcome::NextPass;
}

}  // namespace velmora
