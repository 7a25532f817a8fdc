#include "data/gen/common/flaw_drawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "data/gen/common/picture_stamps.h"
#include "data/gen/common/records.h"
#include "datafile/cp865.h"
#include "flaws/flaw_record.h"
#include "tools/veldat/font_section.h"

namespace velmora::gen {
namespace {

constexpr int kWidth = kFlawDrawingWidth;
constexpr int kHeight = kFlawDrawingLines;

// Drawing units per picture unit. A value whose numeral would not fit between
// the top and the bottom band of text lines (rows 74 to 308) or across the
// drawing is enlarged less, all its cards alike, so that the cards of one
// value share one scale.
constexpr double kScale = 1.5;
constexpr double kNumeralRoom = 228;
constexpr double kNumeralRoomAcross = kWidth - 30;
// How far the stamp's edge stands from the drawing's edge in the edge details:
// room for the edge markers' wedges above and below.
constexpr double kSideMargin = 40;
constexpr double kEdgeMargin = 50;

// A small generator of our own, so that the cards do not depend on the
// standard library's distributions.
class Random {
 public:
  // Seeds that differ in a few bits only (hashes of names that differ in
  // their last letter) are spread out first, so that neighbouring flaws do
  // not draw the same first numbers.
  explicit Random(std::uint32_t seed) : state_(mixed(seed)) {
    if (state_ == 0) state_ = 1;
    for (int i = 0; i < 4; ++i) next();
  }
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  static std::uint32_t mixed(std::uint32_t h) { return spreadBits(h + 0x9E3779B9u); }
  double between(double lo, double hi) { return hi <= lo ? lo : lo + (hi - lo) * below(1000) / 1000.0; }

 private:
  std::uint32_t state_;
};

// Which part of the stamp a card shows: ax and ay put the detail at the
// stamp's left/top edge (-1), in the middle (0) or at its right/bottom edge (1).
struct ViewForm {
  int ax, ay;
  const char* place;       // UTF-8, the card's second line
  const char* shortPlace;  // the same in fewer letters, where the line would not fit a chart cell
  const char* markers;     // edge marker codes to choose from, two letters each; "" = none
};
constexpr ViewForm kViews[] = {
    {-1, -1, "øverste venstre hjørne", "øverst til venstre", "OV"},
    {1, -1, "øverste højre hjørne", "øverst til højre", "OH"},
    {-1, 1, "nederste venstre hjørne", "nederst til venstre", "NV"},
    {1, 1, "nederste højre hjørne", "nederst til højre", "NH"},
    {-1, 0, "venstre side", "venstre side", "VOVN"},
    {1, 0, "højre side", "højre side", "HOHN"},
    {0, -1, "midt foroven", "midt foroven", "OVOH"},
    {0, 1, "midt forneden", "midt forneden", "NVNH"},
    {0, 0, "mærkets midte", "mærkets midte", ""},
};

// A big numeral in the middle of the stamp is shown this many times as often
// as any other part: the designs with one show their value nowhere else.
constexpr int kBigNumeralWeight = 3;

// The stamp's big numeral: its largest one, when it stands alone (numerals
// in the corners come in fours).
const StampMark* bigNumeral(const StampLayout& layout) {
  const StampMark* largest = nullptr;
  for (const auto& m : layout.marks) {
    if (m.kind == MarkKind::Numeral && (!largest || m.box.height() > largest->box.height())) largest = &m;
  }
  if (!largest) return nullptr;
  const auto alike = std::count_if(layout.marks.begin(), layout.marks.end(), [&](const StampMark& m) {
    return m.kind == MarkKind::Numeral && std::abs(m.box.height() - largest->box.height()) < 1;
  });
  return alike == 1 ? largest : nullptr;
}

const ViewForm& pickView(Random& r, const StampLayout& layout) {
  const auto weight = [&](const ViewForm& v) {
    return v.ax == 0 && v.ay == 0 && bigNumeral(layout) ? kBigNumeralWeight : 1;
  };
  int total = 0;
  for (const auto& v : kViews) total += weight(v);
  int roll = r.below(total);
  for (const auto& v : kViews) {
    if (roll < weight(v)) return v;
    roll -= weight(v);
  }
  return kViews[0];
}

struct KindWords {
  FlawKind kind;
  const char* noun;   // UTF-8, starts the first line
  const char* label;  // the word next to the flaw
};
constexpr KindWords kKindWords[] = {
    {FlawKind::Spot, "Plet", "plet"},
    {FlawKind::Break, "Brud", "brud"},
    {FlawKind::Retouch, "Retouche", "retouche"},
};

struct OutlineWords {
  OutlineShape shape;
  const char* owner;  // UTF-8, genitive: "ovalens"
  const char* stem;   // first part of a compound: "oval" as in "ovalkant"
};
constexpr OutlineWords kOutlineWords[] = {
    {OutlineShape::Oval, "ovalens", "oval"},
    {OutlineShape::Circle, "cirklens", "cirkel"},
    {OutlineShape::Diamond, "rudens", "rude"},
};

// What a flaw does to the drawing at its place (drawing units).
enum class Damage {
  Spot,              // a blob of ink with a clear ring around it (size = largest radius)
  GapVertical,       // a piece cut out of a vertical line (x, y = top of the gap, w = line width)
  GapHorizontal,     // a piece cut out of a horizontal line (x = left of the gap, y = top of the line)
  GapRound,          // a piece cut out of a curved line around (x, y), size = radius
  GapAcross,         // a stroke cut through at row y, the stroke running from x to x + w
  RedrawVertical,    // a vertical line piece redrawn beside its place, with retouch strokes
  RedrawHorizontal,  // the same for a horizontal line piece
  RedrawPath,        // a piece of a curved line redrawn a little beside its place
  RedrawHatching,    // a patch of hatching scraped out and cut again by hand
};

struct FlawPlace {
  FlawKind kind = FlawKind::Spot;
  Damage damage = Damage::Spot;
  double x = 0, y = 0;
  double w = 0;       // line width or stroke length
  double size = 0;    // spot radius, gap radius
  std::string part;   // UTF-8: where on the stamp the flaw sits
  std::vector<Point> path;  // RedrawPath: the line through the place
  std::string shortPart;    // the part in fewer letters; empty: none shorter
};

// Where flaws may go: inside the drawing, away from its edges and from the band
// that the numbered lines take.
struct Zone {
  double x0, y0, x1, y1;
  bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Maps picture units to drawing units.
struct Window {
  Point origin;
  double scale;
  double x(double px) const { return (px - origin.x) * scale; }
  double y(double py) const { return (py - origin.y) * scale; }
  Point at(Point p) const { return {x(p.x), y(p.y)}; }
  Box box(const Box& b) const { return {x(b.x0), y(b.y0), x(b.x1), y(b.y1)}; }
};

bool inkAt(const MonoImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
  const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
  return image.ink[at] != 0;
}

// Hatching is thin horizontal lines: three columns a little apart each cross
// at least three thin runs of ink near the point.
bool inHatching(const MonoImage& image, int x, int y, double scale) {
  const int span = static_cast<int>(std::lround(16 * scale));
  const int thin = static_cast<int>(std::ceil(3 * scale)) + 1;
  for (const int cx : {x - 6, x, x + 6}) {
    int runs = 0, length = 0;
    for (int yy = y - span; yy <= y + span + 1; ++yy) {
      if (yy <= y + span && inkAt(image, cx, yy)) {
        ++length;
        continue;
      }
      if (length > thin) return false;
      if (length > 0) ++runs;
      length = 0;
    }
    if (runs < 3) return false;
  }
  return true;
}

bool insideAny(const std::vector<Box>& boxes, Point p, double margin) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
    return p.x >= b.x0 - margin && p.x <= b.x1 + margin && p.y >= b.y0 - margin && p.y <= b.y1 + margin;
  });
}

