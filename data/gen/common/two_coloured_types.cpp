#include "data/gen/common/two_coloured_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "data/gen/common/drawing_canvas.h"
#include "data/gen/common/flaw_record_writer.h"
#include "data/gen/common/picture_stamps.h"
#include "data/gen/common/records.h"
#include "datafile/cp865.h"
#include "pages/type_pages.h"

namespace velmora::gen {
namespace {

// Room around the picture part, in drawing units: an oval type's mark sits
// on the oval's edge and needs its ring's radius and line; a frame type's
// mark lies inside the frame.
constexpr double kOvalMarkRoom = 24;
constexpr double kFrameMarkRoom = 8;

constexpr int kSlots = kTypeSlots;
// Paging reaches no further than this record until it has met the end, so
// every page must lie within it.
constexpr int kMostRecords = kAssumedLastTypeIndex + 1;
// Every frame type is drawn on the frame most values share.
constexpr const char* kFrameOfTypes = "THGR2";

// The first number in the type (2 for "R2a", 12 for "12").
int numberIn(const std::string& type) {
  const auto first = type.find_first_of("0123456789");
  if (first == std::string::npos) return 0;
  int n = 0;
  for (std::size_t i = first; i < type.size() && type[i] >= '0' && type[i] <= '9'; ++i) n = n * 10 + (type[i] - '0');
  return n;
}

// The letters after the number ("A" for "2A", "a" for "R2a").
std::string letterAfterNumber(const std::string& type) {
  std::size_t i = type.find_first_of("0123456789");
  if (i == std::string::npos) return "";
  while (i < type.size() && type[i] >= '0' && type[i] <= '9') ++i;
  return type.substr(i);
}

bool retouched(const std::string& type) { return !type.empty() && type[0] == 'R'; }

std::string pageRecord(const std::string& valueField, int page, int pages, const std::vector<std::string>& slots) {
  return typePageRecord(valueField, page, pages, slots, kTwoColourTypeRecordSize);
}

std::vector<std::vector<std::string>> pagesOf(const std::vector<std::string>& types) {
  std::vector<std::vector<std::string>> pages;
  for (std::size_t next = 0; next < types.size(); next += kSlots) {
    const std::size_t end = std::min(types.size(), next + kSlots);
    pages.emplace_back(types.begin() + static_cast<std::ptrdiff_t>(next), types.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return pages;
}

// --- The marks that tell the types apart ------------------------------------

// Where on the oval the dot of an oval type number sits (degrees, clockwise
// from the right, as the picture's rows run down), and how the place is named.
struct OvalPlace {
  double degrees;
  const char* words;
};
constexpr OvalPlace kOvalPlaces[] = {
    {270, "Prik øverst i ovalen"},           {90, "Prik nederst i ovalen"},
    {180, "Prik i ovalens venstre side"},    {0, "Prik i ovalens højre side"},
    {225, "Prik i ovalen oppe til venstre"}, {315, "Prik i ovalen oppe til højre"},
    {135, "Prik i ovalen nede til venstre"}, {45, "Prik i ovalen nede til højre"},
};

// Where on the frame the dot of a frame type's main group sits, as fractions
// of the stamp's box.
struct FramePlace {
  double fx, fy;
  const char* words;
};
constexpr FramePlace kFramePlaces[] = {
    {0.10, 0.07, "Prik ved øverste venstre hjørne"}, {0.90, 0.07, "Prik ved øverste højre hjørne"},
    {0.10, 0.93, "Prik ved nederste venstre hjørne"}, {0.90, 0.93, "Prik ved nederste højre hjørne"},
    {0.50, 0.03, "Prik ved øverste ramme, midt"},    {0.50, 0.97, "Prik ved nederste ramme, midt"},
    {0.03, 0.50, "Prik ved venstre ramme, midt"},    {0.97, 0.50, "Prik ved højre ramme, midt"},
};

template <typename Place, std::size_t N>
const Place& placeFor(const Place (&places)[N], int number) {
  return places[static_cast<std::size_t>(std::max(1, number) - 1) % N];
}

// What a letter after the type number adds beside the dot.
enum class LetterMark { None, Stroke, OneDot, TwoDots };
struct LetterWords {
  LetterMark mark;
  const char* words;  // after "Med " or "Firkant og "
};
LetterWords letterWords(const std::string& letter) {
  if (letter.empty()) return {LetterMark::None, ""};
  if (letter == "A") return {LetterMark::Stroke, "streg under prikken"};
  if (letter == "B" || letter == "a") return {LetterMark::OneDot, "en ekstra lille prik"};
  return {LetterMark::TwoDots, "to ekstra små prikker"};
}

// The dot at (x, y), freed from the lines around it, its ring (a square for a
// retouched frame type) and the letter's mark.
void drawTypeMark(Canvas& c, double x, double y, bool square, LetterMark letter) {
  c.setInk(false);
  c.fillEllipse(x, y, 13, 13);
  c.setInk(true);
  c.fillEllipse(x, y, 5, 5);
  if (square) {
    c.strokeRect(x - 19, y - 19, x + 19, y + 19, 3);
  } else {
    c.strokeEllipse(x, y, 20, 20, 3);
  }
  switch (letter) {
    case LetterMark::Stroke:
      c.line({x - 9, y + 9}, {x + 9, y + 9}, 3);
      break;
    case LetterMark::OneDot:
      c.fillEllipse(x + 10, y - 6, 3, 3);
      break;
    case LetterMark::TwoDots:
      c.fillEllipse(x + 10, y - 6, 3, 3);
      c.fillEllipse(x - 10, y - 6, 3, 3);
      break;
    case LetterMark::None:
      break;
  }
}

// A picture part reduced into the drawing: its box (picture units) as large
// as the cell allows with room for a mark around it, centred.
struct Fit {
  Box box;
  double room = 0;
  double scale = 1;
  double left = 0;
  int width = 0, height = 0;
  double x(double px) const { return left + room + (px - box.x0) * scale; }
  double y(double py) const { return kTypeStampTop + room + (py - box.y0) * scale; }
};
Fit fitInto(const Box& box, double room) {
  Fit f;
  f.box = box;
  f.room = room;
  f.scale = std::min((kTypeStampBottom - kTypeStampTop - 2 * room) / box.height(), (kTypeStampMaxWidth - 2 * room) / box.width());
  f.left = (kTypeDrawingWidth - box.width() * f.scale) / 2 - room;
  f.width = static_cast<int>(box.width() * f.scale) + 1;
  f.height = static_cast<int>(box.height() * f.scale) + 1;
  return f;
}

// A picture part, drawn reduced from fit.box, put in its place in the drawing.
void pasteFitted(Canvas& c, const Fit& fit, const MonoImage& part) {
  c.paste(part, static_cast<int>(fit.left + fit.room), static_cast<int>(kTypeStampTop + fit.room));
}

Box boundsOf(const std::vector<Point>& path) {
  Box b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::lowest()};
  for (const auto& p : path) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// An oval type: the value's centre picture with the dot on its outer ring.
MonoImage ovalTypeDrawing(TextFace& face, const std::string& valueUtf8, const std::string& type) {
  const StampLayout layout = stampLayout(face, 'T', valueUtf8);
  if (layout.outlines.empty()) throw std::runtime_error("the centre of T" + valueUtf8 + " has no oval");
  const StampOutline& outer = layout.outlines.front();
  const Box ring = boundsOf(outer.path);
  const Box part{ring.x0 - outer.line, ring.y0 - outer.line, ring.x1 + outer.line, ring.y1 + outer.line};
  const Fit fit = fitInto(part, kOvalMarkRoom);
  Canvas c(kTypeDrawingWidth, kTypeDrawingRows);
  pasteFitted(c, fit, stampDetail(face, 'T', valueUtf8, {part.x0, part.y0}, fit.scale, fit.width, fit.height));
  const double angle = placeFor(kOvalPlaces, numberIn(type)).degrees * 3.14159265358979323846 / 180;
  const double x = fit.x(ring.cx() + ring.width() / 2 * std::cos(angle));
  const double y = fit.y(ring.cy() + ring.height() / 2 * std::sin(angle));
  drawTypeMark(c, x, y, false, letterWords(letterAfterNumber(type)).mark);
  return c.image();
}

// A frame type: the frame picture with the dot at its main group's place.
MonoImage frameTypeDrawing(TextFace& face, const std::string& type) {
  const Box box = stampBox('T');
  const Fit fit = fitInto(box, kFrameMarkRoom);
  Canvas c(kTypeDrawingWidth, kTypeDrawingRows);
  pasteFitted(c, fit, frameDetail(face, kFrameOfTypes, {box.x0, box.y0}, fit.scale, fit.width, fit.height));
  const FramePlace& place = placeFor(kFramePlaces, numberIn(type));
  drawTypeMark(c, fit.x(box.x0 + place.fx * box.width()), fit.y(box.y0 + place.fy * box.height()), retouched(type),
               letterWords(letterAfterNumber(type)).mark);
  return c.image();
}

std::string variantLine(const std::string& type) {
  const LetterWords letter = letterWords(letterAfterNumber(type));
  if (retouched(type)) return letter.mark == LetterMark::None ? "Firkant om prikken" : std::string("Firkant og ") + letter.words;
  return letter.mark == LetterMark::None ? "" : std::string("Med ") + letter.words;
}

FlawRecordPlan ovalTypeRecord(TextFace& face, const TwoColouredValue& value, const std::string& type) {
  FlawRecordPlan record;
  record.lines.push_back({1, cp865(placeFor(kOvalPlaces, numberIn(type)).words)});
  if (const std::string variant = variantLine(type); !variant.empty()) record.lines.push_back({7, cp865(variant)});
  const auto& printings = value.oval.printings;
  int positions = 0;
  if (!printings.empty()) {
    for (const auto& e : printings.front().positions) positions += e.type == type ? 1 : 0;
  }
  record.lines.push_back({8, cp865(std::to_string(positions) + " pladser i tryk " +
                                   utf8FromCp865(printings.empty() ? "" : printings.front().code))});
  record.typeNumber = type;
  record.drawing = ovalTypeDrawing(face, utf8FromCp865(value.oval.valueCode), type);
  return record;
}

FlawRecordPlan frameTypeRecord(TextFace& face, const std::string& type, int settings) {
  FlawRecordPlan record;
  record.lines.push_back({1, cp865(placeFor(kFramePlaces, numberIn(type)).words)});
  if (const std::string variant = variantLine(type); !variant.empty()) record.lines.push_back({7, cp865(variant)});
  record.lines.push_back({8, cp865("Findes i " + std::to_string(settings) +
                                   (settings == 1 ? " rammesetting" : " rammesettinger"))});
  record.typeNumber = type;
  record.drawing = frameTypeDrawing(face, type);
  return record;
}

// How many of the settings the screens show carry the frame type.
std::map<std::string, int> settingsPerFrameType(const TwoColouredIssue& issue) {
  std::map<std::string, std::set<int>> shown;
  for (const auto& block : issue.blocks) {
    for (std::size_t row = 1; row < block.state.size(); ++row) {
      const FrameEntry& e = block.state[row];
      for (const std::string* t : {&e.type, &e.secondType}) {
        if (!t->empty()) shown[shownFrameType(*t)].insert(block.shown);
      }
    }
  }
  std::map<std::string, int> out;
  for (const auto& [type, settings] : shown) out[type] = static_cast<int>(settings.size());
  return out;
}

}  // namespace

std::string shownFrameType(std::string type) {
  if (type == "3`1") return "3h";
  const auto accent = type.find('`');
  if (accent != std::string::npos && accent + 1 < type.size()) type.erase(accent, 1);
  return type;
}

std::vector<FrameTypeGroup> frameTypeGroups(const TwoColouredIssue& issue) {
  std::map<int, std::vector<std::string>> groups;
  for (const auto& [type, settings] : settingsPerFrameType(issue)) {
    const int group = numberIn(type);
    if (group < 1 || group > 9 || type.size() > 4) throw std::runtime_error("frame type without a group: " + type);
    groups[group].push_back(type);
  }
  std::vector<FrameTypeGroup> out;
  for (auto& [group, types] : groups) {
    // The types cut in pairs first (2A, 2B), then the retouched ones (R2, R2a).
    std::sort(types.begin(), types.end(), [](const std::string& a, const std::string& b) {
      if (retouched(a) != retouched(b)) return retouched(b);
      if (a.size() != b.size()) return a.size() < b.size();
      return a < b;
    });
    out.push_back({group, types});
  }
  return out;
}

IssueTypes twoColouredTypes(TextFace& face, const TwoColouredIssue& issue) {
  IssueTypes out;
  out.issue = "T";
  int records = 0;
  const auto pages = [&](const std::string& valueField, const std::vector<std::string>& types) {
    const auto all = pagesOf(types);
    const int count = static_cast<int>(all.size());
    if (count == 0) out.table += pageRecord(valueField, 0, 0, {});
    for (int p = 0; p < count; ++p) out.table += pageRecord(valueField, p + 1, count, all[static_cast<std::size_t>(p)]);
    records += std::max(1, count);
  };

  // One oval type of the issue has no drawing, so that the page's stop at a
  // missing type can be seen; it is the last type of its value, so the stop
  // hides no other type.
  std::string withoutDrawing;
  std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
  for (const auto& value : issue.values) {
    const auto types = typesInUse(value.oval);
    if (types.empty()) continue;
    const std::string name = "T" + value.oval.valueCode + "M" + types.back();
    if (textHash32(name) < lowest) {
      lowest = textHash32(name);
      withoutDrawing = name;
    }
  }

  for (const auto& value : issue.values) {
    const auto types = typesInUse(value.oval);
    pages(value.oval.valueCode, types);
    for (const auto& type : types) {
      const std::string name = "T" + value.oval.valueCode + "M" + type;
      if (name == withoutDrawing) {
        ++out.typesWithoutDrawing;
        continue;
      }
      out.sections.push_back({name, encodeFlawRecord(ovalTypeRecord(face, value, type))});
    }
  }

  const auto settings = settingsPerFrameType(issue);
  for (const auto& group : frameTypeGroups(issue)) {
    pages("R" + std::to_string(group.group), group.types);
    for (const auto& type : group.types) {
      out.sections.push_back({"TM" + type, encodeFlawRecord(frameTypeRecord(face, type, settings.at(type)))});
    }
  }
  if (records > kMostRecords) {
    throw std::runtime_error("the type table of T has " + std::to_string(records) + " pages; paging reaches " +
                             std::to_string(kMostRecords));
  }
  out.pageRecords = records;
  out.table += fixedRecord("*", kTwoColourTypeRecordSize);
  return out;
}

}  // namespace velmora::gen
