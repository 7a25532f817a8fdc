/*
 * Draws the monochrome pictures of composite clichés and cliché types for the generated data.
 * compositeGroups walks kGroups, finds each value's plating, and calls drawComposite once per
 * block. For kTypeValues it collects the value's type numbers and calls drawClicheType once per
 * type. Each call shares one StampCache, so each reduced stamp picture is rendered once per size,
 * and both drawings place their content inside the visibleArea of the issue's composite placement.
 * compositeSectionBytes then run-length encodes a finished drawing and writes the group size into
 * its first byte.
 */
#include "data/gen/common/composite_drawings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "app/shell/messages.h"
#include "data/gen/common/drawing_canvas.h"
#include "data/gen/common/picture_stamps.h"
#include "data/gen/common/records.h"
#include "datafile/cp865.h"
#include "flaws/screens/composite_screen.h"

namespace velmora::gen {
namespace {

constexpr int kRows = kCompositeDrawingLines;
// The drawing area is 420 base units wide: 840 units at full resolution.
constexpr int kVisibleWidth = 840;
// Kept free inside the visible area on every side, in full-resolution units.
constexpr int kMargin = 8;
// The window is 960 rows high at full resolution.
constexpr int kWindowRows = 960;

// The composite clichés drawn per value and series: how many, and the block
// of sheet positions each covers (columns x rows of the sheet). Blocks are
// taken in sheet order; after `perPane` blocks the next pane starts (the
// 3 cents has five blocks of plate I, then plate II).
struct GroupPlan {
  const char* value;  // issue + value, UTF-8
  int series;
  int count;
  int columns;
  int rows;
  int perPane;
  // No cliché flaws are registered for the value's composite clichés: none is
  // marked, and the top of the drawing is left free for the note the screen
  // prints there.
  bool withoutFlaws = false;
};

// Each entry is looked up by findValue, so a value named here without plating makes
// compositeGroups throw. A value may appear once per series, as A2s and A4s do.
constexpr GroupPlan kGroups[] = {
    {"C3c", 1, 10, 2, 2, 5},   {"C4c", 1, 4, 2, 2, 25},   {"P4s", 1, 6, 2, 2, 25},  {"P16s", 1, 4, 2, 2, 25},
    {"L4s", 1, 6, 2, 2, 25},   {"A2s", 1, 12, 2, 2, 25},  {"A2s", 2, 8, 2, 2, 25},  {"A3s", 1, 5, 2, 2, 25},
    {"A4s", 1, 9, 2, 2, 25},   {"A4s", 2, 6, 2, 2, 25},   {"A4s", 3, 4, 2, 2, 25},  {"A4s", 4, 6, 2, 2, 25},
    {"V1ø", 1, 4, 2, 2, 25},   {"V1ø", 2, 4, 2, 2, 25},   {"V10ø", 1, 6, 2, 2, 25}, {"V10ø", 2, 30, 2, 2, 25},
    {"V10ø", 3, 12, 2, 2, 25}, {"V20ø", 2, 16, 2, 2, 25}, {"V20ø", 3, 15, 2, 2, 25}, {"M2s", 1, 8, 2, 2, 25},
    {"M4s", 1, 8, 2, 2, 25},   {"M16s", 1, 8, 2, 2, 25},  {"M3ø", 1, 24, 2, 2, 25}, {"M4ø", 1, 40, 2, 1, 50},
    {"M8ø", 1, 26, 2, 1, 50},  {"M32ø", 1, 14, 2, 1, 50}, {"M10ø", 1, 4, 2, 2, 25, true},
};

// Values whose cliché types have drawings of their own.
constexpr const char* kTypeValues[] = {"A2s", "A4s"};

// Mixed once more, so that texts differing only in their last character
// (neighbouring flaw numbers) land far apart.
std::uint32_t hashText(std::string_view text) { return spreadBits(textHash32(text)); }

// Where the drawing is seen: full-resolution units of the drawing.
struct Area {
  double x0, y0, x1, y1;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
};

// Clips the drawing to the rows that fall inside the window. With firstRowUnits -20, top is 20 + 8
// = 28, and bottom is min(kRows, 958 + 20) - 8. Horizontally the area starts shiftUnits in.
Area visibleArea(const std::string& issue) {
  const CompositePlacement place = compositePlacement(issue);
  const double top = std::max(0, -place.firstRowUnits) + kMargin;
  const double bottom = std::min(kRows, kWindowRows - 2 - place.firstRowUnits) - kMargin;
  return {static_cast<double>(place.shiftUnits + kMargin), top,
          static_cast<double>(place.shiftUnits + kVisibleWidth - kMargin), bottom};
}

// Wide enough for the shift plus the visible width, so the visible area ends at the canvas's right
// edge.
int canvasWidth(const std::string& issue) { return compositePlacement(issue).shiftUnits + kVisibleWidth; }

std::string u8(const std::string& cp) { return utf8FromCp865(cp); }

// One pane gives the bare number ("12"). With more panes the pane index becomes a letter, so pane
// 1 position 12 gives "B12".
std::string positionName(const PrintingPlating& p, int pane, int n) {
  return (p.paneCount == 1 ? std::string() : std::string(1, static_cast<char>('A' + pane))) + std::to_string(n);
}

// The flaw number as the flaw list writes it (plate values in plate notation).
std::string shownFlaw(const ValuePlating& value, const std::string& flaw) {
  // Plate notation comes out in code page 865, with its dot, so the result is converted back to
  // UTF-8 for the text face.
  return u8(value.plateValue ? cNumberPlateNotation(flaw) : flaw);
}

// The table keys are UTF-8 and are converted to code page 865 before they are compared with issue
// + valueCode.
const ValuePlating& findValue(const std::vector<ValuePlating>& plating, const std::string& key) {
  for (const auto& v : plating) {
    if (v.issue + v.valueCode == cp865(key)) return v;
  }
  throw std::runtime_error("composite clichés of a value without plating: " + key);
}

// A value with a single series takes all its printings, whatever series is asked for. An empty
// result throws, so callers may take front() and back().
std::vector<const PrintingPlating*> printingsOfSeries(const ValuePlating& value, int series) {
  std::vector<const PrintingPlating*> out;
  for (const auto& p : value.printings) {
    if (p.series == series || value.seriesCount == 1) out.push_back(&p);
  }
  if (out.empty()) throw std::runtime_error("no printing in series " + std::to_string(series));
  return out;
}

// The reduced stamp picture of a value, drawn once per size.
class StampCache {
 public:
  explicit StampCache(TextFace& face) : face_(face) {}

