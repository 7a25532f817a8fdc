// The cliché flaw list: entry, the drawing pass and the menus. Coordinates are
// base units of the 640 x 480 plane; every text goes through printText.
#include "flaws/screens/flaw_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/info_pages.h"
#include "app/shell/messages.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/text_util.h"
#include "flaws/screens/flaw_drawing.h"
#include "flaws/screens/flaw_list_keys.h"
#include "flaws/flaw_record.h"
#include "flaws/screens/oval_frame_flaws.h"
#include "flaws/position_table.h"
#include "flaws/screens/printing_information.h"
#include "screen/kit.h"

namespace velmora {
namespace {

constexpr int kScreenCode = 6;
constexpr int kPaper = 15;
constexpr int kInk = 1;
constexpr int kPictureLeft = 230;
constexpr int kLabelOrigin = 61;
constexpr int kRecordLineStep = 11;
constexpr int kBottom = 479;
// Right edge of the menu lines' box: the longest label reaches past x 550 in
// the fonts of the larger scales.
constexpr int kMenuRight = 600;

using Font = ScreenFont;

struct TextStyle {
  Font font;
  int colour;
  int spacing;
  int blank;
  int direction;  // 0 centred, 1 left-aligned, 2 right-aligned
};

void print(State& s, std::string text, int x, int y, const TextStyle& style) {
  printTextAt(s.kit, text, x, y,
              TextLook{screenFont(s.kit, style.font), style.colour, style.spacing, style.blank, style.direction});
}

bool oneOf(std::string_view issue, std::string_view letters) {
  return issue.size() == 1 && letters.find(issue[0]) != std::string_view::npos;
}

std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string out(a);
  out += b;
  out += c;
  return out;
}

// --------------------------------------------------------------- plate values

// Plate numerals of the sheet halves. Issue rows give the default of the
// issues with plates; printing rows replace it for the printings made from
// later plates. Rows marked positionBoxOnly apply to the position box only
// and give the same numeral to every half.
struct PlateNumeralRow {
  const char* key;  // issue, or issue + value + printing
  const char* halfA;
  const char* halfB;
  bool positionBoxOnly;
};
constexpr std::array<PlateNumeralRow, 15> kPlateNumerals = {{
    {"R", "I·", "II·", false},
    {"C", "I·", "II·", false},
    {"P", "I·", "II·", false},
    {"L", "I·", "II·", false},
    {"P4s4", "III·", "IV·", false},
    {"P4s6", "III·", "IV·", false},
    {"L4s3", "III·", "IV·", false},
    {"L4s4", "III·", "IV·", false},
    {"P4s5", "V·", "VI·", false},
    {"L4s5", "V·", "VI·", false},
    {"L4s6", "V·", "VI·", false},
    {"L4s7", "VII·", "VIII·", false},
    {"P2s2", "I·", "I·", true},
    {"L8s2", "I·", "I·", true},
    {"L4s8", "III·", "III·", true},
}};

constexpr std::string_view kPlateIssues = "RCPL";

// The printings that were reprinted in 1886 from the old plates.
constexpr std::array<const char*, 4> kReprints = {"P2s2", "P16s3", "L4s8", "L8s2"};

// ------------------------------------------------------------ occurrence list

// Positions that the catalogue writes with both of their numbers.
struct FixedPositionText {
  const char* issue;
  const char* valueAndPrinting;  // as shown (with "ø")
  const char* position;
  const char* text;
};
constexpr std::array<FixedPositionText, 5> kFixedPositionTexts = {{
    {"A", "3s4", "91", "70/91"},
    {"M", "4ø19", "18", "4/18"},
    {"M", "4ø19", "27", "17/27"},
    {"M", "4ø19", "55", "43/55"},
    {"M", "4ø19", "81", "76/81"},
}};

// Service values whose sheets count the positions from both ends: a position
// p is shown as |p - 50| / p. An empty printing means every printing.
struct TwoWayNumbering {
  const char* issue;
  const char* value;
  const char* printing;
};
constexpr std::array<TwoWayNumbering, 4> kTwoWayNumbering = {{
    {"M", "1ø", ""},
    {"M", "5ø", ""},
    {"M", "10ø", ""},
    {"M", "3ø", "1"},
}};

// The occurrence records write "ø" as "o".
std::string storedForm(std::string text) {
  const char oslash = "ø"_cp865[0];
  for (char& c : text) {
    if (c == oslash) c = 'o';
  }
  return text;
}

// A half letter "A"-"D" at the start of a position text, or 0.
char halfLetterOf(std::string_view positionText) {
  if (positionText.empty()) return 0;
  const char c = positionText[0];
  return (c >= 'A' && c <= 'D') ? c : 0;
}

// ------------------------------------------------------------------- drawing

const TextStyle kTitleStyle{Font::F28, kInk, 2, 4, 0};
const TextStyle kCNumberStyle{Font::F28, kInk, 2, 3, 0};
const TextStyle kNoFlawStyle{Font::F28, 3, 2, 3, 0};
const TextStyle kSeriesTitleStyle{Font::F25, kInk, 1, 2, 0};
const TextStyle kSeriesRangeStyle{Font::F25, kInk, 1, 0, 0};
const TextStyle kOccurrenceStyle{Font::F25, kInk, 1, 2, 1};
const TextStyle kTypeStyle{Font::F28, kInk, 1, 2, 0};
const TextStyle kPrintingStyle{Font::F28, kInk, 2, 4, 0};
const TextStyle kPositionStyle{Font::F38, kInk, 2, 3, 0};
const TextStyle kMenuStyle{Font::F28, kInk, 1, 3, 1};

// The drawn-flaw memory: never empty once something was drawn, so that an
// empty C-number (no flaw) still differs from a forgotten memory.
std::string flawDrawKey(const State& s) {
  return std::to_string(s.flaws.flawListMode) + ":" + s.flaws.flawNumber;
}

void drawValueTitle(State& s) {
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  clearFlawListArea(s, 225, 22, 413, 39);
  print(s, valueName(s.cat.valueCode) + s.cat.issueTitle, 319, 35, kTitleStyle);
}

void drawCNumberLine(State& s) {
  FlawState& f = s.flaws;
  clearFlawListArea(s, 225, 39, 413, 56);
  if (f.flawNumber.empty()) {
    f.flawTitle.clear();
    print(s, "( Ingen klichefejl registreret )", 319, 51, kNoFlawStyle);
    return;
  }
  f.flawTitle = "C. " + flawListCNumberText(s.cat.issueLetter, s.cat.valueCode, f.flawNumber);
  // A position with two states shows both C-numbers, as the printing view
  // does; the picture and the occurrence list are those of the flaw it carries.
  const bool twoStates = f.flawListMode == 0 && !f.flawStates.empty();
  print(s, twoStates ? "C. " + flawStatesText(s.cat.issueLetter, s.cat.valueCode, f.flawStates) : f.flawTitle, 319,
        51, kCNumberStyle);
}

void drawSeriesHead(State& s) {
  const FlawState& f = s.flaws;
  const SeriesHead head = seriesHeadLines(s.cat.issueLetter, s.cat.valueCode, f.seriesNumber,
                                          f.seriesFirstPrinting, f.seriesLastPrinting);
  print(s, head.title, 47, 24, kSeriesTitleStyle);
  int y = 35;
  for (const auto& line : head.ranges) {
    print(s, line, 47, y, kSeriesRangeStyle);
    y += kRecordLineStep;
  }
}

void drawOccurrenceList(State& s) {
  const FlawState& f = s.flaws;
  const bool cMode = f.flawListMode == 1;
  clearFlawListArea(s, 2, 50, 90, 84);
  TextStyle title = kSeriesTitleStyle;
  title.colour = cMode ? kPaper : kInk;
  print(s, f.flawTitle, 47, 82, title);

  int y = 82;
  for (const OccurrenceRecord& record : splitOccurrenceList(f.occurrenceList)) {
    if (y + kRecordLineStep > kBottom) break;  // the rest would lie below the window
    clearFlawListArea(s, 0, y + 3, 92, y + 13);
    const OccurrenceLine line = occurrenceLine(s.cat.issueLetter, s.cat.valueCode, s.cat.printingCode, record);
    TextStyle style = kOccurrenceStyle;
    style.colour = line.current ? 2 : kInk;
    print(s, line.printing, 16, y + kRecordLineStep, style);
    if (!line.half.empty()) print(s, line.half, 53, y + kRecordLineStep, style);
    if (!line.position.empty()) print(s, line.position, 60, y + kRecordLineStep, style);
    y += kRecordLineStep;
  }
  clearFlawListArea(s, 0, y + 3, 92, kBottom);
}

void drawTypeNumber(State& s) {
  const FlawState& f = s.flaws;
  clearFlawListArea(s, 280, 276, 358, 289);
  const std::string type = trimRight(f.flawListMode == 1 ? f.flawTypeNumber : f.typeNumber);
  if (!type.empty()) print(s, "M. " + type, 319, 286, kTypeStyle);
}

void drawPrintingBox(State& s, bool printingOrPositionChanged) {
  const CatalogueState& c = s.cat;
  const bool cMode = s.flaws.flawListMode == 1;
  if (cMode || printingOrPositionChanged) clearFlawListArea(s, 450, 145, 570, 185);
  if (cMode) return;
  print(s, printingBoxText(c.issueLetter, c.valueCode, c.printingCode), 510, 158, kPrintingStyle);
  print(s, positionBoxText(c.issueLetter, c.valueCode, c.printingCode, c.positionText), 510, 178,
        kPositionStyle);
}

void menuText(State& s, const char* utf8, int x, int y) { print(s, cp865(utf8), x, y, kMenuStyle); }

// The "Pg Up / Pg Dn" line of position mode. The C-number entry wipes it, so
// position mode draws it again when it takes over the menu.
void drawPrintingStepLine(State& s) {
  print(s, "Pg Up    Pg Dn", 95, 395, TextStyle{Font::F28, 11, 0, 1, 1});
  menuText(s, "Forrige / Næste tryk", 157, 395);
}

}  // namespace

