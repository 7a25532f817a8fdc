/*
 * Draws the demo catalogue's stamp pictures, the two-coloured issue's frame pictures and the title
 * picture as one-bit images. Each design is written once against the abstract Surface, and
 * drawStamp runs it on one of three surfaces. CanvasSurface draws at picture scale,
 * EnlargedSurface maps picture units into a magnified detail canvas, and LayoutSurface draws
 * nothing but collects, through the note calls, where frames, outlines, numerals, lettering and
 * emblems lie. All three start from the same fixed box per issue letter from stampBox, so a detail
 * or a layout matches the full picture. frontPagePictureJobs lists every picture to produce, and
 * drawPictureJob sends each job to its drawer.
 */
#include "data/gen/common/picture_stamps.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace velmora::gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Pictures are this wide; the front page never shows more of a row.
constexpr int kPictureWidth = 720;

// The title stands in the right panel, centred under the version line's centre
// (1032 pixels at the largest scale, 880 of them before the picture's origin).
constexpr int kTitleWidth = 310;
// Rows of the title picture; its lowest rule ends at row 118.
constexpr int kTitleRows = 121;
constexpr double kTitleCentre = 152;

// ---------------------------------------------------------------------------
// Drawing surfaces. The designs draw through a Surface, so that the same code
// gives the front page's picture, an enlarged detail of it or just the layout
// of its parts.

class Surface {
 public:
  virtual ~Surface() = default;
  // After setInk(false), shapes clear pixels instead of inking them. The designs use this to cut
  // out space and must switch back to true afterwards, as eraseRect does.
  virtual void setInk(bool ink) = 0;
  virtual void fillRect(double x0, double y0, double x1, double y1) = 0;
  virtual void strokeRect(double x0, double y0, double x1, double y1, double thickness) = 0;
  virtual void fillEllipse(double cx, double cy, double rx, double ry) = 0;
  virtual void strokeEllipse(double cx, double cy, double rx, double ry, double thickness) = 0;
  virtual void fillPolygon(const std::vector<Point>& points) = 0;
  virtual void line(Point a, Point b, double thickness) = 0;
  virtual void polyline(const std::vector<Point>& points, double thickness, bool closed) = 0;
  virtual void hatchEllipse(double cx, double cy, double rx, double ry, int step, int thickness) = 0;
  virtual void hatchRect(double x0, double y0, double x1, double y1, int step, int thickness) = 0;
  virtual void text(TextFace& face, std::string_view utf8, double x, double baseline, const TextStyle& style,
                    Align align) = 0;
  virtual void textWithHalo(TextFace& face, std::string_view utf8, double x, double baseline,
                            const TextStyle& style, Align align, int halo) = 0;
  virtual void textOnEllipse(TextFace& face, std::string_view utf8, double cx, double cy, double rx, double ry,
                             ArcSide side, const TextStyle& style) = 0;

  // Where the parts went, for surfaces that keep a layout.
  void recordInto(StampLayout* layout) { layout_ = layout; }
  // The note calls do nothing until recordInto has been given a layout, so drawing surfaces skip
  // them. A later noteFrame overwrites an earlier one.
  void noteFrame(const Box& outer, double line, const Box& inner, double innerLine) {
    if (!layout_) return;
    layout_->frame = outer;
    layout_->frameLine = line;
    layout_->innerFrame = inner;
    layout_->innerLine = innerLine;
  }
  void noteOutline(OutlineShape shape, const std::vector<Point>& corners, double line) {
    if (!layout_ || corners.empty()) return;
    // Points no more than a few units apart, so that a place on the line can be
    // picked from the path alone.
    std::vector<Point> path;
    // Each edge runs from one corner to the next, wrapping from the last corner back to the first
    // so the outline is closed. Each edge is cut into ceil(length / 4) equal pieces, so a 100-unit
    // edge gives 25 points 4 units apart. An edge's end point is the next edge's start, so no
    // point is repeated.
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i], b = corners[(i + 1) % corners.size()];
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 4)));
      for (int k = 0; k < pieces; ++k) {
        const double t = static_cast<double>(k) / pieces;
        path.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      }
    }
    layout_->outlines.push_back({shape, std::move(path), line});
  }
  void noteEllipse(OutlineShape shape, double cx, double cy, double rx, double ry, double line) {
    if (!layout_) return;
    constexpr int kSteps = 180;
    std::vector<Point> path;
    // Places 180 points around the ellipse, one every 2 degrees; noteOutline then splits each
    // chord between them into pieces of at most 4 units.
    for (int i = 0; i < kSteps; ++i) {
      const double a = 2 * kPi * i / kSteps;
      path.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    noteOutline(shape, path, line);
  }
  void noteMark(MarkKind kind, const Box& box, const std::string& text = "") {
    if (layout_) layout_->marks.push_back({kind, box, text});
  }

 private:
  // Not owned: the layout must outlive the drawing calls made after recordInto.
  StampLayout* layout_ = nullptr;
};

// Draws one to one onto a canvas.
class CanvasSurface final : public Surface {
 public:
  // Picture units are canvas pixels here, so every call passes straight through.
  explicit CanvasSurface(Canvas& c) : c_(c) {}
  void setInk(bool ink) override { c_.setInk(ink); }
  void fillRect(double x0, double y0, double x1, double y1) override { c_.fillRect(x0, y0, x1, y1); }
  void strokeRect(double x0, double y0, double x1, double y1, double t) override { c_.strokeRect(x0, y0, x1, y1, t); }
  void fillEllipse(double cx, double cy, double rx, double ry) override { c_.fillEllipse(cx, cy, rx, ry); }
  void strokeEllipse(double cx, double cy, double rx, double ry, double t) override {
    c_.strokeEllipse(cx, cy, rx, ry, t);
  }
  void fillPolygon(const std::vector<Point>& points) override { c_.fillPolygon(points); }
  void line(Point a, Point b, double t) override { c_.line(a, b, t); }
  void polyline(const std::vector<Point>& points, double t, bool closed) override { c_.polyline(points, t, closed); }
  void hatchEllipse(double cx, double cy, double rx, double ry, int step, int t) override {
    c_.hatchEllipse(cx, cy, rx, ry, step, t);
  }
  void hatchRect(double x0, double y0, double x1, double y1, int step, int t) override {
    c_.hatchRect(x0, y0, x1, y1, step, t);
  }
  void text(TextFace& face, std::string_view utf8, double x, double baseline, const TextStyle& style,
            Align align) override {
    face.draw(c_, utf8, x, baseline, style, align);
  }
  void textWithHalo(TextFace& face, std::string_view utf8, double x, double baseline, const TextStyle& style,
                    Align align, int halo) override {
    face.drawWithHalo(c_, utf8, x, baseline, style, align, halo);
  }
  void textOnEllipse(TextFace& face, std::string_view utf8, double cx, double cy, double rx, double ry,
                     ArcSide side, const TextStyle& style) override {
    face.drawOnEllipse(c_, utf8, cx, cy, rx, ry, side, style);
  }

