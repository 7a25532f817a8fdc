/*
 * Turns a FlawRecordPlan into the bytes of one flaw record section and writes such sections to
 * files. recordHead lays out the text fields in a fixed order, each after an escape-star-letter
 * marker, and uses encodeFlawDescription and encodeOccurrence for the description and the
 * occurrence list. encodeFlawRecord checks that this head fits into kFlawRecordHeadBytes before it
 * appends the run-length drawing, and fitOccurrences trims occurrences so that the check passes.
 * FlawRecordFiles::write uses the name's hash to decide whether a record is written and whether it
 * has a drawing, remembers the section names already used and adds one manifest line for each file
 * written.
 */
#include "data/gen/common/flaw_record_writer.h"

#include <algorithm>
#include <stdexcept>

#include "data/gen/common/records.h"
#include "flaws/flaw_record.h"

namespace velmora::gen {
namespace {

constexpr char kSmallOslash = static_cast<char>(0x9B);
constexpr const char* kLabelLetters = "hvon";
constexpr const char* kMarkerCodes[] = {"OV", "OH", "NV", "NH", "VO", "VN", "HO", "HN"};

// A field marker is three bytes: the escape byte, the star byte and the field letter, such as 'd'
// for the description.
std::string marker(char letter) { return std::string{kFlawFieldEscape, kFlawFieldStar, letter}; }

// No field text may hold the escape byte, because it would be read as the start of the next
// marker. Description items (itemText) also may not hold '$', which begins every item.
void checkText(const std::string& text, bool itemText) {
  if (text.find(kFlawFieldEscape) != std::string::npos) {
    throw std::invalid_argument("flaw record text holds an ESC byte");
  }
  if (itemText && text.find('$') != std::string::npos) {
    throw std::invalid_argument("flaw description item holds a \"$\"");
  }
}

// Cuts or pads with spaces to exactly `width` bytes, so the fixed columns stay aligned:
// padded("16", 4) gives "16  " and padded("12345", 3) gives "123".
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Everything up to and including the drawing marker (or the whole record when
// it has no drawing).
std::string recordHead(const FlawRecordPlan& plan) {
  checkText(plan.typeNumber, false);
  checkText(plan.notes, false);
  // The orientation byte comes first and has no marker. The fields follow in the order d, m, t, v,
  // b, and each marker is written even when its text is empty.
  std::string out(1, plan.orientation);
  out += marker('d') + encodeFlawDescription(plan);
  out += marker('m') + plan.typeNumber;
  out += marker('t');
  for (const auto& o : plan.occurrences) out += encodeOccurrence(o);
  out += marker('v') + plan.notes;
  if (plan.drawing) out += marker('b');
  return out;
}

}  // namespace

std::string encodeFlawDescription(const FlawRecordPlan& plan) {
  // Sorts a copy so the plan stays unchanged; stable_sort keeps lines that share a slot in the
  // order they were given.
  std::vector<FlawLinePlan> lines = plan.lines;
  std::stable_sort(lines.begin(), lines.end(),
                   [](const FlawLinePlan& a, const FlawLinePlan& b) { return a.slot < b.slot; });
  std::string out;
  if (!plan.printingFilter.empty()) {
    if (plan.printingFilter[0] != '+' && plan.printingFilter[0] != '-') {
      throw std::invalid_argument("printing filter needs a leading \"+\" or \"-\"");
    }
    checkText(plan.printingFilter, true);
    out += "$" + plan.printingFilter;
  }
  for (const auto& line : lines) {
    // A slot is written as a single digit, so only 1 to 9 can be stored.
    if (line.slot < 1 || line.slot > 9) throw std::invalid_argument("flaw line slot outside 1-9");
    checkText(line.text, true);
    out += "$" + std::to_string(line.slot) + line.text;
  }
  for (const auto& label : plan.labels) {
    if (std::string_view(kLabelLetters).find(label.letter) == std::string_view::npos || label.a == 0) {
      throw std::invalid_argument("flaw label needs a letter h, v, o or n and a percentage a above 0");
    }
    checkText(label.text, true);
    // A label goes out as, for example, "$h10,20,text" for letter h, a = 10 and b = 20. Labels
    // keep the order they were given in.
    out += "$" + std::string(1, label.letter) + std::to_string(label.a) + "," + std::to_string(label.b) +
           "," + label.text;
  }
  if (!plan.markers.empty()) {
    out += "$P";
    for (const auto& m : plan.markers) {
      const bool known = std::any_of(std::begin(kMarkerCodes), std::end(kMarkerCodes),
                                     [&](const char* c) { return m.code == c; });
      if (!known || m.step < 0 || m.step > 99) throw std::invalid_argument("unknown edge marker");
      // Each marker is its two letters and a two-digit step, so OV with step 3 becomes "OV03".
      out += m.code + (m.step < 10 ? "0" : "") + std::to_string(m.step);
    }
  }
  return out;
}

std::string encodeOccurrence(const OccurrencePlan& occurrence) {
  std::string value = occurrence.valueCode;
  // Every kSmallOslash byte in the value code is stored as 'o'.
  std::replace(value.begin(), value.end(), kSmallOslash, 'o');
  // Value code and printing code share one 6-byte column, and a longer pair is cut. With a half
  // letter, the position takes 3 bytes after that letter, otherwise 4. Both forms give 10 bytes
  // before the 4-byte marks column. Example: "16s", "a", half 'A', position 12 gives "16sa  A12 ".
  std::string out = padded(value + occurrence.printingCode, 6);
  const std::string position = std::to_string(occurrence.position);
  if (occurrence.half != 0) {
    out += occurrence.half + padded(position, 3);
  } else {
    out += padded(position, 4);
  }
  checkText(occurrence.marks, false);
  return out + padded(occurrence.marks, 4);
}

std::string encodeFlawDrawing(const MonoImage& image) {
  MonoImage lines;
  lines.width = image.width;
  lines.height = kFlawDrawingLines;
  // The drawing always has kFlawDrawingLines rows: blank rows (ink 0) pad a shorter image, and
  // extra rows are dropped. copy_n also stops at the end of a short ink vector.
  lines.ink.assign(static_cast<std::size_t>(lines.width) * kFlawDrawingLines, 0);
  const int rows = std::min(image.height, kFlawDrawingLines);
  const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(image.width);
  std::copy_n(image.ink.begin(), std::min(count, image.ink.size()), lines.ink.begin());
  // The picture format's section starts with one leading byte; the drawing
  // field holds only the rows.
  return encodeRunLengthPicture(lines).substr(1);
}

std::string encodeFlawRecord(const FlawRecordPlan& plan) {
  std::string out = recordHead(plan);
  // Only the head is limited; the drawing bytes appended after the 'b' marker are not counted.
  if (out.size() > kFlawRecordHeadBytes) {
    throw std::length_error("flaw record fields do not fit into " + std::to_string(kFlawRecordHeadBytes) +
                            " bytes");
  }
  if (plan.drawing) out += encodeFlawDrawing(*plan.drawing);
  return out;
}

std::size_t fitOccurrences(FlawRecordPlan& plan) {
  std::size_t dropped = 0;
  // Rebuilds the head after every removal and stops when it fits or no occurrence is left. A head
  // that is too long even without occurrences is left for encodeFlawRecord to reject.
  while (!plan.occurrences.empty() && recordHead(plan).size() > kFlawRecordHeadBytes) {
    plan.occurrences.pop_back();
    ++dropped;
  }
  return dropped;
}

void FlawRecordFiles::write(const std::string& name,
                            const std::function<FlawRecordPlan(std::uint32_t seed, bool withDrawing)>& make) {
  // The name's hash drives both the roll here and the seed passed to make, so a given name gets
  // the same outcome on every run.
  const std::uint32_t seed = textHash32(name);
  // The roll, 0 to 99, comes from the hash's upper bits. With both constants at 4, rolls 0-3 write
  // nothing, 4-7 write a record without a drawing, and 8-99 write one with a drawing.
  const std::uint32_t roll = (seed >> 8) % 100;
  if (roll < kWithoutRecord) {
    ++without;
    return;
  }
  const std::string section = storedSectionName(name);
  // When names share a stored section name, only the first is written; each later one is only
  // counted in clashes.
  if (!written.insert(section).second) {
    ++clashes;
    return;
  }
  const bool withDrawing = roll >= kWithoutRecord + kWithoutDrawing;
  withoutDrawing += withDrawing ? 0 : 1;
  const std::string file = section + ".bin";
  writeFile(out / folder / file, encodeFlawRecord(make(seed, withDrawing)));
  manifest += "section " + section + " raw $GEN/" + folder + "/" + file + "\n";
  ++records;
}

}  // namespace velmora::gen
