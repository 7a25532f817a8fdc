// Interim catalogue: only the issue titles. The full catalogue replaces this file.
#include "catalogue/catalogue.h"

#include "app/state.h"
#include "datafile/cp865.h"

namespace velmora {

std::string issueTitleOf(std::string_view issueLetter) {
  struct Title {
    const char* letter;
    const char* title;
  };
  static const Title kTitles[] = {{"R", " Kvadratisk"},  {"C", " Kvadratisk"}, {"P", " 1854 Udgaven"},
                                  {"L", " 1858 Udgaven"}, {"A", " 1864 Udgaven"}, {"T", " Tofarvet"},
                                  {"V", " Våbentype"},   {"M", " Tjeneste"},    {"I", " Island Oval"},
                                  {"J", " Island Tjeneste"}};
  for (const auto& t : kTitles) {
    if (issueLetter == t.letter) return cp865(t.title);
  }
  return {};
}
void refreshValue(State&) {}
void setStampColour(State& s) { s.cat.stampColour = s.cat.pictureColour = 8; }
void setTwoColourColours(State& s) { s.cat.stampColour = s.cat.frameColour = 8; }
std::string valueName(const State& s) { return s.cat.valueCode; }
void normalisePrinting(State&) {}
void previousPrinting(State&) {}
void nextPrinting(State&) {}
void swapA4sPrintings(State&) {}
int positionNumberOf(std::string_view) { return 0; }

}  // namespace velmora