// ------------------------------------------------------------------- texts

std::string flawListCNumberText(std::string_view issue, std::string_view value,
                                std::string_view flawNumber) {
  // The list writes the plate values in plate notation whatever the sheet layout.
  if (!isPlateValue(issue, value) || flawNumber.empty()) return std::string(flawNumber);
  return cNumberPlateNotation(flawNumber);
}

std::string flawStatesText(std::string_view issue, std::string_view value, std::string_view flawStates) {
  const auto slash = flawStates.find('/');
  if (slash == std::string_view::npos) return flawListCNumberText(issue, value, flawStates);
  return flawListCNumberText(issue, value, flawStates.substr(0, slash)) + "/" +
         flawListCNumberText(issue, value, flawStates.substr(slash + 1));
}

std::string plateNumeral(std::string_view issue, std::string_view value, std::string_view printing,
                         char half, bool positionBox) {
  if (!oneOf(issue, kPlateIssues)) return {};
  const std::string printingKey = joined(issue, value, printing);
  const PlateNumeralRow* row = nullptr;
  for (const auto& r : kPlateNumerals) {
    if (printingKey == r.key && (positionBox || !r.positionBoxOnly)) row = &r;
  }
  if (row == nullptr) {
    for (const auto& r : kPlateNumerals) {
      if (issue == r.key) row = &r;
    }
  }
  if (row == nullptr) return {};
  if (row->positionBoxOnly && half >= 'A' && half <= 'D') return cp865(row->halfA);
  if (half == 'A') return cp865(row->halfA);
  if (half == 'B') return cp865(row->halfB);
  return {};
}

