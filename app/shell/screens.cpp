/*
 * Shows the note for a screen that is not built yet: the window is cleared, the issue title is
 * drawn in a band across the top, two notice lines follow, and after a key the screen reports
 * result 0.
 */
#include "app/shell/screens.h"

#include <string>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// The texts drawn here, converted to code page 865 once.
struct NoteTexts {
  const std::string notYetAvailable = "Denne skærm er endnu ikke tilgængelig"_cp865;
  const std::string backToFrontPage = "Tryk en tast for at vende tilbage til forsiden"_cp865;
};
const NoteTexts& noteTexts() {
  // Built on the first call and kept, so each text is converted to code page 865 only once.
  static const NoteTexts table;
  return table;
}

}  // namespace

void showNotYetAvailable(State& s) {
  clearWindow(s.kit);
  // The band is 30 base units high, scaled like the text positions, and spans the full window
  // width under the issue title.
  fillBox(s.kit, 0, 0, s.kit.window.width, scaled(s.kit, 30), 8);
  printTextAt(s.kit, s.cat.issueTitle, 320, 20, {s.kit.font28, 15, 1, 3, 0});
  const TextLook notice{s.kit.font28, 10, 1, 3, 0};
  printTextAt(s.kit, noteTexts().notYetAvailable, 320, 220, notice);
  printTextAt(s.kit, noteTexts().backToFrontPage, 320, 250, notice);
  s.shell.lastKey = waitKey(s.kit);
  s.shell.screenResult = 0;
}

}  // namespace velmora
