// The printing view of the two-coloured issue: the oval grid and the frame
// grid of one sheet, and the keys that step through values, printings and
// sheets. The grid, the cell marks it shares with the other issues' view and
// the shared key actions live in sheet_grid.
#include "views/two_coloured_view.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/shell/info_pages.h"
#include "app/shell/messages.h"
#include "app/state/screen_codes.h"
#include "catalogue/catalogue_table.h"
#include "datafile/text_util.h"
#include "flaws/screens/printing_information.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "search/screens/two_coloured_data.h"
#include "search/value_data.h"
#include "views/printing_view.h"
#include "views/sheet_grid.h"
#include "views/two_coloured_chart.h"

namespace velmora {
namespace {

using namespace sheet_grid;

constexpr char kUpArrow = 0x18;
constexpr char kDownArrow = 0x19;  // the fonts' upside-down frame mark
constexpr char kRightArrow = 0x1A;
constexpr char kLeftArrow = 0x1B;
constexpr char kGrave = '`';
constexpr char kNoSheetMarker = static_cast<char>(0xFE);  // "■", only while the code is rewritten

constexpr int kRightGrid = 320;   // horizontal offset of the frame grid
constexpr int kMarkColour = 12;   // second star and the letters of the frames in the minority
constexpr int kSheetLetterColour = 7;
constexpr int kNoteColour = 8;    // sheet notes that tell of no whole sheet
constexpr int kMovedColour = 19;  // frame flaws of clichés that stood elsewhere before

// Printings stored as a further block under the same number: after the first
// block the view applies one more. Keys are value code + printing code (UTF-8).
constexpr const char* kExtraBlockKeys[] = {"2s3b", "4s12", "4ø11b", "4ø21b", "8ø9b",  "8ø9b-10",
                                           "8ø10", "8ø33b", "16ø33B", "20ø1b", "3c6b", "10c6b"};

// The 16 øre's printing 8 names on position 94 the two flaws it carries.
constexpr const char* kTwoFlawKey = "16ø8";
constexpr int kTwoFlawRow = 94;
constexpr const char* kTwoFlawText = "106/87";

// Settings of a second period carry numbers of their own in the frame flaws;
// the screen shows the number of the setting they belong to.
struct Renumbering {
  const char* stored;
  const char* shown;
};
constexpr Renumbering kFrameFlawRenumbering[] = {
    {"18.", "5."},  {"58.", "28."}, {"59.", "29."}, {"61.", "31."},
    {"69.", "39."}, {"71.", "41."}, {"72.", "42."}, {"73.", "43."},
};

// The period of a setting by the first two characters of position 1's frame flaw.
struct PeriodStart {
  const char* start;
  const char* period;
};
constexpr PeriodStart kPeriodStarts[] = {
    {"5.", "1"}, {"28", "1"}, {"29", "1"}, {"61", "1"}, {"39", "1"}, {"41", "1"}, {"42", "1"}, {"43", "1"},
    {"18", "2"}, {"58", "2"}, {"59", "2"}, {"31", "2"}, {"69", "2"}, {"71", "2"}, {"72", "2"}, {"73", "2"},
};

// The second period of setting 5 was stored as setting 18.
struct SettingRename {
  const char* stored;
  const char* shown;
};
constexpr SettingRename kSettingRenames[] = {{"18", "5"}, {"18A", "5A"}, {"18B", "5B"}};

// Shown codes that come out too long: the characters at `at` (count) go.
struct Shortening {
  const char* start;
  std::size_t at;
  std::size_t count;
};
constexpr Shortening kShortenings[] = {
    {"11B`a", 3, 2},   {"16B`a", 3, 2},   {"34A`a", 3, 2},   {"44A`1`0", 5, 1},
    {"44A`1`1", 5, 1}, {"44B`1`0", 5, 1}, {"44B`1`1", 5, 1},
};

constexpr std::size_t kTitleRecordSize = 24;

// The menu. Texts in UTF-8.
struct MenuItem {
  int x;
  int y;
  const char* cap;
  int textX;
  const char* text;
};
constexpr MenuItem kFixedMenu[] = {
    {14, 370, "V", 49, "Ny værdi"},          {14, 385, "T", 49, "Nyt tryk"},
    {206, 385, "F3", 241, "Søgefunktion"},    {206, 400, "F4", 241, "Tryk-info on/off"},
    {348, 370, "F6", 383, "Klichéfejl"},      {348, 385, "F7", 383, "Samleklicheer"},
    {348, 400, "F8", 383, "Typer (OM&RM)"},   {490, 370, "F9", 525, "Print ovalskema"},
    {490, 385, "F10", 525, "Print rammeskema"}, {490, 400, "F11", 525, "Print ramme+oval"},
    {555, 415, "Esc", 590, "Retur"},
};

// Keys that leave the view, and the screen code each leaves.
struct LeavingKey {
  const std::string* key;
  int screen;
};
const LeavingKey kLeavingKeys[] = {
    {&keys::kF3, kScreenSearch},     {&keys::kF5, kScreenPrintingView}, {&keys::kF6, kScreenFlawList},
    {&keys::kF7, kScreenComposites}, {&keys::kF8, kScreenTypePages},    {&keys::kEsc, 1},
};
// F11 arrives under either of its two scan codes.
const std::string kF11Alternative = keys::scan(87);

std::string rtrim(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> options) {
  return std::find(options.begin(), options.end(), text) != options.end();
}

std::string valuePrintingKey(const State& s) { return s.cat.valueCode + s.cat.printingCode; }

bool hasExtraBlock(const std::string& key) {
  return std::any_of(std::begin(kExtraBlockKeys), std::end(kExtraBlockKeys),
                     [&](const char* k) { return key == cp865(k); });
}

std::string sheetLetter(int sheetHalf) {
  if (sheetHalf == 1) return "A";
  if (sheetHalf == 2) return "B";
  return "";
}

// First row of the shown sheet in both tables.
int firstRowOf(int sheetHalf) { return sheetHalf == 2 ? 100 : 0; }

const FrameRow& frameRowOf(const State& s, int row) { return s.frames.frameTable[static_cast<std::size_t>(row)]; }

// The setting's description: record n of section issue + "SERIER".
std::string settingTitleOf(State& s, int number) {
  if (number < 1) return "";
  auto section = openSection(s.data.bytes, s.cat.issueLetter + "SERIER");
  if (!section) return "";
  section->skip(static_cast<std::int64_t>(kTitleRecordSize) * (number - 1));
  return rtrim(section->takeUpTo(kTitleRecordSize));
}

void clearPrintingTable(State& s) {
  for (PrintingRow& row : s.search.printingTable) row = PrintingRow{};
  s.search.extraCount = 0;
}

// --- Menu -----------------------------------------------------------------------

void drawMenu(State& s) {
  // The sheet key's cap goes too: a printing without sheets shows none.
  box(s, 50, 360, 150, 373, kPaper);
  box(s, 205, 360, 347, 373, kPaper);
  for (const auto& item : kFixedMenu) {
    keyCap(s, item.cap, item.x, item.y);
    menuText(s, cp865(item.text), item.textX, item.y);
  }
  menuText(s, "Pg Up    Pg Dn", 14, 400, 0, 1);
  menuText(s, "Forrige / " + "Næste tryk"_cp865, 78, 400);
  if (s.cat.sheetHalf == 1 || s.cat.sheetHalf == 2) {
    const bool onA = s.cat.sheetHalf == 1;
    keyCap(s, onA ? "B" : "A", 206, 370);
    menuText(s, onA ? "Skift til B-ark" : "Skift til A-ark", 241, 370);
  }
}

const ViewHooks kHooks = {drawMenu, [](State& s) { setTwoColourColours(s.cat); }};

// --- Grids ----------------------------------------------------------------------

void drawCells(State& s, int grid) {
  const int xo = grid == 0 ? 0 : kRightGrid;
  const int gx = kGridLeft + xo;
  const int gy = kGridTop;
  drawGrid(s, gx, gy);
  const int first = firstRowOf(s.cat.sheetHalf);
  const auto marksOf = [&](int r, int c) {
    const int row = first + 10 * (r - 1) + c;
    const FrameRow& f = frameRowOf(s, row);
    return twoColouredCellMarks(grid, f[kFrameKind], f[kFrameMark], f[kFrameStatus],
                                s.search.printingTable[static_cast<std::size_t>(row)].status, s.views.minorityFrames);
  };
  // Shading first, so that no shading covers the marks and texts of a
  // neighbour; then frames, stars and letters; the "o" marks, which lie
  // across the lines between two cells, after the neighbours' frames; the
  // texts last.
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (marksOf(r, c).shading) drawShading(s, gx, gy, r, c);
    }
  }
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const TwoColouredCellMarks m = marksOf(r, c);
      if (m.frame) drawFrame(s, gx, gy, r, c);
      if (m.star) drawStar(s, xo, r, c);
      if (m.secondStar) print(s, "*", xo + cellOffset(c) + 37, cellOffset(r) + 50, s.kit.font28, kMarkColour, 1, 0, 1);
      if (!m.kindLetter.empty()) {
        print(s, m.kindLetter, xo + kCell * c - 12, kCell * (r - 1) + 53, s.kit.font28,
              m.highlight ? kMarkColour : kInk, 1, 0, 1);
      }
    }
  }
  // The current position's frame over the neighbours' frames, and under the
  // "o" marks, which cut their place out of every line they lie across.
  if (const auto framed = cellOfRow(s.views.framedPosition, first)) drawPositionFrame(s, gx, gy, framed->r, framed->c);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const TwoColouredCellMarks m = marksOf(r, c);
      if (m.rightO) drawOMark(s, rightOMarkAnchor(xo, r, c));
      if (m.bottomO) drawOMark(s, bottomOMarkAnchor(xo, r, c));
    }
  }
  const bool twoFlaws = grid == 0 && valuePrintingKey(s) == cp865(kTwoFlawKey);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const int row = first + 10 * (r - 1) + c;
      const int centre = xo + kCell * c;
      const int top = kCell * (r - 1);
      std::string upper, lower;
      int lowerColour = kInk;
      if (grid == 0) {
        const PrintingRow& oval = s.search.printingTable[static_cast<std::size_t>(row)];
        upper = cellTypeText(oval.type);
        lower = shortenedCellNumber(twoFlaws && row == kTwoFlawRow ? std::string(kTwoFlawText) : oval.flaw);
      } else {
        const FrameRow& f = frameRowOf(s, row);
        upper = rtrim(f[kFrameType]);
        lower = shownFrameFlaw(f[kFrameFlaw]);
        if (f[kFrameExtra] == "z") lowerColour = kMovedColour;
      }
      print(s, upper, centre, top + 53, s.kit.font28, kInk, 1, 0, 0);
      print(s, lower, centre, top + 65, cellLineFont(s, lower), lowerColour, 1, 0, 0);
    }
  }
}

