// The composite-cliché and cliché-type screen. Coordinates are base units of
// the 640 x 480 plane; every text goes through printText.
#include "flaws/screens/composite_screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/info_pages.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "app/shell/messages.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/entry_field.h"
#include "flaws/screens/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "flaws/position_table.h"
#include "screen/kit.h"

namespace velmora {
namespace {

constexpr int kScreenCode = 7;
constexpr int kPaper = 15;
constexpr int kInk = 1;
constexpr int kTitleRed = 12;
constexpr int kPanelX = 421;
constexpr int kMenuLabelX = 456;
constexpr int kDrawingRight = 419;  // the drawing area ends at this base x
constexpr int kFieldOffset = 431;
constexpr int kModeComposites = 0;
constexpr int kModeTypes = 1;

constexpr int kMessageSeries = 1;
constexpr int kMessageRunningNumber = 5;
constexpr int kMessageNotFound = 9;

// The drawing lines are read through a buffer topped up by this many bytes
// whenever fewer remain in it.
constexpr std::size_t kRefill = 480;

const std::string kTwoBlanks = "  ";

// ------------------------------------------------------------------ texts

void print(State& s, std::string_view text, int x, int y, std::int32_t font, int colour, int spacing, int blank) {
  printTextAt(s.kit, text, x, y, TextLook{font, colour, spacing, blank, 1});
}

void printUtf8(State& s, const char* text, int x, int y, int colour, int spacing, int blank) {
  print(s, cp865(text), x, y, s.kit.font28, colour, spacing, blank);
}

void clearArea(State& s, int x1, int y1, int x2, int y2) {
  fillBox(s.kit, scaled(s.kit, x1), scaled(s.kit, y1), scaled(s.kit, x2), scaled(s.kit, y2), kPaper);
}

// Issue letter followed directly by the value code, with no separator; it is compared with
// literals such as "V10ø" converted to code page 865.
std::string valueKey(const State& s) { return s.cat.issueLetter + s.cat.valueCode; }

// ------------------------------------------------------------------ labels

enum class SeriesMatch { Any, Exactly, AboveOne };

// Drawings are labelled in runs of `runLength`: run k (from 0) carries the
// k-th label of `labels`. Past the last run the last label goes on when
// `lastGoesOn`, else there is none. Numbered rows label a drawing with its
// own number instead.
struct LabelRule {
  const char* valueKey;  // issue + value, UTF-8
  SeriesMatch match;
  int series;
  int runLength;
  const char* labels;  // blank-separated
  bool lastGoesOn;
  bool numbered;
};

// Example: for V10ø series 2 (runs of 3), drawing 4 falls in run (4-1)/3 = 1 and gets "1A";
// drawing 31 falls in run 10, past the ten labels, and gets "" because lastGoesOn is false. For
// C3c (runs of 5), drawing 12 is in run 2, past "I II", so "II" goes on.
constexpr std::array<LabelRule, 11> kLabelRules = {{
    {"V10ø", SeriesMatch::Exactly, 2, 3, "1 1A 2 2A 3 3A 4 4A 5 5A", false, false},
    {"V10ø", SeriesMatch::Exactly, 3, 2, "1B 2A 3A 3B 4B 5A", false, false},
    {"V20ø", SeriesMatch::AboveOne, 0, 0, "", false, true},
    {"C3c", SeriesMatch::Any, 0, 5, "I II", true, false},
    {"M2s", SeriesMatch::Any, 0, 2, "A B C D", true, false},
    {"M4s", SeriesMatch::Any, 0, 2, "A B C D", true, false},
    {"M16s", SeriesMatch::Any, 0, 2, "A B C D", true, false},
    {"M3ø", SeriesMatch::Any, 0, 6, "A B C D", true, false},
    {"M4ø", SeriesMatch::Exactly, 1, 12, "A B C D", true, false},
    {"M8ø", SeriesMatch::Exactly, 1, 12, "A B C D", true, false},
    {"M32ø", SeriesMatch::Exactly, 1, 12, "A B C D", true, false},
}};

// Any ignores the series; Exactly compares with rule.series; AboveOne ignores rule.series and
// accepts every series from 2 up.
bool seriesMatches(const LabelRule& rule, int series) {
  switch (rule.match) {
    case SeriesMatch::Any:
      return true;
    case SeriesMatch::Exactly:
      return series == rule.series;
    case SeriesMatch::AboveOne:
      return series > 1;
  }
  return false;
}

// Splits on whitespace; an empty text gives an empty vector.
std::vector<std::string> words(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The arms type 20 øre numbers its composite clichés straight through, except
// that in series 3 the numbers 4 and 12 each belong to two drawings; the
// number 16 is not known for certain.
std::string numberedLabel(int series, int n) {
  // Series 3 worked through: drawings 4 and 5 both give 4, drawings 13 and 14 both give 12, and
  // drawing 18 gives 16, printed as "?". In any other series the label is n itself, and n = 16
  // also prints "?".
  int label = n;
  if (series == 3 && n >= 14) {
    label = n - 2;
  } else if (series == 3 && n >= 5) {
    label = n - 1;
  }
  return label == 16 ? "?" : std::to_string(label);
}

struct Shift {
  const char* issues;
  int firstRowUnits;
  int shiftUnits;
};
// An issue matches a row when it is one character found in that row's letter string, so "R" and
// "C" share the first placement. The first matching row wins.
constexpr std::array<Shift, 3> kShifts = {{{"RC", 24, 46}, {"PL", 36, 34}, {"A", -24, 34}}};
// Used for every issue not listed, and for any issue string longer or shorter than one character.
constexpr Shift kOtherShift = {"", 0, 10};

// ------------------------------------------------------------------ drawing

int groupSectionCount(State& s, const std::string& name) {
  // Counts up to 255 are possible because the first byte of the group section is read unsigned; a
  // missing section or an empty first slice gives 0.
  const auto section = openSection(s.data.bytes, name);
  if (!section) return 0;
  const std::string first = section->slice(section->start(), 1);
  return first.empty() ? 0 : static_cast<unsigned char>(first[0]);
}

void drawTitlePanel(State& s) {
  CompositeState& c = s.composite;
  const bool types = c.compositeMode == kModeTypes;
  // The title row is cleared on every pass, and "KLICHÉTYPER" is drawn there only in types mode.
  clearArea(s, kPanelX, 61, 560, 74);
  if (types) printUtf8(s, "KLICHÉTYPER", kPanelX, 70, kTitleRed, 4, 4);

  // The value line is cached in drawnValue. enterScreen empties drawnValue so that a new value
  // always redraws this line.
  if (c.drawnValue != s.cat.valueCode) {
    clearArea(s, kPanelX, 100, 570, 114);
    print(s, valueName(s.cat.valueCode) + s.cat.issueTitle, kPanelX, 110, s.kit.font28, kInk, 2, 4);
    c.drawnValue = s.cat.valueCode;
  }

  const int seriesCount = compositeSeriesCount(s);
  // Types mode always clears the series line and never prints it. Composite mode clears it only
  // when the series or its count changed; enterScreen sets both drawn fields to -1, which forces
  // that.
  if (c.compositeSeries != c.drawnSeries || seriesCount != c.drawnSeriesCount || types) {
    clearArea(s, kPanelX, 120, 570, 134);
  }
  if (seriesCount > 1 && !types) {
    print(s, "Serie " + std::to_string(c.compositeSeries) + " af " + std::to_string(seriesCount), kPanelX, 130,
          s.kit.font28, kInk, 2, 4);
  }
  c.drawnSeries = c.compositeSeries;
  c.drawnSeriesCount = seriesCount;

  drawCompositeIndexLine(s, 494, s.shell.compositeIndex, c.compositeCount);
}

void menuLine(State& s, const char* cap, const char* label, int y) { drawCompositeMenuLine(s, cap, label, y); }

void drawMenu(State& s) {
  // The M and C rows appear only for values with cliché types, and the S row only when there is
  // more than one series.
  const bool types = hasClicheTypes(s.cat.issueLetter, s.cat.valueCode);
  const bool series = compositeSeriesCount(s) > 1;
  menuLine(s, "V", "Ny værdi", 210);
  if (types) {
    menuLine(s, "M", "Skift til klichétyper", 225);
    menuLine(s, "C", "Skift til klichéfejl", 240);
  }
  if (series) menuLine(s, "S", "Ny serie", 255);
  drawCompositeArrowRows(s, series);
  drawCompositeExitRows(s, "Typer (M.)");
}

void drawLabel(State& s) {
  const std::string label =
      s.composite.compositeCount > 0
          ? compositeLabel(s.cat.issueLetter, s.cat.valueCode, s.composite.compositeSeries, s.shell.compositeIndex)
          : std::string();
  // With no drawings in the group the label is empty, and drawCompositeLabel then clears its
  // place.
  drawCompositeLabel(s, s.cat.issueLetter == "C" ? "PLADE " : "TYPE ", label);
}

// Message 9 tells why the drawing area is empty, unless the key just handled
// left a message of its own at the same place.
void showMissingDrawing(State& s) {
  if (s.cat.messageCode == 0) showMessage(s, kMessageNotFound);
}

}  // namespace

void clearCompositeDrawing(State& s) {
  // The whole drawing area, base x 0 to 420 and full height, is emptied.
  clearArea(s, 0, 0, kDrawingRight + 1, 480);
  showMissingDrawing(s);
}

void drawCompositeDrawing(State& s, const std::string& name) {
  const int scale = s.kit.windowScale;
  const auto section = openSection(s.data.bytes, name);
  if (!section) {
    // No drawing to show: the area is emptied and the message says why.
    clearCompositeDrawing(s);
    return;
  }
  const CompositePlacement place = compositePlacement(s.cat.issueLetter);
  // Reading starts one byte after the section start, which skips the drawing-count byte that opens
  // every drawing section.
  FlawDrawingLines lines(*section, section->start() + 1, kRefill);
  EncodedLinesPlacement placement;
  placement.lineCount = kCompositeDrawingLines;
  // Example: at window scale 2 with issue R (shift 46), originX = -(2*46/4) = -23. Integer
  // division truncates, so at scale 1 the shift is -11.
  placement.originX = -(scale * place.shiftUnits / 4);
  placement.rowBefore = static_cast<int>(roundHalfEven(scale * place.firstRowUnits / 4.0));
  placement.colour = s.cat.pictureColour;
  // Each drawn row is cleared up to the right edge of the drawing area scaled to the window.
  placement.clearRowTo = scaled(s.kit, kDrawingRight);
  drawEncodedLines(s, lines, placement);
}

namespace {

// ------------------------------------------------------------------ keys

enum class Outcome { Stay, Reenter };

bool openField(State& s, const std::string& openingKey, int baseline, const std::string& current) {
  return openCompositeField(s, openingKey, baseline, current);
}

void startSeriesAgain(State& s) {
  // Restarting a series always goes back to drawing 1.
  s.shell.compositeIndex = 1;
  s.flaws.sheetNote = kTwoBlanks;
}

Outcome moveIndex(State& s, const std::string& key) {
  moveCompositeIndex(s, key, s.shell.compositeIndex, 1, s.composite.compositeCount);
  return Outcome::Stay;
}

Outcome stepSeries(State& s, const std::string& key) {
  CompositeState& c = s.composite;
  const int count = compositeSeriesCount(s);
  if (c.compositeMode != kModeComposites || count <= 1) return Outcome::Stay;
  // Up moves toward series 1 and Down toward the last series. A step past either end shows message
  // 1 instead.
  const bool up = key == keys::kUp;
  if ((up && c.compositeSeries <= 1) || (!up && c.compositeSeries >= count)) {
    showMessage(s, kMessageSeries);
  } else {
    c.compositeSeries += up ? -1 : 1;
  }
  // Index and sheetNote are reset even when the step was refused.
  startSeriesAgain(s);
  return Outcome::Stay;
}

Outcome newValue(State& s, const std::string&) {
  CatalogueState& cat = s.cat;
  s.composite.compositeMode = kModeComposites;
  // Printing, printing-to and position are reset before the field opens, so they stay reset even
  // when the entry is cancelled.
  cat.printingCode = cat.printingToCode = "1";
  cat.positionText = "1";
  cat.positionNumber = 1;
  cat.previousValue = cat.valueCode;
  cat.previousFlawNumber = s.flaws.flawNumber;
  // A cancelled entry returns Stay, so the screen entry does not run again.
  if (!openField(s, "V", 210, cat.valueCode)) return Outcome::Stay;
  // Series and index restart only for an accepted value. The result is Reenter either way, so
  // enterScreen runs again and any message set here is held back until the next pass has drawn.
  if (validateValueEntry(s)) {
    refreshValue(s.cat);
    s.composite.compositeSeries = 1;
    s.shell.compositeIndex = 1;
  }
  return Outcome::Reenter;
}

// The group of the mode switched to is remembered at once, so that the drawing
// the mode was left at is shown again instead of the group's first.
void rememberGroup(State& s) {
  // This is the same name drawCompositePass builds for the group, so its group-change test does
  // not reset the index just restored.
  s.shell.lastCompositeGroup = compositeSectionName(s.cat.issueLetter, s.cat.valueCode, s.composite.compositeMode,
                                                    s.composite.compositeSeries, 1);
}

Outcome toTypes(State& s, const std::string&) {
  CompositeState& c = s.composite;
  if (!hasClicheTypes(s.cat.issueLetter, s.cat.valueCode) || c.compositeMode != kModeComposites) {
    return Outcome::Stay;
  }
  // The composite series and index are saved so that toComposites can return to them.
  c.savedSeries = c.compositeSeries;
  c.savedIndex = s.shell.compositeIndex;
  c.compositeMode = kModeTypes;
  // A saved types index below 1 opens drawing 1.
  s.shell.compositeIndex = std::max(c.savedTypesIndex, 1);
  rememberGroup(s);
  return Outcome::Stay;
}

Outcome toComposites(State& s, const std::string&) {
  CompositeState& c = s.composite;
  // Types mode has no series of its own; the composite series saved by toTypes is put back
  // together with the index.
  if (!hasClicheTypes(s.cat.issueLetter, s.cat.valueCode) || c.compositeMode != kModeTypes) return Outcome::Stay;
  c.savedTypesIndex = s.shell.compositeIndex;
  c.compositeMode = kModeComposites;
  c.compositeSeries = c.savedSeries;
  s.shell.compositeIndex = c.savedIndex;
  rememberGroup(s);
  return Outcome::Stay;
}

Outcome newSeries(State& s, const std::string&) {
  CompositeState& c = s.composite;
  if (!openField(s, "S", 255, std::to_string(c.compositeSeries))) return Outcome::Stay;
  // Only the leading number of the entered text counts.
  const int series = leadingNumberOf(s.cat.entryText);
  // Series 4 is refused for the value "4ø" even when it lies within the series count.
  if (series < 1 || series > compositeSeriesCount(s) || (series == 4 && s.cat.valueCode == "4ø"_cp865)) {
    showMessage(s, kMessageSeries);
  } else {
    c.compositeSeries = series;
  }
  startSeriesAgain(s);
  return Outcome::Stay;
}

Outcome commonKey(State& s, const std::string& key) {
  handleCommonCompositeKey(s, key);
  return Outcome::Stay;
}

using KeyAction = Outcome (*)(State&, const std::string&);
struct KeyRow {
  const std::string* key;
  const char* letter;  // for letter keys (upper case); key is then null
  KeyAction action;
};

const std::vector<KeyRow>& keyTable() {
  // The table is built once, on first use. The first row whose key or letter matches decides the
  // action.
  static const std::vector<KeyRow> table = {
      {&keys::kHome, nullptr, moveIndex}, {&keys::kEnd, nullptr, moveIndex},
      {&keys::kLeft, nullptr, moveIndex}, {&keys::kRight, nullptr, moveIndex},
      {&keys::kUp, nullptr, stepSeries},  {&keys::kDown, nullptr, stepSeries},
      {nullptr, "V", newValue},           {nullptr, "M", toTypes},
      {nullptr, "C", toComposites},       {nullptr, "S", newSeries},
  };
  return table;
}

bool handleKey(State& s, const std::string& key) {
  // Letter keys are compared in upper case, so "v" acts as "V".
  const std::string k = upperCasedKey(key);
  for (const auto& row : keyTable()) {
    if ((row.key != nullptr && *row.key == k) || (row.letter != nullptr && k == row.letter)) {
      // Only newValue can answer Reenter, and only after its field was not cancelled.
      return row.action(s, k) == Outcome::Reenter;
    }
  }
  // Keys with no row go to the shared F-key and Esc handling, which never asks for re-entry.
  commonKey(s, k);
  return false;
}

// Entry step shared by the first entry and the entry after a new value.
void enterScreen(State& s) {
  s.shell.lastKey.clear();
  clearWindow(s.kit);
  s.shell.screenResult = 0;
  s.shell.currentScreen = kScreenCode;
  // Setting the drawn markers to empty and -1 forces drawTitlePanel to redraw the value and series
  // lines on the next pass.
  s.composite.drawnValue.clear();
  s.composite.drawnSeries = -1;
  s.composite.drawnSeriesCount = -1;
  s.shell.typesScreenMode = 1;
  // A printing number below 1 counts as printing 1 when the series is looked up.
  findSeries(s.data.bytes, s.cat, s.flaws, true);
  // A series number below 1 from the lookup opens series 1.
  s.composite.compositeSeries = std::max<int>(s.flaws.seriesNumber, 1);
}

void enterCompositeMode(State& s) {
  s.composite.compositeMode = kModeComposites;
  enterScreen(s);
}

}  // namespace

std::string compositeIndexCharacter(int n) {
  // Examples: n = 3 gives "3", n = 10 gives byte 55 + 10 = 'A', and n = 35 gives 'Z'.
  if (n >= 1 && n <= 9) return std::string(1, static_cast<char>('0' + n));
  if (n >= 10 && n <= 35) return std::string(1, static_cast<char>(55 + n));
  // Every other n ends here, including n below 1; n = 36 gives byte 165.
  return std::string(1, static_cast<char>(129 + n));
}

// Examples: ("A", "2s", mode 0, series 2, n = 3) gives "AF2s2-3", and ("A", "2s", mode 1, any
// series, n = 12) gives "AQ2s1-C".
std::string compositeSectionName(std::string_view issue, std::string_view value, int mode, int series, int n) {
  std::string name(issue);
  name += mode == kModeTypes ? "Q" : "F";
  name += value;
  name += mode == kModeTypes ? "1" : std::to_string(series);
  name += "-";
  return name + compositeIndexCharacter(n);
}

std::string compositeLabel(std::string_view issue, std::string_view value, int series, int n) {
  const std::string key = std::string(issue) + std::string(value);
  const LabelRule* found = nullptr;
  for (const auto& rule : kLabelRules) {
    // found is overwritten on each match, so the last matching rule in kLabelRules wins.
    if (key == cp865(rule.valueKey) && seriesMatches(rule, series)) found = &rule;
  }
  // An index below 1 or an issue and value without a rule gives no label.
  if (found == nullptr || n < 1) return {};
  if (found->numbered) return numberedLabel(series, n);
  const std::vector<std::string> labels = words(found->labels);
  // n is 1-based, so drawings 1..runLength form run 0.
  const std::size_t run = static_cast<std::size_t>((n - 1) / found->runLength);
  if (run < labels.size()) return labels[run];
  return found->lastGoesOn ? labels.back() : std::string();
}

int compositeSeriesCount(const State& s) {
  // The arms type 10 øre always counts three series, whatever the series size table holds.
  if (valueKey(s) == "V10ø"_cp865) return 3;
  return s.flaws.seriesCount;
}

bool hasClicheTypes(std::string_view issue, std::string_view value) {
  // Only issue A with the values 2s and 4s has cliché types.
  return issue == "A" && (value == "2s" || value == "4s");
}

CompositePlacement compositePlacement(std::string_view issue) {
  for (const auto& shift : kShifts) {
    if (issue.size() == 1 && std::string_view(shift.issues).find(issue[0]) != std::string_view::npos) {
      return {shift.firstRowUnits, shift.shiftUnits};
    }
  }
  return {kOtherShift.firstRowUnits, kOtherShift.shiftUnits};
}

void drawCompositePass(State& s) {
  CompositeState& c = s.composite;
  clearArea(s, 540, 198, 640, 263);
  clearArea(s, 436, 160, 496, 174);
  // The series sizes are loaded first, because drawTitlePanel and drawMenu read seriesCount
  // through compositeSeriesCount during this pass.
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);