 private:
  Canvas& c_;
};

// Draws every shape `scale` times larger, picture point `origin` going to the
// canvas's top-left corner. Hatching keeps its rows: a picture row that is
// hatched becomes `scale` hatched canvas rows.
class EnlargedSurface final : public Surface {
 public:
  // origin is the picture point placed at canvas (0, 0), and scale is canvas pixels per picture
  // unit. Thicknesses, radii, the halo and the text sizes all grow by the same factor.
  EnlargedSurface(Canvas& c, Point origin, double scale) : c_(c), o_(origin), s_(scale) {}
  void setInk(bool ink) override { c_.setInk(ink); }
  void fillRect(double x0, double y0, double x1, double y1) override { c_.fillRect(X(x0), Y(y0), X(x1), Y(y1)); }
  void strokeRect(double x0, double y0, double x1, double y1, double t) override {
    c_.strokeRect(X(x0), Y(y0), X(x1), Y(y1), t * s_);
  }
  void fillEllipse(double cx, double cy, double rx, double ry) override {
    c_.fillEllipse(X(cx), Y(cy), rx * s_, ry * s_);
  }
  void strokeEllipse(double cx, double cy, double rx, double ry, double t) override {
    c_.strokeEllipse(X(cx), Y(cy), rx * s_, ry * s_, t * s_);
  }
  void fillPolygon(const std::vector<Point>& points) override { c_.fillPolygon(mapped(points)); }
  void line(Point a, Point b, double t) override { c_.line(P(a), P(b), t * s_); }
  void polyline(const std::vector<Point>& points, double t, bool closed) override {
    c_.polyline(mapped(points), t * s_, closed);
  }
  void hatchEllipse(double cx, double cy, double rx, double ry, int step, int t) override {
    // Hatching is not scaled like the other shapes. Each canvas row's centre is mapped back to a
    // picture y, and the row is filled only where that picture row is hatched. At scale 3 with
    // step 9 and t 2, canvas rows 0-5 are filled and 6-26 stay blank, and then the pattern
    // repeats.
    for (int row = firstRow(cy - ry); row <= lastRow(cy + ry); ++row) {
      const double y = pictureY(row);
      if (!hatched(y, step, t)) continue;
      // v is the row's height in the ellipse relative to ry. Rows outside the ellipse are skipped,
      // and rx·sqrt(1 − v²) is the ellipse's half-width at that height.
      const double v = (y - cy) / ry;
      if (v * v > 1.0) continue;
      const double half = rx * std::sqrt(1.0 - v * v);
      c_.fillRect(X(cx - half), row, X(cx + half), row + 1);
    }
  }
  void hatchRect(double x0, double y0, double x1, double y1, int step, int t) override {
    for (int row = firstRow(y0); row <= lastRow(y1); ++row) {
      const double y = pictureY(row);
      // The y test trims rows that the floor and ceil in firstRow and lastRow let in past the
      // rectangle's top and bottom.
      if (y >= y0 && y < y1 && hatched(y, step, t)) c_.fillRect(X(x0), row, X(x1), row + 1);
    }
  }
  void text(TextFace& face, std::string_view utf8, double x, double baseline, const TextStyle& style,
            Align align) override {
    face.draw(c_, utf8, X(x), Y(baseline), scaled(style), align);
  }
  void textWithHalo(TextFace& face, std::string_view utf8, double x, double baseline, const TextStyle& style,
                    Align align, int halo) override {
    face.drawWithHalo(c_, utf8, X(x), Y(baseline), scaled(style), align,
                      static_cast<int>(std::lround(halo * s_)));
  }
  void textOnEllipse(TextFace& face, std::string_view utf8, double cx, double cy, double rx, double ry,
                     ArcSide side, const TextStyle& style) override {
    face.drawOnEllipse(c_, utf8, X(cx), Y(cy), rx * s_, ry * s_, side, scaled(style));
  }

 private:
  double X(double x) const { return (x - o_.x) * s_; }
  double Y(double y) const { return (y - o_.y) * s_; }
  Point P(Point p) const { return {X(p.x), Y(p.y)}; }
  std::vector<Point> mapped(const std::vector<Point>& points) const {
    std::vector<Point> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(P(p));
    return out;
  }
  TextStyle scaled(const TextStyle& style) const {
    // Cap height, bold weight and tracking all grow with the scale, so the lettering keeps its
    // proportions.
    return {style.capHeight * s_, style.bold * s_, style.tracking * s_};
  }
  // Canvas rows that can meet the picture rows from y0 to y1, within the canvas.
  int firstRow(double y0) const { return std::max(0, static_cast<int>(std::floor(Y(y0)))); }
  int lastRow(double y1) const { return std::min(c_.height() - 1, static_cast<int>(std::ceil(Y(y1)))); }
  // The middle of canvas row `row` in picture units, the inverse of Y.
  double pictureY(int row) const { return (row + 0.5) / s_ + o_.y; }
  // True on the first t of every step picture rows, counted from picture row 0, so a detail's
  // hatching lines up with the full picture's.
  static bool hatched(double y, int step, int t) { return static_cast<int>(std::floor(y)) % step < t; }

  Canvas& c_;
  Point o_;
  double s_;
};

// Draws nothing; used to learn a picture's layout.
class LayoutSurface final : public Surface {
 public:
  // Every shape call is empty; only the base class's note calls have an effect, once recordInto
  // has been called.
  void setInk(bool) override {}
  void fillRect(double, double, double, double) override {}
  void strokeRect(double, double, double, double, double) override {}
  void fillEllipse(double, double, double, double) override {}
  void strokeEllipse(double, double, double, double, double) override {}
  void fillPolygon(const std::vector<Point>&) override {}
  void line(Point, Point, double) override {}
  void polyline(const std::vector<Point>&, double, bool) override {}
  void hatchEllipse(double, double, double, double, int, int) override {}
  void hatchRect(double, double, double, double, int, int) override {}
  void text(TextFace&, std::string_view, double, double, const TextStyle&, Align) override {}
  void textWithHalo(TextFace&, std::string_view, double, double, const TextStyle&, Align, int) override {}
  void textOnEllipse(TextFace&, std::string_view, double, double, double, double, ArcSide,
                     const TextStyle&) override {}
};

// ---------------------------------------------------------------------------
// Value codes.

std::string numeralOf(const std::string& value) {
  // Takes the leading ASCII digits of a value code, up to the first other byte: "16s" gives "16",
  // "100ø" gives "100", and a code with no leading digit gives "".
  std::string digits;
  for (const char c : value) {
    if (c < '0' || c > '9') break;
    digits.push_back(c);
  }
  return digits;
}

// Returns what follows the numeral, such as the UTF-8 bytes of "ø" in "5ø".
std::string unitOf(const std::string& value) { return value.substr(numeralOf(value).size()); }

