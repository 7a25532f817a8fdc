// Key handling of the cliché flaw list.
#include "flaws/screens/flaw_list_keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/info_pages.h"
#include "app/shell/messages.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "datafile/text_util.h"
#include "export/flaw_chart.h"
#include "flaws/screens/entry_field.h"
#include "flaws/screens/flaw_list.h"
#include "flaws/flaw_number.h"
#include "flaws/position_table.h"
#include "flaws/screens/printing_information.h"
#include "screen/kit.h"

namespace velmora {
namespace {

enum class Outcome { Stay, Leave };

constexpr int kHalfSize = 100;
constexpr int kRowSize = 10;
constexpr int kFieldOffset = 120;
constexpr std::size_t kFlawNumberWidth = 6;

// Messages of the catalogue (showMessage).
constexpr int kMessageSeries = 1;
constexpr int kMessageFlawNumber = 3;
constexpr int kMessagePosition = 8;

std::string upperCased(const std::string& key) {
  if (key.size() != 1) return key;
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
}

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string valueKey(const State& s) { return s.cat.issueLetter + s.cat.valueCode; }

int seriesSize(const State& s, int series) {
  const auto& sizes = s.flaws.seriesSizes;
  if (series < 1 || series >= static_cast<int>(sizes.size())) return 0;
  return sizes[static_cast<std::size_t>(series)];
}

void setPosition(State& s, std::string text) {
  s.cat.positionText = std::move(text);
  s.cat.positionNumber = positionNumberOf(s.cat.positionText);
  readPositionEntry(s.cat, s.flaws);
}

bool sheetHasHalves(int paneCount) { return paneCount == 2 || paneCount == 4; }

// Opens the entry field next to the label at `baseline`; false when cancelled.
// The field's area is cleared as soon as it closes, so that a range message
// about the entry, which shares the row below the fields, stays whole.
}  // namespace

bool openFlawListField(State& s, const std::string& openingKey, int baseline, const std::string& current) {
  s.cat.openingKey = openingKey;
  s.cat.fieldOffset = kFieldOffset;
  s.cat.fieldBaseline = static_cast<std::int16_t>(baseline);
  s.cat.entryText = current;
  editEntryField(s);
  clearFlawListArea(s, 211, 293, 355, 370);
  return s.cat.entryCancelled == 0;
}

namespace {

bool openField(State& s, const std::string& openingKey, int baseline, const std::string& current) {
  return openFlawListField(s, openingKey, baseline, current);
}

// ------------------------------------------------------------- sheet position

struct SheetPosition {
  char half = 0;  // 'A'..'D', or 0 on a sheet without halves
  int number = 0;
};

SheetPosition currentSheetPosition(const State& s) {
  const std::string& text = s.cat.positionText;
  SheetPosition p;
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'D') {
    p.half = text[0];
    p.number = leadingNumberOf(std::string_view(text).substr(1));
  } else {
    p.half = s.cat.paneCount > 1 ? 'A' : 0;
    p.number = leadingNumberOf(text);
  }
  return p;
}

// Index of the last half a move may reach: D on four-pane sheets, B otherwise.
int lastHalfIndex(const State& s) { return s.cat.paneCount == 4 ? 3 : 1; }

// ---------------------------------------------------------- C-number parsing

// The number alone for a value with one series (and for series 1 of the
// service 4 øre), else series.number.
std::string loadedFlawNumber(const State& s, int series, int number) {
  return flawNumberText(s.cat.issueLetter, s.cat.valueCode, s.flaws.seriesCount, series, number);
}

// A value whose first series is written without series part although it has
// several (the service 4 øre): its plain numbers belong to series 1.
bool plainFirstSeries(const State& s) {
  return s.flaws.seriesCount > 1 &&
         !flawNumberHasSeriesPart(s.cat.issueLetter, s.cat.valueCode, s.flaws.seriesCount, 1);
}

// Plate numerals typed in a C-number: the series whose plates they are and
// the hundred the position is counted from.
struct PlateEntry {
  const char* numeral;
  int series;
  int base;
};
constexpr std::array<PlateEntry, 8> kPlateEntries = {{
    {"I", 1, 100},
    {"II", 1, 200},
    {"III", 2, 100},
    {"IV", 2, 200},
    {"V", 3, 100},
    {"VI", 3, 200},
    {"VII", 4, 100},
    {"VIII", 4, 200},
}};

// What the C-number entry may hold per value: the plate values number their
// flaws by plate-position code (101..300), the others by running number.
struct ValueLimit {
  const char* value;  // issue + value
  int maxSeries;
  bool plateCodes;
  int maxNumber;
};
constexpr std::array<ValueLimit, 8> kValueLimits = {{
    {"P8s", 1, false, 100},
    {"P16s", 1, false, 100},
    {"C4c", 1, false, 100},
    {"C3c", 1, true, 300},
    {"P2s", 1, true, 300},
    {"L8s", 1, true, 300},
    {"P4s", 3, true, 300},
    {"L4s", 4, true, 300},
}};

const ValueLimit* valueLimit(const State& s) {
  for (const auto& limit : kValueLimits) {
    if (valueKey(s) == limit.value) return &limit;
  }
  return nullptr;
}

// The first flaw number of a series: plate-position codes start at 101
// (plate 1, position 1), running numbers at 1.
int firstFlawNumber(const State& s) {
  const ValueLimit* limit = valueLimit(s);
  return limit != nullptr && limit->plateCodes ? 101 : 1;
}

// V and T return to position mode. Coming from C-number mode, the screen then
// shows the flaw on the position again, not the C-number loaded last, even
// when the entry is cancelled or refused.
void returnToPositionMode(State& s) {
  if (s.flaws.flawListMode != 0) readPositionEntry(s.cat, s.flaws);
  s.flaws.flawListMode = 0;
}

// --------------------------------------------------------------- key actions

Outcome moveInSheet(State& s, const std::string& key) {
  moveFlawListPosition(s, key);
  return Outcome::Stay;
}

Outcome moveFlawNumber(State& s, const std::string& key) {
  FlawState& f = s.flaws;
  FlawNumberParts p = splitFlawNumber(f.flawNumber);
  // The 4 øre's plain numbers belong to series 1.
  int series = p.hasSeries ? p.series : (plainFirstSeries(s) ? 1 : 0);
  int number = p.number;
  bool withSeries = p.hasSeries || plainFirstSeries(s);
  if (key == keys::kLeft) {
    if (number <= firstFlawNumber(s)) return Outcome::Stay;
    --number;
  } else if (key == keys::kRight) {
    const int sizeSeries = std::max(series, 1);
    if (number >= seriesSize(s, sizeSeries)) {
      showMessage(s, kMessageFlawNumber, MessageQuote{sizeSeries});
      return Outcome::Stay;
    }
    ++number;
  } else if (key == keys::kUp) {
    if (!withSeries || series <= 1) return Outcome::Stay;
    --series;
    number = firstFlawNumber(s);
  } else {  // Down
    if (!withSeries || series >= f.seriesCount) {
      showMessage(s, kMessageSeries);
      return Outcome::Stay;
    }
    ++series;
    number = firstFlawNumber(s);
  }
  f.flawNumber = withSeries ? loadedFlawNumber(s, series, number) : std::to_string(number);
  return Outcome::Stay;
}

Outcome stopFollowing(State& s, const std::string&) {
  s.flaws.followedFlawNumber.clear();
  return Outcome::Stay;
}

// Home and End go to the first and last position of the sheet. A sheet with
// four halves ends at D100.
Outcome firstOrLastPosition(State& s, const std::string& key) {
  s.flaws.followedFlawNumber.clear();
  const std::string& text = s.cat.positionText;
  const char half = text.empty() ? 0 : text[0];
  const bool halved = half >= 'A' && half <= 'D';
  if (key == keys::kHome) {
    setPosition(s, halved ? "A1" : "1");
  } else if (half == 'A' || half == 'B') {
    setPosition(s, "B100");
  } else {
    setPosition(s, halved ? "D100" : "100");
  }
  return Outcome::Stay;
}

Outcome stepPrintingKey(State& s, const std::string& key) {
  const std::string before = s.cat.printingCode;
  if (key == keys::kPgUp) {
    if (!previousPrinting(s.cat)) showMessage(s, 7);
  } else {
    if (!nextPrinting(s.cat)) showMessage(s, 7);
  }
  if (s.cat.printingCode != before) applyPrintingChange(s);
  return Outcome::Stay;
}

Outcome newValue(State& s, const std::string&) {
  FlawState& f = s.flaws;
  CatalogueState& c = s.cat;
  returnToPositionMode(s);
  f.followedFlawNumber.clear();
  c.previousValue = c.valueCode;
  c.previousFlawNumber = f.flawNumber;
  if (!openField(s, "V", 305, c.valueCode)) return Outcome::Stay;
  c.printingCode = c.printingToCode = "1";
  c.sheetHalf = 0;
  validateValueEntry(s);  // message 6 and the old value when it does not exist
  refreshValue(s.cat);
  loadPositionTable(platingData(s), s.flaws);
  setPosition(s, sheetHasHalves(c.paneCount) ? "A1" : "1");
  setStampColour(s.cat);
  if (s.shell.printingInfoShown == 1) showPrintingInformation(s);
  return Outcome::Stay;
}

Outcome newPrinting(State& s, const std::string&) {
  CatalogueState& c = s.cat;
  returnToPositionMode(s);
  if (!openField(s, "T", 320, c.printingCode)) return Outcome::Stay;
  const std::string entry = lowerCased(c.entryText);
  const int number = leadingNumberOf(entry);
  if (number < 1 || number > leadingNumberOf(c.printingCount)) {
    showMessage(s, 7);
    return Outcome::Stay;
  }
  c.printingCode = entry;
  applyPrintingChange(s);
  clearFlawListArea(s, 128, 340, 210, 369);
  drawFlawListStaticMenu(s);
  return Outcome::Stay;
}

Outcome newPosition(State& s, const std::string& key) {
  CatalogueState& c = s.cat;
  s.flaws.followedFlawNumber.clear();
  if (!openField(s, key, 335, c.positionText)) return Outcome::Stay;
  const std::string entry = upperAscii(c.entryText);
  int number = leadingNumberOf(entry);
  if (number == 0 && !entry.empty()) number = leadingNumberOf(std::string_view(entry).substr(1));
  if (number < 1 || number > kHalfSize) {
    showMessage(s, kMessagePosition);
    return Outcome::Stay;
  }
  if (c.paneCount == 1 || c.paneCount == 3) {
    setPosition(s, std::to_string(number));
    return Outcome::Stay;
  }
  // A typed half letter stays when the sheet has that half; C and D exist
  // only on four-pane sheets.
  const char first = entry.empty() ? 0 : entry[0];
  const bool knownHalf = first == 'B' || (c.paneCount == 4 && (first == 'C' || first == 'D'));
  setPosition(s, std::string(1, knownHalf ? first : 'A') + std::to_string(number));
  return Outcome::Stay;
}

Outcome loadCNumber(State& s, const std::string&) {
  FlawState& f = s.flaws;
  if (valueHasRule(s.cat.issueLetter, s.cat.valueCode, kNoCNumberMode)) {
    beep(s.kit);
    return Outcome::Stay;
  }
  f.flawListMode = 1;
  clearFlawListArea(s, 94, 385, 300, 400);  // the "Pg Up    Pg Dn" line with its descenders
  loadSeriesSizes(s.data.bytes, s.cat, s.flaws);
  findSeries(s.data.bytes, s.cat, s.flaws, true);

  // The flaw to start from: the one on screen, or the first of the current series.
  int series = 1;
  int number = firstFlawNumber(s);
  if (f.flawNumber.empty()) {
    series = std::max<int>(f.seriesNumber, 1);
  } else {
    const FlawNumberParts p = splitFlawNumber(f.flawNumber);
    series = p.hasSeries ? p.series : 1;
    number = p.number;
  }
  f.flawNumber = loadedFlawNumber(s, series, number);
  f.positionStatus.clear();  // no uncertainty tint in C-number mode
  // While the number is typed the screen already shows this flaw as C-number
  // mode shows it: its type number and occurrences, no printing box, the
  // mode's menu lines.
  f.drawnFlawNumber.clear();
  drawFlawListPass(s);
  drawFlawListMenuLines(s);

  if (!openField(s, "C", 350, f.flawNumber)) return Outcome::Stay;

  const std::string entry = s.cat.entryText;
  const auto dash = entry.find('-');
  const auto stop = entry.find('.');
  if (dash != std::string::npos) {
    const std::string numeral = upperAscii(entry.substr(0, dash));
    const int position = leadingNumberOf(std::string_view(entry).substr(dash + 1));
    series = 1;
    number = 100 + position;
    for (const auto& plate : kPlateEntries) {
      if (numeral == plate.numeral) {
        series = plate.series;
        number = plate.base + position;
      }
    }
  } else if (stop != std::string::npos) {
    series = leadingNumberOf(std::string_view(entry).substr(0, stop));
    number = leadingNumberOf(std::string_view(entry).substr(stop + 1));
  } else {
    number = leadingNumberOf(entry);
    if (series == 0) series = 1;
  }

  if (series > f.seriesCount) {
    showMessage(s, kMessageSeries);
    return Outcome::Stay;
  }
  // Series 0 has no size of its own: it is read as series 1 before the check.
  series = std::max(series, 1);
  if (number > seriesSize(s, series)) {
    showMessage(s, kMessageFlawNumber, MessageQuote{series});
    return Outcome::Stay;
  }
  number = std::max(number, 1);

  if (const ValueLimit* limit = valueLimit(s)) {
    series = std::min(series, limit->maxSeries);
    if (limit->plateCodes && number < 101) number += 100;
    number = std::min(number, limit->maxNumber);
  }

  f.flawNumber = loadedFlawNumber(s, series, number);
  f.followedFlawNumber = padRight(f.flawNumber, kFlawNumberWidth);
  return Outcome::Stay;
}

Outcome toggleFoot(State& s, const std::string&) {
  s.shell.printingInfoShown = s.shell.printingInfoShown == 1 ? 0 : 1;
  // The information lines clear less than the help footer covers.
  clearFlawListArea(s, 90, 400, 549, 480);
  drawFlawListFoot(s);
  return Outcome::Stay;
}

Outcome informationPage(State& s, const std::string& key) {
  s.shell.infoPageSelector = key == keys::kF1 ? 1 : 2;
  showInformationPage(s);
  return Outcome::Stay;
}

Outcome printSeries(State& s, const std::string&) {
  printCurrentFlawSeries(s);
  return Outcome::Stay;
}

Outcome leaveForScreen(State& s, const std::string& key) {
  struct Exit {
    const std::string* key;
    int screen;
  };
  const Exit exits[] = {{&keys::kF3, 3}, {&keys::kF5, 5}, {&keys::kF6, 6}, {&keys::kF7, 7}, {&keys::kF8, 8}};
  for (const auto& e : exits) {
    if (key == *e.key) s.shell.screenResult = e.screen;
  }
  return Outcome::Stay;
}

Outcome leaveToFrontPage(State& s, const std::string&) {
  s.shell.screenResult = 0;
  return Outcome::Leave;
}

Outcome nothing(State&, const std::string&) { return Outcome::Stay; }

using KeyAction = Outcome (*)(State&, const std::string&);

struct KeyRow {
  std::string key;
  KeyAction positionMode;
  KeyAction cNumberMode;
};

const std::vector<KeyRow>& keyTable() {
  static const std::vector<KeyRow> table = {
      {keys::kLeft, moveInSheet, moveFlawNumber},
      {keys::kRight, moveInSheet, moveFlawNumber},
      {keys::kUp, moveInSheet, moveFlawNumber},
      {keys::kDown, moveInSheet, moveFlawNumber},
      {keys::kHome, firstOrLastPosition, stopFollowing},
      {keys::kEnd, firstOrLastPosition, stopFollowing},
      {keys::kPgUp, stepPrintingKey, nothing},
      {keys::kPgDn, stepPrintingKey, nothing},
      {"V", newValue, newValue},
      {"T", newPrinting, newPrinting},
      {"P", newPosition, stopFollowing},
      {"A", newPosition, stopFollowing},
      {"B", newPosition, stopFollowing},
      {"C", loadCNumber, loadCNumber},
      {"O", loadCNumber, loadCNumber},
      {keys::kF4, toggleFoot, toggleFoot},
      {keys::kF1, informationPage, informationPage},
      {keys::kF2, informationPage, informationPage},
      {keys::kF12, printSeries, printSeries},
      {keys::kF3, leaveForScreen, leaveForScreen},
      {keys::kF5, leaveForScreen, leaveForScreen},
      {keys::kF6, leaveForScreen, leaveForScreen},
      {keys::kF7, leaveForScreen, leaveForScreen},
      {keys::kF8, leaveForScreen, leaveForScreen},
      {keys::kEsc, leaveToFrontPage, leaveToFrontPage},
  };
  return table;
}

// A range message stays until the next key, which clears its row (the free
// row of the menu below the entry fields, clear of the help footer).
void clearFlawListMessage(State& s) {
  if (s.flaws.flawListMessageShown == 0) return;
  s.flaws.flawListMessageShown = 0;
  clearFlawListArea(s, 95, 354, 370, 370);
}

}  // namespace

