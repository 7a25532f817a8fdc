// The oval and frame flaws of the two-coloured issue: texts, the drawing pass
// and the menu. Coordinates are base units of the 640 x 480 plane.
#include "flaws/screens/oval_frame_flaws.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/flaw_list.h"
#include "flaws/screens/flaw_list_keys.h"
#include "flaws/screens/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "flaws/screens/oval_frame_flaw_keys.h"
#include "flaws/position_table.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// Drawing in the paper colour hides a text without clearing its area.
constexpr int kPaper = 15;
constexpr int kInk = 1;
// Colour of the current printing, occurrence or frame flaw in the lists.
constexpr int kCurrent = 2;
constexpr int kOvalPicture = 104;
constexpr int kFramePicture = 357;
constexpr int kLabelOrigin = 61;
// Height of one text line. Each list row's baseline is 11 units below the previous one.
constexpr int kLineStep = 11;
constexpr int kBottom = 479;
// Fixed length of one setting's record in the TRYK section. Setting 3 starts 2 × 320 = 640 bytes
// after the section start.
constexpr std::size_t kPrintingOrderRecord = 320;
constexpr char kUpsideDownMark = 25;  // the font's upside-down frame mark

// Displayed setting -> stored number in period 1 (or none) and in period 2.
struct PeriodSetting {
  // Setting number as shown to the user.
  int shown;
  // Stored setting used in period 1, or when no period is chosen.
  int firstPeriod;
  int secondPeriod;
};
// Setting 31 is stored as 61 in period 1 and as 31 in period 2. Setting 5 in period 2 is stored as
// 18. Any setting not listed is stored as shown, without a period.
constexpr std::array<PeriodSetting, 8> kPeriodSettings = {{
    {5, 5, 18},
    {28, 28, 58},
    {29, 29, 59},
    {31, 61, 31},
    {39, 39, 69},
    {41, 41, 71},
    {42, 42, 72},
    {43, 43, 73},
}};

struct FrameKindName {
  char letter;
  const char* text;  // UTF-8
};
// One-letter orientation codes. Any other orientation, empty included, reads as kUprightFrame.
constexpr std::array<FrameKindName, 3> kFrameKinds = {{
    {'O', "Omvendt ramme"},
    {'T', "Tyk ret ramme"},
    {'U', "Tyk omvendt ramme"},
}};
constexpr const char* kUprightFrame = "Ret ramme";

// Range lines whose printings the catalogue splits into sub-printings.
struct RangeRewrite {
  const char* from;  // UTF-8
  const char* to;
  bool atStart;      // a start of the line, else an end
};
// Applied in table order to the joined range. "2s3-2s7" becomes "2s3b-2s7", and "2s1-2s3" becomes
// "2s1-2s3a".
constexpr std::array<RangeRewrite, 5> kRangeRewrites = {{
    {"2s3", "2s3b", true},
    {"20ø1", "20ø1a", true},
    {"2s3", "2s3a", false},
    {"4ø11", "4ø11b", false},
    {"4ø21", "4ø21b", false},
}};

// Series whose printings no single range covers.
struct FixedRanges {
  const char* value;  // UTF-8
  int series;
  std::array<const char*, 3> lines;
};
// These lines take the place of the computed range. A nullptr marks an unused slot and is skipped.
constexpr std::array<FixedRanges, 4> kFixedRanges = {{
    {"4s", 1, {"4s1-4s9", "4s12", nullptr}},
    {"4s", 2, {"4s10-4s11", "4s13", nullptr}},
    {"8ø", 3, {"8ø13-8ø14", "8ø16-8ø20", "8ø24-8ø30"}},
    {"8ø", 4, {"8ø15", "8ø21-23", nullptr}},
}};

// Occurrence printings cut short by the six characters of the record.
struct PrintingRewrite {
  const char* from;  // UTF-8, as shown (with "ø")
  const char* to;
  int x;
};
// A whole printing text equal to `from` is replaced by `to`, and its x position is set to the
// given value.
constexpr std::array<PrintingRewrite, 6> kPrintingRewrites = {{
    {"4ø96-9", "4ø96-97", 2},
    {"4ø101-", "4ø101-2", 2},
    {"4ø112-", "4ø112-3", 2},
    {"8ø103-", "8ø103-4", 2},
    {"50ø12-", "50ø12-13", 2},
    {"8ø9b-1", "8ø9b-10", 1},
}};

