#include "search/two_coloured_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "search/frame_moves.h"
#include "search/value_data.h"
#include "search/value_data_rules.h"

namespace velmora {
namespace {

constexpr std::size_t kRecordSize = 18;
constexpr int kSettingScreen = 7;

std::string_view rtrimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A record of the frame-setting section as the loader works on it: the 24
// columns of the decoded line, in a buffer rather than a text of its own.
using FrameLine = std::array<char, 24>;

std::string_view textOf(const FrameLine& line) { return {line.data(), line.size()}; }

// Writes `text` over `field` in the field's own storage: a search applies
// tens of thousands of frame records, nearly all of them over entries of the
// same length.
inline void setText(std::string& field, std::string_view text) {
  if (field.size() != text.size()) {
    field.assign(text);
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) field[i] = text[i];
}

// The same for a field of a record's columns, of fixed width: copied as one
// block of known size.
template <std::size_t N>
inline void setColumns(std::string& field, std::string_view line, std::size_t from) {
  if (field.size() != N) {
    field.assign(line.substr(from, N));
    return;
  }
  std::memcpy(field.data(), line.data() + from, N);
}

// ---------------------------------------------------------------------------
// Frame settings.

// Status marks of a frame position.
struct FrameStatus {
  char mark;
  std::string_view status;
};
constexpr FrameStatus kFrameStatuses[] = {{'?', "?"}, {'o', "?"}, {'O', "?"}, {'!', "?"}, {'+', "n"}};

std::string_view frameStatusOf(char mark) {
  for (const auto& f : kFrameStatuses) {
    if (f.mark == mark) return f.status;
  }
  return "";
}

// How a turn of the forme turns the frame kinds ("\x19" is the fonts'
// upside-down frame mark).
struct KindTurn {
  const char* from;
  const char* to;
};
constexpr KindTurn kHalfTurnKinds[] = {
    {"", "\x19"}, {" ", "\x19"}, {"R", "\x19"}, {"\x19", " "}, {"T", "U"}, {"U", "T"}};
constexpr KindTurn kLastRowKinds[] = {
    {"", "\x19"}, {" ", "\x19"}, {"R", "\x19"}, {"\x19", " "}, {"O", " "}, {"T", "U"}, {"U", "T"}};

template <std::size_t N>
void turnKind(std::string& kind, const KindTurn (&turns)[N]) {
  for (const auto& t : turns) {
    if (kind == t.from) {
      kind = t.to;
      return;
    }
  }
}

void transformFrames(FrameSettingState& f, int transformation) {
  auto& table = f.frameTable;
  switch (transformation) {
    case 0:
      // Emptied in place: the settings start with this, and their storage is
      // used again by the records that follow.
      for (int p = 1; p <= 200; ++p) {
        for (std::string& entry : table[p]) entry.clear();
      }
      return;
    case 10:
      for (int pane = 0; pane < 2; ++pane) {
        for (int p = 91; p <= 100; ++p) turnKind(table[100 * pane + p][kFrameKind], kLastRowKinds);
      }
      return;
    default:
      break;
  }
  moveFrameRows(table, transformation);
  if (transformation == 2) {
    for (int p = 1; p <= 200; ++p) turnKind(table[p][kFrameKind], kHalfTurnKinds);
  }
}

// A frame type as the lists show it: "3`1" is type 3h; any other grave accent
// but a last one is dropped (the type is then written into `buffer`).
std::string_view frameTypeOf(std::string_view type, std::array<char, 6>& buffer) {
  if (type == "3`1") return "3h";
  // The type is a few characters: looked through in place.
  const auto accent = static_cast<std::size_t>(std::find(type.begin(), type.end(), '`') - type.begin());
  if (accent + 1 >= type.size()) return type;
  const auto after = std::copy_n(type.begin(), accent, buffer.begin());
  const auto end = std::copy(type.begin() + static_cast<std::ptrdiff_t>(accent) + 1, type.end(), after);
  return {buffer.data(), static_cast<std::size_t>(end - buffer.begin())};
}

// The row a frame position record writes, 0 for none; `layout` is the frame
// layout in force where the record stands.
inline int framePositionOf(std::string_view line, int layout) {
  // With one pane the position field is read as pane A.
  const bool onePane = layout == 1;
  const char pane = onePane ? 'A' : line[0];
  const int number = positionNumber(line.data() + (onePane ? 0 : 1));
  const int position = pane == 'A' ? number : pane == 'B' ? 100 + number : 0;
  return position < 1 || position > 200 ? 0 : position;
}

// Writes a frame position record into its row. `emptied`: the row stands
// emptied (see RowRecords), though its entries still hold their old texts.
void writeFramePosition(FrameRow& row, std::string_view line, bool emptied) {
  std::array<char, 6> typeBuffer;
  const std::string_view type = frameTypeOf(rtrimmed(line.substr(10, 6)), typeBuffer);
  std::string& types = row[kFrameType];
  const char order = line[5];
  if (emptied) {
    row[4].clear();  // the one column no record writes
    if (order == '<' || order == '>') types.clear();
  }
  if (order == '<') {
    types.insert(0, 1, '/');
    types.insert(0, type);
  } else if (order == '>') {
    types += '/';
    types += type;
  } else {
    setText(types, type);
  }
  setColumns<1>(row[kFrameKind], line, 6);
  setColumns<6>(row[kFrameFlaw], line, 18);
  setColumns<1>(row[kFrameMark], line, 7);
  setText(row[kFrameStatus], frameStatusOf(line[7]));
  setColumns<1>(row[kFrameExtra], line, 4);
}

// A printing-list entry without its pane letter and trailing marks.
std::string printingListEntry(std::string_view line) {
  std::string entry(rtrimmed(line.substr(1)));
  if (!entry.empty() && entry.front() == 'A') entry.erase(0, 1);
  if (!entry.empty() && entry.front() == 'B') entry.erase(0, 1);
  // A named array rather than a braced list in the loop: clang 14 crashes on
  // a converted literal inside the braced list of a range-for.
  static const std::string kTails[] = {"*", "°"_cp865, "\""};
  for (const std::string& tail : kTails) {
    if (entry.size() >= tail.size() && entry.compare(entry.size() - tail.size(), tail.size(), tail) == 0) {
      entry.erase(entry.size() - tail.size());
    }
  }
  return entry;
}

bool isPositionRecord(char first) { return first == ' ' || first == 'A' || first == 'B' || (first >= '0' && first <= '9'); }

void applyFrameRecord(FrameSettingState& f, std::string_view line) {
  const char first = line[0];
  switch (first) {
    case 'F':
      f.frameLayout = leadingNumber(line.substr(1)) == 1 ? 1 : 2;
      return;
    case 'M':
      f.watermarkDirection = leadingNumber(line.substr(1));
      return;
    case 'Q':
      if (static_cast<int>(f.settingPrintings.size()) < kMaxSettingPrintings) {
        f.settingPrintings.push_back(printingListEntry(line));
      }
      return;
    case 'X':
      transformFrames(f, leadingNumber(line.substr(1)));
      return;
    default:
      break;
  }
  if (!isPositionRecord(first)) return;
  if (const int position = framePositionOf(line, f.frameLayout)) {
    writeFramePosition(f.frameTable[static_cast<std::size_t>(position)], line, false);
  }
}

// The records that change the frame rows (positions and rearrangements), kept
// on a load's way through the settings and applied when it ends. "X0" empties
// the rows, and every setting starts so: what came before it cannot show, and
// only the records from the last "X0" on are applied.
class RowRecords {
 public:
  // Kept as runs of records that stand one after the other under one layout,
  // as the position records of a setting do.
  void add(const std::uint8_t* record, std::size_t count, int layout) {
    if (!runs_.empty()) {
      Run& last = runs_.back();
      if (last.layout == layout && last.first + last.count * kRecordSize == record) {
        last.count += count;
        return;
      }
    }
    runs_.push_back({record, count, layout});
  }
  void emptyRows() {
    runs_.clear();
    emptied_ = true;
  }
  void applyTo(FrameSettingState& f) {
    // An emptied row is emptied only when a rearrangement or the end comes
    // before a record writes it: a record writes the row over in the storage
    // it has, mostly with texts of the same lengths.
    std::array<bool, 201> toEmpty{};
    if (emptied_) toEmpty.fill(true);
    const auto emptyRows = [&f, &toEmpty] {
      for (std::size_t p = 1; p <= 200; ++p) {
        if (!toEmpty[p]) continue;
        for (std::string& entry : f.frameTable[p]) entry.clear();
        toEmpty[p] = false;
      }
    };
    FrameLine line;
    const std::string_view text = textOf(line);
    for (const Run& run : runs_) {
      for (std::size_t i = 0; i < run.count; ++i) {
        decodeValueDataLine(run.first + i * kRecordSize, line.data());
        if (line[0] == 'X') {
          emptyRows();
          transformFrames(f, leadingNumber(text.substr(1)));
        } else if (const int position = framePositionOf(text, run.layout)) {
          const auto p = static_cast<std::size_t>(position);
          writeFramePosition(f.frameTable[p], text, toEmpty[p]);
          toEmpty[p] = false;
        }
      }
    }
    emptyRows();
    runs_.clear();
    emptied_ = false;
  }