struct UnitWord {
  const char* unit;
  const char* one;    // with the numeral 1
  const char* other;  // with any other numeral
};
// The one and other words differ only where the unit has a plural: "1c" gives CENT and "5c" gives
// CENTS.
constexpr UnitWord kUnitWords[] = {
    {"s", "SKILLING", "SKILLING"}, {"ø", "ØRE", "ØRE"}, {"c", "CENT", "CENTS"},
    {"a", "AUR", "AURAR"},         {"r", "RIGSBANKSKILLING", "RIGSBANKSKILLING"},
};

std::string unitWordOf(const std::string& value) {
  const std::string unit = unitOf(value);
  for (const auto& w : kUnitWords) {
    if (unit == w.unit) return numeralOf(value) == "1" ? w.one : w.other;
  }
  // A unit that is not in the table gives an empty string.
  return "";
}

// ---------------------------------------------------------------------------
// Ornaments.

Box inset(const Box& b, double d) { return {b.x0 + d, b.y0 + d, b.x1 - d, b.y1 - d}; }

// The two lines around every stamp: a heavy outer line and a fine inner one.
Box drawFrameLines(Surface& c, const Box& b) {
  // The outer line is 8 units thick and the inner one 3 units thick, 18 units in. The returned
  // drawing area lies 21 units inside b: a box starting at x 52 puts the inner line at 70 and the
  // area at 73.
  c.strokeRect(b.x0, b.y0, b.x1, b.y1, 8);
  const Box inner = inset(b, 18);
  c.strokeRect(inner.x0, inner.y0, inner.x1, inner.y1, 3);
  c.noteFrame(b, 8, inner, 3);
  return inset(b, 21);
}

// Clears the area and then turns ink back on, so callers can carve out space and go on drawing
// with ink.
void eraseRect(Surface& c, double x0, double y0, double x1, double y1) {
  c.setInk(false);
  c.fillRect(x0, y0, x1, y1);
  c.setInk(true);
}

void eraseEllipse(Surface& c, double cx, double cy, double rx, double ry) {
  c.setInk(false);
  c.fillEllipse(cx, cy, rx, ry);
  c.setInk(true);
}

// A crown standing on (cx, base), `w` wide and `h` high.
void drawCrown(Surface& c, double cx, double base, double w, double h) {
  const double x0 = cx - w / 2, x1 = cx + w / 2;
  const double bandTop = base - 0.22 * h;
  // The noted box reaches 10 % of w past each side, because the outer points and pearls stand
  // beyond x0 and x1. It spans the full height h above base.
  c.noteMark(MarkKind::Crown, {x0 - 0.1 * w, base - h, x1 + 0.1 * w, base});
  c.fillPolygon({{x0, bandTop},
                 {x0 - 0.04 * w, base - 0.78 * h},
                 {cx - 0.25 * w, base - 0.5 * h},
                 {cx, base - 0.86 * h},
                 {cx + 0.25 * w, base - 0.5 * h},
                 {x1 + 0.04 * w, base - 0.78 * h},
                 {x1, bandTop}});
  c.fillRect(x0 - 0.03 * w, bandTop, x1 + 0.03 * w, base);
  // Pearls on the points and jewels in the band.
  const double pearl = std::max(3.0, 0.055 * w);
  for (const double px : {x0 - 0.04 * w, x1 + 0.04 * w}) c.fillEllipse(px, base - 0.78 * h - pearl, pearl, pearl);
  c.fillEllipse(cx, base - 0.86 * h - pearl, pearl, pearl);
  c.line({cx, base - 0.86 * h - 2 * pearl}, {cx, base - h}, std::max(3.0, 0.04 * w));
  c.line({cx - 0.06 * w, base - 0.95 * h}, {cx + 0.06 * w, base - 0.95 * h}, std::max(3.0, 0.04 * w));
  // The jewels are cut out of the filled band as five clear dots 0.2·w apart.
  c.setInk(false);
  for (int i = -2; i <= 2; ++i) c.fillEllipse(cx + i * 0.2 * w, base - 0.11 * h, pearl * 0.8, pearl * 0.8);
  c.setInk(true);
}

// The outline of a shield: flat top, straight sides, a rounded point at the bottom.
std::vector<Point> shieldOutline(double cx, double top, double w, double h) {
  // Right flank: a quadratic curve from the shoulder down to the point.
  constexpr int kSteps = 24;
  // The flank is a quadratic Bézier from the shoulder at half height to the point at top + h,
  // pulled towards the side by p1.
  const Point p0{cx + w / 2, top + 0.5 * h}, p1{cx + w / 2, top + 0.88 * h}, p2{cx, top + h};
  std::vector<Point> flank;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    flank.push_back({(1 - t) * (1 - t) * p0.x + 2 * (1 - t) * t * p1.x + t * t * p2.x,
                     (1 - t) * (1 - t) * p0.y + 2 * (1 - t) * t * p1.y + t * t * p2.y});
  }
  // Top corners first, then the right flank down to the point, then that flank mirrored about cx
  // back up to the left shoulder, leaving out the shared tip.
  std::vector<Point> pts = {{cx - w / 2, top}, {cx + w / 2, top}};
  pts.insert(pts.end(), flank.begin(), flank.end());
  for (int i = kSteps - 1; i >= 0; --i) pts.push_back({2 * cx - flank[static_cast<std::size_t>(i)].x, flank[static_cast<std::size_t>(i)].y});
  return pts;
}

void drawHeart(Surface& c, double cx, double cy, double r) {
  c.fillEllipse(cx - r * 0.5, cy, r * 0.55, r * 0.55);
  c.fillEllipse(cx + r * 0.5, cy, r * 0.55, r * 0.55);
  c.fillPolygon({{cx - r * 1.02, cy + r * 0.15}, {cx + r * 1.02, cy + r * 0.15}, {cx, cy + r * 1.2}});
}

// A walking lion, heraldic and much simplified: mane, body, legs and a
// raised tail, facing right.
void drawLion(Surface& c, double cx, double cy, double len, double t) {
  c.fillEllipse(cx - len * 0.04, cy, len * 0.3, len * 0.085);                  // body
  c.fillEllipse(cx + len * 0.2, cy - len * 0.03, len * 0.12, len * 0.11);     // mane
  c.fillEllipse(cx + len * 0.33, cy - len * 0.09, len * 0.075, len * 0.065);  // head
  c.fillPolygon({{cx + len * 0.36, cy - len * 0.12}, {cx + len * 0.47, cy - len * 0.07},
                 {cx + len * 0.37, cy - len * 0.03}});                        // muzzle
  // For each leg, x0 is the hip's offset and dx the foot's forward shift, both as fractions of
  // len; every foot gets a short paw pointing right.
  for (const auto& [x0, dx] : std::vector<std::pair<double, double>>{
           {-0.28, -0.05}, {-0.18, 0.03}, {0.14, -0.02}, {0.24, 0.07}}) {
    const Point hip{cx + x0 * len, cy + len * 0.03};
    const Point foot{hip.x + dx * len, cy + len * 0.17};
    c.line(hip, foot, t * 1.4);
    c.line(foot, {foot.x + len * 0.045, foot.y}, t * 1.2);
  }
  const std::vector<Point> tail = {{cx - len * 0.32, cy - len * 0.02},
                                   {cx - len * 0.42, cy - len * 0.1},
                                   {cx - len * 0.38, cy - len * 0.2},
                                   {cx - len * 0.3, cy - len * 0.24}};
  c.polyline(tail, t, false);
  c.fillEllipse(cx - len * 0.28, cy - len * 0.26, len * 0.035, len * 0.03);
}

