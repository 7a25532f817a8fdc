// Interim settings: the no-file defaults only. The settings file replaces this.
#include "app/settings.h"

#include "app/state.h"

namespace velmora {

void readSettings(State& s) {
  s.shell.windowScale = 3;
  s.cat.issueLetter = "T";
  s.cat.valueCode = "2s";
  s.cat.printingCode = "1";
  s.cat.printingToCode = "3";
  s.cat.printingCount = "9";
  s.cat.positionText = "1";
  s.cat.positionNumber = 1;
  s.cat.period = "1";
  s.search.searchMode = 2;
}

void writeSettings(State&) {}

}  // namespace velmora
