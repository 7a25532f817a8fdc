// The frame settings and oval composite clichés of the two-coloured issue.
// Coordinates are base units of the 640 x 480 plane.
#include "flaws/screens/frame_setting_screen.h"

#include <algorithm>
#include <array>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "app/shell/messages.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/text_util.h"
#include "flaws/screens/composite_screen.h"
#include "flaws/screens/oval_frame_flaws.h"
#include "flaws/position_table.h"
#include "screen/kit.h"
#include "search/two_coloured_reader.h"
#include "search/value_data.h"

namespace velmora {
namespace {

// Stored in currentScreen on entry and passed with the screen to the two-coloured reader through
// TwoColouredData.
constexpr int kScreenCode = 7;
// mode() maps any stored typesScreenMode other than 2 to this one, so a missing or unknown setting
// opens the ovals.
constexpr int kModeOvals = 1;
constexpr int kModeFrames = 2;
// Left edge of the title panel and menu; drawMenu clears from one unit to its left.
constexpr int kPanelX = 421;
constexpr int kIndexX = 493;
constexpr int kInk = 1;
constexpr int kTitleColour = 2;
constexpr int kNoteColour = 12;
constexpr int kFrameDrawingColour = 8;
constexpr int kStampColourRequest = 1;  // replaced by the stamp colour (setTwoColourColours)
constexpr int kMessageSeries = 1;
constexpr int kMessageSetting = 2;
constexpr int kFirstPeriodOnly = 17;  // setting 18 is the second period of 5: the steps pass it by
// Stored setting 18 is shown as 5, so the shown number 18 names no setting of its own: stepGroup
// steps over it and newGroup refuses it.
constexpr int kSecondPeriodOfFive = 18;
// Fixed record sizes: record k of a section starts at size * (k - 1) from its start (see
// sectionRecord).
constexpr std::size_t kTitleRecord = 24;
constexpr std::size_t kPrintingOrderRecord = 320;

// Marker in sheetNote meaning "whole setting": settingGroup skips the part-sheet cut while it is
// set, and drawSettingTitle shows no note for it.
const std::string kTwoBlanks = "  ";

// ------------------------------------------------------------------ periods

// Settings used in two periods: the stored number of each period.
struct PeriodPair {
  // The stored number used in the first period; for the pair {61, 31} the first period's number is
  // the higher one.
  int first;
  int second;
};
// Read in both directions by framePeriodOfStored and otherPeriodSetting, so a number in neither
// column has no period and no partner.
constexpr std::array<PeriodPair, 8> kPeriodPairs = {{
    {5, 18}, {28, 58}, {29, 59}, {61, 31}, {39, 69}, {41, 71}, {42, 72}, {43, 73},
}};

// How the sub-number of a reference tells the period: from `from` on it is
// the second period (stored `later`), below it the first (stored `earlier`).
struct SubNumberRule {
  // The reference's setting this rule applies to; storedSettingOfReference uses the first match.
  int setting;
  int from;
  int later;
  int earlier;
};
// A `from` that no sub-number reaches, so the rule always gives `earlier`: setting 5 with any
// sub-number stays stored 5 in period "1".
constexpr int kNever = std::numeric_limits<int>::max();
// Example: "43`7" has sub-number 7 >= 7 and becomes 73, period "2"; "43`6" stays 43 with period
// framePeriodOfStored(43), "1". Setting 18 has from 0, so every reference to it is 18, period "2".
constexpr std::array<SubNumberRule, 10> kSubNumberRules = {{
    {5, kNever, 0, 5},
    {18, 0, 18, 0},
    {28, 1, 58, 28},
    {29, 2, 59, 29},
    {31, 1, 31, 61},
    {39, 1, 69, 39},
    {41, 3, 71, 41},
    {42, 1, 72, 42},
    {43, 7, 73, 43},
    {61, kNever, 0, 61},
}};
constexpr int kLastStoredFirstPeriod = 61;  // references above it are second-period settings

// ------------------------------------------------------------------ part sheets

struct PartSheetRow {
  const char* printings;  // value + printing, UTF-8, blank-separated
  // Above 1: a pane B printing whose drawings start here; settingGroup uses it as the group's
  // first index.
  int firstIndex;
  // Above 0: a pane A printing whose drawings end here; 0 keeps the setting's own count.
  int lastIndex;
  char pane;
};
// A printing is looked up as value + printing (for example "1c1"); partSheetOf takes the first row
// whose word list holds it.
constexpr std::array<PartSheetRow, 11> kPartSheets = {{
    {"2s3b", 15, 0, 'B'},
    {"3s5 8s4 7c1 25ø2 16ø2 50ø1", 7, 0, 'B'},
    {"5c1 10c1", 14, 0, 'B'},
    {"12ø5", 13, 0, 'B'},
    {"1c7", 9, 0, 'B'},
    {"1c1 3c1 4c1 14c1 16ø1 25ø1 12ø1 3ø1 3ø2 12ø2", 1, 6, 'A'},
    {"3ø4 16ø4", 1, 13, 'A'},
    {"12ø4", 1, 12, 'A'},
    {"3ø5 16ø5", 1, 10, 'A'},
    {"3c3 7c2", 1, 11, 'A'},
    {"3ø6", 1, 8, 'A'},
}};

// Printings whose number another printing shares or that stand after a later
// one in the data: the frame-setting reference is the next printing's.
constexpr std::array<const char*, 12> kOneMorePrinting = {
    "2s3b", "4s12", "4ø11b", "4ø21b", "8ø9b", "8ø9b-10", "8ø10", "8ø33b", "16ø33B", "20ø1b", "3c6b", "10c6b",
};

// Converts to code page 865 before splitting, so words compare equal to the value and printing
// codes held in State.
std::vector<std::string> wordsOf(const char* utf8) {
  std::vector<std::string> out;
  std::istringstream in(cp865(utf8));
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// A whole-word match only: "3ø1" does not match the word "3ø12".
bool listed(const char* utf8List, std::string_view key) {
  const auto words = wordsOf(utf8List);
  return std::find(words.begin(), words.end(), key) != words.end();
}

bool isValue(const State& s, const char* utf8) { return s.cat.valueCode == cp865(utf8); }

// ------------------------------------------------------------------ state

int mode(const State& s) { return s.shell.typesScreenMode == kModeFrames ? kModeFrames : kModeOvals; }

// Returns a reference, so each mode keeps its own drawing position and moves change the stored
// index directly.
int& modeIndex(State& s) { return mode(s) == kModeFrames ? s.shell.settingIndex : s.shell.compositeIndex; }

// The series the value's title counts: the 48 skilling has no oval flaws, and
// so no series of its own in the size table, but one series of drawings.
int ovalSeriesCount(const State& s) { return isValue(s, "48s") ? 1 : s.flaws.seriesCount; }

// Sets the marker as well as the index, so the next settingGroup shows the whole new setting
// instead of cutting it to the printing's pane.
void startGroupAgain(State& s) {
  modeIndex(s) = 1;
  s.flaws.sheetNote = kTwoBlanks;
}

// The frame-setting reference of the current printing, read as the search's
// reader reads the value data, up to the printing. On this screen the reader
// only keeps the references it meets.
std::string frameReferenceOfPrinting(State& s) {
  // Prepares the value data and rewinds it, so the printing reader starts from the beginning of
  // the value each time.
  const PlatingData d = platingData(s);
  ensureValueData(d);
  rewindValueData(d);
  // Cleared first, so the result is empty when the reader meets no reference before the printing.
  s.frames.settingReference.clear();
  // The printing's leading number, at least 1; it opens the reader at that printing and is also
  // the number the loop waits for.
  int first = std::max(1, leadingNumberOf(s.cat.printingCode));
  int last = first;
  startTwoColouredPrintingFor(s.cat, s.search, first, last);
  const int wanted = std::max(1, leadingNumberOf(s.cat.printingCode));
  const TwoColouredData data{s.data.bytes, s.cat, s.search, s.frames, s.shell.frameDataStart, s.shell.currentScreen};
  // Every call reads at least one record: the section's size bounds the calls.
  const std::int64_t records = (d.search.valueDataEnd - d.search.valueDataStart) / 18 + 2;
  for (std::int64_t calls = 0; calls < records; ++calls) {
    if (readTwoColouredPrinting(data) >= wanted) break;
  }
  // These printings share a number or stand after a later one, so one more read advances to the
  // next printing and takes its reference instead.
  const std::string key = s.cat.valueCode + s.cat.printingCode;
  for (const char* one : kOneMorePrinting) {
    if (key == cp865(one)) {
      readTwoColouredPrinting(data);
      break;
    }
  }
  // Whatever the reader last left in s.frames.settingReference, because TwoColouredData passes
  // s.frames to it.
  return s.frames.settingReference;
}

// Used both when the screen opens and when it starts again. The drawn* values are reset so that
// the first pass redraws every part of the panel.
void enterScreen(State& s) {
  CompositeState& c = s.composite;
  s.shell.lastKey.clear();
  clearWindow(s.kit);
  s.shell.screenResult = 0;
  s.shell.currentScreen = kScreenCode;
  c.drawnValue.clear();
  c.drawnSeries = -1;
  c.drawnSeriesCount = -1;
  c.drawnSetting = -1;
  c.drawnNote.clear();
  c.drawnPeriod.clear();
  // Writes the normalised mode back, so only 1 or 2 reach the settings file.
  s.shell.typesScreenMode = mode(s);
  // The printing's own group is shown: its pane note applies again.
  s.flaws.sheetNote.clear();

  findSeries(s.data.bytes, s.cat, s.flaws, true);
  // In frames mode the group starts at the reference's own setting number; applyPeriod turns it
  // into a stored number only after R has been pressed.
  c.settingReference = frameReferenceOfPrinting(s);
  if (s.shell.compositeIndex < 1) s.shell.compositeIndex = 1;
  if (s.shell.settingIndex < 1) s.shell.settingIndex = 1;
  // In oval mode the screen starts at the value's current oval series, never below 1.
  c.compositeSeries = mode(s) == kModeFrames ? splitFrameReference(c.settingReference).setting
                                             : std::max<int>(s.flaws.seriesNumber, 1);
  c.compositeMode = mode(s);
}

// ------------------------------------------------------------------ pass

void drawMenu(State& s, bool withPeriod) {
  // Menu rows lie on baselines 15 units apart, from 210 to 270; S's row at 255 is also where
  // newGroup opens its field.
  drawCompositeMenuLine(s, "V", "Ny værdi", 210);
  drawCompositeMenuLine(s, "O", "Skift til ovaler", 225);
  drawCompositeMenuLine(s, "R", "Skift til rammer", 240);
  drawCompositeMenuLine(s, "S", "Ny serie/setting", 255);
  if (withPeriod) {
    drawCompositeMenuLine(s, "P", "Skift periode", 270);
  } else {
    // Without a period the P row is blanked, so no label remains from an earlier pass in frames
    // mode.
    clearCompositeArea(s, kPanelX - 1, 259, 640, 275);
  }
  drawCompositeArrowRows(s, true);
  drawCompositeExitRows(s, "Typer (OM&RM)");
}

void drawPeriodLine(State& s) {
  CompositeState& c = s.composite;
  const std::string& period = s.cat.period;
  // In frames mode the area is cleared only when the period changed; in oval mode it is always
  // cleared.
  if (mode(s) == kModeOvals || period != c.drawnPeriod) clearCompositeArea(s, 436, 160, 496, 174);
  if (mode(s) == kModeFrames && !period.empty()) {
    printCompositeText(s, period + ". periode", 436, 170, CompositeTextLook{kInk, 2, 3});
  }
  // Left empty in oval mode, so the period line is drawn again after a switch back to frames.
  c.drawnPeriod = mode(s) == kModeFrames ? period : std::string();
}

// Mode 1: the group of the value's oval series.
void ovalGroup(State& s) {
  CompositeState& c = s.composite;
  // Loads the sizes before the group is named, so the series count used by the title is current.
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  const std::string group = ovalCompositeGroupName(s.cat.valueCode, c.compositeSeries);
  c.compositeCount = compositeGroupCount(s, group);
  c.firstIndex = 1;
  int& index = s.shell.compositeIndex;
  // The index goes back to 1 when it is out of range or the group changed (for example after a new
  // value or series); the remembered group keeps it otherwise.
  if (index < 1 || index > c.compositeCount) index = 1;
  if (group != s.shell.lastCompositeGroup) {
    index = 1;
    s.shell.lastCompositeGroup = group;
  }
  // Asks setTwoColourColours to use the stamp colour for the oval drawings; frames mode uses the
  // fixed drawing colour instead.
  s.cat.pictureColour = kStampColourRequest;
  setTwoColourColours(s.cat);
}

// Mode 2: the group of the stored setting, cut to the pane a part-sheet
// printing used.
void settingGroup(State& s) {
  CompositeState& c = s.composite;
  // The count of the whole setting, cut below when the printing used one pane only.
  c.compositeCount = compositeGroupCount(s, frameSettingSectionName(c.compositeSeries, 1));
  c.firstIndex = 1;
  // Only after entry or a new value is the part-sheet table consulted; after a step, S or P the
  // marker keeps the whole setting. When the printing is not listed, the note is cleared.
  if (s.flaws.sheetNote != kTwoBlanks) {
    PartSheet sheet;
    if (partSheetOf(s.cat.valueCode, s.cat.printingCode, sheet)) {
      c.firstIndex = sheet.firstIndex;
      if (sheet.lastIndex > 0) c.compositeCount = sheet.lastIndex;
      s.flaws.sheetNote = sheet.note;
    } else {
      s.flaws.sheetNote.clear();
    }
  }
  int& index = s.shell.settingIndex;
  // The index is kept within firstIndex..compositeCount and reset whenever the printing's
  // reference differs from the one last shown.
  if (index < c.firstIndex || index > c.compositeCount) index = c.firstIndex;
  if (c.settingReference != s.shell.lastSettingGroup) {
    index = c.firstIndex;
    s.shell.lastSettingGroup = c.settingReference;
  }
  s.cat.pictureColour = kFrameDrawingColour;
}

// Redraws each of its two rows only when its text changed since the last pass.
void drawOvalTitle(State& s) {
  CompositeState& c = s.composite;
  if (c.drawnValue != s.cat.valueCode) {
    clearCompositeArea(s, kPanelX, 100, 570, 114);
    printCompositeText(s, valueName(s.cat.valueCode) + s.cat.issueTitle, kPanelX, 110, CompositeTextLook{});
    c.drawnValue = s.cat.valueCode;
  }
  const int count = ovalSeriesCount(s);
  if (c.compositeSeries != c.drawnSeries || count != c.drawnSeriesCount) {
    clearCompositeArea(s, kPanelX, 120, 570, 134);
    printCompositeText(s, "Ovalserie " + std::to_string(c.compositeSeries) + " af " + std::to_string(count), kPanelX,
                       130, CompositeTextLook{});
    c.drawnSeries = c.compositeSeries;
    c.drawnSeriesCount = count;
  }
}

// Reads the 1-based record k of the issue's section (issue letter + name); returns an empty string
// when the section is missing or k is below 1.
std::string sectionRecord(State& s, const std::string& name, std::size_t size, int k) {
  const auto section = openSection(s.data.bytes, s.cat.issueLetter + name);
  if (!section || k < 1) return {};
  return section->slice(section->start() + static_cast<std::int64_t>(size) * (k - 1), size);
}

void drawSettingTitle(State& s) {
  CompositeState& c = s.composite;
  const int shown = displayedFrameSetting(c.compositeSeries);
  // Nothing to do when the same shown setting and the same note are already on screen.
  if (shown == c.drawnSetting && s.flaws.sheetNote == c.drawnNote) return;
  // Clears both title rows across the full width, which erases the value title drawn in oval mode.
  clearCompositeArea(s, kPanelX, 100, 639, 134);
  std::string title = sectionRecord(s, "SERIER", kTitleRecord, shown);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  printCompositeText(s, title, kPanelX, 110, CompositeTextLook{kTitleColour, 2, 4});
  const PrintingOrder order = printingOrderOf(sectionRecord(s, "TRYK", kPrintingOrderRecord, shown), "");
  const std::string note = s.flaws.sheetNote == kTwoBlanks ? std::string() : s.flaws.sheetNote;
  printCompositeText(s, "Rammesetting " + order.label + note, kPanelX, 130, CompositeTextLook{});
  c.drawnSetting = shown;
  c.drawnNote = s.flaws.sheetNote;
  // The value title is gone with the panel; it comes back with the ovals.
  c.drawnValue.clear();
}

// After R (periodFromReference), the stored setting and period come once from the printing's
// reference; every later pass only derives the period from the stored number. Example: reference
// "28`1" gives stored 58, period "2".
void applyPeriod(State& s) {
  CompositeState& c = s.composite;
  if (c.periodFromReference) {
    const StoredSetting stored = storedSettingOfReference(splitFrameReference(c.settingReference));
    c.compositeSeries = stored.stored;
    s.cat.period = stored.period;
    c.periodFromReference = false;
    return;
  }
  s.cat.period = framePeriodOfStored(c.compositeSeries);
}

}  // namespace

// Order matters: applyPeriod may change compositeSeries before settingGroup counts that setting's
// drawings, and the group sets compositeCount before the index line and drawing use it.
void drawFrameSettingPass(State& s) {
  CompositeState& c = s.composite;
  const bool frames = mode(s) == kModeFrames;
  c.compositeMode = mode(s);
  clearCompositeArea(s, 540, 198, 640, 263);
  if (frames) applyPeriod(s);
  drawPeriodLine(s);
  const bool withPeriod = frames && !s.cat.period.empty();

  if (frames) {
    settingGroup(s);
    drawSettingTitle(s);
  } else {
    ovalGroup(s);
    drawOvalTitle(s);
  }
  const int index = modeIndex(s);
  drawCompositeIndexLine(s, kIndexX, index, c.compositeCount);
  drawMenu(s, withPeriod);

  // Labels exist only for oval drawings; frames mode and empty groups pass an empty label.
  const std::string label =
      !frames && c.compositeCount > 0 ? ovalCompositeLabel(s.cat.valueCode, c.compositeSeries, index) : std::string();
  drawCompositeLabel(s, "TYPE ", label);
  // With no drawings in the group the drawing area is cleared instead of naming a section with
  // index 1.
  if (c.compositeCount > 0) {
    drawCompositeDrawing(s, frames ? frameSettingSectionName(c.compositeSeries, index)
                                   : ovalCompositeSectionName(s.cat.valueCode, c.compositeSeries, index));
  } else {
    clearCompositeDrawing(s);
  }
  // The 48 skilling has no oval flaws: its oval drawings say so.
  if (!frames && isValue(s, "48s")) {
    printCompositeText(s, "( Ingen OF. registreret )", 138, 40, CompositeTextLook{kNoteColour, 2, 4});
  }
}

namespace {

// ------------------------------------------------------------------ keys

int storedOfShown(int shown) {
  // Translates a shown setting to its stored number with the period "1"; the period string is a
  // local and is dropped afterwards.
  std::string period = "1";
  return storedFrameSetting(shown, period);
}

void moveIndex(State& s, const std::string& key) {
  // Bounded by firstIndex and compositeCount, so on a part sheet the keys stay within the
  // printing's pane.
  moveCompositeIndex(s, key, modeIndex(s), s.composite.firstIndex, s.composite.compositeCount);
}

// Up and Down: the next series of the value, or the next setting.
void stepGroup(State& s, const std::string& key) {
  CompositeState& c = s.composite;
  const bool up = key == keys::kUp;
  if (mode(s) == kModeOvals) {
    const bool noFour = isValue(s, "4ø");
    int series = c.compositeSeries + (up ? -1 : 1);
    // The 4 øre has no oval series 4: Down from 3 gives 5 and Up from 5 gives 3.
    if (noFour && series == 4) series += up ? -1 : 1;
    if (series < 1 || series > ovalSeriesCount(s)) {
      // Out of range leaves the series unchanged, but startGroupAgain still runs, so the index
      // returns to 1.
      showMessage(s, kMessageSeries);
    } else {
      c.compositeSeries = series;
    }
  } else {
    int shown = displayedFrameSetting(c.compositeSeries) + (up ? -1 : 1);
    if (shown == kSecondPeriodOfFive) shown += up ? -1 : 1;
    if (shown < 1 || shown > s.shell.frameSettingCount) {
      showMessage(s, kMessageSetting);
    } else {
      c.compositeSeries = storedOfShown(shown);
    }
  }
  startGroupAgain(s);
}

// Printing and position are set to 1 and the previous value and flaw number saved before the field
// opens, so they stay changed even when it is cancelled. A cancel returns false; any closed field
// returns true, which starts the screen again as O and R do.
bool newValue(State& s) {
  CatalogueState& cat = s.cat;
  cat.printingCode = cat.printingToCode = "1";
  cat.positionText = "1";
  cat.positionNumber = 1;
  cat.previousValue = cat.valueCode;
  cat.previousFlawNumber = s.flaws.flawNumber;
  if (!openCompositeField(s, "V", 210, cat.valueCode)) return false;
  // Only an accepted value is loaded; it always opens in oval mode at series 1.
  if (validateValueEntry(s)) {
    refreshValue(s.cat);
    s.shell.typesScreenMode = kModeOvals;
    s.composite.compositeSeries = 1;
  }
  return true;
}

void newGroup(State& s) {
  CompositeState& c = s.composite;
  const bool frames = mode(s) == kModeFrames;
  const int shown = frames ? displayedFrameSetting(c.compositeSeries) : c.compositeSeries;
  // The field shows the shown number, so in frames mode stored 58 appears as 28 and a typed 28 is
  // stored through storedOfShown.
  if (!openCompositeField(s, "S", 255, std::to_string(shown))) return;
  const int typed = leadingNumberOf(s.cat.entryText);
  const bool refused = frames ? typed < 1 || typed > s.shell.frameSettingCount || typed == kSecondPeriodOfFive
                              : typed < 1 || typed > ovalSeriesCount(s) || (typed == 4 && isValue(s, "4ø"));
  if (refused) {
    showMessage(s, frames ? kMessageSetting : kMessageSeries);
  } else {
    c.compositeSeries = frames ? storedOfShown(typed) : typed;
  }
  startGroupAgain(s);
}

void toOvals(State& s) {
  s.shell.typesScreenMode = kModeOvals;
  // A flaw list mode of 0 is left alone; any other follows the screen: 1 with ovals, 2 with
  // frames.
  if (s.flaws.flawListMode != 0) s.flaws.flawListMode = 1;
  s.cat.pictureColour = kStampColourRequest;
  setTwoColourColours(s.cat);
}

void toFrames(State& s) {
  s.shell.typesScreenMode = kModeFrames;
  if (s.flaws.flawListMode != 0) s.flaws.flawListMode = 2;
  // Makes the next pass's applyPeriod take the setting and period from the printing's reference.
  s.composite.periodFromReference = true;
}

// P: the other period of the setting; with the ovals the screen starts again.
bool otherPeriod(State& s) {
  // In oval mode P returns true, starting the screen again.
  if (mode(s) != kModeFrames) return true;
  const int other = otherPeriodSetting(s.composite.compositeSeries);
  // A setting without a second period ignores P and leaves the group as it is.
  if (other == 0) return false;
  s.composite.compositeSeries = other;
  startGroupAgain(s);
  return false;
}

bool handleKey(State& s, const std::string& key) {
  // Letter keys are upper-cased first; any key not handled here goes to the composite screen's
  // shared key handler.
  const std::string k = upperCasedKey(key);
  if (k == keys::kHome || k == keys::kEnd || k == keys::kLeft || k == keys::kRight) {
    moveIndex(s, k);
  } else if (k == keys::kUp || k == keys::kDown) {
    stepGroup(s, k);
  } else if (k == "V") {
    return newValue(s);
  } else if (k == "S") {
    newGroup(s);
  } else if (k == "O") {
    toOvals(s);
    return true;
  } else if (k == "R") {
    toFrames(s);
    return true;
  } else if (k == "P") {
    return otherPeriod(s);
  } else {
    handleCommonCompositeKey(s, k);
  }
  return false;
}

}  // namespace

void showFrameSettingScreen(State& s) {
  // enterScreen fills both of the first two parts, so a restart re-reads the reference just as the
  // first entry does.
  runCompositeScreen(s, CompositeScreenParts{enterScreen, enterScreen, drawFrameSettingPass, handleKey});
}

// ---------------------------------------------------------------------------
// Rules

int displayedFrameSetting(int stored) {
  // Second-period numbers from 53 up are shown 30 lower (58 as 28, 61 as 31, 73 as 43), and 18 is
  // shown as 5; all other numbers are shown as stored.
  if (stored >= 53) return stored - 30;
  if (stored == kSecondPeriodOfFive) return 5;
  return stored;
}

std::string framePeriodOfStored(int stored) {
  // "1" for the first column, "2" for the second; a number in neither gives the empty period.
  for (const auto& p : kPeriodPairs) {
    if (stored == p.first) return "1";
    if (stored == p.second) return "2";
  }
  return {};
}

FrameReferenceParts splitFrameReference(std::string_view reference) {
  FrameReferenceParts parts;
  parts.setting = leadingNumberOf(reference);
  // A reference without a leading number, or with 0, counts as setting 2.
  if (parts.setting < 1) parts.setting = 2;
  const auto accent = reference.find('`');
  // The sub-number is the number after the backquote; without one it stays 0.
  if (accent != std::string_view::npos) parts.subNumber = leadingNumberOf(reference.substr(accent + 1));
  return parts;
}

StoredSetting storedSettingOfReference(const FrameReferenceParts& reference) {
  for (const auto& rule : kSubNumberRules) {
    if (rule.setting != reference.setting) continue;
    // Any sub-number at or above `from` selects the second period's stored number.
    if (reference.subNumber >= rule.from) return {rule.later, "2"};
    return {rule.earlier, framePeriodOfStored(rule.earlier)};
  }
  // Settings without a rule keep their number; above 61 they are second-period numbers, otherwise
  // the period comes from the pair table.
  if (reference.setting > kLastStoredFirstPeriod) return {reference.setting, "2"};
  return {reference.setting, framePeriodOfStored(reference.setting)};
}

int otherPeriodSetting(int stored) {
  for (const auto& p : kPeriodPairs) {
    if (stored == p.first) return p.second;
    if (stored == p.second) return p.first;
  }
  return 0;
}

bool partSheetOf(std::string_view value, std::string_view printing, PartSheet& sheet) {
  // Value and printing are joined without a separator, as the table's words are written.
  const std::string key = std::string(value) + std::string(printing);
  for (const auto& row : kPartSheets) {
    if (!listed(row.printings, key)) continue;
    sheet.firstIndex = row.firstIndex;
    sheet.lastIndex = row.lastIndex;
    // The row's pane letter becomes the title note, for example " (kun A-ark)".
    sheet.note = std::string(" (kun ") + row.pane + "-ark)";
    return true;
  }
  return false;
}

std::string ovalCompositeGroupName(std::string_view value, int series) {
  // The 100 øre's group name uses O, unlike its section names.
  if (value == "100ø"_cp865) return "TF100O-1";
  return ovalCompositeSectionName(value, series, 1);
}

std::string ovalCompositeSectionName(std::string_view value, int series, int n) {
  // "TF100ø" and a series would be longer than the eight characters the
  // section lookup compares: the 100 øre's drawings are numbered without one.
  if (value == "100ø"_cp865) return "TF100ø-"_cp865 + std::string(1, static_cast<char>(48 + n));
  return "TF" + std::string(value) + std::to_string(series) + "-" + compositeIndexCharacter(n);
}

std::string frameSettingSectionName(int stored, int n) {
  return "TF" + std::to_string(stored) + "-" + compositeIndexCharacter(n);
}

// Indexes below 1 get no label. The 2 skilling from series 3 and the 4 skilling use the index
// itself; the 7 cent maps 1..2 to themselves, 3..4 to "3" and anything higher to "4". Other values
// get none.
std::string ovalCompositeLabel(std::string_view value, int series, int n) {
  if (n < 1) return {};
  if ((value == "2s" && series >= 3) || value == "4s") return std::to_string(n);
  if (value == "7c") return n <= 2 ? std::to_string(n) : n <= 4 ? "3" : "4";
  return {};
}

}  // namespace velmora