 private:
  struct Run {
    const std::uint8_t* first;
    std::size_t count;
    int layout;
  };
  std::vector<Run> runs_;
  bool emptied_ = false;
};

// The first two characters of a stored record, read without decoding the rest.
char firstOf(const std::uint8_t* record) { return static_cast<char>(~record[kRecordSize - 1]); }
char secondOf(const std::uint8_t* record) { return static_cast<char>(~record[kRecordSize - 2]); }
bool isEndMark(const std::uint8_t* record) {
  return firstOf(record) == '^' && (secondOf(record) == 'F' || secondOf(record) == 'f');
}

// The records of the frame-setting section, read one by one from the loader's
// position; the section's end ("^F", or its last byte) leads back to its start.
class FrameRecords {
 public:
  FrameRecords(const FrameSection& section, FrameSettingState& f)
      : f_(f), start_(section.start), file_(section.file), in_(section.file, section.start, f.frameDataEnd) {}

  // The next record's stored bytes; the end of the section (its end mark, or
  // too few bytes left for a record) wraps to its first record. Null where
  // there is no record even then.
  const std::uint8_t* next() {
    const std::uint8_t* record = read();
    if (record == nullptr || isEndMark(record)) {
      rewind();
      record = read();
    }
    return record != nullptr && isEndMark(record) ? nullptr : record;
  }
  void rewind() { f_.frameReadPos = start_; }
  // Passes over `count` records after the one read last.
  void skip(std::int64_t count) { f_.frameReadPos += count * static_cast<std::int64_t>(kRecordSize); }