// Occurrences that the catalogue writes with both of their numbers.
struct FixedOccurrence {
  const char* printing;  // UTF-8
  const char* half;
  const char* position;
  const char* text;
};
// When printing, half and position all match, the half is dropped and the position is replaced by
// the combined text.
constexpr std::array<FixedOccurrence, 3> kFixedOccurrences = {{
    {"8ø119", "B", "32", "91/B32"},
    {"8ø120", "A", "9", "4/A9"},
    {"8ø121", "A", "9", "4/A9"},
}};

// Position states the printing view marks as a new cliché.
constexpr std::string_view kNewClicheStates = "nFNUVWX";

std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Empty or all-space text gives an empty string.
std::string trimmedBoth(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// ------------------------------------------------------------------ drawing

using Font = ScreenFont;

// Bundles a font with its spacing, blank and direction values for printTextAt.
struct Style {
  Font font;
  int spacing;
  int blank;
  int direction;  // 0 centred, 1 left-aligned
};

const Style kTitleStyle{Font::F28, 2, 4, 0};
const Style kFlawLineStyle{Font::F28, 2, 3, 0};
const Style kFrameKindStyle{Font::F28, 2, 5, 0};
const Style kTypeStyle{Font::F28, 1, 2, 0};
const Style kSeriesTitleStyle{Font::F25, 1, 2, 0};
const Style kSeriesRangeStyle{Font::F25, 1, 0, 0};
const Style kOccurrenceStyle{Font::F25, 1, 2, 1};
const Style kMarkStyle{Font::F25, 0, 2, 1};
const Style kSmallMarkStyle{Font::F20, 0, 2, 1};
const Style kColumnStyle{Font::F25, 1, 2, 0};
const Style kMenuStyle{Font::F28, 1, 3, 1};

// Converts the style into a TextLook for the kit, using the kit's screen font for the style's
// font.
void print(State& s, std::string_view text, int x, int y, const Style& style, int colour) {
  printTextAt(s.kit, text, x, y, TextLook{screenFont(s.kit, style.font), colour, style.spacing, style.blank, style.direction});
}

void clearArea(State& s, int x1, int y1, int x2, int y2) { clearFlawListArea(s, x1, y1, x2, y2); }

// Menu labels are written in UTF-8 here and converted to the font's code page before printing.
void menuText(State& s, const char* utf8, int x, int y) { print(s, cp865(utf8), x, y, kMenuStyle, kInk); }

// Texts of one side are drawn in paper colour (invisible) while the other side is browsed.
int ovalInk(const State& s, int colour = kInk) { return s.flaws.flawListMode == 2 ? kPaper : colour; }
// Mode 0 shows both sides; mode 1 hides only the frame texts.
int frameInk(const State& s, int colour = kInk) { return s.flaws.flawListMode == 1 ? kPaper : colour; }

// The raw state character of the current position's oval entry.
char positionState(const State& s) {
  // The state is the second character of the position's first column. A short entry or a row
  // outside the table gives a blank, and the new-cliché list never contains a blank.
  const int row = s.cat.positionNumber;
  const auto& table = s.flaws.positionTable;
  if (row < 0 || row >= static_cast<int>(table.size())) return ' ';
  const std::string& entry = table[static_cast<std::size_t>(row)][0];
  return entry.size() > 1 ? entry[1] : ' ';
}

void drawValueTitle(State& s) {
  // The series sizes are reloaded with the title, so a new value brings its own sizes.
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  clearArea(s, 99, 22, 287, 39);
  print(s, valueName(s.cat.valueCode) + s.cat.issueTitle, 193, 35, kTitleStyle, ovalInk(s));
}

void drawOvalSide(State& s) {
  FlawState& f = s.flaws;
  CatalogueState& c = s.cat;
  clearArea(s, 99, 39, 287, 56);
  // With no flaw number, a placeholder is drawn in colour 3 instead of the "OF." line.
  if (f.flawNumber.empty()) {
    print(s, "( Ingen OF. registreret )", 193, 51, kFlawLineStyle, ovalInk(s, 3));
  } else {
    print(s, "OF. " + f.flawNumber, 193, 51, kFlawLineStyle, ovalInk(s));
  }

  // In frame mode the oval picture stays empty. The stored oval type, occurrences and presence
  // flag keep their earlier values.
  if (f.flawListMode == 2) {
    drawEmptyFlawPicture(s, kOvalPicture);
    return;
  }
  // drawFlawPicture puts the issue letter in front.
  f.flawSectionName = f.flawNumber.empty() ? std::string() : flawSectionBaseName("", c.valueCode, f.flawNumber);
  c.pictureColour = 1;
  setTwoColourColours(s.cat);
  drawFlawPicture(s, kOvalPicture);
  f.ovalRecordType = f.flawTypeNumber;
  f.ovalOccurrences = f.occurrenceList;
  // Set to 1 only when there is a flaw number and its section was found; drawLeftColumn shows the
  // occurrence list only in that case.
  f.ovalRecordPresent = !f.flawNumber.empty() && f.flawSectionPresent == 1 ? 1 : 0;
  // A position the printing view marks as a new cliché says so in line 1,
  // unless the record has a line 1 of its own (the later item wins).
  if (kNewClicheStates.find(positionState(s)) != std::string_view::npos) {
    f.flawDescription = "1ny kliché$"_cp865 + f.flawDescription;
  }
  drawFlawDescription(s, kOvalPicture, kLabelOrigin);
}

void drawSeriesHead(State& s) {
  const FlawState& f = s.flaws;
  const OvalSeriesHead head =
      ovalSeriesHead(s.cat.valueCode, f.seriesNumber, f.seriesFirstPrinting, f.seriesLastPrinting);
  // The series title is drawn at y 24, and the range lines follow from y 35 in steps of 11.
  print(s, head.title, 47, 24, kSeriesTitleStyle, kInk);
  int y = 35;
  for (const auto& line : head.ranges) {
    print(s, line, 47, y, kSeriesRangeStyle, kInk);
    y += kLineStep;
  }
}

void drawOccurrenceList(State& s) {
  const FlawState& f = s.flaws;
  const CatalogueState& c = s.cat;
  // For this value, flaws of series 10 start the list at y 60 instead of 82, leaving 22 more units
  // for rows.
  const bool eightOreTen = c.valueCode == "8ø"_cp865 && startsWith(f.flawNumber, "10.");
  const int top = eightOreTen ? 60 : 82;
  clearArea(s, 2, 50, 90, top + 2);
  // In oval mode the heading is drawn in the paper colour and so is hidden.
  print(s, "OF. " + f.flawNumber + ":", 47, top, kSeriesTitleStyle, f.flawListMode == 1 ? kPaper : kInk);

  int y = top;
  for (const OccurrenceRecord& record : splitOccurrenceList(f.ovalOccurrences, "AB")) {
    // Rows are dropped once the next baseline would pass y 479.
    if (y + kLineStep > kBottom) break;  // the rest would lie below the window
    clearArea(s, 0, y + 3, 92, y + 13);
    const OvalOccurrenceLine line = ovalOccurrenceLine(c.valueCode, c.printingCode, record);
    Style style = kOccurrenceStyle;
    style.spacing = line.spacing;
    const int colour = line.current ? kCurrent : kInk;
    const int baseline = y + kLineStep;
    print(s, line.printing, line.printingX, baseline, style, colour);
    if (!line.half.empty()) print(s, line.half, line.halfX, baseline, style, colour);
    if (!line.position.empty()) print(s, line.position, line.positionX, baseline, style, colour);
    // Four spaces are appended so that each of the four one-character cuts exists. Marks "O" give
    // the upside-down mark at x 69 and blanks at 75, 80 and 87.
    const std::string marks = line.marks + std::string(4, ' ');
    print(s, marks.substr(0, 1), 69, baseline, kMarkStyle, colour);
    print(s, marks.substr(1, 1), 75, baseline, kMarkStyle, colour);
    print(s, marks.substr(2, 1), 80, baseline, kMarkStyle, colour);
    print(s, marks.substr(3, 1), 87, baseline, kSmallMarkStyle, colour);
    y += kLineStep;
  }
  clearArea(s, 0, y + 3, 92, kBottom);
}

void drawLeftColumn(State& s, bool valueOrPrintingChanged) {
  const FlawState& f = s.flaws;
  const int mode = f.flawListMode;
  // Frame mode leaves the whole left column as it is.
  if (mode == 2) return;
  // The whole column is wiped when value or printing changed, and on every oval-mode pass, because
  // the series head and list there change with the flaw.
  if (valueOrPrintingChanged || mode == 1) clearArea(s, 0, 0, 92, kBottom);
  if (mode == 0) drawSeriesHead(s);
  const bool flawShown = !f.flawNumber.empty() && f.ovalRecordPresent == 1;
  if (!flawShown) clearArea(s, 0, 50, 92, kBottom);
  if (flawShown) drawOccurrenceList(s);
}

void drawOvalType(State& s) {
  const FlawState& f = s.flaws;
  clearArea(s, 154, 276, 232, 289);
  // Mode 0 shows the position's oval type; the other modes show the type stored from the drawn
  // oval record.
  const std::string type = trimmedRight(f.flawListMode == 0 ? f.typeNumber : f.ovalRecordType);
  if (!type.empty()) print(s, "OM. " + type, 193, 286, kTypeStyle, ovalInk(s));
}

void drawPrintingBox(State& s) {
  const CatalogueState& c = s.cat;
  clearArea(s, 270, 22, 368, 56);
  // The box is cleared in every mode but filled only while browsing positions.
  if (s.flaws.flawListMode != 0) return;
  print(s, "Tryk " + c.printingCode, 319, 31, Style{Font::F28, 2, 4, 0}, kInk);
  const bool halfLetter = !c.positionText.empty() && (c.positionText[0] == 'A' || c.positionText[0] == 'B');
  // A position text starting with half letter A or B is printed without the "pos. " prefix.
  print(s, (halfLetter ? "" : "pos. ") + c.positionText, 319, 51, Style{Font::F38, 2, 3, 0}, kInk);
}

// The frame record's type and notes without drawing it (oval flaw mode shows
// the frame picture empty but still the wandering-cliché column).
void readFrameRecord(State& s, const std::string& sectionName) {
  FlawState& f = s.flaws;
  // Both fields are emptied first, so a missing section leaves no type and no wandering notes.
  f.frameRecordType.clear();
  f.frameNotes.clear();
  const auto section = openSection(s.data.bytes, s.cat.issueLetter + sectionName);
  if (!section) return;
  const FlawRecordFields record = readFlawRecord(*section);
  f.frameRecordType = record.typeNumber;
  f.frameNotes = record.notes;
}

void drawFrameSide(State& s) {
  FlawState& f = s.flaws;
  CatalogueState& c = s.cat;
  const int mode = f.flawListMode;
  clearArea(s, 352, 39, 540, 56);
  // frameFlawLine may set or clear the period before frameFlawSectionName reads it.
  print(s, frameFlawLine(f.frameFlawNumber, c.period), 446, 51, kFlawLineStyle, frameInk(s));
  f.frameSettingShown = splitFrameFlawNumber(f.frameFlawNumber).setting;

  const std::string sectionName = frameFlawSectionName(f.frameFlawNumber, c.period);
  if (mode == 1) {
    drawEmptyFlawPicture(s, kFramePicture);
    // The record is still read in oval mode, so the type and the wandering-cliché column stay
    // filled while the picture is empty.
    readFrameRecord(s, sectionName);
  } else {
    // A frame without flaw has no record: the picture says so.
    f.flawSectionName = sectionName.empty() ? "-" : sectionName;
    c.pictureColour = 2;
    setTwoColourColours(s.cat);
    drawFlawPicture(s, kFramePicture);
    drawFlawDescription(s, kFramePicture, kLabelOrigin);
    f.frameRecordType = f.flawTypeNumber;
    f.frameNotes = f.flawNotes;
  }

  clearArea(s, 358, 22, 534, 39);
  // Frame mode takes the orientation from the drawn record; the other modes take the frame
  // orientation held in the flaw state.
  const std::string kind = mode == 2 ? f.flawOrientation : f.frameOrientation;
  print(s, frameKindText(kind), 446, 35, kFrameKindStyle, frameInk(s));

  clearArea(s, 407, 277, 485, 291);
  // Mode 0 uses the position's frame type. frameTypeText shows "3`1" as "3h".
  const std::string type = frameTypeText(trimmedRight(mode == 0 ? f.frameTypeNumber : f.frameRecordType));
  if (!type.empty()) print(s, "RM. " + type, 446, 286, kTypeStyle, frameInk(s));
}

void drawPrintingOrder(State& s) {
  FlawState& f = s.flaws;
  const CatalogueState& c = s.cat;
  const int mode = f.flawListMode;
  if (mode == 1) {
    // The pass has just cleared the right column in this mode, so the cache key is dropped and the
    // next frame or position pass draws the list again.
    f.drawnPrintingOrder.clear();  // the column was cleared
    return;
  }
  // Only the first two characters are read: "5.3" gives 5 and "28.1" gives 28.
  const int setting = leadingNumberOf(std::string_view(f.frameFlawNumber).substr(0, 2));
  const std::string key =
      std::to_string(setting) + "|" + c.period + "|" + c.printingCode + "|" + c.valueCode + "|" + std::to_string(mode);
  // The list is redrawn only when setting, period, printing, value or mode changed since the last
  // drawing.
  if (key == f.drawnPrintingOrder) return;
  clearArea(s, 549, 74, 638, kBottom);
  f.drawnPrintingOrder = key;
  // The key is stored before this check, so a frame number without a setting leaves the column
  // blank until the key changes.
  if (setting < 1) return;
  const auto section = openSection(s.data.bytes, c.issueLetter + "TRYK");
  if (!section) return;
  const std::string record = section->slice(section->start() + static_cast<std::int64_t>(kPrintingOrderRecord) * (setting - 1),
                                            kPrintingOrderRecord);
  const PrintingOrder order = printingOrderOf(record, c.period);
  print(s, "Tryk-rækkefølge"_cp865, 592, 82, kColumnStyle, kInk);
  print(s, "Setting " + order.label + ":", 592, 93, kColumnStyle, kInk);
  const std::string current = c.valueCode + c.printingCode;
  int y = 104;
  for (const auto& item : order.items) {
    if (y > kBottom) break;
    // The current value and printing are highlighted only while browsing positions.
    const bool isCurrent = mode == 0 && printingOrderItemIs(item, current);
    print(s, item, 592, y, kColumnStyle, isCurrent ? kCurrent : kInk);
    y += kLineStep;
  }
}

void drawWanderingColumn(State& s) {
  const FlawState& f = s.flaws;
  clearArea(s, 552, 0, 630, 73);
  // Without frame notes the column stays empty.
  if (f.frameNotes.empty()) return;
  const WanderingNotes notes = wanderingNotesOf(f.frameNotes);
  const Style wide{Font::F25, 2, 2, 0};
  const Style note{Font::F25, 1, 4, 0};
  // The head stands two units lower than the other texts' rule would put it,
  // so that its accent is not cut off at the top of the window.
  constexpr int kHead = 9;
  print(s, "Vandrekliché:"_cp865, 592, kHead, kColumnStyle, kInk);
  int y = kHead;
  const auto line = [&](const std::string& text, const Style& style, int colour) {
    y += kLineStep;
    print(s, text, 592, y, style, colour);
  };
  // The "$R" entries come first, then the current frame flaw in the highlight colour, then the Q
  // and N notes and the "$S" entries. Each line sits 11 units below the one before, starting at y
  // 20.
  for (const auto& entry : notes.before) line(entry, wide, kInk);
  line(f.frameFlawNumber, wide, kCurrent);
  if (!notes.noteQ.empty()) line(notes.noteQ, note, kInk);
  if (!notes.noteN.empty()) line(notes.noteN, note, kInk);
  for (const auto& entry : notes.after) line(entry, wide, kInk);
}

}  // namespace

