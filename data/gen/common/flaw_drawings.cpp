#include "data/gen/common/flaw_drawings.h"

#include <algorithm>
#include <cmath>

#include "data/gen/common/drawing_canvas.h"
#include "datafile/cp865.h"
#include "flaws/flaw_record.h"

namespace velmora::gen {
namespace {

constexpr int kWidth = kFlawDrawingWidth;
constexpr int kHeight = kFlawDrawingLines;

// A small generator of our own, so that the cards do not depend on the
// standard library's distributions.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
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

 private:
  std::uint32_t state_;
};

enum class Detail { Corner, Side, OvalBand };

// What a flaw does to the drawing at its place.
enum class Damage {
  Spot,           // a blob of ink with a clear ring around it
  GapVertical,    // a piece cut out of a vertical line (x, y = top of the gap, w = line width)
  GapHorizontal,  // a piece cut out of a horizontal line (x = left of the gap, y = top of the line)
  GapRound,       // a piece cut out of a curved line around (x, y)
  RedrawVertical,    // a vertical line piece redrawn beside its place, with retouch strokes
  RedrawHorizontal,  // the same for a horizontal line piece
  RedrawRound,       // irregular blobs in place of a pearl row or curve around (x, y)
};

struct FlawPlace {
  FlawKind kind;
  Damage damage;
  double x, y;
  double w;          // line width (gaps, redraws)
  const char* part;  // UTF-8: where on the stamp the flaw sits
};

// Candidate flaws of each detail, in the detail's own (unflipped) coordinates.
constexpr FlawPlace kCornerFlaws[] = {
    {FlawKind::Spot, Damage::Spot, 120, 170, 0, "mellem ramme og oval"},
    {FlawKind::Spot, Damage::Spot, 200, 126, 0, "inden for rammen"},
    {FlawKind::Spot, Damage::Spot, 100, 262, 0, "ved ovalen"},
    {FlawKind::Spot, Damage::Spot, 282, 250, 0, "i ovalen"},
    {FlawKind::Break, Damage::GapVertical, 36, 160, 6, "i ydre ramme"},
    {FlawKind::Break, Damage::GapVertical, 36, 290, 6, "i ydre ramme"},
    {FlawKind::Break, Damage::GapHorizontal, 150, 56, 6, "i ydre ramme"},
    {FlawKind::Break, Damage::GapHorizontal, 290, 56, 6, "i ydre ramme"},
    {FlawKind::Break, Damage::GapVertical, 60, 210, 2, "i indre ramme"},
    {FlawKind::Retouch, Damage::RedrawVertical, 36, 170, 6, "af ydre ramme"},
    {FlawKind::Retouch, Damage::RedrawHorizontal, 140, 56, 6, "af ydre ramme"},
};
constexpr FlawPlace kSideFlaws[] = {
    {FlawKind::Spot, Damage::Spot, 100, 96, 0, "i skraveringen"},
    {FlawKind::Spot, Damage::Spot, 112, 300, 0, "i skraveringen"},
    {FlawKind::Spot, Damage::Spot, 206, 322, 0, "ved ovalen"},
    {FlawKind::Spot, Damage::Spot, 92, 224, 0, "i værditavlen"},
    {FlawKind::Break, Damage::GapVertical, 36, 80, 6, "i ydre ramme"},
    {FlawKind::Break, Damage::GapVertical, 36, 300, 6, "i ydre ramme"},
    {FlawKind::Break, Damage::GapHorizontal, 126, 150, 4, "i værditavlen"},
    {FlawKind::Retouch, Damage::RedrawVertical, 36, 262, 6, "af ydre ramme"},
    {FlawKind::Retouch, Damage::RedrawVertical, 70, 164, 4, "af værditavlen"},
};
constexpr FlawPlace kOvalFlaws[] = {
    {FlawKind::Spot, Damage::Spot, 60, 92, 0, "uden for ovalen"},
    {FlawKind::Spot, Damage::Spot, 300, 96, 0, "uden for ovalen"},
    {FlawKind::Spot, Damage::Spot, 226, 125, 0, "i perlerækken"},
    {FlawKind::Break, Damage::GapHorizontal, 100, 40, 6, "i ydre ramme"},
    {FlawKind::Break, Damage::GapHorizontal, 260, 40, 6, "i ydre ramme"},
    {FlawKind::Break, Damage::GapRound, 94, 126, 0, "i ovalens kant"},
    {FlawKind::Retouch, Damage::RedrawHorizontal, 150, 40, 6, "af ydre ramme"},
    {FlawKind::Retouch, Damage::RedrawRound, 270, 148, 0, "af perlerækken"},
};

struct DetailForm {
  Detail detail;
  bool flipX, flipY;
  const char* place;  // UTF-8
  const char* marker; // edge marker code
};
constexpr DetailForm kForms[] = {
    {Detail::Corner, false, false, "øverste venstre hjørne", "OV"},
    {Detail::Corner, true, false, "øverste højre hjørne", "OH"},
    {Detail::Corner, false, true, "nederste venstre hjørne", "NV"},
    {Detail::Corner, true, true, "nederste højre hjørne", "NH"},
    {Detail::Side, false, false, "venstre side", "VO"},
    {Detail::Side, false, true, "venstre side", "VN"},
    {Detail::Side, true, false, "højre side", "HO"},
    {Detail::Side, true, true, "højre side", "HN"},
    {Detail::OvalBand, false, false, "ovalens top", "OV"},
    {Detail::OvalBand, true, false, "ovalens top", "OH"},
    {Detail::OvalBand, false, true, "ovalens bund", "NV"},
};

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

// Frame lines and their hatched band, along the left and top edges.
void frameBand(Canvas& c, bool left, bool top, double cornerX, double cornerY) {
  if (left) {
    c.fillRect(36, cornerY, 42, kHeight);   // outer line
    c.fillRect(60, cornerY + 24, 62, kHeight);  // inner line
    for (double y = cornerY + 34; y < kHeight; y += 9) c.line({44, y}, {58, y}, 2);
  }
  if (top) {
    c.fillRect(cornerX, 56, kWidth, 62);
    c.fillRect(cornerX + 24, 80, kWidth, 82);
    for (double x = cornerX + 34; x < kWidth; x += 9) c.line({x, 64}, {x, 78}, 2);
  }
}

void pearlRing(Canvas& c, double cx, double cy, double rx, double ry, double from, double to) {
  for (double a = from; a <= to; a += 0.045) {
    c.fillEllipse(cx + rx * std::sin(a), cy - ry * std::cos(a), 4.5, 4.5);
  }
}

void ovalArc(Canvas& c, double cx, double cy, double rx, double ry, double pearlFrom, double pearlTo) {
  c.setInk(false);
  c.fillEllipse(cx, cy, rx + 4, ry + 4);
  c.setInk(true);
  c.hatchEllipse(cx, cy, rx - 44, ry - 44, 11, 2);
  c.strokeEllipse(cx, cy, rx, ry, 6);
  c.strokeEllipse(cx, cy, rx - 34, ry - 34, 3);
  pearlRing(c, cx, cy, rx - 17, ry - 17, pearlFrom, pearlTo);
}

void drawCorner(Canvas& c) {
  c.hatchRect(64, 84, kWidth, kHeight, 10, 2);
  frameBand(c, true, true, 86, 106);
  c.fillRect(36, 56, 42, 106);
  c.fillRect(36, 56, 86, 62);
  // Corner block with a rosette.
  c.setInk(false);
  c.fillRect(42, 62, 86, 106);
  c.setInk(true);
  c.strokeRect(36, 56, 86, 106, 4);
  c.fillEllipse(61, 81, 13, 13);
  c.setInk(false);
  c.fillEllipse(61, 81, 6, 6);
  c.setInk(true);
  for (int i = 0; i < 4; ++i) {
    const double a = i * 1.5707963 + 0.785398;
    c.fillEllipse(61 + 15 * std::cos(a), 81 + 15 * std::sin(a), 3.5, 3.5);
  }
  c.fillRect(60, 106, 62, kHeight);
  c.fillRect(86, 80, kWidth, 82);
  ovalArc(c, 330, 400, 240, 290, -1.2, 0.4);
}

void drawSide(Canvas& c) {
  c.hatchRect(64, 0, kWidth, kHeight, 10, 2);
  frameBand(c, true, false, 0, -30);
  ovalArc(c, 470, 190, 240, 300, -2.8, -0.3);
  // Value tablet with a numeral.
  c.setInk(false);
  c.fillRect(66, 146, 204, 244);
  c.setInk(true);
  c.strokeRect(70, 150, 200, 240, 4);
  c.strokeRect(78, 158, 192, 232, 1);
}

// The numeral of the value tablet, drawn after the detail is flipped so that it
// always reads the right way round.
void tabletNumeral(Canvas& c, bool flipX, bool flipY) {
  const double left = flipX ? kWidth - 1 - 200 : 70;
  const double top = flipY ? kHeight - 1 - 240 : 150;
  c.polyline({{left + 80, top + 20}, {left + 40, top + 65}, {left + 98, top + 65}}, 7, false);
  c.line({left + 80, top + 20}, {left + 80, top + 78}, 7);
}

void drawOvalBand(Canvas& c) {
  c.hatchRect(0, 70, kWidth, kHeight, 10, 2);
  c.fillRect(0, 40, kWidth, 46);
  c.fillRect(0, 64, kWidth, 66);
  for (double x = 4; x < kWidth; x += 9) c.line({x, 48}, {x, 62}, 2);
  ovalArc(c, 180, 520, 250, 420, -0.9, 0.9);
}

void damage(Canvas& c, const FlawPlace& f, Random& r) {
  switch (f.damage) {
    case Damage::Spot: {
      const double rx = 5 + r.below(5), ry = rx * (0.7 + r.below(4) * 0.1);
      c.setInk(false);
      c.fillEllipse(f.x, f.y, rx + 4, ry + 4);
      c.setInk(true);
      c.fillEllipse(f.x, f.y, rx, ry);
      break;
    }
    case Damage::GapVertical:
      c.setInk(false);
      c.fillRect(f.x - 2, f.y, f.x + f.w + 2, f.y + 8 + r.below(8));
      c.setInk(true);
      break;
    case Damage::GapHorizontal:
      c.setInk(false);
      c.fillRect(f.x, f.y - 2, f.x + 8 + r.below(8), f.y + f.w + 2);
      c.setInk(true);
      break;
    case Damage::GapRound:
      c.setInk(false);
      c.fillEllipse(f.x, f.y, 7 + r.below(3), 7 + r.below(3));
      c.setInk(true);
      break;
    case Damage::RedrawVertical: {
      const double length = 50 + r.below(30);
      c.setInk(false);
      c.fillRect(f.x - 1, f.y, f.x + f.w + 1, f.y + length);
      c.setInk(true);
      c.fillRect(f.x + 2, f.y + 2, f.x + f.w + 4, f.y + length - 2);
      for (double y = f.y + 8; y < f.y + length - 8; y += 14) c.line({f.x + f.w + 7, y}, {f.x + f.w + 17, y + 8}, 1.5);
      break;
    }
    case Damage::RedrawHorizontal: {
      const double length = 60 + r.below(40);
      c.setInk(false);
      c.fillRect(f.x, f.y - 1, f.x + length, f.y + f.w + 1);
      c.setInk(true);
      c.fillRect(f.x + 2, f.y + 2, f.x + length - 2, f.y + f.w + 4);
      for (double x = f.x + 8; x < f.x + length - 8; x += 14) c.line({x, f.y + f.w + 7}, {x + 8, f.y + f.w + 17}, 1.5);
      break;
    }
    case Damage::RedrawRound:
      c.setInk(false);
      c.fillEllipse(f.x, f.y, 16, 12);
      c.setInk(true);
      for (int i = 0; i < 4; ++i) c.fillEllipse(f.x - 11 + 7 * i, f.y - 4 + r.below(8), 3 + r.below(3), 3);
      break;
  }
}

Canvas flipped(const Canvas& c, bool flipX, bool flipY) {
  Canvas out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      if (c.inkAt(x, y)) out.plot(flipX ? c.width() - 1 - x : x, flipY ? c.height() - 1 - y : y);
    }
  }
  return out;
}

