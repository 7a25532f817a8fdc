// The printing view: the sheets of one printing, the state of every position,
// and the keys that step through values, printings and sheet pairs.
//
// Coordinates are base units of the 640 x 480 plane unless a name says pixels;
// the kit scales them. A few lines and marks sit one window pixel off their
// scaled base position so that they stay clear of the double middle lines at
// every scale.
#include "views/printing_view.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/info_pages.h"
#include "app/shell/messages.h"
#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/text_util.h"
#include "export/printing_chart.h"
#include "flaws/screens/entry_field.h"
#include "flaws/position_table.h"
#include "flaws/screens/printing_information.h"
#include "screen/kit.h"
#include "search/value_data.h"
#include "views/two_coloured_view.h"

namespace velmora {
namespace {

using namespace sheet_grid;

// --- Tables -----------------------------------------------------------------

// Printings that the data store as more than one block under the same
// printing number: after the first block the view applies this many more.
// Keys are issue letter + value code + printing code (UTF-8).
struct ExtraBlocks {
  const char* key;
  int count;
};
constexpr ExtraBlocks kExtraBlocks[] = {
    {"P4s3", 2},  {"P4s6", 2},  {"P4s2", 1},   {"L4s2", 1},   {"L4s4", 1},  {"L4s6", 1},
    {"A2s4b", 1}, {"A3s3b", 1}, {"A4s8b", 1}, {"A4s10b", 1}, {"A4s12", 1}, {"V20ø14b", 1},
};

// What the printing text above a sheet gets for sheets 1-4, by issue letter +
// value code + printing code (keys separated by blanks). `whole` replaces the
// whole text instead.
struct PrintingTextRule {
  const char* keys;
  const char* whole;
  std::array<const char*, 4> added;
};
constexpr PrintingTextRule kPrintingTextRules[] = {
    {"C3c1 C3c2 C3c3 P2s1 P4s1 P4s2 P4s3 P8s1 L4s1 L4s2", nullptr, {"  plade I", "  plade II", "", ""}},
    {"P4s4 P4s6 L4s3 L4s4", nullptr, {"  plade III", "  plade IV", "", ""}},
    {"P4s5 L4s5 L4s6", nullptr, {"  plade V", "  plade VI", "", ""}},
    {"L4s7", nullptr, {"  plade VII", "  plade VIII", "", ""}},
    {"P2s2 P16s3 L4s8 L8s2", "Nytryk 1886", {"", "", "", ""}},
    {"A4s4 A4s6", nullptr, {"  A-ark", "  B-ark", "  Supplement 1", "  Supplement 2"}},
};
constexpr std::array<const char*, 4> kSheetNames = {"  A-ark", "  B-ark", "  C-ark", "  D-ark"};
// The reprint of the 16 skilling of 1854 names the printing it copies.
constexpr const char* kReprintKey = "P16s3";
constexpr const char* kReprintText = "Nytryk \"tryk 3\"";

// Sheet notes, from the pane records of the "DAU" section.
constexpr std::size_t kNoteRecordSize = 160;
constexpr const char* kWholeSheetKnown = "Helark kendes";
constexpr const char* kBlocksKnown = "Blokke kendes";
constexpr const char* kWholeSheetUnknown = "(Helark kendes ikke)";

// The menu's last column (F9, F10, Esc) ends as far from the window's right
// edge as its first column starts from the left one: "Print venstre skema"
// is the widest text of the menu.
constexpr int kLastColumnCap = 479;
constexpr int kLastColumnText = kLastColumnCap + 35;

// The menu: key cap and text. Texts in UTF-8.
constexpr MenuItem kFixedMenu[] = {
    {14, 370, "V", 49, "Ny værdi"},        {14, 385, "T", 49, "Nyt tryk"},
    {206, 385, "F3", 241, "Søgefunktion"},  {206, 400, "F4", 241, "Tryk-info on/off"},
    {348, 370, "F6", 383, "Klichéfejl"},    {348, 385, "F7", 383, "Samleklicheer"},
    {348, 400, "F8", 383, "Typer (M.)"},    {kLastColumnCap, 400, "Esc", kLastColumnText, "Retur"},
};

// The menu's texts, converted to code page 865 once.
struct MenuTexts {
  std::vector<std::string> fixed;  // kFixedMenu's, in its order
  std::string steps = "Forrige / " + "Næste tryk"_cp865;
  std::string printSheet = "Print skema"_cp865;
  std::string printLeftSheet = "Print venstre skema"_cp865;
  std::string printRightSheet = "Print højre skema"_cp865;
};
const MenuTexts& menuTexts() {
  static const MenuTexts texts = [] {
    MenuTexts t;
    for (const auto& item : kFixedMenu) t.fixed.push_back(cp865(item.text));
    return t;
  }();
  return texts;
}

// --- Small helpers ------------------------------------------------------------

bool keyListHas(std::string_view list, std::string_view key) {
  while (!list.empty()) {
    const auto blank = list.find(' ');
    if (list.substr(0, blank) == key) return true;
    if (blank == std::string_view::npos) break;
    list.remove_prefix(blank + 1);
  }
  return false;
}

std::string printingKey(const State& s) { return s.cat.issueLetter + s.cat.valueCode + s.cat.printingCode; }

// Every position of every pane empty, no extra positions. The reader only
// ever adds to the table; starting empty keeps a printing that the data lack
// (or a value without data) from showing what was read before.
void clearPrintingTable(State& s) {
  for (PrintingRow& row : s.search.printingTable) row = PrintingRow{};
  s.search.extraCount = 0;
}

int extraBlocksFor(const std::string& key) {
  for (const auto& e : kExtraBlocks) {
    if (key == cp865(e.key)) return e.count;
  }
  return 0;
}

// --- One sheet ----------------------------------------------------------------

void drawSheet(State& s, int sheet, int layout, const std::string& title) {
  const int xo = layout == 1 ? 160 : (sheet % 2 == 1 ? 0 : 320);
  const std::int32_t font28 = s.kit.font28;
  print(s, title, 15 + xo, kTitleY, font28, kInk, 2, 4, 1);
  print(s, screenPrintingText(s, sheet), 304 + xo, kTitleY, font28, kInk, 2, 4, 2);

  const int gx = kGridLeft + xo;
  const int gy = kGridTop;
  drawGrid(s, gx, gy);

  const int firstRow = 100 * (sheet - 1);
  const auto rowOf = [&](int r, int c) -> const PrintingRow& {
    return s.search.printingTable[static_cast<std::size_t>(firstRow + 10 * (r - 1) + c)];
  };
  // Shading first, so that no shading covers the marks and texts of a neighbour.
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (screenCellMarks(rowOf(r, c).mark).shading) drawShading(s, gx, gy, r, c);
    }
  }
  // Then the marks of every cell, so that the "o" marks, which lie across the
  // lines between two cells, come after the neighbours' frames; the texts last.
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const CellMarks m = screenCellMarks(rowOf(r, c).mark);
      if (m.frame) drawFrame(s, gx, gy, r, c);
      if (m.star) drawStar(s, xo, r, c);
    }
  }
  // The current position's frame over the neighbours' frames, and under the
  // "o" marks, which cut their place out of every line they lie across.
  if (const auto framed = cellOfRow(s.views.framedPosition, firstRow)) drawPositionFrame(s, gx, gy, framed->r, framed->c);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const CellMarks m = screenCellMarks(rowOf(r, c).mark);
      if (m.rightO) drawOMark(s, rightOMarkAnchor(xo, r, c));
      if (m.bottomO) drawOMark(s, bottomOMarkAnchor(xo, r, c));
    }
  }
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      const PrintingRow& row = rowOf(r, c);
      const int centre = xo + kCell * c;
      const int top = kCell * (r - 1);
      print(s, cellTypeText(row.type), centre, top + 53, s.kit.font28, kInk, 1, 0, 0);
      const std::string flaw = cellFlawText(s, row.flaw);
      print(s, flaw, centre, top + 65, cellLineFont(s, flaw), kInk, 1, 0, 0);
    }
  }
  print(s, sheetNoteText(s, sheet), kGridLeft + xo, kNoteY, s.kit.font25, kInk, 1, 3, 1);
}