// Everything a card can have go wrong at this detail, as candidates.
class Candidates {
 public:
  Candidates(const StampLayout& layout, const Window& window, const MonoImage& detail, const Zone& zone,
             Random& r)
      : layout_(layout), w_(window), detail_(detail), zone_(zone), r_(r) {
    for (const auto& m : layout_.marks) markBoxes_.push_back(w_.box(m.box));
  }

  std::vector<FlawPlace> all() {
    frameLines();
    outlines();
    marks();
    hatching();
    return std::move(places_);
  }

 private:
  void add(FlawPlace place) { places_.push_back(std::move(place)); }

  // A random stretch [lo, hi - length] along a line, or false when it is too short.
  bool stretch(double lo, double hi, double length, double& at) {
    if (hi - length - lo < 10) return false;
    at = r_.between(lo, hi - length);
    return true;
  }

  void frameLines() {
    if (layout_.frameLine <= 0) return;
    struct FrameLine {
      Box box;
      double line;
      const char* part;
      bool retouch;
    };
    const FrameLine lines[] = {{w_.box(layout_.frame), layout_.frameLine * w_.scale, "ydre ramme", true},
                               {w_.box(layout_.innerFrame), layout_.innerLine * w_.scale, "indre ramme", false}};
    const double clear = 30 * w_.scale;  // away from the corners
    for (const auto& l : lines) {
      const double ylo = std::max(l.box.y0 + clear, zone_.y0), yhi = std::min(l.box.y1 - clear, zone_.y1);
      const double xlo = std::max(l.box.x0 + clear, zone_.x0), xhi = std::min(l.box.x1 - clear, zone_.x1);
      double at = 0;
      for (const double x : {l.box.x0, l.box.x1 - l.line}) {
        if (x < zone_.x0 - 10 || x + l.line > zone_.x1 + 10) continue;
        if (stretch(ylo, yhi, 16, at)) {
          add({FlawKind::Break, Damage::GapVertical, x, at, l.line, 0, std::string("i ") + l.part, {}});
        }
        if (l.retouch && stretch(ylo, yhi, 80, at)) {
          add({FlawKind::Retouch, Damage::RedrawVertical, x, at, l.line, 0, std::string("af ") + l.part, {}});
        }
      }
      for (const double y : {l.box.y0, l.box.y1 - l.line}) {
        if (y < zone_.y0 - 10 || y + l.line > zone_.y1 + 10) continue;
        if (stretch(xlo, xhi, 16, at)) {
          add({FlawKind::Break, Damage::GapHorizontal, at, y, l.line, 0, std::string("i ") + l.part, {}});
        }
        if (l.retouch && stretch(xlo, xhi, 100, at)) {
          add({FlawKind::Retouch, Damage::RedrawHorizontal, at, y, l.line, 0, std::string("af ") + l.part, {}});
        }
      }
    }
    // A spot in the narrow white strip between the two lines.
    const Box outer = w_.box(layout_.frame), inner = w_.box(layout_.innerFrame);
    const double line = layout_.frameLine * w_.scale;
    const double radius = std::max(3.0, (inner.x0 - outer.x0 - line) / 2 - 2);
    const double ylo = std::max(inner.y0 + 20, zone_.y0), yhi = std::min(inner.y1 - 20, zone_.y1);
    const double xlo = std::max(inner.x0 + 20, zone_.x0), xhi = std::min(inner.x1 - 20, zone_.x1);
    double at = 0;
    for (const double x : {(outer.x0 + line + inner.x0) / 2, (outer.x1 - line + inner.x1) / 2}) {
      if (x > zone_.x0 && x < zone_.x1 && stretch(ylo, yhi, 0, at)) {
        add({FlawKind::Spot, Damage::Spot, x, at, 0, radius, "mellem rammelinierne", {}});
      }
    }
    for (const double y : {(outer.y0 + line + inner.y0) / 2, (outer.y1 - line + inner.y1) / 2}) {
      if (y > zone_.y0 && y < zone_.y1 && stretch(xlo, xhi, 0, at)) {
        add({FlawKind::Spot, Damage::Spot, at, y, 0, radius, "mellem rammelinierne", {}});
      }
    }
  }