void drawSettingTitle(State& s) {
  ViewState& v = s.views;
  v.settingPeriod = settingPeriodOf(frameRowOf(s, 1)[kFrameFlaw]);
  v.settingCode = displayedSettingCode(v.settingCode, s.cat.sheetHalf);
  v.settingTitle = settingTitleOf(s, leadingNumber(v.settingCode));
  print(s, v.settingTitle, kRightGrid + 15, kTitleY, s.kit.font28, kInk, 2, 4, 1);
  std::string text = "Setting " + v.settingCode;
  // Setting 5 was used in two periods; the second was stored as setting 18.
  if (leadingNumber(v.settingCode) == 5 && !v.settingPeriod.empty()) text += " (" + v.settingPeriod + ". periode)";
  print(s, text, 624, kTitleY, s.kit.font28, kInk, 2, 3, 2);
}

// --- Keys -----------------------------------------------------------------------

enum class Next { Redraw, Wait, Leave };

// F9-F11: the oval chart, the setting chart and the two on one page. After
// the chart's key prompt the view goes on to another screen or waits again
// under its menu.
Next chartKey(State& s, const std::string& key) {
  const TwoColouredChart chart = key == keys::kF9    ? TwoColouredChart::Oval
                                 : key == keys::kF10 ? TwoColouredChart::Setting
                                                     : TwoColouredChart::Combined;
  if (printTwoColouredChart(s, chart) == AfterSheetChart::LeaveView) return Next::Leave;
  drawMenu(s);
  return Next::Wait;
}