// --- Keys ---------------------------------------------------------------------

const ViewHooks kHooks = {drawPrintingViewMenu, [](State& s) { setStampColour(s.cat); }};

// The one place where F9/F10 hand over to the printing chart, once chartName
// and sheetHalf name the sheet. Returns true when the chart's own key prompt
// leaves the view (screenResult set); otherwise the chart has cleared its
// prompt and the menu is drawn again.
bool printSheetChart(State& s) {
  const SheetChartRequest request{s.chart.chartName, s.cat.sheetHalf,
                                  sheetNoteText(s, std::max(1, s.cat.sheetHalf))};
  if (printSheetChart(s, request) == AfterSheetChart::LeaveView) return true;
  drawPrintingViewMenu(s);
  return false;
}

// F9 (left sheet) and F10 (right sheet): name the chart and its sheet.
Next chartKey(State& s, bool rightSheet) {
  std::string name = "#" + printingKey(s);
  if (sheetLayout(s.cat.paneCount) == 1) {
    s.cat.sheetHalf = 0;
  } else {
    const int sheet = (s.views.sheetPair == 1 ? 3 : 1) + (rightSheet ? 1 : 0);
    name += static_cast<char>('A' + sheet - 1);
    s.cat.sheetHalf = sheet;
  }
  s.chart.chartName = name;
  return printSheetChart(s) ? Next::Leave : Next::Wait;
}

