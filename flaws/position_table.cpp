/*
 * Fills the position table from the data file and reads one position's entry back out of it.
 * loadPositionTable walks the 18-byte records of every printing block up to and including the
 * wanted one, so later records overwrite earlier ones; position records go to column 0 and to
 * secondStates. For the two-coloured issue it then takes the printing's frame setting and replays
 * the RAMDAT blocks into column 1. readPositionEntry uses the loaded table: it splits the row of
 * cat.positionNumber into type number, flaw number and status, plus the frame fields. The
 * remaining functions read series sizes, the series containing the printing, and the printing's
 * information lines.
 */
#include "flaws/position_table.h"

#include <algorithm>
#include <array>

#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/text_util.h"
#include "search/frame_moves.h"
#include "search/value_data.h"

namespace velmora {
namespace {

// Length of each stored record; a position entry is its twelve characters from index 6 to 17.
constexpr std::size_t kRecordSize = 18;
constexpr std::size_t kEntryLength = 12;
constexpr int kTableRows = 401;           // rows 0..400
constexpr int kHalfRows = 100;
constexpr int kSheetRows = 400;           // four sheets of 100 positions
constexpr char kUpsideDown = 25;          // the font's upside-down frame mark
constexpr std::size_t kInformationLineSize = 120;
constexpr int kInformationLines = 7;

// Matches the given upper-case ASCII letter or its lower-case form.
bool upperIs(char c, char upper) { return c == upper || c == static_cast<char>(upper - 'A' + 'a'); }

// Status characters that make a position's attribution uncertain.
bool uncertainStatus(char c) {
  static const std::string kUncertain = "?opqO!";
  return kUncertain.find(c) != std::string::npos;
}

// Every uncertain character folds to "?", so callers only test for "?"; any other character passes
// unchanged.
std::string foldedStatus(char c) { return uncertainStatus(c) ? "?" : std::string(1, c); }

// Row of a position record (first character "1"-"9" or a sheet letter
// "A"-"D"); rows past the record kind's range and damaged numbers go to the
// scrap row 0.
int stageOneRow(const std::string& record) {
  const char first = record[0];
  if (first >= '1' && first <= '9') {
    // "015..." gives row 15, while a number past 100 goes to row 0.
    const int row = leadingNumber(record.substr(0, 3));
    return row >= 0 && row <= kHalfRows ? row : 0;
  }
  const int number = leadingNumber(record.substr(1, 3));
  // An "A" record can itself select row 0, as "A000" does.
  if (first == 'A') return number >= 0 && number <= kHalfRows ? number : 0;
  // A "B", "C" or "D" record without a number would otherwise land on the
  // last position of the sheet before.
  const int sheet = first - 'A';
  // For example, "B015" gives 1 * 100 + 15 = 115, and "D100" gives 400.
  return number >= 1 && number <= kHalfRows ? sheet * kHalfRows + number : 0;
}

bool isPositionRecord(char first) { return (first >= '1' && first <= '9') || (first >= 'A' && first <= 'D'); }

// A position record, stored as column 0 of its row. The order mark after the
// position field ("<" or ">") gives a position a second state within the
// printing, as the printing view shows it: "<" puts the record in front of
// the entry the row holds (that entry becomes the second state), ">" after it.
void applyPositionRecord(FlawState& f, const std::string& record) {
  const int row = stageOneRow(record);
  std::string entry = record.substr(6, kEntryLength);
  std::string& first = f.positionTable[static_cast<std::size_t>(row)][0];
  std::string& second = f.secondStates[static_cast<std::size_t>(row)];
  // The order mark is the sixth character (index 5); the entry is the twelve characters after it.
  switch (record[5]) {
    case '<':
      // The old first state is padded to entry width as it moves to the second state.
      second = fitWidth(first, kEntryLength);
      first = std::move(entry);
      break;
    case '>':
      // ">" leaves the first state as it was.
      second = std::move(entry);
      break;
    default:
      first = std::move(entry);
      // A record without an order mark also ends any second state the row had.
      second.clear();
      break;
  }
}

// Joins the texts of two states as the printing view writes them ("1A/4",
// "/17"); empty when neither state has one.
std::string bothStates(const std::string& first, const std::string& second) {
  // For example, "1A" and "" give "1A/", and "" and "17" give "/17".
  if (first.empty() && second.empty()) return {};
  return first + "/" + second;
}

void setEntryCharacter(std::string& entry, std::size_t index, char c) {
  // Padding first makes any index below 12 writable, even on an empty or short entry.
  entry = fitWidth(entry, kEntryLength);
  entry[index] = c;
}

// --- Frame-column transformations of the two-coloured issue ----------------

// Turns the orientation letter of an entry: what the turn maps it to.
struct OrientationTurn {
  char from;
  char to;
};
// Half turn: blank and "O" swap, and "T" and "U" swap. The last-row turn swaps blank with the
// upside-down mark instead of "O".
constexpr OrientationTurn kHalfTurn[] = {{' ', 'O'}, {'O', ' '}, {'T', 'U'}, {'U', 'T'}};
constexpr OrientationTurn kLastRowTurn[] = {{' ', kUpsideDown}, {kUpsideDown, ' '}, {'T', 'U'}, {'U', 'T'}};

template <std::size_t N>
void turnOrientation(std::string& entry, const OrientationTurn (&turns)[N]) {
  // An empty entry reads as blank. A character not in the table leaves the entry unchanged.
  const char current = entry.empty() ? ' ' : entry[0];
  for (const auto& t : turns) {
    if (t.from == current) {
      setEntryCharacter(entry, 0, t.to);
      return;
    }
  }
}

void transformFrameColumn(FlawState& f, int kind) {
  switch (kind) {
    case 0:
      for (int i = 1; i <= 200; ++i) f.positionTable[i][1] = std::string(kEntryLength, ' ');
      return;
    case 10:  // the last row's frames turned
      for (int half = 0; half < 2; ++half) {
        // Covers rows 91-100 of each half, that is 91-100 and 191-200.
        for (int i = 91; i <= 100; ++i) turnOrientation(f.positionTable[half * kHalfRows + i][1], kLastRowTurn);
      }
      return;
    default:
      break;
  }
  const FrameMoveSources sources = frameMoveSources(kind);
  std::array<std::string, kFrameMoveRows + 1> copy;
  // The column is copied first so that every move reads the old entries. Moving in place would let
  // an early move overwrite a source that a later row still needs.
  for (int i = 1; i <= kFrameMoveRows; ++i) copy[i] = f.positionTable[i][1];
  for (int i = 1; i <= kFrameMoveRows; ++i) f.positionTable[i][1] = copy[sources[i]];
  // Half a turn of the sheet also turns every frame upside down.
  if (kind == 2) {
    for (int i = 1; i <= 200; ++i) turnOrientation(f.positionTable[i][1], kHalfTurn);
  }
}

// Stage 2 of the two-coloured issue: frame entries of every setting block up
// to and including the printing's frame setting.
void loadFrameColumn(ByteSpan file, const CatalogueState& cat, FlawState& f,
                     const std::string& settingCode) {
  auto section = openSection(file, cat.issueLetter + "RAMDAT");
  if (!section) return;
  // Blocks before the matching "E" header and the matching block itself are applied. The next "E"
  // or "^F" stops the scan, and with no matching header the whole section is applied.
  bool seen = false;
  while (const auto stored = section->take(kRecordSize)) {
    const std::string record = decodeInverted(*stored);
    const char first = record[0];
    if (first == '^' && upperIs(record[1], 'F')) return;
    if (first == 'E') {
      if (seen) return;
      if (record.substr(1, 8) == settingCode) seen = true;
    } else if (first == 'X') {
      transformFrameColumn(f, leadingNumber(record.substr(1)));
    } else if ((first >= '1' && first <= '9') || first == 'A' || first == 'B') {
      int row = 0;
      if (first >= '1' && first <= '9') {
        row = leadingNumber(record.substr(0, 3));
      } else {
        row = leadingNumber(record.substr(1, 3));
        // "B" rows go to 101-200 unless the printing has three panes, in which case "B015" stays
        // row 15.
        if (first == 'B' && cat.paneCount != 3) row += kHalfRows;
      }
      // Out-of-range rows land in the scrap row 0.
      if (row < 0 || row >= kTableRows) row = 0;
      f.positionTable[row][1] = record.substr(6, kEntryLength);
    }
  }
}

// Stored frame setting -> displayed setting and period.
struct SettingDisplay {
  const char* stored;
  const char* shown;
  const char* period;
};
// Each stored setting maps to the setting shown and a period; for example, "61" is shown as "31"
// with period "1", and "18" as "5" with period "2".
constexpr SettingDisplay kSettingDisplays[] = {
    {"5", "5", "1"},   {"28", "28", "1"}, {"29", "29", "1"}, {"39", "39", "1"}, {"41", "41", "1"},
    {"42", "42", "1"}, {"43", "43", "1"}, {"31", "31", "2"}, {"61", "31", "1"}, {"18", "5", "2"},
    {"58", "28", "2"}, {"59", "29", "2"}, {"69", "39", "2"}, {"71", "41", "2"}, {"72", "42", "2"},
    {"73", "43", "2"},
};

void readFrameEntry(CatalogueState& cat, FlawState& f, const std::string& entry) {
  // The entry holds orientation in character 1, status in 2, type number in 3-6 and flaw number in
  // 7-12.
  f.frameTypeNumber = trimRight(entry.substr(2, 4));
  f.frameFlawNumber = trimRight(entry.substr(6, 6));
  f.frameOrientation = entry[0] == kUpsideDown ? "O" : std::string(1, entry[0]);
  f.frameStatus = foldedStatus(entry[1]);
  // An uncertain frame also marks the whole position uncertain.
  if (f.frameStatus == "?") f.positionStatus = "?";

  const auto dot = f.frameFlawNumber.find('.');
  // A number without "." keeps its text and leaves cat.period alone, and a setting missing from
  // the table keeps its stored text. "61.12" becomes "31.12" with period "1".
  if (dot == std::string::npos) return;
  std::string setting = f.frameFlawNumber.substr(0, dot);
  const std::string number = f.frameFlawNumber.substr(dot + 1);
  for (const auto& d : kSettingDisplays) {
    if (setting == d.stored) {
      setting = d.shown;
      cat.period = d.period;
      break;
    }
  }
  f.frameFlawNumber = setting + "." + number;
}

std::string informationSectionName(const CatalogueState& cat) {
  std::string value = cat.valueCode;
  const std::string oslash = "ø"_cp865;
  // Only a trailing "ø" in code page 865 is replaced; issue "A", value "4ø" and printing "6" give
  // section "AD4O6".
  if (value.size() >= oslash.size() && value.compare(value.size() - oslash.size(), oslash.size(), oslash) == 0) {
    value.replace(value.size() - oslash.size(), oslash.size(), "O");
  }
  return cat.issueLetter + "D" + value + cat.printingCode;
}

}  // namespace

void loadPositionTable(const PlatingData& d, FlawState& f) {
  ensureValueData(d);
  SectionReader in(d.file, d.search.valueDataStart, d.search.valueDataEnd);
  const bool twoColoured = d.cat.issueLetter == "T";
  // Printing headers carry an 8-character code, so the wanted code is padded to match.
  const std::string wanted = fitWidth(d.cat.printingCode, 8);
  bool seen = false;
  int infoCount = 0;
  std::string settingCode;

  while (const auto stored = in.take(kRecordSize)) {
    const std::string record = decodeInverted(*stored);
    const char first = record[0];
    if (first == 'T') {
      // A "T" after the wanted one ends the scan, by which point the earlier blocks have already
      // been applied. Each header restarts the count of information records.
      if (seen) break;
      if (record.substr(1, 8) == wanted) seen = true;
      infoCount = 0;
    } else if (first == 'I') {
      ++infoCount;
      // Information records 3 to 6 belong to sheets A to D.
      if (infoCount >= 3 && infoCount <= 6 && record[1] == '?') {
        const int base = (infoCount - 3) * kHalfRows;
        for (int row = base + 1; row <= base + kHalfRows; ++row) setEntryCharacter(f.positionTable[row][0], 1, '?');
      }
    } else if (first == 'F') {
      d.cat.paneCount = leadingNumber(record.substr(1, 1));
    } else if (first == 'X') {
      // Only an "X" whose second character is not a digit clears column 0 and the second states of
      // rows 1-400; one with a digit changes nothing here.
      if (!(record[1] >= '1' && record[1] <= '9')) {
        for (int row = 1; row <= kSheetRows; ++row) {
          f.positionTable[row][0] = std::string(kEntryLength, ' ');
          f.secondStates[static_cast<std::size_t>(row)].clear();
        }
      }
    } else if (isPositionRecord(first)) {
      applyPositionRecord(f, record);
    } else if (first == '^') {
      // "^" followed by "F" or "f" ends the data.
      if (upperIs(record[1], 'F')) break;
    } else if (first == 'R' && twoColoured) {
      // When several "R" records are read, the last one wins.
      settingCode = record.substr(1, 8);
    }
  }
  if (!twoColoured) return;

  // The trailing "A" is stripped before the "B". "12BA" becomes "12B" and then "12" with three
  // panes, while "12AB" only loses its "B" and still gets three panes.
  settingCode = trimRight(settingCode);
  if (!settingCode.empty() && settingCode.back() == 'A') settingCode.pop_back();
  if (!settingCode.empty() && settingCode.back() == 'B') {
    settingCode.pop_back();
    d.cat.paneCount = 3;
  }
  // Padded to 8 so it compares equal to the setting of the RAMDAT "E" headers.
  f.frameSettingCode = fitWidth(settingCode, 8);
  loadFrameColumn(d.file, d.cat, f, f.frameSettingCode);

  std::string& text = d.cat.positionText;
  // With one or three panes, positions count 1-100: a sheet letter is dropped and 115 becomes 15.
  // With two panes, a position without a sheet letter is put on sheet "A".
  if (d.cat.paneCount == 1 || d.cat.paneCount == 3) {
    if (!text.empty() && (text[0] == 'A' || text[0] == 'B')) text.erase(0, 1);
    if (d.cat.positionNumber > 100) d.cat.positionNumber -= 100;
  } else if (d.cat.paneCount == 2 && (text.empty() || (text[0] != 'A' && text[0] != 'B'))) {
    text = "A" + text;
  }
}

void readPositionEntry(CatalogueState& cat, FlawState& f) {
  const int row = cat.positionNumber;
  // A position outside rows 0-400 reads as a blank entry, giving empty numbers and a blank status.
  const bool inTable = row >= 0 && row < kTableRows;
  const std::string entry = fitWidth(inTable ? f.positionTable[row][0] : std::string(), kEntryLength);
  f.typeNumber = trimRight(entry.substr(2, 4));
  f.flawNumber = trimRight(entry.substr(6, 6));
  f.flawStates.clear();
  f.positionStatus = foldedStatus(entry[1]);
  if (inTable && !f.secondStates[static_cast<std::size_t>(row)].empty()) {
    const std::string second = fitWidth(f.secondStates[static_cast<std::size_t>(row)], kEntryLength);
    const std::string secondFlaw = trimRight(second.substr(6, 6));
    // Both states' type numbers and flaw numbers are joined. When the first state has no flaw
    // number, the second state's number is used.
    f.typeNumber = bothStates(f.typeNumber, trimRight(second.substr(2, 4)));
    f.flawStates = bothStates(f.flawNumber, secondFlaw);
    if (f.flawNumber.empty()) f.flawNumber = secondFlaw;
  }
  if (cat.issueLetter == "T") {
    readFrameEntry(cat, f, fitWidth(inTable ? f.positionTable[row][1] : std::string(), kEntryLength));
  }
}

void loadSeriesSizes(ByteSpan file, const CatalogueState& cat, FlawState& f) {
  // Reset first, so a missing section leaves zero series and zero sizes.
  f.seriesCount = 0;
  f.seriesSizes.fill(0);
  auto section = openSection(file, cat.issueLetter + cat.valueCode + "0");
  if (!section) return;
  f.seriesCount = section->takeShort().value_or(0);
  // The section holds the count and then 20 sizes, and any short that cannot be read counts as 0.
  for (int i = 1; i <= 20; ++i) f.seriesSizes[i] = section->takeShort().value_or(0);
  if (valueHasRule(cat.issueLetter, cat.valueCode, kFirstSeriesOneShort)) --f.seriesSizes[1];
}

void findSeries(ByteSpan file, const CatalogueState& cat, FlawState& f,
                bool atLeastFirstPrinting) {
  auto section = openSection(file, cat.issueLetter + "CSERIER");
  if (!section) return;
  int printing = leadingNumber(cat.printingCode);
  // With atLeastFirstPrinting set, a printing code below 1 is searched as printing 1.
  if (atLeastFirstPrinting && printing < 1) printing = 1;
  const std::string value = fitWidth(cat.valueCode, 4);
  const bool twoColoured = cat.issueLetter == "T";
  // Each 16-character record holds a value code (4), then the series number, first printing and
  // last printing (4 characters each); a record starting with "*" ends the list.
  while (const auto record = section->take(16)) {
    if ((*record)[0] == '*') return;
    if (record->compare(0, 4, value) != 0) continue;
    f.seriesNumber = static_cast<std::int16_t>(leadingNumber(record->substr(4, 4)));
    f.seriesFirstPrinting = static_cast<std::int16_t>(leadingNumber(record->substr(8, 4)));
    f.seriesLastPrinting = static_cast<std::int16_t>(leadingNumber(record->substr(12, 4)));
    // The two-coloured catalogue counts a first printing 0 as a range of its own.
    if ((f.seriesFirstPrinting != 0 || twoColoured) && f.seriesFirstPrinting <= printing && printing <= f.seriesLastPrinting) return;
  }
}

std::vector<std::string> printingInformationLines(ByteSpan file, const CatalogueState& cat,
                                                  bool onFlawScreens) {
  std::vector<std::string> lines;
  auto section = openSection(file, informationSectionName(cat));
  if (!section) return lines;
  const std::string key = cat.issueLetter + cat.valueCode + cat.printingCode;
  // On the flaw screens, only six of the seven lines are read for these two printings.
  const bool sixOnly = onFlawScreens && (key == "A4s6" || key == "A4s4");
  const int count = sixOnly ? kInformationLines - 1 : kInformationLines;
  for (int k = 0; k < count; ++k) {
    const auto stored = section->take(kInformationLineSize);
    // A line that starts with byte 255, or one cut short by the section end, ends the list.
    if (!stored || static_cast<unsigned char>((*stored)[0]) == 255) break;
    lines.push_back(trimRight(decodeInverted(*stored)));
  }
  return lines;
}

}  // namespace velmora