// The arms: a shield with three lions and hearts, cleared of what lies behind it.
void drawArms(Surface& c, double cx, double top, double w, double h) {
  const auto outline = shieldOutline(cx, top, w, h);
  c.noteMark(MarkKind::Arms, {cx - w / 2, top, cx + w / 2, top + h});
  std::vector<Point> margin;
  // A copy of the shield 20 units wider, 22 taller and 10 higher is filled clear first, so
  // hatching behind the arms leaves a blank rim around the outline.
  for (const auto& p : shieldOutline(cx, top - 10, w + 20, h + 22)) margin.push_back(p);
  c.setInk(false);
  c.fillPolygon(margin);
  c.setInk(true);
  const double t = std::max(4.0, w / 45);
  c.polyline(outline, t, true);
  // Draws three lions going down, 24 % of h apart, each one 10 % of w shorter than the one above.
  // Hearts go on both sides of the first two, and a small heart goes above each lion.
  for (int i = 0; i < 3; ++i) {
    const double y = top + h * (0.2 + 0.24 * i);
    const double len = w * (0.62 - 0.1 * i);
    drawLion(c, cx - w * 0.02, y, len, std::max(3.0, w / 60));
    const double r = w * 0.035;
    if (i < 2) {
      drawHeart(c, cx - w * 0.36 + i * 0.04 * w, y + h * 0.11, r);
      drawHeart(c, cx + w * 0.34 - i * 0.04 * w, y + h * 0.11, r);
    }
    drawHeart(c, cx + len * 0.05, y - h * 0.1, r * 0.8);
  }
}

void drawRosette(Surface& c, double cx, double cy, double r) {
  c.strokeEllipse(cx, cy, r, r, std::max(3.0, r / 9));
  for (int i = 0; i < 4; ++i) {
    // Four dots on the diagonals at 45, 135, 225 and 315 degrees; a clear hole is then cut in the
    // middle.
    const double a = kPi / 4 + i * kPi / 2;
    c.fillEllipse(cx + std::cos(a) * r * 0.42, cy + std::sin(a) * r * 0.42, r * 0.28, r * 0.28);
  }
  eraseEllipse(c, cx, cy, r * 0.16, r * 0.16);
}

void drawStar(Surface& c, double cx, double cy, double r, int points) {
  std::vector<Point> pts;
  for (int i = 0; i < 2 * points; ++i) {
    // Starts at the top (−90°) and alternates between radius r and 0.45·r, so a star with `points`
    // tips has 2·points corners.
    const double a = -kPi / 2 + i * kPi / points;
    const double rr = i % 2 == 0 ? r : r * 0.45;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  c.fillPolygon(pts);
}

void drawDiamond(Surface& c, double cx, double cy, double r) {
  c.fillPolygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}});
}

// Pearls along the top of an ellipse from `from` to `to` degrees.
void drawPearlArc(Surface& c, double cx, double cy, double rx, double ry, double from, double to, int count,
                  double r) {
  for (int i = 0; i < count; ++i) {
    // Angles are spread evenly from `from` to `to`, both included, and y is subtracted so positive
    // angles lie above the centre. From 35 to 145 with 15 pearls, the pearls are 110/14 degrees
    // apart.
    const double a = (from + (to - from) * i / (count - 1)) * kPi / 180;
    c.fillEllipse(cx + rx * std::cos(a), cy - ry * std::sin(a), r, r);
  }
}

// Notes the box of a text drawn centred on (x, baseline).
void noteText(TextFace& face, Surface& c, MarkKind kind, const std::string& text, double x, double baseline,
              const TextStyle& style) {
  // The box runs from capHeight above the baseline down to the baseline and is as wide as measure
  // reports.
  const double width = face.measure(text, style);
  c.noteMark(kind, {x - width / 2, baseline - style.capHeight, x + width / 2, baseline}, text);
}

// Lettering along the top or bottom of an ellipse (its baseline), noted with
// the box around the letters.
void arcText(TextFace& face, Surface& c, const std::string& text, double cx, double cy, double rx, double ry,
             ArcSide side, const TextStyle& style) {
  c.textOnEllipse(face, text, cx, cy, rx, ry, side, style);
  // The letters take up their width along the ellipse, from its middle both ways.
  const double half = face.measure(text, style) / 2;
  // dir −1 puts the text's middle at the top of the ellipse, +1 at its bottom.
  const double dir = side == ArcSide::Top ? -1.0 : 1.0;
  Box box{cx, cy + dir * ry, cx, cy + dir * ry};
  double walked = 0;
  Point at{cx, cy + dir * ry};
  // Walks from that middle point in 0.002-radian steps, adding up chord lengths, until half the
  // text width is covered or a quarter turn is reached. The x reached gives the box's half-width,
  // mirrored to both sides.
  for (double a = 0; walked < half && a < kPi / 2; a += 0.002) {
    const Point next{cx + rx * std::sin(a), cy + dir * ry * std::cos(a)};
    walked += std::hypot(next.x - at.x, next.y - at.y);
    at = next;
  }
  const double dx = at.x - cx;
  box.x0 = cx - dx;
  box.x1 = cx + dx;
  // Letters stand outwards from a top baseline and inwards from a bottom one.
  if (side == ArcSide::Top) {
    // The top box runs from capHeight above the ellipse's top down to the y where the walk
    // stopped, which lies lower on the curve.
    box.y0 = cy - ry - style.capHeight;
    box.y1 = at.y;
  } else {
    box.y0 = at.y - style.capHeight;
    box.y1 = cy + ry;
  }
  c.noteMark(MarkKind::Lettering, box, text);
}

// Lettering centred in a band between y0 and y1.
void drawBandText(TextFace& face, Surface& c, const std::string& text, double x0, double x1, double y0, double y1,
                  double capHeight, double bold) {
  // Tracking is 12 % of the cap height. fitted may shrink the style so the text stays 8 units
  // clear of each end of the band.
  TextStyle style{capHeight, bold, capHeight * 0.12};
  style = face.fitted(text, style, (x1 - x0) - 16);
  // Placing the baseline half a cap height below the band's middle centres capital letters
  // vertically.
  const double baseline = (y0 + y1) / 2 + style.capHeight / 2;
  c.text(face, text, (x0 + x1) / 2, baseline, style, Align::Centre);
  noteText(face, c, MarkKind::Lettering, text, (x0 + x1) / 2, baseline, style);
}