Next handleKey(State& s, const std::string& rawKey) {
  const std::string key = upperKey(rawKey);
  if (leavesView(s, key)) return Next::Leave;
  if (key == "V") {
    s.views.sheetPair = 0;
    s.views.framedPosition = 0;
    newValue(s, kHooks);
    // After Esc the printing code is already "1": show it, so that what is
    // on the screen is what F9/F10 and the other screens will use.
    return Next::Redraw;
  }
  if (key == "T") {
    s.views.sheetPair = 0;
    newPrinting(s, kHooks);
    return Next::Redraw;
  }
  if (key == keys::kPgUp || key == keys::kPgDn) {
    s.views.sheetPair = 0;
    if (key == keys::kPgUp) {
      if (!previousPrinting(s.cat)) showMessage(s, 7);
    } else {
      if (!nextPrinting(s.cat)) showMessage(s, 7);
    }
    redrawInformationIfShown(s);
    return Next::Redraw;
  }
  if (key == keys::kF9 || key == keys::kF10) return chartKey(s, key == keys::kF10);
  if (informationKey(s, key)) return Next::Wait;
  if (key == "A" || key == "B") {
    s.views.sheetPair = 0;
    return Next::Redraw;
  }
  if (key == "C" || key == "D") {
    if (sheetLayout(s.cat.paneCount) != 4) return Next::Wait;
    s.views.sheetPair = 1;
    return Next::Redraw;
  }
  if (key == "S") {
    s.views.sheetPair = s.views.sheetPair == 1 ? 0 : 1;
    return Next::Redraw;
  }
  return Next::Wait;
}

}  // namespace

// --- Public -------------------------------------------------------------------

int sheetLayout(int paneCount) {
  if (paneCount < 2) return 1;
  return paneCount == 4 ? 4 : 2;
}

std::string printingViewValueName(std::string_view valueCode) {
  if (valueCode.empty()) return {};
  const std::string stem(valueCode.substr(0, valueCode.size() - 1));
  const char last = valueCode.back();
  if (last == 's') return stem + " skilling";
  if (last == "ø"_cp865[0]) return stem + " øre"_cp865;
  if (last == 'c') return stem + (valueCode.ends_with("1c") ? " cent" : " cents");
  return {};
}

std::optional<std::string> sheetNoteSource(State& s, int sheet) {
  if (sheet == 0) sheet = 1;  // the only sheet of a one-sheet printing
  auto section = openSection(s.data.bytes, s.cat.issueLetter + upperAscii(s.cat.valueCode) + "DAU");
  if (!section || sheet < 1 || sheet > 4) return std::nullopt;
  // The printing's group: its header record, two general records, then one
  // record per sheet.
  const std::string header = "T" + s.cat.printingCode;
  bool found = false;
  while (!found && !section->atEnd()) found = section->takeUpTo(kNoteRecordSize).starts_with(header);
  if (!found) return std::nullopt;
  section->skip(2 * static_cast<std::int64_t>(kNoteRecordSize));
  section->skip(static_cast<std::int64_t>(kNoteRecordSize) * (sheet - 1));
  const std::string record = section->takeUpTo(kNoteRecordSize);
  if (record.empty() || record[0] != 'I') return std::nullopt;
  std::string source = record.substr(1);
  if (source.starts_with('?')) source.erase(0, 1);
  return source;
}

std::string sheetNoteText(State& s, int sheet) {
  const auto source = sheetNoteSource(s, sheet);
  if (!source) return kWholeSheetUnknown;
  if (source->starts_with("Helark:")) return kWholeSheetKnown;
  if (source->find("Blok") != std::string::npos || source->find("blok") != std::string::npos) return kBlocksKnown;
  return kWholeSheetUnknown;
}

std::string screenPrintingText(const State& s, int sheet) {
  const std::string key = printingKey(s);
  std::string text = key == kReprintKey ? std::string(kReprintText) : "Tryk " + s.cat.printingCode;
  if (sheetLayout(s.cat.paneCount) == 1 || sheet < 1 || sheet > 4) return text;
  const auto index = static_cast<std::size_t>(sheet - 1);
  for (const auto& rule : kPrintingTextRules) {
    if (!keyListHas(rule.keys, key)) continue;
    if (rule.whole != nullptr) return rule.whole;
    return text + rule.added[index];
  }
  return text + kSheetNames[index];
}