  void outlines() {
    for (std::size_t i = 0; i < layout_.outlines.size(); ++i) {
      const StampOutline& o = layout_.outlines[i];
      std::string owner = "linjens", stem = "linje";
      for (const auto& words : kOutlineWords) {
        if (words.shape == o.shape) {
          owner = words.owner;
          stem = words.stem;
        }
      }
      // An oval drawn twice (a band) has an outer and an inner edge.
      const auto same = std::count_if(layout_.outlines.begin(), layout_.outlines.end(),
                                      [&](const StampOutline& other) { return other.shape == o.shape; });
      std::string edge = "kant";
      if (same > 1) {
        const auto before = layout_.outlines.begin() + static_cast<std::ptrdiff_t>(i);
        const bool first = std::none_of(layout_.outlines.begin(), before,
                                        [&](const StampOutline& other) { return other.shape == o.shape; });
        edge = first ? "ydre kant" : "indre kant";
      }
      std::vector<std::size_t> usable;
      for (std::size_t k = 0; k < o.path.size(); ++k) {
        const Point p = w_.at(o.path[k]);
        if (zone_.contains(p) && !insideAny(markBoxes_, p, 6)) usable.push_back(k);
      }
      if (usable.empty()) continue;
      const double line = o.line * w_.scale;
      const std::size_t k = usable[static_cast<std::size_t>(r_.below(static_cast<int>(usable.size())))];
      const Point p = w_.at(o.path[k]);
      // "ydre kant" of the oval, or shorter "ydre ovalkant".
      const std::string compound = edge == "kant" ? stem + "kant" : edge.substr(0, edge.find(' ') + 1) + stem + "kant";
      add({FlawKind::Break, Damage::GapRound, p.x, p.y, line, line / 2 + 5, "i " + owner + " " + edge, {},
           "i " + compound});
      const std::size_t j = usable[static_cast<std::size_t>(r_.below(static_cast<int>(usable.size())))];
      std::vector<Point> piece;
      const Point centre = w_.at(o.path[j]);
      for (int d = -12; d <= 12; ++d) {
        const std::size_t n = o.path.size();
        const Point q = w_.at(o.path[(j + n + static_cast<std::size_t>(d + static_cast<int>(n))) % n]);
        if (std::hypot(q.x - centre.x, q.y - centre.y) <= line / 2 + 22) piece.push_back(q);
      }
      add({FlawKind::Retouch, Damage::RedrawPath, centre.x, centre.y, line, line / 2 + 8, "af " + owner + " " + edge,
           piece, "af " + compound});
    }
  }