// A numeral in a small circle (the corner values).
void drawCornerNumeral(TextFace& face, Surface& c, const std::string& numeral, double cx, double cy, double r) {
  // Clears a ring 5 units beyond the circle so nothing behind it touches the line; the numeral is
  // fitted to 1.35·r wide.
  eraseEllipse(c, cx, cy, r + 5, r + 5);
  c.strokeEllipse(cx, cy, r, r, 4);
  TextStyle style = face.fitted(numeral, {r * 0.95, 1.5, 1}, r * 1.35);
  c.text(face, numeral, cx, cy + style.capHeight / 2, style, Align::Centre);
  c.noteMark(MarkKind::Numeral, {cx - r, cy - r, cx + r, cy + r}, numeral);
}

// The big numeral of a stamp, standing free of the hatching behind it.
void drawBigNumeral(TextFace& face, Surface& c, const std::string& numeral, double cx, double cy, double capHeight,
                    double maxWidth) {
  TextStyle style = face.fitted(numeral, {capHeight, capHeight / 40, capHeight * 0.05}, maxWidth);
  // A 7-unit halo keeps the numeral clear of the hatching it stands in.
  c.textWithHalo(face, numeral, cx, cy + style.capHeight / 2, style, Align::Centre, 7);
  noteText(face, c, MarkKind::Numeral, numeral, cx, cy + style.capHeight / 2, style);
}

// ---------------------------------------------------------------------------
// The designs.

// Square cents (C): rosettes in the corners, the numeral in a hatched circle.
void drawSquareCents(TextFace& face, Surface& c, const Box& b, const std::string& value) {
  const Box in = drawFrameLines(c, b);
  // k is the size of the corner squares and the width of the side bands; the centre box is what is
  // left between them.
  const double k = 96;
  const Box centre{in.x0 + k, in.y0 + k, in.x1 - k, in.y1 - k};
  c.strokeRect(centre.x0, centre.y0, centre.x1, centre.y1, 3);
  for (const double x : {in.x0, in.x1 - k}) {
    for (const double y : {in.y0, in.y1 - k}) {
      c.strokeRect(x, y, x + k, y + k, 3);
      drawRosette(c, x + k / 2, y + k / 2, 32);
    }
  }
  // Hatches the side bands between the corner squares, 3 units clear of their lines.
  c.hatchRect(in.x0 + 3, centre.y0 + 3, in.x0 + k - 3, centre.y1 - 3, 9, 2);
  c.hatchRect(in.x1 - k + 3, centre.y0 + 3, in.x1 - 3, centre.y1 - 3, 9, 2);
  drawBandText(face, c, "DANMARK", centre.x0, centre.x1, in.y0, in.y0 + k, 46, 2);
  drawBandText(face, c, unitWordOf(value), centre.x0, centre.x1, in.y1 - k, in.y1, 46, 2);

  // The circle fills the centre box less 16 units, and the numeral may be up to 1.25 times its
  // radius wide.
  const double r = std::min(centre.width(), centre.height()) / 2 - 16;
  c.hatchEllipse(centre.cx(), centre.cy(), r, r, 9, 2);
  c.strokeEllipse(centre.cx(), centre.cy(), r, r, 6);
  c.noteEllipse(OutlineShape::Circle, centre.cx(), centre.cy(), r, r, 6);
  for (const double x : {centre.x0 + 26, centre.x1 - 26}) {
    for (const double y : {centre.y0 + 26, centre.y1 - 26}) drawDiamond(c, x, y, 13);
  }
  drawBigNumeral(face, c, numeralOf(value), centre.cx(), centre.cy(), 190, 1.25 * r);
}

// Square skilling (P): corner numerals, a crown and the numeral in a diamond.
void drawSquareSkilling(TextFace& face, Surface& c, const Box& b, const std::string& value) {
  const Box in = drawFrameLines(c, b);
  const double k = 96;
  const Box centre{in.x0 + k, in.y0 + k, in.x1 - k, in.y1 - k};
  c.strokeRect(centre.x0, centre.y0, centre.x1, centre.y1, 3);
  const std::string numeral = numeralOf(value);
  for (const double x : {in.x0, in.x1 - k}) {
    for (const double y : {in.y0, in.y1 - k}) {
      c.strokeRect(x, y, x + k, y + k, 3);
      drawCornerNumeral(face, c, numeral, x + k / 2, y + k / 2, 34);
    }
  }
  // A zigzag down each side band.
  for (const double x : {in.x0 + k / 2, in.x1 - k / 2}) {
    std::vector<Point> zig;
    for (double y = centre.y0 + 10; y <= centre.y1 - 10; y += 24) {
      // Points 24 units apart swing 18 units to either side of the band's middle. The side is
      // chosen by the step count from centre.y0, so both bands zigzag in step.
      zig.push_back({x + ((static_cast<int>((y - centre.y0) / 24) % 2) ? 18.0 : -18.0), y});
    }
    c.polyline(zig, 4, false);
  }
  drawBandText(face, c, "DANMARK", centre.x0, centre.x1, in.y0, in.y0 + k, 46, 2);
  drawBandText(face, c, "SKILLING", centre.x0, centre.x1, in.y1 - k, in.y1, 46, 2);

  // The whole centre is hatched and the diamond is then filled clear, so hatching stays only in
  // the four corners around the diamond.
  c.hatchRect(centre.x0 + 3, centre.y0 + 3, centre.x1 - 3, centre.y1 - 3, 10, 2);
  // The diamond's corners reach the centre box's edges less 8 units.
  const double r = centre.width() / 2 - 8;
  const std::vector<Point> diamond = {{centre.cx(), centre.cy() - r},
                                      {centre.cx() + r, centre.cy()},
                                      {centre.cx(), centre.cy() + r},
                                      {centre.cx() - r, centre.cy()}};
  c.setInk(false);
  c.fillPolygon(diamond);
  c.setInk(true);
  c.polyline(diamond, 5, true);
  c.noteOutline(OutlineShape::Diamond, diamond, 5);
  // The crown stands above the middle and the numeral sits 22 units below it, both inside the
  // diamond.
  drawCrown(c, centre.cx(), centre.cy() - 58, 120, 78);
  TextStyle style = face.fitted(numeral, {120, 4, 4}, r * 0.95);
  c.text(face, numeral, centre.cx(), centre.cy() + 22 + style.capHeight / 2, style, Align::Centre);
  noteText(face, c, MarkKind::Numeral, numeral, centre.cx(), centre.cy() + 22 + style.capHeight / 2, style);
}