bool moveFlawListPosition(State& s, const std::string& key) {
  SheetPosition p = currentSheetPosition(s);
  const int halfIndex = p.half == 0 ? 0 : p.half - 'A';
  const bool canGoBack = p.half != 0 && halfIndex > 0;
  const bool canGoOn = p.half != 0 && halfIndex < lastHalfIndex(s);
  bool moved = true;
  if (key == keys::kLeft) {
    if (p.number > 1) {
      --p.number;
    } else if (canGoBack) {
      --p.half;
      p.number = kHalfSize;
    } else {
      moved = false;
    }
  } else if (key == keys::kRight) {
    if (p.number < kHalfSize) {
      ++p.number;
    } else if (canGoOn) {
      ++p.half;
      p.number = 1;
    } else {
      moved = false;
    }
  } else if (key == keys::kUp) {
    if (p.number > kRowSize) {
      p.number -= kRowSize;
    } else if (canGoBack) {
      --p.half;
      p.number += kHalfSize - kRowSize;
    } else {
      moved = false;
    }
  } else if (key == keys::kDown) {
    if (p.number <= kHalfSize - kRowSize) {
      p.number += kRowSize;
    } else if (canGoOn) {
      ++p.half;
      p.number -= kHalfSize - kRowSize;
    } else {
      moved = false;
    }
  } else {
    moved = false;
  }
  if (!moved) {
    beep(s.kit);
    return false;
  }
  setPosition(s, (p.half != 0 ? std::string(1, p.half) : std::string()) + std::to_string(p.number));
  return true;
}