  void marks() {
    for (std::size_t i = 0; i < layout_.marks.size(); ++i) {
      const StampMark& m = layout_.marks[i];
      const Box b = markBoxes_[i];
      const Point centre{b.cx(), b.cy()};
      if (!zone_.contains(centre)) continue;
      switch (m.kind) {
        case MarkKind::Numeral: {
          const double side = r_.chance(50) ? b.x0 - 14 : b.x1 + 14;
          const double y = b.cy() + r_.between(-b.height() / 4, b.height() / 4);
          const Point beside{side, std::clamp(y, zone_.y0, zone_.y1)};
          if (zone_.contains(beside)) {
            add({FlawKind::Spot, Damage::Spot, beside.x, beside.y, 0, 8, "ved værditallet", {}});
          }
          add({FlawKind::Spot, Damage::Spot, centre.x + r_.between(-b.width() / 4, b.width() / 4),
               centre.y + r_.between(-b.height() / 4, b.height() / 4), 0, 9, "i værditallet", {}});
          strokeBreak(b);
          break;
        }
        case MarkKind::Lettering:
          add({FlawKind::Spot, Damage::Spot, std::clamp(r_.between(b.x0, b.x1), zone_.x0, zone_.x1), centre.y, 0, 7,
               "ved \"" + m.text + "\"", {}, "ved teksten"});
          break;
        case MarkKind::Crown:
          add({FlawKind::Spot, Damage::Spot, centre.x + r_.between(-b.width() / 3, b.width() / 3), centre.y, 0, 8,
               "ved kronen", {}});
          break;
        case MarkKind::Arms:
          add({FlawKind::Spot, Damage::Spot, centre.x + r_.between(-b.width() / 3, b.width() / 3),
               std::clamp(centre.y + r_.between(-b.height() / 3, b.height() / 3), zone_.y0, zone_.y1), 0, 8,
               "i våbenskjoldet", {}, "i skjoldet"});
          break;
      }
    }
  }

  // A cut through one stroke of a numeral: a short run of ink in the middle of its box.
  void strokeBreak(const Box& b) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      const int x = static_cast<int>(r_.between(b.x0 + b.width() * 0.2, b.x1 - b.width() * 0.2));
      const int y = static_cast<int>(r_.between(b.y0 + b.height() * 0.2, b.y1 - b.height() * 0.2));
      if (!zone_.contains({static_cast<double>(x), static_cast<double>(y)}) || !inkAt(detail_, x, y)) continue;
      int a = x, e = x;
      while (inkAt(detail_, a - 1, y)) --a;
      while (inkAt(detail_, e + 1, y)) ++e;
      if (e - a < 3 || e - a > 45) continue;
      add({FlawKind::Break, Damage::GapAcross, static_cast<double>(a), static_cast<double>(y),
           static_cast<double>(e - a + 1), 0, "i værditallet", {}});
      return;
    }
  }

  void hatching() {
    if (layout_.frameLine <= 0) return;
    const Box inner = w_.box(layout_.innerFrame);
    bool spot = false, retouch = false;
    for (int attempt = 0; attempt < 80 && !(spot && retouch); ++attempt) {
      const Point p{r_.between(std::max(zone_.x0, inner.x0 + 24), std::min(zone_.x1, inner.x1 - 24)),
                    r_.between(std::max(zone_.y0, inner.y0 + 24), std::min(zone_.y1, inner.y1 - 24))};
      if (!zone_.contains(p) || insideAny(markBoxes_, p, 20)) continue;
      if (!inHatching(detail_, static_cast<int>(p.x), static_cast<int>(p.y), w_.scale)) continue;
      if (!spot) {
        add({FlawKind::Spot, Damage::Spot, p.x, p.y, 0, 9, "i skraveringen", {}});
        spot = true;
      } else {
        add({FlawKind::Retouch, Damage::RedrawHatching, p.x, p.y, 10 * w_.scale, 0, "i skraveringen", {}});
        retouch = true;
      }
    }
  }

  const StampLayout& layout_;
  const Window& w_;
  const MonoImage& detail_;
  const Zone& zone_;
  Random& r_;
  std::vector<Box> markBoxes_;  // drawing units
  std::vector<FlawPlace> places_;
};

void clearEllipse(Canvas& c, double cx, double cy, double rx, double ry) {
  c.setInk(false);
  c.fillEllipse(cx, cy, rx, ry);
  c.setInk(true);
}

void clearBox(Canvas& c, double x0, double y0, double x1, double y1) {
  c.setInk(false);
  c.fillRect(x0, y0, x1, y1);
  c.setInk(true);
}