CellMarks screenCellMarks(std::string_view status) {
  if (status.size() != 1) return {};
  return statusMarks(status[0], MarkMedium::Screen);
}

std::string cellFlawText(const State& s, std::string_view flaw) {
  return toPlateNotation(s.cat, shortenedCellNumber(flaw));
}

void loadViewedPrinting(State& s) {
  ensureValueData(platingData(s));
  rewindValueData(platingData(s));
  const int wanted = std::max(1, leadingNumber(s.cat.printingCode));
  startPrintingFor(platingData(s), wanted);
  clearPrintingTable(s);
  // The end of the data ends the reading whatever printing is wanted.
  while (readPrinting(platingData(s)) < wanted && !s.search.dataEnded) {
  }
  // A printing the data lack would otherwise show the one after it.
  if (s.search.dataEnded || s.search.loadedPrintingNo != wanted) {
    clearPrintingTable(s);
    return;
  }
  // Further blocks of the same printing. The next header must still carry
  // the printing's number: data that hold the printing in one block must not
  // have the following printing laid over it.
  for (int extra = extraBlocksFor(printingKey(s)); extra > 0; --extra) {
    if (leadingNumber(s.search.nextPrintingText) != wanted) break;
    readPrinting(platingData(s));
  }
}

void drawPrintingViewMenu(State& s) {
  const int layout = sheetLayout(s.cat.paneCount);
  // The texts that change with the layout and the pair are cleared up to the
  // next key cap (F6 at 348) and to the window's right edge, so that the end
  // of "Skift til A&B-ark" (close to 330 at every scale) leaves nothing behind
  // in a slightly wider font; the F10 line from its key cap's light edge, one
  // unit left of and above the cap, down to the foot of the "j" of "højre".
  box(s, 50, 360, 150, 373, kPaper);
  box(s, 205, 360, 347, 388, kPaper);
  box(s, kLastColumnText + 27, 360, 640, 372, kPaper);
  box(s, kLastColumnCap - 1, 375, 640, 390, kPaper);
  if (layout != 1) box(s, kLastColumnCap, 391, 640, 403, kPaper);

  const MenuTexts& texts = menuTexts();
  for (std::size_t i = 0; i < std::size(kFixedMenu); ++i) {
    const auto& item = kFixedMenu[i];
    keyCap(s, item.cap, item.x, item.y);
    menuText(s, texts.fixed[i], item.textX, item.y);
  }
  menuText(s, "Pg Up    Pg Dn", 14, 400, 0, 1);
  menuText(s, texts.steps, 78, 400);

  if (layout == 4) {
    const bool firstPair = s.views.sheetPair == 0;
    const bool supplement = valueHasRule(s.cat.issueLetter, s.cat.valueCode, kSupplementSheets);
    keyCap(s, firstPair ? (supplement ? "S" : "C") : "A", 206, 370);
    menuText(s, firstPair ? (supplement ? "Supplement" : "Skift til C&D-ark") : "Skift til A&B-ark", 241, 370);
  }
  keyCap(s, "F9", kLastColumnCap, 370);
  menuText(s, layout == 1 ? texts.printSheet : texts.printLeftSheet, kLastColumnText, 370);
  if (layout != 1) {
    keyCap(s, "F10", kLastColumnCap, 385);
    menuText(s, texts.printRightSheet, kLastColumnText, 385);
  }
}

void redrawPrintingView(State& s) {
  // Up to the window's edge: the row numbers right of sheet B reach the last
  // column, and a one-sheet printing drawn after it must not keep them.
  box(s, 0, 0, 640, 356, kPaper);
  const std::string title = printingViewValueName(s.cat.valueCode) + s.cat.issueTitle;
  normalisePrinting(s.cat);
  loadPositionTable(platingData(s), s.flaws);
  drawPrintingViewMenu(s);
  loadViewedPrinting(s);

  const int layout = sheetLayout(s.cat.paneCount);
  int& sheet = s.cat.sheetHalf;
  for (sheet = layout == 4 && s.views.sheetPair == 1 ? 3 : 1;; ++sheet) {
    if (layout == 1 && sheet > 1) break;
    if (layout == 2 && sheet > 2) break;
    if (s.views.sheetPair == 0 && sheet > 2) break;
    if (sheet > 4) break;
    drawSheet(s, sheet, layout, title);
  }
}

void showPrintingView(State& s) {
  // The dispatch sends issue T to its own twin; anything else that enters
  // here with issue T is handed over as well.
  if (s.cat.issueLetter == "T") {
    showTwoColouredPrintingView(s);
    return;
  }
  s.views.chartMode = 0;
  enterView(s);
  drawBottomPanel(s);

  runKeyLoop(s, kHooks, redrawPrintingView, handleKey);
}

}  // namespace velmora