  const std::string group =
      compositeSectionName(s.cat.issueLetter, s.cat.valueCode, c.compositeMode, c.compositeSeries, 1);
  // The drawing count comes from the first byte of the drawing-1 section of the group.
  c.compositeCount = groupSectionCount(s, group);
  int& index = s.shell.compositeIndex;
  // An index outside 1..count becomes 1. With no drawings this still gives 1, and nothing is
  // drawn.
  if (index < 1 || index > c.compositeCount) index = 1;
  // Moving to another group starts at its first drawing, unless rememberGroup already recorded
  // this group when the mode was switched.
  if (group != s.shell.lastCompositeGroup) {
    index = 1;
    s.shell.lastCompositeGroup = group;
  }

  // The stamp colour is set before drawLabel, which prints the label in it.
  setStampColour(s.cat);
  drawTitlePanel(s);
  drawMenu(s);
  drawLabel(s);
  if (c.compositeCount > 0) {
    drawCompositeDrawing(s, compositeSectionName(s.cat.issueLetter, s.cat.valueCode, c.compositeMode, c.compositeSeries, index));
  } else {
    clearCompositeDrawing(s);
  }
  if (valueKey(s) == "M10ø"_cp865) {
    printUtf8(s, "( Ingen klichefejl registreret )", 121, 40, kTitleRed, 2, 4);
  }
}

void showCompositeScreen(State& s) {
  // The first entry also forces composite mode; the re-entry after a new value keeps the mode that
  // newValue already set.
  runCompositeScreen(s, CompositeScreenParts{enterCompositeMode, enterScreen, drawCompositePass, handleKey});
}

// ---------------------------------------------------------------------------
// Pieces shared with the two-coloured issue's twin screen

int compositeGroupCount(State& s, const std::string& groupSection) { return groupSectionCount(s, groupSection); }

void clearCompositeArea(State& s, int x1, int y1, int x2, int y2) { clearArea(s, x1, y1, x2, y2); }

void printCompositeText(State& s, std::string_view text, int x, int y, const CompositeTextLook& look) {
  // The large look selects font38, otherwise font28.
  const std::int32_t font = look.large ? s.kit.font38 : s.kit.font28;
  print(s, text, x, y, font, look.colour, look.spacing, look.blank);
}

void drawCompositeIndexLine(State& s, int x, int index, int count) {
  printUtf8(s, "Samlekliché", kPanelX, 150, kInk, 2, 4);
  // Five blocks in paper colour erase the previous number before the new one is printed at the
  // same x.
  print(s, std::string(5, static_cast<char>(219)), x, 150, s.kit.font28, kPaper, 0, 4);
  print(s, " " + std::to_string(index) + " af " + std::to_string(count), x, 150, s.kit.font28, kInk, 2, 4);
  drawHelpFooter(s, FooterKind::CompositesAndTypes);
}

void drawCompositeLabel(State& s, const std::string& lead, const std::string& label) {
  if (label.empty()) {
    // An empty label clears from the panel's left edge; a present label clears only from x 463 and
    // then prints over the rest.
    clearArea(s, kPanelX, 48, 490, 62);
    return;
  }
  clearArea(s, 463, 48, 490, 62);
  print(s, lead + label, kPanelX, 60, s.kit.font38, s.cat.stampColour, 2, 6);
}

void drawCompositeMenuLine(State& s, const char* cap, const char* label, int y) {
  drawKeyCapAt(s.kit, cap, kPanelX, y);
  print(s, cp865(label), kMenuLabelX, y, s.kit.font28, kInk, 1, 3);
}

void drawCompositeArrowRows(State& s, bool seriesRow) {
  print(s, "\x1B \x1A", kPanelX, 310, s.kit.font28, kInk, 2, 2);
  print(s, "Forrige / Næste samlekliché"_cp865, kMenuLabelX, 310, s.kit.font28, kInk, 1, 3);
  if (seriesRow) {
    print(s, "\x18 \x19", 425, 323, s.kit.font28, kInk, 2, 5);
    print(s, "Forrige / Næste serie/setting"_cp865, kMenuLabelX, 323, s.kit.font28, kInk, 1, 3);
  }
}

void drawCompositeExitRows(State& s, const char* typesLabel) {
  drawCompositeMenuLine(s, "F3", "Søgefunktion", 340);
  drawCompositeMenuLine(s, "F5", "Skemaer", 355);
  drawCompositeMenuLine(s, "F6", "Klichéfejl", 370);
  drawCompositeMenuLine(s, "F8", typesLabel, 385);
  drawCompositeMenuLine(s, "Esc", "Retur", 400);
}

void moveCompositeIndex(State& s, const std::string& key, int& index, int first, int count) {
  // Home jumps to first and End to count. With count 0, End gives index 0, which the next pass
  // resets to 1.
  if (key == keys::kHome || key == keys::kEnd) {
    index = key == keys::kHome ? first : count;
    return;
  }
  const bool back = key == keys::kLeft;
  // Example: with drawings 1..4, Right at index 4 shows message 5 quoting 1 and 4, and the index
  // stays 4.
  if ((back && index <= first) || (!back && index >= count)) {
    showMessage(s, kMessageRunningNumber, MessageQuote{.firstNumber = first, .lastNumber = count});
    return;
  }
  index += back ? -1 : 1;
}

bool openCompositeField(State& s, const std::string& openingKey, int baseline, const std::string& current) {
  s.cat.openingKey = openingKey;
  s.cat.fieldOffset = kFieldOffset;
  s.cat.fieldBaseline = static_cast<std::int16_t>(baseline);
  s.cat.entryText = current;
  // The field is edited in place; its text is left in entryText and a cancel is recorded in
  // entryCancelled.
  editEntryField(s);
  // The prompt reaches left of the area every pass clears: the whole menu row
  // goes, and the pass draws the menu again.
  clearArea(s, kPanelX, baseline - 12, 640, baseline + 6);
  return s.cat.entryCancelled == 0;
}

namespace {

struct Exit {
  const std::string* key;
  int screen;
};

}  // namespace

void handleCommonCompositeKey(State& s, const std::string& key) {
  if (key == keys::kF1 || key == keys::kF2) {
    // F1 selects information page 1 and F2 page 2; neither leaves the screen.
    s.shell.infoPageSelector = key == keys::kF1 ? 1 : 2;
    showInformationPage(s);
    return;
  }
  const Exit exits[] = {{&keys::kF3, 3}, {&keys::kF5, 5}, {&keys::kF6, 6},
                        {&keys::kF7, 7}, {&keys::kF8, 8}, {&keys::kEsc, 1}};
  // Each exit entry is checked, but the keys differ, so at most one sets screenResult.
  for (const auto& e : exits) {
    if (key != *e.key) continue;
    s.shell.screenResult = e.screen;
    s.flaws.sheetNote.clear();
  }
}

std::string upperCasedKey(const std::string& key) {
  // Keys longer than one character, such as named function keys, are returned unchanged.
  if (key.size() != 1) return key;
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
}

void runCompositeScreen(State& s, const CompositeScreenParts& parts) {
  CompositeState& c = s.composite;
  // A snapshot taken at entry, which is restored at the end if the value has not been changed.
  c.entryValue = s.cat.valueCode;
  c.entryPrinting = s.cat.printingCode;
  c.entryPeriod = s.cat.period;
  c.entryPosition = s.cat.positionText;
  c.entryPositionNumber = s.cat.positionNumber;
  // Cleared so the first pass can show message 9 if no drawing is found.
  s.cat.messageCode = 0;
  parts.firstEntry(s);

  // A refused value is reported after the screen has been drawn again, so that
  // the message is not wiped by the redraw.
  int pendingMessage = 0;
  while (true) {
    parts.pass(s);
    if (pendingMessage != 0) showMessage(s, pendingMessage);
    pendingMessage = 0;
    const std::string key = waitKey(s.kit);
    s.shell.lastKey = key;
    // The message row under the menu is cleared before every key, so a message lasts only until
    // the next key.
    clearArea(s, kPanelX, 406, 638, 421);
    // The code is reset so that after the key only a message set by this key is seen, both by
    // showMissingDrawing and by the pending message.
    s.cat.messageCode = 0;
    if (parts.key(s, key)) {
      pendingMessage = s.cat.messageCode;
      parts.entry(s);
    }
    // Any leaving key sets a positive screenResult, which ends the loop after the key is handled.
    if (s.shell.screenResult > 0) break;
  }

  // Leaving with the value unchanged gives back what was current at entry.
  if (s.cat.valueCode != c.entryValue) return;
  s.cat.printingCode = c.entryPrinting;
  s.cat.period = c.entryPeriod;
  s.cat.positionText = c.entryPosition;
  s.cat.positionNumber = c.entryPositionNumber;
}

}  // namespace velmora