  struct Stamp {
    MonoImage image;
    double scale = 1;
    double margin = 0;  // picture units around the stamp box
  };

  // Keyed by issue, value and the scale's decimal text. Callers floor scales to hundredths, so
  // same-sized cells hit the cache. std::map references stay valid as entries are added, so a
  // returned Stamp may be held while other sizes are drawn. With a box 100 wide and scale 0.5, the
  // image is ceil(112 x 0.5) = 56 wide.
  const Stamp& get(char issue, const std::string& value, double scale) {
    const std::string key = std::string(1, issue) + value + "@" + std::to_string(scale);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    const Box box = issue == 'T' ? twoColourOvalBox() : stampBox(issue);
    Stamp stamp;
    stamp.scale = scale;
    stamp.margin = 6;
    const Point origin{box.x0 - stamp.margin, box.y0 - stamp.margin};
    const int width = static_cast<int>(std::ceil((box.width() + 2 * stamp.margin) * scale));
    const int height = static_cast<int>(std::ceil((box.height() + 2 * stamp.margin) * scale));
    stamp.image = stampDetail(face_, issue, value, origin, scale, width, height);
    return cache_.emplace(key, std::move(stamp)).first->second;
  }

 private:
  TextFace& face_;
  std::map<std::string, Stamp> cache_;
};

// A ring around a place on the stamp whose picture stands at (left, top):
// the place is picked from `key` so that the same flaw is always ringed at
// the same spot.
void ringOnStamp(Canvas& c, const StampCache::Stamp& stamp, double left, double top, std::string_view key,
                 double radius) {
  // The low 16 bits pick x and the high 16 bits pick y, each mapped into 0.2-0.8 of the picture so
  // that rings keep off its edges. For example, h = 0 puts the ring 20 % across and 20 % down.
  const std::uint32_t h = hashText(key);
  const double fx = 0.2 + 0.6 * ((h & 0xFFFF) / 65535.0);
  const double fy = 0.2 + 0.6 * (((h >> 16) & 0xFFFF) / 65535.0);
  const double cx = left + fx * stamp.image.width;
  const double cy = top + fy * stamp.image.height;
  // A disc a little larger than the ring is first filled with ink off, so the ring, 3 wide, and
  // its centre dot stand clear of the stamp's lines.
  c.setInk(false);
  c.fillEllipse(cx, cy, radius + 3, radius + 3);
  c.setInk(true);
  c.strokeEllipse(cx, cy, radius, radius, 3);
  c.fillEllipse(cx, cy, 4, 4);
}

// Gives "Tryk 1" when first and last codes match, otherwise both codes joined by an en dash.
std::string printingRangeText(const std::vector<const PrintingPlating*>& printings) {
  const std::string first = printings.front()->code;
  const std::string last = printings.back()->code;
  return first == last ? "Tryk " + first : "Tryk " + first + "–" + last;
}

// --------------------------------------------------------- composite clichés

MonoImage drawComposite(TextFace& face, StampCache& stamps, const ValuePlating& value, const GroupPlan& plan,
                        int block) {
  const std::string issue = value.issue;
  const std::string valueText = u8(value.valueCode);
  const auto printings = printingsOfSeries(value, plan.series);
  const PrintingPlating& first = *printings.front();

  // Which positions the block covers.
  const int blocksPerRow = 10 / plan.columns;
  // Worked for C3c (2 x 2 blocks, 5 per pane): blocksPerRow is 5 and blocksInPane is min(5, 25) =
  // 5. Block 6 gives pane 1, inPane 1, firstRow 0 and firstColumn 2, so it covers positions 3, 4,
  // 13 and 14. The pane is clamped to the first printing's last pane.
  const int blocksInPane = std::min(plan.perPane, blocksPerRow * (10 / plan.rows));
  const int pane = std::min(block / blocksInPane, first.paneCount - 1);
  const int inPane = block % blocksInPane;
  const int firstRow = (inPane / blocksPerRow) * plan.rows;
  const int firstColumn = (inPane % blocksPerRow) * plan.columns;

  Canvas canvas(canvasWidth(issue), kRows);
  const Area area = visibleArea(issue);

  const TextStyle heading{22, 0.6, 1};
  const bool ovals = issue == "T";
  std::string title = printingRangeText(printings);
  // With several series the title names the series, as in "Serie 2 · Tryk 3–5", or "Ovalserie" on
  // the ovals. A group without flaws gets no title at all.
  if (value.seriesCount > 1) title = (ovals ? "Ovalserie " : "Serie ") + std::to_string(plan.series) + " · " + title;
  if (!plan.withoutFlaws) face.draw(canvas, title, area.x0 + area.width() / 2, area.y0 + 26, heading, Align::Centre);

  const double blockTop = area.y0 + (plan.withoutFlaws ? 96 : 46);
  const double blockLeft = area.x0 + 12;
  const double cellW = (area.width() - 24) / plan.columns;
  const double cellH = (area.y1 - 10 - blockTop) / plan.rows;
  const Box box = ovals ? twoColourOvalBox() : stampBox(issue.at(0));
  const double captionRoom = 78;
  // The stamp must fit its cell with 36 units of width to spare and room for the caption lines
  // below. Flooring to hundredths keeps it inside that space and lets StampCache reuse the
  // picture.
  double scale = std::min((cellW - 36) / box.width(), (cellH - captionRoom - 20) / box.height());
  scale = std::floor(scale * 100) / 100;
  const StampCache::Stamp& stamp = stamps.get(issue.at(0), valueText, scale);

  const TextStyle caption{18, 0.3, 1};
  const TextStyle flawStyle{18, 1.2, 1};
  for (int r = 0; r < plan.rows; ++r) {
    for (int col = 0; col < plan.columns; ++col) {
      // Positions run 1-100 row by row, ten to a row. slot adds 100 per pane, so pane B position
      // 13 is slot 113.
      const int n = (firstRow + r) * 10 + firstColumn + col + 1;
      const int slot = pane * 100 + n;
      const double cellX = blockLeft + col * cellW;
      const double cellY = blockTop + r * cellH;
      const double left = cellX + (cellW - stamp.image.width) / 2;
      // Stamp and captions stand in the middle of the cell.
      const double top = cellY + std::max(12.0, (cellH - stamp.image.height - captionRoom) / 2);
      canvas.paste(stamp.image, static_cast<int>(left), static_cast<int>(top));

      const PlatingEntry& entry = first.positions[static_cast<std::size_t>(slot)];
      std::set<std::string> flaws;
      // Every printing of the series contributes at this slot, including a second state's flaw.
      // The set drops duplicates and sorts them for the caption. Printings with fewer panes are
      // skipped.
      for (const PrintingPlating* p : plan.withoutFlaws ? std::vector<const PrintingPlating*>{} : printings) {
        if (pane >= p->paneCount) continue;
        const PlatingEntry& e = p->positions[static_cast<std::size_t>(slot)];
        if (!e.listed) continue;
        if (!e.flaw.empty()) flaws.insert(e.flaw);
        if (e.twoStates && !e.secondFlaw.empty()) flaws.insert(e.secondFlaw);
      }
      // Keyed by value and flaw, so a flaw is ringed at the same spot in every drawing.
      for (const auto& flaw : flaws) ringOnStamp(canvas, stamp, left, top, valueText + flaw, 16);

      const double textY = top + stamp.image.height + 26;
      std::string line = positionName(first, pane, n);
      // The type follows "M." or, on ovals, "OM.". Flaws go on a second line after "C." or "OF.".
      if (!entry.type.empty()) line += (ovals ? "   OM. " : "   M. ") + u8(entry.type);
      face.draw(canvas, line, cellX + cellW / 2, textY, caption, Align::Centre);
      if (!flaws.empty()) {
        std::string flawLine = ovals ? "OF." : "C.";
        for (const auto& flaw : flaws) flawLine += " " + shownFlaw(value, flaw);
        face.draw(canvas, flawLine, cellX + cellW / 2, textY + 26, flawStyle, Align::Centre);
      }
    }
  }

  // The edge of the composite cliché, and the joins of the single clichés
  // that were put together into it.
  const double blockRight = blockLeft + plan.columns * cellW;
  const double blockBottom = blockTop + plan.rows * cellH;
  canvas.strokeRect(blockLeft - 6, blockTop - 6, blockRight + 6, blockBottom + 6, 5);
  for (int col = 1; col < plan.columns; ++col) {
    const double x = blockLeft + col * cellW;
    dashedLine(canvas, {x, blockTop}, {x, blockBottom}, 2);
  }
  for (int r = 1; r < plan.rows; ++r) {
    const double y = blockTop + r * cellH;
    dashedLine(canvas, {blockLeft, y}, {blockRight, y}, 2);
  }
  return canvas.image();
}

// ------------------------------------------------------------- cliché types

// The type numbers of a value in catalogue order: by number, then the letters.
std::vector<std::string> typesOf(const ValuePlating& value) {
  std::set<std::string> found;
  for (const auto& p : value.printings) {
    for (int slot = 1; slot <= 400; ++slot) {
      const PlatingEntry& e = p.positions[static_cast<std::size_t>(slot)];
      if (e.listed && !e.type.empty()) found.insert(e.type);
    }
  }
  std::vector<std::string> out(found.begin(), found.end());
  // Types are ordered by their leading number, then as text, so {"10", "2b", "2"} sorts to "2",
  // "2b", "10". A type without leading digits counts as 0 and comes first.
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    const int na = std::atoi(a.c_str()), nb = std::atoi(b.c_str());
    return na != nb ? na < nb : a < b;
  });
  return out;
}