std::string printingBoxText(std::string_view issue, std::string_view value, std::string_view printing) {
  const std::string key = joined(issue, value, printing);
  for (const char* reprint : kReprints) {
    if (key == reprint) return "Nytryk 1886";
  }
  return "Tryk " + std::string(printing);
}

std::string positionBoxText(std::string_view issue, std::string_view value, std::string_view printing,
                            std::string_view positionText) {
  std::string text(positionText);
  if (const char half = halfLetterOf(text)) {
    const std::string numeral = plateNumeral(issue, value, printing, half, true);
    if (!numeral.empty()) text = numeral + text.substr(1);
  }
  if (halfLetterOf(text) == 0) text = "pos. " + text;
  return text;
}

SeriesHead seriesHeadLines(std::string_view issue, std::string_view value, int seriesNumber,
                           int firstPrinting, int lastPrinting) {
  SeriesHead head;
  if (seriesNumber == 0 && value != "4ø"_cp865) {
    head.title = "Kun én serie:"_cp865;
  } else {
    head.title = "Serie " + std::to_string(seriesNumber) + ":";
  }
  // The 1864 4 skilling: its later series run over sub-printings that a
  // range of printing numbers cannot express.
  if (issue == "A" && value == "4s" && seriesNumber == 2) {
    head.ranges = {"4s5-4s6", "4s8a-4s8b"};
  } else if (issue == "A" && value == "4s" && seriesNumber == 3) {
    head.ranges = {"4s7-4s8b"};
  } else if (firstPrinting != 0) {
    // A first printing 0 means the catalogue has no range for the value.
    std::string range = std::string(value) + std::to_string(firstPrinting);
    if (lastPrinting != firstPrinting) range += "-" + std::string(value) + std::to_string(lastPrinting);
    head.ranges = {range};
  }
  return head;
}