void damage(Canvas& c, const FlawPlace& f, Random& r) {
  switch (f.damage) {
    case Damage::Spot: {
      const double rx = f.size * (0.6 + 0.1 * r.below(5)), ry = rx * (0.7 + r.below(4) * 0.1);
      clearEllipse(c, f.x, f.y, rx + 3, ry + 3);
      c.fillEllipse(f.x, f.y, rx, ry);
      break;
    }
    case Damage::GapVertical:
      clearBox(c, f.x - 2, f.y, f.x + f.w + 2, f.y + 8 + r.below(8));
      break;
    case Damage::GapHorizontal:
      clearBox(c, f.x, f.y - 2, f.x + 8 + r.below(8), f.y + f.w + 2);
      break;
    case Damage::GapRound: {
      const double radius = f.size + r.below(3);
      clearEllipse(c, f.x, f.y, radius, radius);
      break;
    }
    case Damage::GapAcross:
      clearBox(c, f.x - 1, f.y - 2 - r.below(2), f.x + f.w + 1, f.y + 3 + r.below(2));
      break;
    case Damage::RedrawVertical: {
      const double length = 50 + r.below(30);
      clearBox(c, f.x - 1, f.y, f.x + f.w + 1, f.y + length);
      c.fillRect(f.x + 2, f.y + 2, f.x + f.w + 4, f.y + length - 2);
      for (double y = f.y + 8; y < f.y + length - 8; y += 14) c.line({f.x + f.w + 7, y}, {f.x + f.w + 17, y + 8}, 1.5);
      break;
    }
    case Damage::RedrawHorizontal: {
      const double length = 60 + r.below(40);
      clearBox(c, f.x, f.y - 1, f.x + length, f.y + f.w + 1);
      c.fillRect(f.x + 2, f.y + 2, f.x + length - 2, f.y + f.w + 4);
      for (double x = f.x + 8; x < f.x + length - 8; x += 14) c.line({x, f.y + f.w + 7}, {x + 8, f.y + f.w + 17}, 1.5);
      break;
    }
    case Damage::RedrawPath: {
      clearEllipse(c, f.x, f.y, f.size, f.size);
      if (f.path.size() < 2) break;
      // The piece comes back a little off its place and unevenly thick, with
      // the strokes of the graver beside it.
      const Point a = f.path.front(), b = f.path.back();
      const double len = std::max(1.0, std::hypot(b.x - a.x, b.y - a.y));
      const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
      const double shift = r.chance(50) ? 2.5 : -2.5;
      std::vector<Point> moved;
      for (const auto& p : f.path) moved.push_back({p.x + nx * shift, p.y + ny * shift});
      c.polyline(moved, std::max(2.0, f.w * (0.6 + 0.1 * r.below(3))), false);
      for (int i = 1; i <= 3; ++i) {
        const Point p = moved[moved.size() * static_cast<std::size_t>(i) / 4];
        const double out = f.w / 2 + 6;
        c.line({p.x + nx * out * (shift > 0 ? -1 : 1), p.y + ny * out * (shift > 0 ? -1 : 1)},
               {p.x + nx * (out + 8) * (shift > 0 ? -1 : 1) + (b.x - a.x) / len * 5,
                p.y + ny * (out + 8) * (shift > 0 ? -1 : 1) + (b.y - a.y) / len * 5},
               1.5);
      }
      break;
    }
    case Damage::RedrawHatching: {
      const double w = 40 + r.below(12), h = 30 + r.below(8);
      clearBox(c, f.x - w / 2, f.y - h / 2, f.x + w / 2, f.y + h / 2);
      // Cut again by hand: the lines do not quite keep their rows.
      for (double y = f.y - h / 2 + f.w / 2; y < f.y + h / 2 - 1; y += f.w) {
        const double drift = (r.below(5) - 2) * 0.8;
        c.line({f.x - w / 2 + 1, y}, {f.x + w / 2 - 1, y + drift}, 2.5);
      }
      break;
    }
  }
}

// Drawing coordinates of a label anchor to the label's percentages: x =
// (L - 4) + 1.79 p, y = 61 + 2.05 q in base units, the picture's origin at
// (L + 5, 70) with 2 units per base unit and the drawing kFlawDrawingLeft
// units right of it.
int percentAcross(double x) {
  return std::clamp(static_cast<int>(std::lround(((x + kFlawDrawingLeft) / 2 + 9) / 1.79)), 1, 100);
}
int percentDown(double y) { return std::clamp(static_cast<int>(std::lround((y / 2 + 9) / 2.05)), 1, 100); }
double anchorX(int percent) { return (1.79 * percent - 9) * 2 - kFlawDrawingLeft; }
double anchorY(int percent) { return (2.05 * percent - 9) * 2; }

// The numbered lines are centred 90 base units right of the picture box's
// left edge, 170 units right of the picture's origin.
constexpr double kLineCentre = 170 - kFlawDrawingLeft;

// On the charts the numbered lines are drawn in the chart font 0a090 with 2
// pixels between letters and blanks 5 wide, centred in a cell of about 456
// pixels and moved up to 12 pixels by a narrow shift mark: a line may be this
// wide, which leaves a few pixels to spare.
constexpr int kChartLineRoom = 400;
constexpr int kChartLetterSpacing = 2;
constexpr int kChartSpaceWidth = 5;

// Widths of the chart font's glyphs, rendered as the data tool renders the
// section 0a090 of data/fonts.manifest (45 pixels a line, 512-byte records).
class ChartFontWidths {
 public:
  ChartFontWidths() {
    const auto glyphs = veldat::renderFontGlyphs({VELMORA_DATA_FACE, 45, 512, 1});
    for (std::size_t i = 0; i < glyphs.size() && i < widths_.size(); ++i) {
      widths_[i] = glyphs[i].width;
      ascents_[i] = glyphs[i].ascent;
    }
  }
  // Rows of the tallest glyph from its top down to the baseline.
  int ascent(const std::string& text) const {
    int most = 0;
    for (const char c : text) {
      if (c != ' ') most = std::max(most, ascents_[static_cast<unsigned char>(c)]);
    }
    return most;
  }
  // The width the chart's text printer gives a text (code page 865): every
  // glyph its width and the letter spacing, a blank the space width, a "1"
  // six tenths of its width more.
  int measure(const std::string& text) const {
    int length = -kChartLetterSpacing;
    for (const char c : text) {
      if (c == ' ') {
        length += kChartSpaceWidth;
        continue;
      }
      const int w = widths_[static_cast<unsigned char>(c)];
      length += w + kChartLetterSpacing + (c == '1' ? static_cast<int>(std::lround(0.6 * w)) : 0);
    }
    return length;
  }