Next handleKey(State& s, const std::string& rawKey) {
  const std::string key = upperKey(rawKey);
  for (const auto& leaving : kLeavingKeys) {
    if (key != *leaving.key) continue;
    s.shell.screenResult = leaving.screen;
    if (leaving.screen == kScreenTypePages) s.shell.watermarkEntry = kScreenPrintingView;
    return Next::Leave;
  }
  if (key == "V") {
    s.views.framedPosition = 0;
    newValue(s, kHooks);
    return Next::Redraw;
  }
  if (key == "T") {
    // The watermark direction is left as it is: a printing of the setting
    // loaded last does not load it again, so nothing would set it back.
    newPrinting(s, kHooks);
    return Next::Redraw;
  }
  if (key == keys::kPgUp || key == keys::kPgDn) {
    const bool moved = key == keys::kPgUp ? previousPrinting(s.cat) : nextPrinting(s.cat);
    if (!moved) showMessage(s, 7);
    redrawInformationIfShown(s);
    return Next::Redraw;
  }
  if (key == keys::kF9 || key == keys::kF10 || key == keys::kF11 || key == kF11Alternative) return chartKey(s, key);
  if (key == keys::kF4) {
    s.shell.printingInfoShown = s.shell.printingInfoShown == 1 ? 0 : 1;
    drawBottomPanel(s);
    return Next::Wait;
  }
  if (key == keys::kF1 || key == keys::kF2) {
    s.shell.infoPageSelector = key == keys::kF1 ? 1 : 2;
    showInformationPage(s);
    return Next::Wait;
  }
  if ((key == "A" || key == "B") && s.cat.sheetHalf != 0) {
    s.cat.sheetHalf = key == "A" ? 1 : 2;
    drawMenu(s);
    return Next::Redraw;
  }
  return Next::Wait;
}

}  // namespace