OccurrenceLine occurrenceLine(std::string_view issue, std::string_view value, std::string_view printing,
                              const OccurrenceRecord& record) {
  OccurrenceLine line;
  line.printing = record.shownValueAndPrinting;
  line.half = record.half;
  line.position = record.position;
  // The records write "ø" as "o"; compare in that form, or an øre value
  // would never be marked as the printing on screen.
  line.current = padRight(record.valueAndPrinting, 6) == padRight(storedForm(joined(value, printing)), 6);

  if (record.half.empty()) {
    for (const auto& fixed : kFixedPositionTexts) {
      if (issue == fixed.issue && record.shownValueAndPrinting == cp865(fixed.valueAndPrinting) &&
          record.position == fixed.position) {
        line.position = fixed.text;
        return line;
      }
    }
  }
  for (const auto& rule : kTwoWayNumbering) {
    if (issue != rule.issue || value != cp865(rule.value)) continue;
    if (*rule.printing != '\0' && record.shownValueAndPrinting != cp865(rule.value) + rule.printing) continue;
    const int p = leadingNumberOf(record.position);
    if (p > 0) line.position = std::to_string(std::abs(p - 50)) + "/" + std::to_string(p);
    return line;
  }
  if (record.half == "A" || record.half == "B") {
    const std::string numeral = plateNumeral(issue, value, printing, record.half[0], false);
    if (!numeral.empty()) {
      line.half = numeral + record.position;
      line.position.clear();
    }
  }
  return line;
}

// ------------------------------------------------------------------ drawing

void clearFlawListArea(State& s, int x1, int y1, int x2, int y2) {
  fillBox(s.kit, scaled(s.kit, x1), scaled(s.kit, y1), scaled(s.kit, x2), scaled(s.kit, y2), kPaper);
}

void forgetFlawListDrawing(State& s) {
  FlawState& f = s.flaws;
  f.drawnValue.clear();
  f.drawnFlawNumber.clear();
  f.drawnPrinting.clear();
  f.drawnPosition.clear();
  f.menuDrawnMode = -1;
}

void drawFlawListFoot(State& s) {
  if (s.shell.printingInfoShown == 1) {
    showPrintingInformation(s);
  } else {
    drawHelpFooter(s, FooterKind::FlawList);
  }
}

void drawFlawListStaticMenu(State& s) {
  if (s.cat.issueLetter == "T") {
    drawOvalFrameFlawMenu(s);
    return;
  }
  clearFlawListArea(s, 410, 294, kMenuRight, 324);
  print(s, "\x1B \x1A", 375, 305, TextStyle{Font::F28, kInk, 2, 2, 1});
  menuText(s, "Forrige / Næste position", 410, 305);
  print(s, "\x18 \x19", 380, 318, TextStyle{Font::F28, kInk, 2, 5, 1});
  menuText(s, "Position over / under", 410, 320);
  if (s.flaws.flawListMode == 0) drawPrintingStepLine(s);

  struct MenuEntry {
    const char* cap;
    const char* label;
    int y;
  };
  static constexpr MenuEntry kRightColumn[] = {{"F3", "Søgefunktion", 335},
                                               {"F5", "Skemaer", 350},
                                               {"F7", "Samleklicheer", 365},
                                               {"F8", "Typer (M.)", 380},
                                               {"F12", "Print aktuel kliché-serie", 395}};
  for (const auto& e : kRightColumn) {
    drawKeyCapAt(s.kit, e.cap, 375, e.y);
    menuText(s, e.label, 410, e.y);
  }
  static constexpr MenuEntry kLeftCaps[] = {{"V", "", 305}, {"T", "", 320}, {"C", "", 350}, {"F4", "", 380}};
  for (const auto& e : kLeftCaps) drawKeyCapAt(s.kit, e.cap, 95, e.y);
  static constexpr MenuEntry kLeftLabels[] = {{"", "Ny værdi", 305},
                                              {"", "Nyt tryk", 320},
                                              {"", "Ny position", 335},
                                              {"", "Indlæs ny C.", 350},
                                              {"", "Tryk-information on/off", 380}};
  for (const auto& e : kLeftLabels) menuText(s, e.label, 130, e.y);
}