// ------------------------------------------------------------------- texts

bool settingHasPeriods(int shownSetting) {
  // True for the settings in kPeriodSettings, whose stored number depends on the period.
  return std::any_of(kPeriodSettings.begin(), kPeriodSettings.end(),
                     [&](const PeriodSetting& p) { return p.shown == shownSetting; });
}

int storedFrameSetting(int shown, std::string& period) {
  for (const auto& p : kPeriodSettings) {
    if (p.shown != shown) continue;
    // The period is normalised as a side effect: anything other than "2" becomes "1". For settings
    // without periods it is emptied.
    if (period != "2") period = "1";
    return period == "2" ? p.secondPeriod : p.firstPeriod;
  }
  period.clear();
  return shown;
}

FrameFlawParts splitFrameFlawNumber(std::string_view frameFlawNumber) {
  // "29.4" gives setting 29 and number 4. Without a dot only the setting is read.
  FrameFlawParts parts;
  const auto stop = frameFlawNumber.find('.');
  parts.setting = leadingNumberOf(frameFlawNumber.substr(0, stop));
  if (stop != std::string_view::npos) parts.number = leadingNumberOf(frameFlawNumber.substr(stop + 1));
  return parts;
}

std::string frameFlawSectionName(std::string_view frameFlawNumber, std::string& period) {
  const FrameFlawParts parts = splitFrameFlawNumber(frameFlawNumber);
  // Setting 0 gives an empty name, which callers show as "-".
  if (parts.setting == 0) return {};
  // "31.2" gives "61-2" in period 1 and "31-2" in period 2.
  return std::to_string(storedFrameSetting(parts.setting, period)) + "-" + std::to_string(parts.number);
}