 private:
  std::array<int, 256> widths_{};
  std::array<int, 256> ascents_{};
};

const ChartFontWidths& chartFont() {
  static const ChartFontWidths font;
  return font;
}

// Chart pixels (19 for every 14 units) back to drawing units.
double unitsOfChartPixels(double pixels) { return pixels * 14.0 / 19.0; }

// Line 1 has its baseline 25 pixels below the drawing's top on the charts,
// and the flaw chart's band line ends 8 pixels above that top: a glyph of
// line 1 (a ring over an "å") may reach this far above the baseline.
constexpr int kFirstLineAscent = 33;

// "Kendes kun fra tryk 10b" as "Kun tryk 10b", "Kendes fra 12 tryk" as "12 tryk".
std::string remarkShort(const std::string& remark) {
  const std::string only = "Kendes kun fra tryk ", from = "Kendes fra ";
  if (remark.rfind(only, 0) == 0) return "Kun tryk " + remark.substr(only.size());
  if (remark.rfind(from, 0) == 0) return remark.substr(from.size());
  return remark;
}

// On the charts a label's baseline lies 28 pixels above the drawing's top
// plus 5.73 pixels per percent down, and its letters reach about 9 pixels
// below the baseline; the flaw chart's line under the drawing begins 528
// pixels below the drawing's top. So a label stands at most this low.
constexpr int kLowestChartLabel = 95;

// The first of `wordings` that fits a chart cell; the last one in any case.
std::string fittingLine(const std::vector<std::string>& wordings, bool firstLine) {
  for (const auto& w : wordings) {
    const std::string text = cp865(w);
    if (chartFont().measure(text) > kChartLineRoom) continue;
    if (firstLine && chartFont().ascent(text) > kFirstLineAscent) continue;
    return w;
  }
  return wordings.back();
}

// Roughly how wide a text of the standard screen font is, in drawing units.
double textWidth(const std::string& text) { return 14.0 * static_cast<double>(text.size()); }

// The enlargement of a value's cards: its numerals must fit between the bands
// of text lines and across the drawing.
double scaleFor(const StampLayout& layout) {
  double scale = kScale;
  for (const auto& m : layout.marks) {
    if (m.kind != MarkKind::Numeral) continue;
    if (m.box.height() > 0) scale = std::min(scale, kNumeralRoom / m.box.height());
    if (m.box.width() > 0) scale = std::min(scale, kNumeralRoomAcross / m.box.width());
  }
  return scale;
}

// The picture point at the drawing's top-left corner for a view.
Point originFor(const ViewForm& view, const StampLayout& layout, const Box& stamp, double scale) {
  const double width = kWidth / scale, height = kHeight / scale;
  Point centre{stamp.cx(), stamp.cy()};
  if (view.ax == 0 && view.ay == 0) {
    // The middle of the stamp, or its big numeral.
    if (const StampMark* big = bigNumeral(layout)) centre = {big->box.cx(), big->box.cy()};
  }
  const double x = view.ax < 0   ? stamp.x0 - kSideMargin / scale
                   : view.ax > 0 ? stamp.x1 + kSideMargin / scale - width
                                 : centre.x - width / 2;
  const double y = view.ay < 0   ? stamp.y0 - kEdgeMargin / scale
                   : view.ay > 0 ? stamp.y1 + kEdgeMargin / scale - height
                                 : centre.y - height / 2;
  return {x, y};
}

}  // namespace

MonoImage storedFlawDrawing(const FlawCard& card) {
  MonoImage out;
  out.width = kFlawDrawingLeft + card.drawing.width;
  out.height = card.drawing.height;
  out.ink.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (int y = 0; y < card.drawing.height; ++y) {
    const auto from = card.drawing.ink.begin() + static_cast<std::ptrdiff_t>(y) * card.drawing.width;
    std::copy(from, from + card.drawing.width,
              out.ink.begin() + static_cast<std::ptrdiff_t>(y) * out.width + kFlawDrawingLeft);
  }
  return out;
}