void drawFlawListMenuLines(State& s) {
  FlawState& f = s.flaws;
  if (f.menuDrawnMode == f.flawListMode) return;
  clearFlawListArea(s, 410, 294, kMenuRight, 324);
  if (f.flawListMode == 1) {
    menuText(s, "Forrige / Næste C.", 410, 305);
    menuText(s, "Forrige / Næste serie", 410, 320);
    menuText(s, "Indlæs ny C.", 130, 350);
  } else {
    menuText(s, "Forrige / Næste position", 410, 305);
    menuText(s, "Position over / under", 410, 320);
    drawKeyCapAt(s.kit, "F4", 95, 380);
    drawPrintingStepLine(s);
  }
  f.menuDrawnMode = f.flawListMode;
}

void drawFlawListFlaw(State& s) {
  FlawState& f = s.flaws;
  drawCNumberLine(s);
  f.flawSectionName =
      f.flawNumber.empty() ? std::string() : flawSectionBaseName(s.cat.issueLetter, s.cat.valueCode, f.flawNumber);
  setStampColour(s.cat);
  drawFlawPicture(s, kPictureLeft);
  drawFlawDescription(s, kPictureLeft, kLabelOrigin);
}

void drawFlawListPass(State& s) {
  FlawState& f = s.flaws;
  const CatalogueState& c = s.cat;
  const bool cMode = f.flawListMode == 1;
  const bool valueChanged = f.drawnValue != c.valueCode;
  const bool printingChanged = f.drawnPrinting != c.printingCode;
  const bool positionChanged = f.drawnPosition != c.positionText;

  findSeries(s.data.bytes, s.cat, s.flaws);
  if (!cMode) drawKeyCapAt(s.kit, "P", 95, 335);
  if (valueChanged) drawValueTitle(s);

  const std::string flawKey = flawDrawKey(s);
  if (f.drawnFlawNumber != flawKey) {
    drawFlawListFlaw(s);
    f.drawnFlawNumber = flawKey;
  }

  // Left column: series head, then the occurrence list.
  if (valueChanged || printingChanged || cMode) clearFlawListArea(s, 0, 0, 92, kBottom);
  if (!cMode) drawSeriesHead(s);
  const bool flawShown = !f.flawNumber.empty();
  if (!flawShown || valueChanged || printingChanged) clearFlawListArea(s, 0, 50, 92, kBottom);
  if (flawShown && f.flawSectionPresent == 1) drawOccurrenceList(s);

  drawTypeNumber(s);
  drawPrintingBox(s, printingChanged || positionChanged);

  f.drawnValue = c.valueCode;
  f.drawnPrinting = c.printingCode;
  f.drawnPosition = c.positionText;
}

void enterFlawScreen(State& s) {
  clearWindow(s.kit);
  refreshValue(s.cat);
  normalisePrinting(s.cat);
  s.flaws.flawListMode = 0;
  s.shell.screenResult = 0;
  s.shell.currentScreen = kScreenCode;
  forgetFlawListDrawing(s);
  s.flaws.flawListMessageShown = 0;
}

void showFlawList(State& s) {
  CatalogueState& c = s.cat;
  enterFlawScreen(s);

  loadPositionTable(platingData(s), s.flaws);
  const char half = halfLetterOf(c.positionText);
  // A sheet without halves has no half letters at all, C and D included.
  if (c.paneCount == 1 && half != 0) c.positionText = "1";
  if (c.paneCount == 2 && half != 'A' && half != 'B') c.positionText = "A1";
  c.positionNumber = positionNumberOf(c.positionText);
  readPositionEntry(s.cat, s.flaws);

  drawFlawListStaticMenu(s);
  drawFlawListFoot(s);

  while (true) {
    drawFlawListPass(s);
    const bool leave = handleFlawListKey(s);
    drawFlawListMenuLines(s);
    if (leave || s.shell.screenResult > 0) return;
  }
}

}  // namespace velmora