std::string frameFlawLine(std::string_view frameFlawNumber, std::string& period) {
  std::string line = "RF. " + std::string(frameFlawNumber);
  if (!settingHasPeriods(splitFrameFlawNumber(frameFlawNumber).setting)) {
    period.clear();
    return line;
  }
  if (period != "2") period = "1";
  // "28.1" in period 1 gives "RF. 28.1    1. periode".
  return line + "    " + period + ". periode";
}

std::string frameKindText(std::string_view orientation) {
  for (const auto& k : kFrameKinds) {
    if (orientation.size() == 1 && orientation[0] == k.letter) return cp865(k.text);
  }
  return kUprightFrame;
}

std::string frameTypeText(std::string_view type) { return type == "3`1" ? std::string("3h") : std::string(type); }

OvalSeriesHead ovalSeriesHead(std::string_view value, int seriesNumber, int firstPrinting, int lastPrinting) {
  OvalSeriesHead head;
  // Series number 0 stands for a value with a single oval series.
  head.title = seriesNumber == 0 ? "Kun én ovalserie:"_cp865 : "Ovalserie " + std::to_string(seriesNumber) + ":";
  for (const auto& fixed : kFixedRanges) {
    // Fixed lines take precedence over the series' printing numbers.
    if (value != cp865(fixed.value) || seriesNumber != fixed.series) continue;
    for (const char* line : fixed.lines) {
      if (line != nullptr) head.ranges.push_back(cp865(line));
    }
    return head;
  }
  // Without a first printing only the title is shown.
  if (firstPrinting == 0) return head;
  std::string range = std::string(value) + std::to_string(firstPrinting);
  // Printings 3 to 7 of "2s" give "2s3-2s7", and a single printing gives "2s3".
  if (lastPrinting != firstPrinting) range += "-" + std::string(value) + std::to_string(lastPrinting);
  range.erase(std::remove(range.begin(), range.end(), ' '), range.end());
  for (const auto& r : kRangeRewrites) {
    const std::string from = cp865(r.from);
    if (r.atStart) {
      // Only the printing itself: 2s3 is rewritten, 2s30 is not.
      if (startsWith(range, from) && (range.size() == from.size() || !isDigit(range[from.size()]))) {
        range = cp865(r.to) + range.substr(from.size());
      }
    } else if (endsWith(range, from)) {
      const std::size_t at = range.size() - from.size();
      // The preceding character must not be a digit, so "2s13" does not match the end "2s3".
      if (at == 0 || !isDigit(range[at - 1])) range = range.substr(0, at) + cp865(r.to);
    }
  }
  head.ranges.push_back(range);
  return head;
}