MonoImage drawClicheType(TextFace& face, StampCache& stamps, const ValuePlating& value, const std::string& type) {
  const std::string issue = value.issue;
  const std::string valueText = u8(value.valueCode);
  Canvas canvas(canvasWidth(issue), kRows);
  const Area area = visibleArea(issue);
  const Box box = stampBox(issue.at(0));

  face.draw(canvas, "Klichétype " + u8(type), area.x0 + area.width() / 2, area.y0 + 40, TextStyle{30, 1.2, 2},
            Align::Centre);
  // Leaves 120 units across, and 200 down for the heading and the two lines under the stamp. The
  // scale is floored to hundredths as in drawComposite.
  double scale = std::min((area.width() - 120) / box.width(), (area.height() - 200) / box.height());
  scale = std::floor(scale * 100) / 100;
  const StampCache::Stamp& stamp = stamps.get(issue.at(0), valueText, scale);
  const double left = area.x0 + (area.width() - stamp.image.width) / 2;
  const double top = area.y0 + 70;
  canvas.paste(stamp.image, static_cast<int>(left), static_cast<int>(top));
  // The type's mark: ringed twice, so that it stands out from the flaw rings
  // of the composite clichés.
  ringOnStamp(canvas, stamp, left, top, valueText + "type" + type, 30);
  ringOnStamp(canvas, stamp, left, top, valueText + "type" + type, 22);

  // Where the first printing has the type.
  const PrintingPlating& p = value.printings.front();
  std::vector<std::string> where;
  for (int pane = 0; pane < p.paneCount; ++pane) {
    for (int n = 1; n <= 100; ++n) {
      const PlatingEntry& e = p.positions[static_cast<std::size_t>(pane * 100 + n)];
      if (e.listed && e.type == type) where.push_back(positionName(p, pane, n));
    }
  }
  std::string line = "Tryk " + p.code + ":";
  // At most eight positions are listed, followed by an ellipsis. When there are none the line
  // reads "ingen". The total below counts all of them.
  const std::size_t shown = std::min<std::size_t>(where.size(), 8);
  for (std::size_t i = 0; i < shown; ++i) line += (i == 0 ? " " : ", ") + where[i];
  if (where.size() > shown) line += " …";
  if (where.empty()) line += " ingen";
  const double textY = top + stamp.image.height + 40;
  face.draw(canvas, line, area.x0 + area.width() / 2, textY, TextStyle{20, 0.4, 1}, Align::Centre);
  face.draw(canvas, std::to_string(where.size()) + " positioner i alt", area.x0 + area.width() / 2, textY + 32,
            TextStyle{20, 0.4, 1}, Align::Centre);
  return canvas.image();
}

}  // namespace