// 1864 (A): the arms with a crown in an oval band lettered DANMARK / SKILLING,
// numerals in the corners.
void drawOvalArms(TextFace& face, Surface& c, const Box& b, const std::string& value) {
  const Box in = drawFrameLines(c, b);
  const double cx = b.cx(), cy = b.cy() + 6;
  // The outer and inner ovals are 52 units apart across and 56 down; the lettering runs in this
  // band.
  const double orx = 212, ory = 272, irx = 160, iry = 216;
  c.hatchRect(in.x0 + 2, in.y0 + 2, in.x1 - 2, in.y1 - 2, 10, 2);
  // The whole inner area is hatched first, and the oval is then erased 8 units past its outer
  // line, so the band and everything inside it start blank.
  eraseEllipse(c, cx, cy, orx + 8, ory + 8);
  c.strokeEllipse(cx, cy, orx, ory, 6);
  c.strokeEllipse(cx, cy, irx, iry, 4);
  c.noteEllipse(OutlineShape::Oval, cx, cy, orx, ory, 6);
  c.noteEllipse(OutlineShape::Oval, cx, cy, irx, iry, 4);
  const TextStyle top{32, 2, 6};
  // DANMARK runs just outside the inner oval at the top, and the unit word runs just inside the
  // outer oval at the bottom, so both stay in the band.
  arcText(face, c, "DANMARK", cx, cy, irx + 12, iry + 12, ArcSide::Top, top);
  const TextStyle bottom{30, 2, 5};
  arcText(face, c, unitWordOf(value), cx, cy, orx - 12, ory - 12, ArcSide::Bottom, bottom);
  // Dots at the band's left and right ends, midway between the two ovals.
  for (const double side : {-1.0, 1.0}) c.fillEllipse(cx + side * (orx + irx) / 2, cy, 9, 9);

  c.hatchEllipse(cx, cy, irx - 4, iry - 4, 8, 2);
  drawArms(c, cx, cy - 62, 196, 236);
  // The cleared box runs from cy − 172 to cy − 70, just around the crown, which spans cy − 170 to
  // cy − 78. That puts the crown 16 units above the shield's top at cy − 62.
  eraseRect(c, cx - 86, cy - 172, cx + 86, cy - 70);
  drawCrown(c, cx, cy - 78, 150, 92);

  const std::string numeral = numeralOf(value);
  const double r = 44;
  // The corner numerals sit 12 units inside the frame's drawing area.
  for (const double x : {in.x0 + r + 12, in.x1 - r - 12}) {
    for (const double y : {in.y0 + r + 12, in.y1 - r - 12}) drawCornerNumeral(face, c, numeral, x, y, r);
  }
}

// Geometry shared by the two-coloured issue's frame and centre pictures.
struct TwoColourOval {
  double cx, cy, rx, ry;
};
// stampBox('T') is (41, 26, 611, 726), so the oval is centred on (326, 376) with radii 214 and
// 254.
TwoColourOval twoColourOval() {
  const Box b = stampBox('T');
  return {b.cx(), b.cy(), 214, 254};
}

// The centre of the two-coloured issue: the numeral in a hatched oval with the
// value's unit under it. It lies inside the frame picture's oval.
void drawTwoColourCentre(TextFace& face, Surface& c, const std::string& value) {
  const auto o = twoColourOval();
  // The centre's outer oval lies 14 units inside the frame's oval and its inner oval 50 further
  // in: 200 by 240 and 150 by 190.
  const double orx = o.rx - 14, ory = o.ry - 14, irx = orx - 50, iry = ory - 50;
  c.strokeEllipse(o.cx, o.cy, orx, ory, 5);
  c.strokeEllipse(o.cx, o.cy, irx, iry, 3);
  c.noteEllipse(OutlineShape::Oval, o.cx, o.cy, orx, ory, 5);
  c.noteEllipse(OutlineShape::Oval, o.cx, o.cy, irx, iry, 3);
  // Pearls along the middle of the band across the top, from 35 to 145 degrees.
  drawPearlArc(c, o.cx, o.cy, (orx + irx) / 2, (ory + iry) / 2, 35, 145, 15, 6);
  arcText(face, c, unitWordOf(value), o.cx, o.cy, orx - 10, ory - 10, ArcSide::Bottom, {32, 2, 6});
  // The hatching stops 3 units inside the inner oval's line.
  c.hatchEllipse(o.cx, o.cy, irx - 3, iry - 3, 9, 2);
  drawBigNumeral(face, c, numeralOf(value), o.cx, o.cy, 200, 1.35 * irx);
}

// The frame of the two-coloured issue, in three variants.
void drawTwoColourFrame(TextFace& face, Surface& c, const std::string& name) {
  const Box b = stampBox('T');
  const Box in = drawFrameLines(c, b);
  const auto o = twoColourOval();
  c.hatchRect(in.x0 + 2, in.y0 + 2, in.x1 - 2, in.y1 - 2, 10, 2);
  // The oval is erased and left empty here; drawTwoColourCentre draws the other picture that fits
  // inside it.
  eraseEllipse(c, o.cx, o.cy, o.rx + 8, o.ry + 8);
  c.strokeEllipse(o.cx, o.cy, o.rx, o.ry, 6);

  // Lettering in plain tablets at the top and the bottom.
  const double tabletW = 300, tabletH = 62;
  for (const auto& [y0, text] : std::vector<std::pair<double, std::string>>{
           {in.y0 + 8, "DANMARK"}, {in.y1 - 8 - tabletH, "POSTFRIM."}}) {
    // Each tablet is first cleared 6 units wider and 4 taller than its outline, so the hatching
    // stops short of it.
    eraseRect(c, o.cx - tabletW / 2 - 6, y0 - 4, o.cx + tabletW / 2 + 6, y0 + tabletH + 4);
    c.strokeRect(o.cx - tabletW / 2, y0, o.cx + tabletW / 2, y0 + tabletH, 3);
    drawBandText(face, c, text, o.cx - tabletW / 2, o.cx + tabletW / 2, y0, y0 + tabletH, 38, 2);
  }

  const double k = 78;
  for (const double x : {in.x0 + k / 2 + 6, in.x1 - k / 2 - 6}) {
    for (const double y : {in.y0 + k / 2 + 6, in.y1 - k / 2 - 6}) {
      // name chooses the corner ornament: THGR1 gets a crossed square, THGR4 an eight-pointed
      // star, and any other name a rosette.
      if (name == "THGR1") {
        eraseRect(c, x - k / 2, y - k / 2, x + k / 2, y + k / 2);
        c.strokeRect(x - k / 2 + 4, y - k / 2 + 4, x + k / 2 - 4, y + k / 2 - 4, 4);
        c.line({x - k / 2 + 10, y - k / 2 + 10}, {x + k / 2 - 10, y + k / 2 - 10}, 4);
        c.line({x + k / 2 - 10, y - k / 2 + 10}, {x - k / 2 + 10, y + k / 2 - 10}, 4);
      } else if (name == "THGR4") {
        eraseEllipse(c, x, y, k / 2, k / 2);
        drawStar(c, x, y, k / 2 - 6, 8);
      } else {
        eraseEllipse(c, x, y, k / 2, k / 2);
        drawRosette(c, x, y, k / 2 - 6);
      }
    }
  }
  if (name == "THGR1") {
    // A second fine line inside the outer one.
    c.strokeRect(b.x0 + 11, b.y0 + 11, b.x1 - 11, b.y1 - 11, 2);
  } else if (name == "THGR4") {
    // Dots down the sides.
    for (double y = in.y0 + k + 30; y < in.y1 - k - 20; y += 34) {
      // Each dot sits in a clear circle of radius 11 around its 6-unit fill, so it stands out from
      // the hatching.
      for (const double x : {in.x0 + 20, in.x1 - 20}) {
        eraseEllipse(c, x, y, 11, 11);
        c.fillEllipse(x, y, 6, 6);
      }
    }
  }
}