bool fixedSeriesRange(std::string_view value, std::string_view printing, SeriesRange& range) {
  // Only printing 3b of 2s has a fixed range, which takes the place of findSeries in the drawing
  // pass.
  if (value != "2s" || printing != "3b") return false;
  range = SeriesRange{2, 3, 5};
  return true;
}

PrintingOrder printingOrderOf(std::string_view record, std::string_view period) {
  PrintingOrder order;
  std::vector<std::string> items;
  std::size_t from = 0;
  // Text after the last comma is not part of the list.
  for (auto comma = record.find(','); comma != std::string_view::npos; comma = record.find(',', from)) {
    items.push_back(trimmedBoth(record.substr(from, comma - from)));
    from = comma + 1;
  }
  if (items.empty()) return order;
  // The first item is the setting label. For "5, 2s1, 2. periode:, 2s4, x", period 1 lists [2s1],
  // period 2 lists ["2. periode:", 2s4], and any other period lists all three items. The trailing
  // "x" is dropped.
  order.label = items.front();
  const std::string second = "2. periode:";
  bool inSecond = false;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (items[i] == second) inSecond = true;
    if (period == "1" && inSecond) break;
    if (period == "2" && !inSecond) continue;
    order.items.push_back(items[i]);
  }
  return order;
}