// --- Public -----------------------------------------------------------------------

std::string settingPeriodOf(std::string_view firstFrameFlaw) {
  const std::string_view start = firstFrameFlaw.substr(0, 2);
  for (const auto& p : kPeriodStarts) {
    if (start == p.start) return p.period;
  }
  return "";
}

std::string displayedSettingCode(std::string code, int sheetHalf) {
  for (const auto& r : kSettingRenames) {
    if (code == r.stored) {
      code = r.shown;
      break;
    }
  }
  const char last = code.empty() ? '\0' : code.back();
  if (sheetHalf == 1) {
    if (last != 'A') code += 'A';
  } else if (sheetHalf == 2) {
    if (last != 'B') code += 'B';
  } else if (last != 'A' && last != 'B') {
    code += kNoSheetMarker;
  }
  // A later state of a setting is named with a grave accent ("11`a"): the
  // sheet letter goes in front of it.
  const auto grave = code.find(kGrave, 1);
  if (grave != std::string::npos) {
    const char moved = code.back();
    code.pop_back();
    code.insert(grave, 1, moved);
  }
  std::erase(code, kNoSheetMarker);
  for (const auto& cut : kShortenings) {
    if (code.starts_with(cut.start)) {
      code.erase(cut.at, cut.count);
      break;
    }
  }
  return code;
}