// Arms type (V): the crowned arms, DANMARK above, the value written out below,
// numerals in the corners.
void drawArmsType(TextFace& face, Surface& c, const Box& b, const std::string& value) {
  const Box in = drawFrameLines(c, b);
  const double band = 82;
  // Two 3-unit rules set off the top and bottom bands, and short uprights a band's width from each
  // side close off the four corner squares.
  c.fillRect(in.x0, in.y0 + band, in.x1, in.y0 + band + 3);
  c.fillRect(in.x0, in.y1 - band - 3, in.x1, in.y1 - band);
  for (const double x : {in.x0 + band, in.x1 - band - 3}) {
    c.fillRect(x, in.y0, x + 3, in.y0 + band);
    c.fillRect(x, in.y1 - band, x + 3, in.y1);
  }
  drawBandText(face, c, "DANMARK", in.x0 + band, in.x1 - band, in.y0, in.y0 + band, 50, 2.5);
  // The bottom band writes the numeral and the unit word, such as "5 ØRE" for "5ø".
  const std::string written = numeralOf(value) + " " + unitWordOf(value);
  drawBandText(face, c, written, in.x0 + band, in.x1 - band, in.y1 - band, in.y1, 46, 2.5);
  const std::string numeral = numeralOf(value);
  for (const double x : {in.x0 + band / 2, in.x1 - band / 2}) {
    for (const double y : {in.y0 + band / 2, in.y1 - band / 2}) drawCornerNumeral(face, c, numeral, x, y, 32);
  }

  // The panel is the space between the two rules.
  const Box panel{in.x0, in.y0 + band + 3, in.x1, in.y1 - band - 3};
  c.hatchRect(panel.x0 + 2, panel.y0 + 4, panel.x1 - 2, panel.y1 - 4, 10, 2);
  const double shieldW = 290, shieldH = 300;
  // The shield's top is 58 units below where a centred shield would begin, which leaves room above
  // it for the crown.
  const double top = panel.cy() - shieldH / 2 + 58;
  drawArms(c, panel.cx(), top, shieldW, shieldH);
  // Clears the space for the crown, from 122 to 8 units above the shield's top.
  eraseRect(c, panel.cx() - 124, top - 122, panel.cx() + 124, top - 8);
  drawCrown(c, panel.cx(), top - 16, 210, 100);
  // Laurel stems on both sides of the shield.
  for (const double side : {-1.0, 1.0}) {
    std::vector<Point> stem;
    for (int i = 0; i <= 10; ++i) {
      const double t = i / 10.0;
      // Each stem lies 32 units outside the shield at its ends and bows 12 units towards it in the
      // middle, where sin(t·π) peaks at t = 0.5. It runs from 20 units below the shield's top to
      // 10 above its bottom.
      stem.push_back({panel.cx() + side * (shieldW / 2 + 32 - 12 * std::sin(t * kPi)), top + 20 + t * (shieldH - 30)});
    }
    const double inner = panel.cx() + side * (shieldW / 2 + 8), outer = panel.cx() + side * (shieldW / 2 + 62);
    // Clears a strip from 8 to 62 units beside the shield first; min and max order the bounds on
    // the left side, where side is −1.
    eraseRect(c, std::min(inner, outer), top + 10, std::max(inner, outer), top + shieldH);
    c.polyline(stem, 4, false);
    // A leaf on every other stem point (1, 3, 5, 7 and 9), set 12 units outwards.
    for (int i = 1; i < 10; i += 2) c.fillEllipse(stem[static_cast<std::size_t>(i)].x + side * 12, stem[static_cast<std::size_t>(i)].y, 9, 5);
  }
}

// Service stamps (M): TJENESTE above, FRIMÆRKE below, a crown, the numeral and
// its unit in an oval.
void drawService(TextFace& face, Surface& c, const Box& b, const std::string& value) {
  const Box in = drawFrameLines(c, b);
  const double band = 82;
  c.fillRect(in.x0, in.y0 + band, in.x1, in.y0 + band + 3);
  c.fillRect(in.x0, in.y1 - band - 3, in.x1, in.y1 - band);
  drawBandText(face, c, "TJENESTE", in.x0 + 60, in.x1 - 60, in.y0, in.y0 + band, 48, 2.5);
  drawBandText(face, c, "FRIMÆRKE", in.x0 + 60, in.x1 - 60, in.y1 - band, in.y1, 44, 2.5);
  for (const double x : {in.x0 + 30, in.x1 - 30}) {
    // Five-pointed stars at both ends of each band, 30 units in from the sides.
    for (const double y : {in.y0 + band / 2, in.y1 - band / 2}) drawStar(c, x, y, 20, 5);
  }

  const Box panel{in.x0, in.y0 + band + 3, in.x1, in.y1 - band - 3};
  c.hatchRect(panel.x0 + 2, panel.y0 + 4, panel.x1 - 2, panel.y1 - 4, 10, 2);
  const double cx = panel.cx(), cy = panel.cy();
  const double rx = 196, ry = 214;
  eraseEllipse(c, cx, cy, rx + 8, ry + 8);
  c.strokeEllipse(cx, cy, rx, ry, 6);
  c.strokeEllipse(cx, cy, rx - 14, ry - 14, 2);
  c.noteEllipse(OutlineShape::Oval, cx, cy, rx, ry, 6);
  drawCrown(c, cx, cy - 98, 130, 76);
  // The numeral is fitted to 270 units wide with its baseline 72 units below the oval's centre,
  // and the unit word goes in a band just under it.
  TextStyle style = face.fitted(numeralOf(value), {150, 4.5, 6}, 270);
  c.text(face, numeralOf(value), cx, cy + 72, style, Align::Centre);
  noteText(face, c, MarkKind::Numeral, numeralOf(value), cx, cy + 72, style);
  drawBandText(face, c, unitWordOf(value), cx - 130, cx + 130, cy + 88, cy + 136, 34, 1.5);
}

// ---------------------------------------------------------------------------

struct IssueLayout {
  char issue;
  Box box;
};
// Picture units: the picture area of the front page runs from 62 to 777 across
// and from 62 to 897 down at the largest scale; the boxes keep clear of it.
constexpr IssueLayout kLayouts[] = {
    {'R', {52, 42, 672, 662}}, {'C', {52, 42, 672, 662}},  // square, centred on (362, 352)
    {'P', {40, 30, 660, 650}}, {'L', {40, 30, 660, 650}},  // square, centred on (350, 340)
    {'A', {50, 30, 650, 770}},                             // upright, centred on (350, 400)
    {'T', {41, 26, 611, 726}}, {'V', {41, 26, 611, 726}}, {'M', {41, 26, 611, 726}},
    {'I', {41, 26, 611, 726}}, {'J', {41, 26, 611, 726}},  // upright, centred on (326, 376)
};