bool printingOrderItemIs(std::string_view item, std::string_view valueAndPrinting) {
  // Only the text before any "(" counts, trimmed, so "2s3 (b)" matches "2s3".
  return trimmedBoth(item.substr(0, item.find('('))) == valueAndPrinting;
}

WanderingNotes wanderingNotesOf(std::string_view notes) {
  WanderingNotes out;
  constexpr std::size_t kEntryLength = 6;
  // Each "$R" or "$S" is followed by a six-character entry, trimmed. "$R12.3  $S14.1" gives before
  // ["12.3"] and after ["14.1"]. Other letters and blank entries are skipped.
  for (std::size_t at = notes.find('$'); at != std::string_view::npos; at = notes.find('$', at + 1)) {
    if (at + 1 >= notes.size()) break;
    const char kind = notes[at + 1];
    if (kind != 'R' && kind != 'S') continue;
    const std::string entry = trimmedBoth(notes.substr(at + 2, kEntryLength));
    if (entry.empty()) continue;
    (kind == 'R' ? out.before : out.after).push_back(entry);
  }
  const auto noteAt = [&](std::size_t from) {
    const std::string_view rest = notes.substr(from);
    return trimmedRight(std::string(rest.substr(0, rest.find('$'))));
  };
  // A "$Q" note at the very start runs up to the next '$', with trailing spaces removed.
  if (startsWith(notes, "$Q")) out.noteQ = noteAt(2);
  if (startsWith(notes, "$N")) out.noteN = noteAt(1);
  return out;
}