 private:
  // The record at the loader's position (kept within the section), or null
  // where too few bytes are left for one; the position moves past it.
  const std::uint8_t* read() {
    const std::int64_t at = std::clamp(f_.frameReadPos, in_.start(), in_.end());
    if (in_.end() - at < static_cast<std::int64_t>(kRecordSize)) {
      f_.frameReadPos = in_.end();
      return nullptr;
    }
    f_.frameReadPos = at + static_cast<std::int64_t>(kRecordSize);
    return file_.data() + at;
  }
  FrameSettingState& f_;
  std::int64_t start_;
  ByteSpan file_;
  SectionReader in_;
};

std::string headerName(std::string_view line) { return std::string(rtrimmed(line.substr(1))); }


// The names of the settings the section holds, read in one pass over the
// section (only the headers are decoded) the first time they are asked for.
const std::vector<std::string>& settingNames(const FrameSection& section, FrameSettingState& f) {
  if (f.indexedStart == section.start && f.indexedEnd == f.frameDataEnd) return f.settingNames;
  f.settingNames.clear();
  f.indexedStart = section.start;
  f.indexedEnd = f.frameDataEnd;
  SectionReader in(section.file, section.start, f.frameDataEnd);
  constexpr auto kStoredHeader = static_cast<std::uint8_t>(255 - 'E');
  constexpr auto kStoredRemark = static_cast<std::uint8_t>(255 - '^');
  for (; in.remaining() >= static_cast<std::int64_t>(kRecordSize); in.skip(kRecordSize)) {
    const std::uint8_t* record = section.file.data() + in.position();
    const std::uint8_t first = record[kRecordSize - 1];
    if (first != kStoredHeader && first != kStoredRemark) continue;
    FrameLine line;
    decodeValueDataLine(record, line.data());
    if (line[0] == '^' && (line[1] == 'F' || line[1] == 'f')) break;
    if (line[0] == 'E') f.settingNames.push_back(headerName(textOf(line)));
  }
  // The runs of position records, counted back from the section's end.
  const auto records = static_cast<std::size_t>(std::max<std::int64_t>(0, in.end() - in.start()) /
                                                static_cast<std::int64_t>(kRecordSize));
  f.positionRuns.assign(records, 0);
  for (std::size_t i = records; i-- > 0;) {
    const std::uint8_t* record = section.file.data() + in.start() + i * kRecordSize;
    if (!isPositionRecord(firstOf(record))) continue;
    f.positionRuns[i] = 1 + (i + 1 < records ? f.positionRuns[i + 1] : 0);
  }
  return f.settingNames;
}

// How many position records stand in a row from `record` on, counting it
// (1 where the index does not know the record).
std::int64_t positionRunAt(const FrameSection& section, const FrameSettingState& f, const std::uint8_t* record) {
  const std::int64_t start = std::clamp<std::int64_t>(f.indexedStart, 0, static_cast<std::int64_t>(section.file.size()));
  const std::int64_t offset = record - (section.file.data() + start);
  const auto size = static_cast<std::int64_t>(kRecordSize);
  if (offset < 0 || offset % size != 0) return 1;
  const auto index = static_cast<std::size_t>(offset / size);
  return index < f.positionRuns.size() ? std::max<std::int64_t>(1, f.positionRuns[index]) : 1;
}

bool sectionHoldsSetting(const FrameSection& section, FrameSettingState& f, const std::string& wanted) {
  const auto& names = settingNames(section, f);
  return std::find(names.begin(), names.end(), wanted) != names.end();
}

// ---------------------------------------------------------------------------
// The value data of the two-coloured issue.

constexpr StatusFold kTwoColouredStatusFolds[] = {{'?', "?"}, {'o', "?"}, {'O', "?"}, {'!', "?"}, {'n', "n"}};

// The joint printings: each part is listed under the name of the pair.
struct JointName {
  const char* part;  // UTF-8
  const char* joint;
};
constexpr JointName kJointNames[] = {
    {"4s2", "4s2-3"},         {"4s3", "4s2-3"},         {"4ø4", "4ø4-5"},     {"4ø5", "4ø4-5"},
    {"4ø96", "4ø96-97"},      {"4ø97", "4ø96-97"},      {"4ø101", "4ø101-102"}, {"4ø102", "4ø101-102"},
    {"4ø112", "4ø112-113"},   {"4ø113", "4ø112-113"},   {"8ø9b", "8ø9b-10"},  {"8ø10", "8ø9b-10"},
    {"8ø103", "8ø103-104"},   {"8ø104", "8ø103-104"},   {"50ø12", "50ø12-13"}, {"50ø13", "50ø12-13"},
};

const std::vector<std::pair<std::string, std::string>>& jointNames() {
  static const auto names = [] {
    std::vector<std::pair<std::string, std::string>> converted;
    for (const auto& j : kJointNames) converted.emplace_back(cp865(j.part), cp865(j.joint));
    return converted;
  }();
  return names;
}

// Which printing-list entries name a printing under jointPrintingName: the
// printing itself unless it is a part, and the parts of a joint printing. It
// is asked for every entry of the list at every reference, so the parts are
// looked up once.
class PrintingEntries {
 public:
  explicit PrintingEntries(const std::string& printing) : printing_(printing) {
    for (const auto& [part, joint] : jointNames()) {
      if (part == printing) selfIsPart_ = true;
      if (joint == printing) parts_.push_back(&part);
    }
  }
  bool names(const std::string& entry) const {
    if (entry == printing_) return !selfIsPart_;
    return std::any_of(parts_.begin(), parts_.end(), [&entry](const std::string* part) { return *part == entry; });
  }

