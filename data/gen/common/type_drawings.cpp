#include "data/gen/common/type_drawings.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string_view>

#include "data/gen/common/drawing_canvas.h"
#include "data/gen/common/picture_stamps.h"
#include "data/gen/common/records.h"
#include "datafile/cp865.h"

namespace velmora::gen {
namespace {

constexpr std::size_t kRecordSize = 64;
constexpr int kSlots = 6;
// The records from this index on hold the note lines.
constexpr int kFirstNoteRecord = 16;
// The cell the note lines are written into on a value's first page.
constexpr int kNoteSlot = 2;

// Values whose first page carries note lines, when the issue has room for them.
constexpr const char* kValuesWithNotes[] = {"2s", "4s", "16s", "3ø", "4ø", "8ø", "32ø"};
// A value whose types are not registered: its one record has page number 0.
struct ValueKey {
  const char* issue;
  const char* value;
};
constexpr ValueKey kWithoutTypes[] = {{"M", "15ø"}};
// Out of every hundred types (chosen by hash), this many have no drawing.
constexpr std::uint32_t kTypesWithoutDrawing = 6;

int typeNumber(const std::string& type) {
  int n = 0;
  for (const char c : type) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string typeLetter(const std::string& type) {
  std::size_t i = 0;
  while (i < type.size() && type[i] >= '0' && type[i] <= '9') ++i;
  return type.substr(i);
}

bool plainType(const std::string& type) {
  if (type.empty() || type.size() > 4 || typeNumber(type) == 0) return false;
  return std::all_of(type.begin(), type.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// Where on the stamp the mark of a type number sits, as fractions of the
// stamp's box, and how the place is named.
struct MarkPlace {
  double fx, fy;
  const char* words;
};
constexpr MarkPlace kPlaces[] = {
    {0.10, 0.07, "øverste venstre hjørne"}, {0.90, 0.07, "øverste højre hjørne"},
    {0.10, 0.93, "nederste venstre hjørne"}, {0.90, 0.93, "nederste højre hjørne"},
    {0.50, 0.05, "øverste ramme, midt"},    {0.50, 0.95, "nederste ramme, midt"},
    {0.05, 0.50, "venstre ramme, midt"},    {0.95, 0.50, "højre ramme, midt"},
};

const MarkPlace& placeOf(const std::string& type) {
  const int n = std::max(1, typeNumber(type));
  return kPlaces[static_cast<std::size_t>(n - 1) % std::size(kPlaces)];
}

MonoImage typeDrawing(TextFace& face, const ValuePlating& value, const std::string& type) {
  const char issue = value.issue.at(0);
  const std::string valueUtf8 = utf8FromCp865(value.valueCode);
  const Box box = stampBox(issue);
  const double margin = 6;
  const double scale =
      std::min((kTypeStampBottom - kTypeStampTop) / (box.height() + 2 * margin), kTypeStampMaxWidth / (box.width() + 2 * margin));
  const double width = (box.width() + 2 * margin) * scale;
  const double left = (kTypeDrawingWidth - width) / 2;
  const MonoImage stamp = stampDetail(face, issue, valueUtf8, {box.x0 - margin, box.y0 - margin}, scale,
                                      static_cast<int>(width) + 1,
                                      static_cast<int>((box.height() + 2 * margin) * scale) + 1);
  Canvas c(kTypeDrawingWidth, kTypeDrawingRows);
  c.paste(stamp, static_cast<int>(left), static_cast<int>(kTypeStampTop));

  const MarkPlace& place = placeOf(type);
  const double x = left + (margin + place.fx * box.width()) * scale;
  const double y = kTypeStampTop + (margin + place.fy * box.height()) * scale;
  // The mark stands free of the lines around it, then is ringed.
  c.setInk(false);
  c.fillEllipse(x, y, 13, 13);
  c.setInk(true);
  c.fillEllipse(x, y, 5, 5);
  c.strokeEllipse(x, y, 20, 20, 3);
  const std::string letter = typeLetter(type);
  if (letter == "A") {
    c.line({x - 9, y + 9}, {x + 9, y + 9}, 3);  // a short stroke under the dot
  } else if (!letter.empty()) {
    c.fillEllipse(x + 10, y - 6, 3, 3);  // a second, smaller dot
  }
  return c.image();
}

std::string pageRecord(const std::string& valueCode, int page, int pages, const std::vector<std::string>& slots) {
  return typePageRecord(valueCode, page, pages, slots, kRecordSize);
}

std::string endRecord() { return fixedRecord("*", kRecordSize); }

bool carriesNotes(const ValuePlating& value) {
  return std::any_of(std::begin(kValuesWithNotes), std::end(kValuesWithNotes),
                     [&](const char* v) { return cp865(v) == value.valueCode; });
}

bool withoutTypes(const ValuePlating& value) {
  return std::any_of(std::begin(kWithoutTypes), std::end(kWithoutTypes), [&](const ValueKey& k) {
    return value.issue == k.issue && cp865(k.value) == value.valueCode;
  });
}

// The note lines of a value (UTF-8), each short enough for the cell.
std::vector<std::string> noteLines(const ValuePlating& value, const std::vector<std::string>& types) {
  int lettered = 0;
  for (const auto& t : types) lettered += typeLetter(t).empty() ? 0 : 1;
  std::vector<std::string> lines = {
      "Typerne skelnes på en prik",
      "ved rammen; se ringen på",
      "hver tegning.",
      std::to_string(types.size()) + " typer er registreret.",
  };
  if (lettered > 0) {
    lines.push_back("Bogstavtyperne har en");
    lines.push_back("ekstra streg eller prik.");
  }
  lines.push_back("Tryk 1 har alle typer: " + std::string(value.printings.size() > 1 ? "ja" : "nej") + ".");
  return lines;
}

// The value's pages: six type codes each, the note cell left free on the first
// page when notes are written.
std::vector<std::vector<std::string>> pagesOf(const std::vector<std::string>& types, bool notes) {
  std::vector<std::vector<std::string>> pages;
  std::size_t next = 0;
  while (next < types.size()) {
    std::vector<std::string> slots;
    for (int k = 0; k < kSlots && next < types.size(); ++k) {
      if (notes && pages.empty() && k == kNoteSlot) {
        slots.emplace_back();
        continue;
      }
      slots.push_back(types[next++]);
    }
    pages.push_back(slots);
  }
  return pages;
}

}  // namespace

std::string typePageRecord(const std::string& valueField, int page, int pages, const std::vector<std::string>& slots,
                           std::size_t recordSize) {
  std::string r =
      fixedRecord(valueField, 4) + rightAligned(std::to_string(page), 3) + rightAligned(std::to_string(pages), 3) + "  ";
  for (int k = 0; k < kSlots; ++k) {
    r += fixedRecord(k < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(k)] : "", 4);
  }
  return fixedRecord(r, recordSize);
}

std::vector<std::string> typesInUse(const ValuePlating& value) {
  std::set<std::string> found;
  const auto take = [&](const std::string& t) {
    if (plainType(t)) found.insert(t);
  };
  for (const auto& p : value.printings) {
    for (const auto& e : p.positions) {
      take(e.type);
      take(e.secondType);
    }
    for (const auto& x : p.extras) take(x.type);
  }
  for (const auto& f : value.flaws) take(f.type);
  std::vector<std::string> types(found.begin(), found.end());
  std::sort(types.begin(), types.end(), [](const std::string& a, const std::string& b) {
    if (typeNumber(a) != typeNumber(b)) return typeNumber(a) < typeNumber(b);
    return typeLetter(a) < typeLetter(b);
  });
  return types;
}

FlawRecordPlan typeRecord(TextFace& face, const ValuePlating& value, const std::string& type) {
  FlawRecordPlan record;
  record.lines.push_back({1, cp865("Prik ved " + std::string(placeOf(type).words))});
  const std::string letter = typeLetter(type);
  if (letter == "A") record.lines.push_back({7, cp865("Med streg under prikken")});
  if (!letter.empty() && letter != "A") record.lines.push_back({7, cp865("Med en ekstra lille prik")});
  int positions = 0;
  if (!value.printings.empty()) {
    for (const auto& e : value.printings.front().positions) positions += e.type == type ? 1 : 0;
  }
  record.lines.push_back({8, cp865(std::to_string(positions) + " pladser i tryk " +
                                 utf8FromCp865(value.printings.empty() ? "" : value.printings.front().code))});
  record.typeNumber = type;
  record.drawing = typeDrawing(face, value, type);
  return record;
}

IssueTypes issueTypes(TextFace& face, const std::vector<ValuePlating>& plating, const std::string& issue) {
  IssueTypes out;
  out.issue = issue;
  struct ValuePages {
    const ValuePlating* value;
    std::vector<std::string> types;
    std::vector<std::vector<std::string>> pages;
    bool notes;
  };
  std::vector<ValuePages> values;
  for (const auto& v : plating) {
    if (v.issue != issue) continue;
    values.push_back({&v, withoutTypes(v) ? std::vector<std::string>{} : typesInUse(v), {}, false});
  }
  // Note lines live from record 16 on, after the end of the pages: an issue
  // with more page records than that has no notes.
  const auto layOut = [&](bool withNotes) {
    int records = 0;
    for (auto& v : values) {
      v.notes = withNotes && carriesNotes(*v.value) && !v.types.empty();
      v.pages = pagesOf(v.types, v.notes);
      records += std::max<int>(1, static_cast<int>(v.pages.size()));
    }
    return records;
  };
  int records = layOut(true);
  if (records >= kFirstNoteRecord) records = layOut(false);

  for (const auto& v : values) {
    const int pages = static_cast<int>(v.pages.size());
    if (pages == 0) out.table += pageRecord(v.value->valueCode, 0, 0, {});
    for (int p = 0; p < pages; ++p) {
      out.table += pageRecord(v.value->valueCode, p + 1, pages, v.pages[static_cast<std::size_t>(p)]);
    }
    for (const auto& type : v.types) {
      const std::string name = issue + v.value->valueCode + "M" + type;
      if (textHash32(name) % 100 < kTypesWithoutDrawing) {
        ++out.typesWithoutDrawing;
        continue;
      }
      out.sections.push_back({name, encodeFlawRecord(typeRecord(face, *v.value, type))});
    }
  }
  out.pageRecords = records;
  out.table += endRecord();
  bool anyNotes = std::any_of(values.begin(), values.end(), [](const ValuePages& v) { return v.notes; });
  if (anyNotes) {
    for (int index = records + 1; index < kFirstNoteRecord; ++index) out.table += endRecord();
    for (const auto& v : values) {
      if (!v.notes) continue;
      const auto lines = noteLines(*v.value, v.types);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string key = fixedRecord(v.value->valueCode, 3);
        const char row = static_cast<char>('A' + i);
        out.table += fixedRecord(key + row + " " + cp865(lines[i]), kRecordSize);
        ++out.noteRecords;
      }
    }
    out.table += endRecord();
  }
  return out;
}

MonoImage watermarkDrawing(TextFace& face) {
  // Each half: a block of four by three stamps, 520 units wide, with parts of
  // large outlined letters running across it as the watermark does across a
  // sheet. The right half is the left half mirrored.
  constexpr int kHalfWidth = 540;
  constexpr int kRows = 749;
  constexpr double kStampW = 118, kStampH = 180, kGap = 14;
  constexpr double kBlockLeft = 12, kBlockTop = 40;
  Canvas half(kHalfWidth, kRows);
  const double blockRight = kBlockLeft + 4 * kStampW + 3 * kGap;
  const double blockBottom = kBlockTop + 3 * kStampH + 2 * kGap;

  // The letters: outlines only, cut to the block.
  const TextStyle style{300, 0, 40};
  TextFace::Ink letters = face.render("POST", blockRight * 0.5, kBlockTop + 470, style, Align::Centre);
  const MonoImage outer = dilate(letters.image, 5);
  Canvas outline(kHalfWidth, kRows);
  outline.paste(outer, letters.left - 5, letters.top - 5);
  outline.setInk(false);
  outline.paste(letters.image, letters.left, letters.top);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kHalfWidth; ++x) {
      const bool inBlock = x >= kBlockLeft && x < blockRight && y >= kBlockTop && y < blockBottom;
      if (inBlock && outline.inkAt(x, y)) half.plot(x, y);
    }
  }
  // The stamps: a frame each, with perforation holes along the gaps.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      const double x0 = kBlockLeft + col * (kStampW + kGap), y0 = kBlockTop + row * (kStampH + kGap);
      half.strokeRect(x0, y0, x0 + kStampW, y0 + kStampH, 2);
    }
  }
  half.setInk(true);
  for (double y = kBlockTop - kGap / 2; y <= blockBottom + kGap / 2; y += kStampH + kGap) {
    for (double x = kBlockLeft; x < blockRight; x += 12) half.fillEllipse(x + 6, y, 3, 3);
  }
  for (double x = kBlockLeft - kGap / 2; x <= blockRight + kGap / 2; x += kStampW + kGap) {
    for (double y = kBlockTop; y < blockBottom; y += 12) half.fillEllipse(x, y + 6, 3, 3);
  }

  // Left half upright from unit 0, right half mirrored from unit 586.
  constexpr int kMirrorLeft = 586;
  Canvas whole(kMirrorLeft + kHalfWidth, kRows);
  whole.paste(half.image(), 0, 0);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kHalfWidth; ++x) {
      if (half.inkAt(x, y)) whole.plot(kMirrorLeft + kHalfWidth - 1 - x, y);
    }
  }
  return whole.image();
}

}  // namespace velmora::gen