OvalOccurrenceLine ovalOccurrenceLine(std::string_view value, std::string_view printing,
                                      const OccurrenceRecord& record) {
  // The shared occurrence line gives the texts and the current flag. The oval-specific marks and
  // rewrites follow.
  const OccurrenceLine base = occurrenceLine("T", value, printing, record);
  OvalOccurrenceLine line;
  line.printing = base.printing;
  line.half = base.half;
  line.position = base.position;
  line.current = base.current;
  line.marks = record.marks;
  if (!line.marks.empty() && line.marks[0] == 'O') line.marks[0] = kUpsideDownMark;
  if (line.position == "100") line.positionX = 51;
  for (const auto& r : kPrintingRewrites) {
    if (line.printing == cp865(r.from)) {
      line.printing = cp865(r.to);
      line.printingX = r.x;
    }
  }
  // Runs after the printing rewrites, so it compares the rewritten printing text.
  for (const auto& fixed : kFixedOccurrences) {
    if (line.printing == cp865(fixed.printing) && line.half == fixed.half && line.position == fixed.position) {
      line.printingX = 4;
      line.half.clear();
      line.halfX = 35;
      line.position = fixed.text;
      line.positionX = 41;
      line.spacing = 0;
    }
  }
  return line;
}

// ------------------------------------------------------------------ screen