std::string positionTextOfRow(int row, int paneCount) {
  if (!sheetHasHalves(paneCount)) return std::to_string(row);
  const int sheet = (row - 1) / kHalfSize;  // 0 = A .. 3 = D
  return std::string(1, static_cast<char>('A' + sheet)) + std::to_string(row - sheet * kHalfSize);
}

int rowCarryingFlaw(const State& s, const std::string& flawNumber) {
  const std::string wanted = padRight(flawNumber, kFlawNumberWidth).substr(0, kFlawNumberWidth);
  const auto& table = s.flaws.positionTable;
  const auto& second = s.flaws.secondStates;
  const auto carries = [&](const std::string& stored) {
    return !stored.empty() && padRight(stored, 12).compare(6, kFlawNumberWidth, wanted) == 0;
  };
  // Sheets C and D exist only on four-pane sheets; their rows may still hold
  // an earlier printing's entries otherwise.
  const int lastRow = (s.cat.paneCount == 4 ? 4 : 2) * kHalfSize;
  for (int row = 1; row <= lastRow && row < static_cast<int>(table.size()); ++row) {
    const auto at = static_cast<std::size_t>(row);
    if (carries(table[at][0]) || (at < second.size() && carries(second[at]))) return row;
  }
  return 0;
}

void applyPrintingChange(State& s) {
  CatalogueState& c = s.cat;
  FlawState& f = s.flaws;
  normalisePrinting(s.cat);
  c.printingToCode = c.printingCode;
  loadPositionTable(platingData(s), s.flaws);
  if ((c.paneCount == 1 || c.paneCount == 3) && c.positionNumber > kHalfSize) {
    c.positionText = "1";
    c.positionNumber = 1;
  }
  // Halves C and D exist only on four-pane sheets: coming from one to a
  // two-half sheet the position starts again at A1.
  if (c.paneCount == 2 && c.positionNumber > 2 * kHalfSize) {
    c.positionText = "A1";
    c.positionNumber = 1;
  }
  if (!f.followedFlawNumber.empty()) {
    if (const int row = rowCarryingFlaw(s, f.followedFlawNumber)) {
      c.positionText = positionTextOfRow(row, c.paneCount);
      c.positionNumber = row;
    }
  }
  readPositionEntry(s.cat, s.flaws);
  f.drawnFlawNumber.clear();
  f.drawnPrinting.clear();
  if (s.shell.printingInfoShown == 1) showPrintingInformation(s);
}

void printCurrentFlawSeries(State& s) {
  // The chart's messages and prompt covered the menu and the foot of the
  // occurrence list: the menu is drawn again and the next pass draws the rest.
  printFlawChart(s);
  forgetFlawListDrawing(s);
  drawFlawListStaticMenu(s);
}

bool handleFlawListKey(State& s) {
  const std::string key = upperCased(waitKey(s.kit));
  s.shell.lastKey = key;
  clearFlawListMessage(s);
  s.cat.messageCode = 0;

  const bool leave = runFlawListKeyAction(s, key, s.flaws.flawListMode == 0);
  if (s.cat.messageCode != 0) s.flaws.flawListMessageShown = 1;
  s.flaws.drawnFlawNumber.clear();
  return leave;
}

bool runFlawListKeyAction(State& s, const std::string& key, bool positionMode) {
  for (const auto& row : keyTable()) {
    if (row.key != key) continue;
    return (positionMode ? row.positionMode : row.cNumberMode)(s, key) == Outcome::Leave;
  }
  return false;
}

}  // namespace velmora