// Full-resolution drawing coordinates of a label anchor to the label's
// percentages: x = (L - 4) + 1.79 p, y = 61 + 2.05 q in base units, the
// drawing starting at (L + 5, 70) with 2 units per base unit.
int percentAcross(double x) { return std::clamp(static_cast<int>(std::lround((x / 2 + 9) / 1.79)), 1, 100); }
int percentDown(double y) { return std::clamp(static_cast<int>(std::lround((y / 2 + 9) / 2.05)), 1, 100); }
double anchorX(int percent) { return (1.79 * percent - 9) * 2; }
double anchorY(int percent) { return (2.05 * percent - 9) * 2; }

// Roughly how wide a text of the standard screen font is, in drawing units.
double textWidth(const std::string& text) { return 14.0 * static_cast<double>(text.size()); }

void clearBox(Canvas& c, double x0, double y0, double x1, double y1) {
  c.setInk(false);
  c.fillRect(x0, y0, x1, y1);
  c.setInk(true);
}

}  // namespace

FlawCard makeFlawCard(std::uint32_t seed, const std::string& remark) {
  Random r(seed);
  const DetailForm& form = kForms[r.below(static_cast<int>(std::size(kForms)))];
  Canvas c(kWidth, kHeight);
  const FlawPlace* places = nullptr;
  int placeCount = 0;
  switch (form.detail) {
    case Detail::Corner:
      drawCorner(c);
      places = kCornerFlaws;
      placeCount = static_cast<int>(std::size(kCornerFlaws));
      break;
    case Detail::Side:
      drawSide(c);
      places = kSideFlaws;
      placeCount = static_cast<int>(std::size(kSideFlaws));
      break;
    case Detail::OvalBand:
      drawOvalBand(c);
      places = kOvalFlaws;
      placeCount = static_cast<int>(std::size(kOvalFlaws));
      break;
  }
  const FlawPlace& place = places[r.below(placeCount)];
  damage(c, place, r);
  c = flipped(c, form.flipX, form.flipY);
  if (form.detail == Detail::Side) tabletNumeral(c, form.flipX, form.flipY);
  const double fx = form.flipX ? kWidth - 1 - place.x : place.x;
  const double fy = form.flipY ? kHeight - 1 - place.y : place.y;

  FlawCard card;
  card.kind = place.kind;
  const KindWords* words = &kKindWords[0];
  for (const auto& w : kKindWords) {
    if (w.kind == place.kind) words = &w;
  }

  // Numbered lines in the band away from the flaw: slots 1-3 at the top or 7-9
  // at the bottom (rows of their baselines in drawing units: (y - 70) * 2).
  const bool linesAtTop = fy >= kHeight / 2;
  const int firstSlot = linesAtTop ? 1 : 7;
  std::vector<std::string> texts = {std::string(words->noun) + " " + place.part, form.place};
  if (!remark.empty()) texts.push_back(remark);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int slot = firstSlot + static_cast<int>(i);
    std::string shift;
    int shiftUnits = 0;
    if (i == 1 && r.chance(30)) {
      shift = r.chance(50) ? "≤" : "≥";
      shiftUnits = shift == "≤" ? -10 : 10;
    }
    card.lines.push_back({slot, cp865(shift + texts[i])});
    const double baseline = (61 + 4 + 13 * slot + (slot >= 4 ? 40 : 0) + (slot >= 7 ? 40 : 0) - 70) * 2.0;
    const double half = textWidth(texts[i]) / 2 + 8;
    clearBox(c, 170 + shiftUnits - half, baseline - 24, 170 + shiftUnits + half, baseline + 6);
  }

  // The label beside the flaw, with a short pointer line.
  const std::string label = words->label;
  const bool toTheRight = fx < kWidth / 2;
  const double wantX = toTheRight ? fx + 26 : fx - 26;
  const double wantY = std::clamp(fy + 6, 60.0, kHeight - 60.0);
  const int a = percentAcross(wantX);
  const int b = percentDown(wantY);
  const double ax = anchorX(a), ay = anchorY(b);
  const double width = textWidth(label);
  clearBox(c, toTheRight ? ax - 4 : ax - width - 4, ay - 26, toTheRight ? ax + width + 4 : ax + 4, ay + 6);
  c.line({toTheRight ? ax - 6 : ax + 6, ay - 8}, {toTheRight ? fx + 12 : fx - 12, fy}, 2);
  card.labels.push_back({toTheRight ? 'h' : 'v', a, b, cp865(label)});

  // A rising label along the frame of a side detail.
  if (form.detail == Detail::Side && r.chance(60)) {
    const std::string side = form.flipX ? "højre ramme" : "venstre ramme";
    const double x = form.flipX ? kWidth - 14.0 : 22.0;
    const int across = percentAcross(x);
    const int down = percentDown(330);
    const double sx = anchorX(across), sy = anchorY(down);
    clearBox(c, sx - 24, sy - textWidth(side) - 4, sx + 4, sy + 4);
    card.labels.push_back({'o', down, across, cp865(side)});
  }

  // A wedge on the top edge would run into the top lines' first slot, one on
  // the bottom edge into the last: those cards do without.
  const char edge = form.marker[0];
  if (!((edge == 'O' && linesAtTop) || (edge == 'N' && !linesAtTop))) {
    card.markers.push_back({form.marker, r.below(4)});
  }
  card.drawing = c.image();
  return card;
}

}  // namespace velmora::gen