// Pictures are always kPictureWidth wide; the row count comes from pictureRowCount, called with
// the issue letter as a one-character name.
Canvas canvasFor(char issue) { return Canvas(kPictureWidth, pictureRowCount(std::string(1, issue))); }

struct IssueValues {
  char issue;
  std::vector<const char*> values;
};
// Only the values listed here get a front-page picture; the function-local static builds the list
// once.
const std::vector<IssueValues>& drawnValues() {
  static const std::vector<IssueValues> values = {
      {'C', {"3c", "4c"}},
      {'P', {"2s", "4s", "8s", "16s"}},
      {'A', {"2s", "3s", "4s", "8s", "16s"}},
      {'T', {"2s", "3s", "4s", "8s", "16s", "48s", "3ø", "4ø", "5ø", "8ø", "12ø", "16ø", "20ø",
             "25ø", "50ø", "100ø", "1c", "3c", "4c", "5c", "7c", "10c", "12c", "14c", "50c"}},
      {'V', {"1ø", "5ø", "10ø", "15ø", "20ø", "24ø", "1c", "2c", "5c", "8c"}},
      {'M', {"2s", "4s", "16s", "1ø", "3ø", "4ø", "5ø", "8ø", "10ø", "15ø", "20ø", "32ø"}},
  };
  return values;
}

// Replaces each two-byte UTF-8 "ø" with 'o' and copies every other byte, so "T_16ø" becomes
// "T_16o".
std::string asciiFileName(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "ø") == 0) {
      out += 'o';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

Box stampBox(char issue) {
  for (const auto& l : kLayouts) {
    if (l.issue == issue) return l.box;
  }
  throw std::invalid_argument(std::string("no stamp layout for issue ") + issue);
}

namespace {

void drawStamp(TextFace& face, Surface& c, char issue, const std::string& value) {
  const Box b = stampBox(issue);
  switch (issue) {
    case 'R':
    case 'C':
      drawSquareCents(face, c, b, value);
      break;
    case 'P':
    case 'L':
      drawSquareSkilling(face, c, b, value);
      break;
    case 'A':
      drawOvalArms(face, c, b, value);
      break;
    case 'T':
      drawTwoColourCentre(face, c, value);
      break;
    case 'V':
      drawArmsType(face, c, b, value);
      break;
    default:
      drawService(face, c, b, value);
      break;
  }
}

}  // namespace

// Draws the full picture one to one onto a canvas of the issue's size.
MonoImage stampPicture(TextFace& face, char issue, const std::string& value) {
  Canvas c = canvasFor(issue);
  CanvasSurface surface(c);
  drawStamp(face, surface, issue, value);
  return c.image();
}

// Runs the same drawing on a surface that draws nothing, so the layout gets exactly the notes that
// stampPicture's drawing makes.
StampLayout stampLayout(TextFace& face, char issue, const std::string& value) {
  StampLayout layout;
  LayoutSurface surface;
  surface.recordInto(&layout);
  drawStamp(face, surface, issue, value);
  return layout;
}

// Draws the same design enlarged into a width × height canvas, with picture point origin at the
// canvas's top-left corner.
MonoImage stampDetail(TextFace& face, char issue, const std::string& value, Point origin, double scale, int width,
                      int height) {
  Canvas c(width, height);
  EnlargedSurface surface(c, origin, scale);
  drawStamp(face, surface, issue, value);
  return c.image();
}

// The frame oval's bounding box in picture units: (112, 122) to (540, 630).
Box twoColourOvalBox() {
  const auto o = twoColourOval();
  return {o.cx - o.rx, o.cy - o.ry, o.cx + o.rx, o.cy + o.ry};
}

MonoImage framePicture(TextFace& face, const std::string& name) {
  Canvas c = canvasFor('T');
  CanvasSurface surface(c);
  drawTwoColourFrame(face, surface, name);
  return c.image();
}

MonoImage frameDetail(TextFace& face, const std::string& name, Point origin, double scale, int width, int height) {
  Canvas c(width, height);
  EnlargedSurface surface(c, origin, scale);
  drawTwoColourFrame(face, surface, name);
  return c.image();
}

MonoImage titlePicture(TextFace& face) {
  Canvas canvas(kTitleWidth, kTitleRows);
  CanvasSurface c(canvas);
  // The title is fitted 25 units clear of each side, and the rules reach 8 units past its measured
  // width.
  TextStyle style = face.fitted("VELMORA", {70, 3, 9}, kTitleWidth - 50);
  const double width = face.measure("VELMORA", style);
  c.text(face, "VELMORA", kTitleCentre, 98, style, Align::Centre);
  const double x0 = kTitleCentre - width / 2 - 8, x1 = kTitleCentre + width / 2 + 8;
  // A heavy rule and then a shorter fine one above the letters, mirrored below them, with diamonds
  // just outside the ends of the heavy rules.
  c.fillRect(x0, 6, x1, 11);
  c.fillRect(x0 + 14, 15, x1 - 14, 18);
  c.fillRect(x0 + 14, 106, x1 - 14, 109);
  c.fillRect(x0, 113, x1, 118);
  for (const double x : {x0 - 12, x1 + 12}) {
    drawDiamond(c, x, 12, 7);
    drawDiamond(c, x, 112, 7);
  }
  return canvas.image();
}

std::vector<PictureJob> frontPagePictureJobs() {
  std::vector<PictureJob> jobs;
  for (const auto& iv : drawnValues()) {
    for (const char* v : iv.values) {
      // The section name is the issue letter plus the value as written (UTF-8, such as "T5ø"), and
      // the file name is its ASCII form with an underscore, such as "T_5o.pbm".
      const std::string section = std::string(1, iv.issue) + v;
      jobs.push_back({section, asciiFileName(std::string(1, iv.issue) + "_" + v) + ".pbm", iv.issue, v});
    }
  }
  // The three frame variants use issue T and an empty value, which drawPictureJob reads as a frame
  // job.
  for (const char* frame : {"THGR1", "THGR2", "THGR4"}) {
    jobs.push_back({frame, std::string(frame) + ".pbm", 'T', ""});
  }
  // Issue 0 marks the title job.
  jobs.push_back({"VELMORA", "VELMORA.pbm", 0, ""});
  return jobs;
}

// Chooses the drawer from the job's fields: issue 0 draws the title, an empty value draws the
// frame named by the section, and anything else draws a stamp.
MonoImage drawPictureJob(TextFace& face, const PictureJob& job) {
  if (job.issue == 0) return titlePicture(face);
  if (job.value.empty()) return framePicture(face, job.section);
  return stampPicture(face, job.issue, job.value);
}

}  // namespace velmora::gen