// Draws dashes of 14 with gaps of 10, the last dash cut at the end: a length of 50 gives 0-14,
// 24-38 and 48-50. A zero-length segment draws nothing because the loop never runs.
void dashedLine(Canvas& c, Point a, Point b, double thickness) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  constexpr double kDash = 14, kGap = 10;
  for (double t = 0; t < length; t += kDash + kGap) {
    const double e = std::min(length, t + kDash);
    c.line({a.x + (b.x - a.x) * t / length, a.y + (b.y - a.y) * t / length},
           {a.x + (b.x - a.x) * e / length, a.y + (b.y - a.y) * e / length}, thickness);
  }
}

std::vector<MonoImage> compositeBlockDrawings(TextFace& face, const ValuePlating& value, const CompositeBlockPlan& plan) {
  StampCache stamps(face);
  // The plan gets an empty value name, which drawComposite never reads. Blocks are counted from 0.
  const GroupPlan group{"", plan.series, plan.count, plan.columns, plan.rows, plan.perPane, plan.withoutFlaws};
  std::vector<MonoImage> out;
  for (int n = 0; n < plan.count; ++n) out.push_back(drawComposite(face, stamps, value, group, n));
  return out;
}

std::vector<CompositeGroup> compositeGroups(TextFace& face, const std::vector<ValuePlating>& plating) {
  StampCache stamps(face);
  std::vector<CompositeGroup> groups;
  for (const auto& plan : kGroups) {
    const ValuePlating& value = findValue(plating, plan.value);
    CompositeGroup group{value.issue, value.valueCode, false, plan.series, {}};
    // Section numbers count from 1, while drawComposite counts blocks from 0.
    for (int n = 1; n <= plan.count; ++n) {
      group.drawings.push_back({compositeSectionName(value.issue, value.valueCode, 0, plan.series, n),
                                drawComposite(face, stamps, value, plan, n - 1)});
    }
    groups.push_back(std::move(group));
  }
  // Type groups are built with true where composite groups have false, series 1, and one drawing
  // per type in typesOf order.
  for (const char* key : kTypeValues) {
    const ValuePlating& value = findValue(plating, key);
    CompositeGroup group{value.issue, value.valueCode, true, 1, {}};
    int n = 0;
    for (const auto& type : typesOf(value)) {
      group.drawings.push_back({compositeSectionName(value.issue, value.valueCode, 1, 1, ++n),
                                drawClicheType(face, stamps, value, type)});
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

std::string compositeSectionBytes(const MonoImage& image, int groupSize) {
  // The height must equal kRows, and the group size must fit the single byte it is written to.
  if (image.height != kRows) throw std::invalid_argument("a composite drawing has 980 rows");
  if (groupSize < 1 || groupSize > 255) throw std::invalid_argument("a group holds 1 to 255 drawings");
  std::string bytes = encodeRunLengthPicture(image);
  // The encoded picture's first byte is overwritten with the number of drawings in the group.
  bytes[0] = static_cast<char>(groupSize);
  return bytes;
}

}  // namespace velmora::gen