void drawOvalFrameFlawMenu(State& s) {
  const int mode = s.flaws.flawListMode;
  // The whole menu block: the entry fields and the other mode's labels leave
  // pieces behind otherwise.
  clearArea(s, 94, 293, 548, 400);
  struct Cap {
    const char* cap;
    int y;
  };
  // The key caps are drawn in every mode; only the labels beside them change.
  for (const Cap& c : {Cap{"V", 305}, Cap{"T", 320}, Cap{"P", 335}, Cap{"O", 350}, Cap{"R", 365}, Cap{"F4", 380}}) {
    drawKeyCapAt(s.kit, c.cap, 95, c.y);
  }
  menuText(s, "Ny værdi", 130, 305);
  menuText(s, "Nyt tryk", 130, 320);
  if (mode == 0) menuText(s, "Ny position", 130, 335);
  if (mode == 2) menuText(s, "Skift periode", 130, 335);
  menuText(s, mode == 1 ? "Indlæs ny OF." : "Skift til ovaler", 130, 350);
  menuText(s, mode == 2 ? "Indlæs ny RF." : "Skift til rammer", 130, 365);
  menuText(s, "Tryk-information on/off", 130, 380);
  if (mode == 0) {
    print(s, "Pg Up    Pg Dn", 95, 395, Style{Font::F28, 0, 1, 1}, 11);
    menuText(s, "Forrige / Næste tryk", 157, 395);
  }

  print(s, "\x1B \x1A", 375, 305, Style{Font::F28, 2, 2, 1}, kInk);
  static constexpr std::array<const char*, 3> kSideways = {"Forrige / Næste position", "Forrige / Næste OF.",
                                                          "Forrige / Næste RF."};
  static constexpr std::array<const char*, 3> kUpDown = {"Position over / under", "Forrige / Næste OF-serie",
                                                        "Forrige / Næste setting"};
  // flawListMode indexes these three-entry tables, so it is expected to be 0, 1 or 2.
  menuText(s, kSideways[static_cast<std::size_t>(mode)], 410, 305);
  print(s, "\x18 \x19", 380, 318, Style{Font::F28, 2, 5, 1}, kInk);
  menuText(s, kUpDown[static_cast<std::size_t>(mode)], 410, 320);
  struct Entry {
    const char* cap;
    const char* label;
    int y;
  };
  for (const Entry& e : {Entry{"F3", "Søgefunktion", 335}, Entry{"F5", "Skemaer", 350},
                         Entry{"F7", "Samleklicheer", 365}, Entry{"F8", "Typer (OM&RM)", 380}}) {
    drawKeyCapAt(s.kit, e.cap, 375, e.y);
    menuText(s, e.label, 410, e.y);
  }
  if (mode != 2) {
    drawKeyCapAt(s.kit, "F12", 375, 395);
    menuText(s, "Print aktuel ovalserie", 410, 395);
  }
  // Records the mode the menu was drawn for.
  s.flaws.menuDrawnMode = mode;
}

void drawOvalFrameFlawPass(State& s) {
  FlawState& f = s.flaws;
  const CatalogueState& c = s.cat;
  // Compared with the values of the previous pass; the drawn* fields are updated at the end.
  const bool valueChanged = f.drawnValue != c.valueCode;
  const bool printingChanged = f.drawnPrinting != c.printingCode;

  SeriesRange fixed;
  // The series is set before the oval side and the left column, which use seriesNumber and the
  // first and last printings.
  if (fixedSeriesRange(c.valueCode, c.printingCode, fixed)) {
    f.seriesNumber = static_cast<std::int16_t>(fixed.series);
    f.seriesFirstPrinting = static_cast<std::int16_t>(fixed.first);
    f.seriesLastPrinting = static_cast<std::int16_t>(fixed.last);
  } else {
    findSeries(s.data.bytes, s.cat, s.flaws);
  }
  if (valueChanged) drawValueTitle(s);
  drawOvalSide(s);
  drawLeftColumn(s, valueChanged || printingChanged);
  drawOvalType(s);
  drawPrintingBox(s);
  // In oval mode the right column is cleared before the frame side is drawn. drawPrintingOrder
  // then drops its cache key so the list comes back later.
  if (f.flawListMode == 1) clearArea(s, 549, 0, 638, 439);
  drawFrameSide(s);
  drawPrintingOrder(s);
  drawWanderingColumn(s);

  f.drawnValue = c.valueCode;
  f.drawnPrinting = c.printingCode;
  f.drawnPosition = c.positionText;
}

void showOvalFrameFlaws(State& s) {
  CatalogueState& c = s.cat;
  s.shell.lastKey.clear();
  enterFlawScreen(s);
  s.flaws.drawnPrintingOrder.clear();

  // The position number is taken again after the table is loaded, because the load can rewrite
  // positionText.
  c.positionNumber = positionNumberOf(c.positionText);
  loadPositionTable(platingData(s), s.flaws);  // also brings positionText onto the sheet's layout
  c.positionNumber = positionNumberOf(c.positionText);
  readPositionEntry(s.cat, s.flaws);
  clearWindow(s.kit);
  drawOvalFrameFlawMenu(s);
  drawFlawListFoot(s);

  // Each pass draws, then waits for one key. The loop ends on Esc or when a key sets a positive
  // screenResult.
  while (true) {
    drawOvalFrameFlawPass(s);
    const bool leave = handleOvalFrameFlawKey(s);
    if (leave || s.shell.screenResult > 0) return;
  }
}

}  // namespace velmora
