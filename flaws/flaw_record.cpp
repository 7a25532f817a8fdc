/*
 * Decodes flaw records without drawing anything. It builds and encodes section names, takes the
 * ESC "*" text fields and the drawing's position from the section head, reads the drawing's
 * run-length rows, and splits descriptions and occurrence lists into items. readFlawRecord yields
 * the description and occurrence list that parseFlawDescription and splitOccurrenceList take
 * apart, and its drawingStart is the firstLine a FlawDrawingLines needs. For a drawing stored
 * upside down, mirrorLineSlots and turnedSideWords rework the parsed lines. The helpers share no
 * state and each works only on the strings it is given.
 */
#include "flaws/flaw_record.h"

#include <algorithm>
#include <cmath>

#include "datafile/cp865.h"
#include "datafile/text_util.h"

namespace velmora {
namespace {

// ---------------------------------------------------------------------------
// Small text helpers

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The digit of the section-name encoding: 0-9, then A (10), B (11), ...
char encodingDigit(int d) { return static_cast<char>(d < 10 ? '0' + d : 55 + d); }

constexpr unsigned char kLessOrEqual = 0xF3;    // ≤
constexpr unsigned char kGreaterOrEqual = 0xF2; // ≥

// ---------------------------------------------------------------------------
// Line slots of an upside-down drawing. Each rule starts from a slot and then,
// in order, changes it when another slot is used: to an absolute slot, or by a
// step.
struct SlotStep {
  // Slot whose being used makes this step apply.
  int ifUsed;
  int value;
  // When true, value is added to the current target; when false, value replaces it.
  bool relative;
};
struct SlotMirrorRule {
  int start;
  SlotStep steps[2];
};
// Indexed by slot, and entry 0 is never read. Example: with slots 1 and 2 used, slot 1 starts at 9
// and, since slot 2 is used, becomes 8. Slot 2 starts at 8 and, since slot 1 is used, steps +1 to
// 9. The pair therefore lands on 8 and 9 in its original order.
constexpr SlotMirrorRule kSlotMirror[10] = {
    {0, {{0, 0, false}, {0, 0, false}}},
    {9, {{2, 8, false}, {3, 7, false}}},   // slot 1
    {8, {{1, +1, true}, {3, -1, true}}},   // slot 2
    {7, {{2, 8, false}, {1, 9, false}}},   // slot 3
    {6, {{5, 5, false}, {6, 4, false}}},   // slot 4
    {5, {{4, +1, true}, {6, -1, true}}},   // slot 5
    {4, {{5, 5, false}, {4, 6, false}}},   // slot 6
    {3, {{8, 2, false}, {9, 1, false}}},   // slot 7
    {2, {{7, +1, true}, {9, -1, true}}},   // slot 8
    {1, {{8, 2, false}, {7, 3, false}}},   // slot 9
};

// A copy of the section's reader placed at `at`.
SectionReader startingAt(SectionReader reader, std::int64_t at) {
  // The parameter is a by-value copy, so this seek moves the copy and not the caller's
  // SectionReader object.
  reader.seek(at);
  return reader;
}


// parseFlawDescription treats an item as a label only when its first character is one of these
// four letters.
constexpr LabelForm kLabelForms[] = {
    {'h', true, 1},   // runs right from the anchor
    {'v', true, 2},   // ends at the anchor
    {'o', false, 4},  // rises from the anchor
    {'n', false, 5},  // vertical, ends at the anchor
};

}  // namespace

// Linear search of the static table; the returned pointer has static storage duration and stays
// valid for the whole run.
const LabelForm* labelForm(char letter) {
  for (const auto& f : kLabelForms) {
    if (f.letter == letter) return &f;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Section names

std::string flawSectionBaseName(std::string_view issueLetter, std::string_view valueCode,
                                std::string_view flawNumber) {
  // Only the first "." becomes the separator, and a later dot stays in the number. The result is
  // still unencoded; encodeFlawSectionName gives the stored name.
  std::string number(flawNumber);
  const auto stop = number.find('.');
  if (stop != std::string::npos) {
    number[stop] = '-';
  } else {
    number.insert(0, "-");
  }
  return std::string(issueLetter) + std::string(valueCode) + number;
}

std::string encodeFlawSectionName(std::string_view name) {
  // Trailing blanks are cut before the dash is looked for, and the encoded name is built from the
  // trimmed text. A name without a dash comes back untrimmed.
  const std::string trimmed = trimRight(name);
  const auto dash = trimmed.find('-');
  if (dash == std::string::npos) return std::string(name);
  int r = static_cast<int>(leadingDecimal(std::string_view(trimmed).substr(dash + 1)));
  // A negative number is clamped to 0, which encodes as "00".
  if (r < 0) r = 0;
  // q only grows once r passes 32, so a positive r ends in 1..32. For example, 32 gives q 0 and r
  // 32 ("0W"), and 33 gives q 1 and r 1 ("11").
  const int q = r > 32 ? (r - 1) / 32 : 0;
  r -= 32 * q;
  return trimmed.substr(0, dash + 1) + encodingDigit(q) + encodingDigit(r);
}

// ---------------------------------------------------------------------------
// Record fields

std::optional<std::string> flawRecordField(std::string_view head, char letter) {
  // ESC "*" letter finds the field; the first two bytes of the same marker alone mark where any
  // following field begins.
  const char marker[] = {kFlawFieldEscape, kFlawFieldStar, letter};
  const auto at = head.find(std::string_view(marker, 3));
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t from = at + 3;
  // The end search starts past the marker, so a field stops at the next ESC "*" of any letter, and
  // the last field runs to the end of head.
  const auto next = head.find(std::string_view(marker, 2), from);
  return std::string(head.substr(from, next == std::string_view::npos ? head.npos : next - from));
}

FlawRecordFields readFlawRecord(const SectionReader& section, std::size_t headBytes) {
  FlawRecordFields f;
  // Only these bytes are searched, so a field whose marker lies further into the section is
  // reported missing.
  const std::string head = section.slice(section.start(), headBytes);
  if (!head.empty()) f.orientation = head.substr(0, 1);
  if (auto d = flawRecordField(head, 'd'); d && d->size() >= 2) f.description = *d;
  if (auto m = flawRecordField(head, 'm')) f.typeNumber = *m;
  if (auto t = flawRecordField(head, 't')) f.occurrenceList = *t;
  if (auto v = flawRecordField(head, 'v')) f.notes = *v;
  const char marker[] = {kFlawFieldEscape, kFlawFieldStar, 'b'};
  const auto at = head.find(std::string_view(marker, 3));
  if (at != std::string::npos) {
    f.hasDrawingMarker = true;
    // at is relative to head, which begins at section.start(), so this is the absolute offset of
    // the ESC byte. The lines begin three bytes later, past ESC "*" "b".
    const std::int64_t escape = section.start() + static_cast<std::int64_t>(at);
    f.drawingStart = escape + 3;
    // Bytes are counted from the byte after ESC. A marker followed by fewer than 10 bytes up to
    // the section end sets hasDrawingMarker but not hasDrawing.
    f.hasDrawing = section.end() - (escape + 1) >= kFlawDrawingMinimumBytes;
  }
  return f;
}

// ---------------------------------------------------------------------------
// Drawing lines

FlawDrawingLines::FlawDrawingLines(const SectionReader& section, std::int64_t firstLine,
                                   std::size_t refill)
    : rows_(startingAt(section, firstLine), refill) {}

// Each call takes the next encoded row from rows_, in file order starting at firstLine.
std::optional<std::vector<PictureSegment>> FlawDrawingLines::next() {
  const auto row = rows_.next();
  if (!row) return std::nullopt;
  return decodeRunLengthRow(*row);
}

// Lets a caller decoding all the lines of a drawing keep one vector instead of building a new one
// per line.
bool FlawDrawingLines::next(std::vector<PictureSegment>& runs) {
  const auto row = rows_.next();
  if (!row) return false;
  decodeRunLengthRow(*row, runs);
  return true;
}

// ---------------------------------------------------------------------------
// Description

// A label's percentages place it within its picture box, or a little outside
// it. A place ten box sizes away is damaged data: it lies beyond the window,
// or on a chart in some other card, and numbers without bound overflow the
// pixel arithmetic. Such a label is dropped.
namespace {

constexpr double kLabelPercentLimit = 1000;

bool plausibleLabelPlace(const FlawLabel& label) {
  // A label exactly 1000 from its box still passes; both percentages must be within the limit.
  return std::abs(label.a) <= kLabelPercentLimit && std::abs(label.b) <= kLabelPercentLimit;
}

}  // namespace

FlawDescriptionItems parseFlawDescription(std::string_view description, DescriptionForm form) {
  FlawDescriptionItems items;
  std::string text(description);
  // Markers are cut out first so the "$P" block is not read as an item. The erase keeps the "$"
  // that closed the block, so "$1a$Pab12$2b" becomes "$1a$2b".
  if (form == DescriptionForm::FlawList) {
    const auto at = text.find("$P");
    if (at != std::string::npos) {
      const auto end = text.find('$', at + 2);
      const std::string codes =
          text.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
      text.erase(at, end == std::string::npos ? std::string::npos : end - at);
      // Codes come in groups of four: two letters, then a two-digit step, so "ab12" gives code
      // "AB" and step 12. A trailing group shorter than four is dropped.
      for (std::size_t i = 0; i + 4 <= codes.size(); i += 4) {
        EdgeMarker m;
        const bool oLetter = codes[i] == cp865byte::kSmallOslash || codes[i] == cp865byte::kCapitalOslash;
        m.code = std::string{oLetter ? 'O' : upper(codes[i]), upper(codes[i + 1])};
        m.step = static_cast<int>(leadingDecimal(std::string_view(codes).substr(i + 2, 2)));
        items.markers.push_back(m);
      }
    }
  }

  std::size_t pos = 0;
  // In the flaw-list form, text before the first "$" is skipped. A description with no "$" yields
  // no lines and no labels.
  if (form == DescriptionForm::FlawList) {
    const auto first = text.find('$');
    if (first == std::string::npos) return items;
    pos = first + 1;
  }
  while (true) {
    const auto end = text.find('$', pos);
    const std::string item = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // Empty items, such as the one between "$$", are skipped, and so is an item with any lead
    // character other than a digit or a label letter.
    if (!item.empty()) {
      const char lead = item[0];
      if (lead >= '1' && lead <= '9') {
        // A repeated digit overwrites the earlier line of its slot; slot 0 is never set because
        // '0' is not accepted.
        items.lines[static_cast<std::size_t>(lead - '0')] = item.substr(1);
      } else if (labelForm(lead)) {
        FlawLabel label;
        label.letter = lead;
        const auto comma1 = item.find(',', 1);
        // For "h10,20,txt", a is read from "10", b from "20,txt" after the first comma, and text
        // from "txt" after the second comma. Without a second comma text stays empty; without any
        // comma b stays 0.
        label.a = leadingDecimal(std::string_view(item).substr(1, comma1 == std::string::npos ? item.npos : comma1 - 1));
        if (comma1 != std::string::npos) {
          const auto comma2 = item.find(',', comma1 + 1);
          label.b = leadingDecimal(std::string_view(item).substr(comma1 + 1));
          if (comma2 != std::string::npos) label.text = item.substr(comma2 + 1);
        }
        // A label whose a reads as 0 is dropped together with implausibly placed ones.
        if (label.a != 0 && plausibleLabelPlace(label)) items.labels.push_back(label);
      }
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return items;
}

ShiftedLine takeShiftMarks(std::string_view line) {
  ShiftedLine out;
  std::size_t i = 0;
  // Only marks at the very start count, and the first other character ends the scan. Opposite
  // marks cancel, so "><" gives 0 wide steps. The byte is compared as unsigned so that the two
  // marks above 127 match even where char is signed.
  for (; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == '<') {
      --out.wideSteps;
    } else if (c == '>') {
      ++out.wideSteps;
    } else if (c == kLessOrEqual) {
      --out.narrowSteps;
    } else if (c == kGreaterOrEqual) {
      ++out.narrowSteps;
    } else {
      break;
    }
  }
  out.text = std::string(line.substr(i));
  return out;
}

std::array<std::string, 10> mirrorLineSlots(const std::array<std::string, 10>& lines) {
  std::array<std::string, 10> out;
  const auto used = [&](int slot) { return !lines[static_cast<std::size_t>(slot)].empty(); };
  for (int slot = 1; slot <= 9; ++slot) {
    if (!used(slot)) continue;
    const auto& rule = kSlotMirror[slot];
    int target = rule.start;
    // Steps run in order, and each one sees the target left by the step before, so a relative step
    // moves the result of an earlier absolute one.
    for (const auto& step : rule.steps) {
      if (!used(step.ifUsed)) continue;
      target = step.relative ? target + step.value : step.value;
    }
    // Unused slots stay empty in out, and out[0] is never written.
    out[static_cast<std::size_t>(target)] = lines[static_cast<std::size_t>(slot)];
  }
  return out;
}

namespace {

// Pairs of words that name opposite sides; the first of a pair is looked for
// first.
struct SideWords {
  std::string first;
  std::string second;
};
const std::array<SideWords, 2>& sideWordPairs() {
  static const std::array<SideWords, 2> pairs = {SideWords{"øvre"_cp865, "nedre"_cp865},
                                                 SideWords{"venstre"_cp865, "højre"_cp865}};
  return pairs;
}

}  // namespace

std::string turnedSideWords(std::string_view line) {
  std::string out(line);
  // Each pair swaps at most one word. Once the first word is found the second is not looked for,
  // so "øvre ... nedre" becomes "nedre ... nedre".
  for (const auto& pair : sideWordPairs()) {
    if (const auto at = out.find(pair.first); at != std::string::npos) {
      out.replace(at, pair.first.size(), pair.second);
    } else if (const auto other = out.find(pair.second); other != std::string::npos) {
      out.replace(other, pair.second.size(), pair.first);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Occurrence records

std::vector<OccurrenceRecord> splitOccurrenceList(std::string_view list, std::string_view halfLetters) {
  std::vector<OccurrenceRecord> out;
  // Only complete 14-character records are taken; a shorter tail is dropped.
  for (std::size_t at = 0; at + kOccurrenceRecordLength <= list.size(); at += kOccurrenceRecordLength) {
    const std::string_view rec = list.substr(at, kOccurrenceRecordLength);
    OccurrenceRecord r;
    r.valueAndPrinting = std::string(rec.substr(0, 6));
    r.shownValueAndPrinting = trim(rec.substr(0, 6));
    const auto o = r.shownValueAndPrinting.find('o');
    // Only the first "o" of the trimmed copy is replaced; valueAndPrinting keeps the stored text.
    if (o != std::string::npos) r.shownValueAndPrinting[o] = cp865byte::kSmallOslash;
    // The blank test keeps a space in character 7 from counting even if halfLetters contains one.
    // Without a half letter the position is characters 7-9 instead of 8-10, and character 10 is
    // not read.
    const bool halved = rec[6] != ' ' && halfLetters.find(rec[6]) != std::string_view::npos;
    if (halved) {
      r.half = std::string(1, rec[6]);
      r.position = trim(rec.substr(7, 3));
    } else {
      r.position = trim(rec.substr(6, 3));
    }
    r.marks = std::string(rec.substr(10, 4));
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace velmora