 private:
  const std::string& printing_;
  bool selfIsPart_ = false;
  std::vector<const std::string*> parts_;
};

bool applyFrameReference(const TwoColouredData& d, std::string_view line) {
  if (line[0] != 'R') return false;
  FrameSettingState& f = d.frames;
  std::string name(rtrimmed(line.substr(1)));
  // The full reference, pane letter and all: the setting screens work from
  // it, and the printing view shows it as the printing's setting.
  f.settingReference = name;
  if (d.currentScreen == kSettingScreen) return true;
  if (!name.empty() && name.back() == 'A') name.pop_back();
  const bool paneB = !name.empty() && name.back() == 'B';
  if (paneB) name.pop_back();
  // Pane A of a table whose rows 1-100 hold a copy of pane B is lost: any
  // other reference than the same pane B builds the frames afresh from the
  // first setting.
  if (f.paneBCopied && !(paneB && name == f.loadedSetting)) {
    f.loadedSetting.clear();
    rewindFrameSettings(f, d.frameDataStart);
  }
  loadFrameSetting({d.file, d.frameDataStart}, f, name);

  const std::string current = d.cat.valueCode + d.cat.printingCode;
  const PrintingEntries entries(current);
  // The last entry that names the printing counts: sought from the end.
  for (std::size_t i = f.settingPrintings.size(); i-- > 0;) {
    if (entries.names(f.settingPrintings[i])) {
      f.currentPrintingIndex = static_cast<int>(i) + 1;
      break;
    }
  }
  if (paneB) {
    for (int p = 1; p <= 100; ++p) f.frameTable[p] = f.frameTable[100 + p];
  }
  f.paneBCopied = paneB;
  // The 2 skilling's printing 3a needs its setting loaded afresh by the next reference.
  if (d.cat.valueCode == "2s" && d.search.nextPrintingText == "3a") f.loadedSetting.clear();
  return false;
}

// The two-coloured reader's rules, for one run over the record.
ValueDataRules twoColouredRules(const TwoColouredData& d) {
  return {kTwoColouredStatusFolds, 200, 2, false,
          [&d](std::string_view line) { return applyFrameReference(d, line); },
          [&d] { return d.currentScreen == kSettingScreen; }};
}

// Keys value + printing, and how far before the first printing reading starts.
struct TwoColouredStart {
  const char* key;  // UTF-8
  int back;
};
constexpr TwoColouredStart kStartRules[] = {
    {"2s4", 1},   {"2s8", 1},   {"4s5", 1},   {"4s7", 1},    {"4s8", 2},    {"4s12", 2},   {"4s13", 2},
    {"4s9", 3},   {"3ø27", 1},  {"3ø28", 2},  {"4ø7", 1},    {"4ø11b", 1},  {"4ø23", 1},   {"4ø42", 1},
    {"4ø95", 1},  {"4ø124", 1}, {"4ø127", 1}, {"4ø129", 1},  {"4ø130", 2},  {"8ø2", 1},    {"8ø6", 1},
    {"8ø9b-10", 1}, {"8ø29", 1}, {"8ø48", 1}, {"8ø121", 1},  {"12ø2", 1},   {"16ø33A", 1}, {"16ø33B", 1},
    {"25ø13", 1},
};

}  // namespace

std::string jointPrintingName(const std::string& entry) {
  for (const auto& [part, joint] : jointNames()) {
    if (entry == part) return joint;
  }
  return entry;
}

void loadFrameSetting(const FrameSection& section, FrameSettingState& f, const std::string& wanted) {
  if (f.loadedSetting == wanted) return;
  // A name the section does not hold would be sought round and round.
  if (!sectionHoldsSetting(section, f, wanted)) return;
  f.watermarkDirection = 0;
  FrameRecords records(section, f);
  const int wantedNumber = leadingNumber(wanted);
  // A setting is stored as the changes to the one before it, so every setting
  // up to the wanted one is applied in order: from the setting loaded last
  // when the wanted one comes later, else from the first. The frames of a
  // printing are then the same whichever printing a search started from.
  // Each setting is reached within two passes; the bound only guards against
  // a section whose headers are out of order.
  const std::int64_t recordCount = (f.frameDataEnd - section.start) / 18;
  FrameLine line;
  const std::string_view text = textOf(line);
  RowRecords rowRecords;
  for (std::int64_t budget = 3 * recordCount + 3; budget > 0; --budget) {
    const std::uint8_t* record = nullptr;
    if (!f.pendingHeader.empty()) {
      // The loader keeps only its own 24-column lines here.
      line.fill(' ');
      std::copy_n(f.pendingHeader.begin(), std::min(f.pendingHeader.size(), line.size()), line.begin());
      f.pendingHeader.clear();
    } else {
      record = records.next();
      if (record == nullptr) continue;
      line[0] = firstOf(record);
    }
    const char first = line[0];
    if (first == '^') continue;
    if (record != nullptr && isPositionRecord(first)) {
      // A run of position records (the bulk of a setting) is passed over at
      // once, each record counted against the bound as it would be alone.
      const std::int64_t run = std::min(positionRunAt(section, f, record), budget);
      records.skip(run - 1);
      budget -= run - 1;
      if (!f.loadedSetting.empty()) rowRecords.add(record, static_cast<std::size_t>(run), f.frameLayout);
      continue;
    }
    if (f.loadedSetting.empty() && first != 'E' && first != 'M') continue;
    // Records that change the rows wait for the end of the load; the rest are
    // applied in their turn.
    if (record != nullptr && first == 'X') {
      decodeValueDataLine(record, line.data());
      if (leadingNumber(text.substr(1)) == 0) {
        rowRecords.emptyRows();
      } else {
        rowRecords.add(record, 1, f.frameLayout);
      }
      continue;
    }
    if (record != nullptr) decodeValueDataLine(record, line.data());
    if (first != 'E') {
      if (isPositionRecord(first) || first == 'X') rowRecords.applyTo(f);
      applyFrameRecord(f, text);
      continue;
    }
    if (f.loadedSetting == wanted) {
      f.pendingHeader.assign(text);
      rowRecords.applyTo(f);
      return;
    }
    f.loadedSetting = headerName(text);
    if (text.substr(0, 3) == "E1 ") f.settingPrintings.clear();
    if (leadingNumber(f.loadedSetting) > wantedNumber) {
      records.rewind();
      f.loadedSetting.clear();
    }
  }
  rowRecords.applyTo(f);
}

void rewindFrameSettings(FrameSettingState& f, std::int32_t frameDataStart) {
  f.frameReadPos = frameDataStart;
  // The records after a header read ahead are no longer where reading goes
  // on: the next load starts from the section's first setting.
  f.pendingHeader.clear();
}

int readTwoColouredPrinting(const TwoColouredData& d, const std::function<void()>& onPrinting) {
  const int loaded = readPrintingWith({d.file, d.cat, d.search}, twoColouredRules(d), onPrinting);
  // The extra positions' attribute and label go with the frame columns.
  // Most are empty, and stay so from one printing to the next: only what
  // differs is written.
  for (int p = 201; p <= 200 + kMaxExtraPositions; ++p) {
    FrameRow& row = d.frames.frameTable[p];
    const PrintingRow& extra = d.search.printingTable[p];
    if (row[kFrameKind] != extra.attribute) row[kFrameKind] = extra.attribute;
    if (row[kFrameType] != extra.label) row[kFrameType] = extra.label;
  }
  return loaded;
}

void startTwoColouredPrintingFor(CatalogueState& cat, SearchState& search, int& first, int& last) {
  const std::string key = cat.valueCode + cat.printingCode;
  search.loadFromPrinting = first;
  if (key == "8ø10"_cp865) {
    cat.printingCode = "9b-10";
    first = last = search.loadFromPrinting = 9;
    return;
  }
  for (const auto& rule : kStartRules) {
    if (key == cp865(rule.key)) {
      search.loadFromPrinting = first - rule.back;
      return;
    }
  }
}

}  // namespace velmora