FlawCard makeFlawCard(TextFace& face, char issue, const std::string& value, std::uint32_t seed,
                      const std::string& remark, StampPart part) {
  Random r(seed);
  const StampLayout layout = stampLayout(face, issue, value);
  // kViews: the eight edge views first, the middle last.
  constexpr int kEdgeViews = 8;
  const ViewForm& view = part == StampPart::Any      ? pickView(r, layout)
                         : part == StampPart::Centre ? kViews[kEdgeViews]
                                                     : kViews[r.below(kEdgeViews)];
  const Box stamp = layout.frameLine > 0 ? layout.frame : stampBox(issue);
  const Window window{originFor(view, layout, stamp, scaleFor(layout)), scaleFor(layout)};
  const MonoImage detail = stampDetail(face, issue, value, window.origin, window.scale, kWidth, kHeight);

  // A detail at the top or bottom edge puts its numbered lines at the other
  // side, so that the edge's wedge stays free, and keeps its flaw out of
  // them; the others put the lines away from the flaw.
  enum class Band { Top, Bottom, Either };
  const Band band = view.ay < 0 ? Band::Bottom : view.ay > 0 ? Band::Top : Band::Either;
  const Zone zone{28, band == Band::Top ? 96.0 : 40.0, kWidth - 28.0, band == Band::Bottom ? 290.0 : kHeight - 40.0};

  std::vector<FlawPlace> places = Candidates(layout, window, detail, zone, r).all();
  const int roll = r.below(100);
  const FlawKind wanted = roll < 45 ? FlawKind::Spot : roll < 80 ? FlawKind::Break : FlawKind::Retouch;
  // First the part of the stamp (so that a detail with many frame lines does
  // not always get a frame flaw), then one of its places.
  std::vector<const FlawPlace*> ofKind;
  for (const auto& p : places) {
    if (p.kind == wanted) ofKind.push_back(&p);
  }
  if (ofKind.empty()) {
    for (const auto& p : places) ofKind.push_back(&p);
  }
  std::vector<std::string> parts;
  for (const auto* p : ofKind) {
    if (std::find(parts.begin(), parts.end(), p->part) == parts.end()) parts.push_back(p->part);
  }
  FlawPlace fallback{FlawKind::Spot, Damage::Spot, kWidth / 2.0, (zone.y0 + zone.y1) / 2, 0, 8, "i tegningen", {}};
  const FlawPlace* picked = &fallback;
  if (!parts.empty()) {
    const std::string& part = parts[static_cast<std::size_t>(r.below(static_cast<int>(parts.size())))];
    std::vector<const FlawPlace*> ofPart;
    for (const auto* p : ofKind) {
      if (p->part == part) ofPart.push_back(p);
    }
    picked = ofPart[static_cast<std::size_t>(r.below(static_cast<int>(ofPart.size())))];
  }
  const FlawPlace& place = *picked;

  Canvas c(kWidth, kHeight);
  c.paste(detail, 0, 0);
  damage(c, place, r);
  const double fx = place.x, fy = place.y;

  FlawCard card;
  card.kind = place.kind;
  card.origin = window.origin;
  card.scale = window.scale;
  const KindWords* words = &kKindWords[0];
  for (const auto& w : kKindWords) {
    if (w.kind == place.kind) words = &w;
  }

  // Numbered lines in a band away from the flaw: slots 1-3 at the top or 7-9
  // at the bottom (rows of their baselines in drawing units: (y - 70) * 2).
  const bool linesAtTop = band == Band::Either ? fy >= kHeight / 2 : band == Band::Top;
  const int firstSlot = linesAtTop ? 1 : 7;
  // Each line in the longest wording that fits a chart cell.
  std::vector<std::string> texts = {
      fittingLine({std::string(words->noun) + " " + place.part,
                   std::string(words->noun) + " " + (place.shortPart.empty() ? place.part : place.shortPart),
                   words->noun},
                  firstSlot == 1),
      fittingLine({view.place, view.shortPlace}, false)};
  if (!remark.empty()) texts.push_back(fittingLine({remark, remarkShort(remark)}, false));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int slot = firstSlot + static_cast<int>(i);
    std::string shift;
    int shiftUnits = 0;
    if (i == 1 && r.chance(30)) {
      shift = r.chance(50) ? "≤" : "≥";
      shiftUnits = shift == "≤" ? -10 : 10;
    }
    card.lines.push_back({slot, cp865(shift + texts[i])});
    // The line's place on the screen and on the charts (where it stands a
    // little lower at the top and higher at the bottom), kept clear of ink.
    const double baseline = (61 + 4 + 13 * slot + (slot >= 4 ? 40 : 0) + (slot >= 7 ? 40 : 0) - 70) * 2.0;
    const double chartBaseline = unitsOfChartPixels(-16 + 41 * slot + (slot >= 4 ? 79 : 0) + (slot >= 7 ? 79 : 0));
    const double chartWidth = unitsOfChartPixels(chartFont().measure(cp865(texts[i])));
    const double half = std::max(textWidth(texts[i]), chartWidth) / 2 + 8;
    clearBox(c, kLineCentre + shiftUnits - half, std::min(baseline - 24, chartBaseline - unitsOfChartPixels(32)),
             kLineCentre + shiftUnits + half, std::max(baseline + 6, chartBaseline + unitsOfChartPixels(10)));
  }

  // The label beside the flaw, with a short pointer line: on the side with
  // more room, and moved up or down where it would cover a numeral,
  // lettering, a frame line, the flaw itself or the numbered lines.
  const std::string label = words->label;
  const double width = textWidth(label);
  std::vector<Box> keepClear;
  for (const auto& m : layout.marks) {
    if (m.kind == MarkKind::Numeral || m.kind == MarkKind::Lettering) keepClear.push_back(window.box(m.box));
  }
  const std::size_t markBoxes = keepClear.size();
  if (layout.frameLine > 0) {
    for (const auto& [frame, line] : {std::pair{layout.frame, layout.frameLine},
                                      std::pair{layout.innerFrame, layout.innerLine}}) {
      const Box b = window.box(frame);
      const double t = line * window.scale;
      keepClear.push_back({b.x0, b.y0, b.x1, b.y0 + t});
      keepClear.push_back({b.x0, b.y1 - t, b.x1, b.y1});
      keepClear.push_back({b.x0, b.y0, b.x0 + t, b.y1});
      keepClear.push_back({b.x1 - t, b.y0, b.x1, b.y1});
    }
  }
  const double reach = place.size + place.w / 2 + 6;
  keepClear.push_back({fx - reach, fy - reach, fx + reach, fy + reach});
  // The band of the numbered lines, on the screen and on the charts.
  keepClear.push_back(linesAtTop ? Box{0, 0, kWidth, 90} : Box{0, 288, kWidth, kHeight});
  struct LabelPlace {
    bool toTheRight;
    int a, b;
    Box clear;
  };
  const auto labelAt = [&](bool toTheRight, double dx, double dy) {
    const int a = percentAcross(toTheRight ? fx + dx : fx - dx);
    const int b = percentDown(std::clamp(fy + 6 + dy, 30.0, kHeight - 8.0));
    const double ax = anchorX(a), ay = anchorY(b);
    return LabelPlace{toTheRight, a, b,
                      {toTheRight ? ax - 4 : ax - width - 4, ay - 26, toTheRight ? ax + width + 4 : ax + 4, ay + 6}};
  };
  const auto fits = [&](const LabelPlace& l) {
    if (l.clear.x0 < 0 || l.clear.x1 > kWidth || l.clear.y0 < 0 || l.clear.y1 > kHeight) return false;
    if (l.b > kLowestChartLabel) return false;
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const Box& k) {
      return l.clear.x0 < k.x1 && k.x0 < l.clear.x1 && l.clear.y0 < k.y1 && k.y0 < l.clear.y1;
    });
  };
  // The nearest place that fits, the side with more room first. A numeral
  // that fills the drawing cannot be kept clear of: the label may then cover
  // a part of it.
  const bool rightFirst = fx < kWidth / 2;
  LabelPlace labelPlace = labelAt(rightFirst, 26, 0);
  double best = -1;
  for (const bool relaxed : {false, true}) {
    if (best >= 0) break;
    if (relaxed) keepClear.erase(keepClear.begin(), keepClear.begin() + static_cast<std::ptrdiff_t>(markBoxes));
    for (const double dx : {26.0, 56.0, 90.0, 130.0}) {
      for (const double dy : {0.0, -30.0, 30.0, -60.0, 60.0, -90.0, 90.0, -120.0, 120.0}) {
        for (const bool toTheRight : {rightFirst, !rightFirst}) {
          const double cost = dx + 1.2 * std::abs(dy) + (toTheRight == rightFirst ? 0 : 15);
          const LabelPlace candidate = labelAt(toTheRight, dx, dy);
          if ((best < 0 || cost < best) && fits(candidate)) {
            labelPlace = candidate;
            best = cost;
          }
        }
      }
    }
  }
  {
    const auto& [toTheRight, a, b, clear] = labelPlace;
    const double ax = anchorX(a), ay = anchorY(b);
    clearBox(c, clear.x0, clear.y0, clear.x1, clear.y1);
    // The pointer runs from the label's near end to just short of the flaw.
    const Point from{toTheRight ? ax - 6 : ax + 6, ay - 8};
    const double dx = fx - from.x, dy = fy - from.y, distance = std::max(1.0, std::hypot(dx, dy));
    const double shortBy = std::min(distance - 2, reach);
    c.line(from, {fx - dx / distance * shortBy, fy - dy / distance * shortBy}, 2);
    card.labels.push_back({toTheRight ? 'h' : 'v', a, b, cp865(label)});
  }

  // A rising label along the frame of a side detail.
  if (view.ax != 0 && view.ay == 0 && r.chance(60)) {
    const std::string side = view.ax > 0 ? "højre ramme" : "venstre ramme";
    const double x = view.ax > 0 ? kWidth - 14.0 : 22.0;
    const int across = percentAcross(x);
    const int down = percentDown(330);
    const double sx = anchorX(across), sy = anchorY(down);
    clearBox(c, sx - 24, sy - textWidth(side) - 4, sx + 4, sy + 4);
    card.labels.push_back({'o', down, across, cp865(side)});
  }

  // A wedge on the top edge would run into the top lines' first slot, one on
  // the bottom edge into the last: those cards do without.
  const std::string codes = view.markers;
  if (!codes.empty()) {
    const std::string code = codes.substr(2 * static_cast<std::size_t>(r.below(static_cast<int>(codes.size() / 2))), 2);
    const char edge = code[0];
    if (!((edge == 'O' && linesAtTop) || (edge == 'N' && !linesAtTop))) card.markers.push_back({code, r.below(4)});
  }
  card.drawing = c.image();
  return card;
}

}  // namespace velmora::gen