std::string renumberedFrameFlaw(std::string_view frameFlaw) {
  std::string text(frameFlaw);
  for (const auto& r : kFrameFlawRenumbering) {
    if (text.starts_with(r.stored)) {
      text = r.shown + text.substr(std::string_view(r.stored).size());
      break;
    }
  }
  return rtrim(text);
}

std::string shownFrameFlaw(std::string_view frameFlaw) { return shortenedCellNumber(renumberedFrameFlaw(frameFlaw)); }

int countMinorityFrames(const State& s, int sheetHalf, std::string_view settingBase) {
  const int first = firstRowOf(sheetHalf);
  int inverted = 0;
  for (int row = first + 1; row <= first + 100; ++row) {
    const std::string& kind = frameRowOf(s, row)[kFrameKind];
    if (kind == std::string(1, kDownArrow) || kind == "U") ++inverted;
  }
  return inverted > 50 && !settingBase.starts_with("44") ? 1 : 0;
}

TwoColouredCellMarks twoColouredCellMarks(int grid, std::string_view kind, std::string_view mark,
                                          std::string_view status, std::string_view ovalStatus,
                                          int minorityFrames) {
  TwoColouredCellMarks m;
  bool starFlag = false;
  if (mark == "*") starFlag = true;
  if (isOneOf(mark, {"?", "o", "p", "q"})) m.shading = true;
  if (isOneOf(mark, {"O", "!"})) {
    m.shading = true;
    starFlag = true;
  }
  if (grid == 1) {
    m.rightO = isOneOf(mark, {"O", "o", "q"});
    m.bottomO = isOneOf(mark, {"p", "q"});
  } else if (ovalStatus == "?") {
    m.shading = true;
  }
  m.star = grid == 0 ? ovalStatus == "n" : status == "n";
  const std::string_view down(&kDownArrow, 1);
  if (kind == "T" && starFlag) m.frame = true;
  if ((minorityFrames == 0 && (kind == "U" || kind == down)) ||
      (minorityFrames == 1 && (kind == "T" || kind == " "))) {
    m.highlight = true;
    m.frame = true;
  }
  m.secondStar = starFlag;
  std::string letter(kind);
  if (m.frame && letter == " ") letter = std::string(1, kUpArrow);
  if (m.highlight || letter == std::string(1, kUpArrow) || isOneOf(kind, {"T", "U", down})) m.kindLetter = letter;
  return m;
}

SheetNote leftSheetNote(State& s) {
  // Sheet A, or the only sheet, takes the first note record, sheet B the second.
  const auto found = sheetNoteSource(s, s.cat.sheetHalf == 2 ? 2 : 1);
  const std::string source = found.value_or("");
  SheetNote note;
  if (source.find("Blok") != std::string::npos || source.find("blok") != std::string::npos) {
    // "Blokke: 12" tells how many blocks are known: the count goes.
    std::string text = rtrim(source);
    text.erase(text.size() - std::min<std::size_t>(3, text.size()));
    if (!text.empty() && text.back() == ':') text.pop_back();
    note = {text + " kendes", kInk};
  } else if (source.starts_with("Helark:")) {
    note = {"Helark kendes", kInk};
  } else if (source.find("som tryk") != std::string::npos) {
    note = {rtrim(source), kNoteColour};
  } else {
    note = {"(Helark kendes ikke)", kNoteColour};
  }
  if (note.text.starts_with("Helark:")) note = {"Helark kendes", kInk};
  return note;
}

std::string watermarkArrowText(int sheetHalf, int watermarkDirection) {
  if ((sheetHalf == 1 && watermarkDirection == 1) || (sheetHalf == 2 && watermarkDirection == 2)) {
    return std::string("vm ") + kRightArrow;
  }
  if ((sheetHalf == 1 && watermarkDirection == 2) || (sheetHalf == 2 && watermarkDirection == 1)) {
    return std::string(1, kLeftArrow) + " vm";
  }
  return "";
}

void loadTwoColouredViewedPrinting(State& s) {
  ensureValueData(platingData(s));
  rewindValueData(platingData(s));
  int wanted = std::max(1, leadingNumber(s.cat.printingCode));
  int last = wanted;
  startTwoColouredPrintingFor(s, wanted, last);
  s.search.loadedPrintingNo = 0;
  s.search.loadedPrintingText.clear();
  s.frames.settingReference.clear();
  clearPrintingTable(s);
  // The end of the data ends the reading whatever printing is wanted.
  while (readTwoColouredPrinting(s) < wanted && !s.search.dataEnded) {
  }
  // A printing the data lack would otherwise show the one after it.
  if (s.search.dataEnded || s.search.loadedPrintingNo != wanted) {
    clearPrintingTable(s);
  } else if (hasExtraBlock(valuePrintingKey(s)) && leadingNumber(s.search.nextPrintingText) == wanted) {
    // The further block must still carry the printing's number: data that
    // hold the printing in one block must not have the next one laid over it.
    readTwoColouredPrinting(s);
  }
  std::string base = s.frames.settingReference;
  if (!base.empty() && base.back() == 'A') base.pop_back();
  if (!base.empty() && base.back() == 'B') base.pop_back();
  s.views.settingCode = s.frames.settingReference;
  s.views.settingBase = base;
}

void redrawTwoColouredPrintingView(State& s) {
  // Up to the window's edge: the row numbers right of the frame grid reach
  // the last column.
  box(s, 0, 0, 640, 356, kPaper);
  normalisePrinting(s.cat);
  drawMenu(s);
  loadTwoColouredViewedPrinting(s);

  const std::string sheet = sheetLetter(s.cat.sheetHalf);
  print(s, printingViewValueName(s.cat.valueCode) + s.cat.issueTitle, 15, kTitleY, s.kit.font28, kInk, 2, 4, 1);
  print(s, "Tryk " + s.cat.printingCode + (sheet.empty() ? "" : "  " + sheet + "-ark"), 302, kTitleY, s.kit.font28,
        kInk, 2, 4, 2);
  print(s, sheet, 163, kTitleY, s.kit.font38, kSheetLetterColour, 1, 3, 2);
  print(s, watermarkArrowText(s.cat.sheetHalf, s.frames.watermarkDirection), 625, kNoteY, s.kit.font25, kInk, 1, 3,
        2);

  s.views.minorityFrames = countMinorityFrames(s, s.cat.sheetHalf, s.views.settingBase);
  s.views.chartMode = 0;
  drawCells(s, 0);
  const SheetNote note = leftSheetNote(s);
  print(s, note.text, kGridLeft, kNoteY, s.kit.font25, note.colour, 1, 3, 1);

  s.views.chartMode = 1;
  drawSettingTitle(s);
  drawCells(s, 1);
  print(s, "Helark kendes", kRightGrid + 15, kNoteY, s.kit.font25, kInk, 1, 3, 1);
}

void showTwoColouredPrintingView(State& s) {
  s.shell.lastKey.clear();
  clearWindow(s.kit);
  refreshValue(s.cat);
  normalisePrinting(s.cat);
  s.shell.screenResult = 0;
  s.shell.currentScreen = kScreenPrintingView;
  ensureValueData(platingData(s));
  normalisePrinting(s.cat);
  drawBottomPanel(s);

  Next next = Next::Redraw;
  while (next != Next::Leave) {
    if (next == Next::Redraw) redrawTwoColouredPrintingView(s);
    const std::string key = waitKey(s.kit);
    s.shell.lastKey = key;
    clearKeyArea(s, kHooks);
    next = handleKey(s, key);
  }
  s.cat.period.clear();
  s.views.sheetPair = 0;
  s.views.framedPosition = 0;
}

}  // namespace velmora
