/*
 * Sets UTF-8 text with a FreeType outline face into one-colour pixels, along a straight baseline
 * or around half an ellipse. Sizes are given as cap heights: the face's cap height per em is
 * measured once from the letter H, and measure turns the style's cap height into an em size on the
 * face. The face keeps that size and the last transform between calls, so advance and glyph depend
 * on measure having set the size for the same style just before, which render and drawOnEllipse
 * both do. Glyphs are rendered unhinted with antialiasing and cut at a coverage threshold to ink.
 */
#include "data/gen/common/drawing_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace velmora::gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kInkThreshold = 128;  // coverage from which a pixel is ink

// Leading bytes of 0xF0 and up take three continuation bytes, 0xE0 two, 0xC0 one, all else none;
// each continuation adds its low six bits, and a sequence cut short at the end keeps the bits read
// so far.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    out.push_back(cp);
  }
  return out;
}

}  // namespace

struct TextFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  double capRatio = 0.73;  // cap height per em, measured from the face

  explicit Impl(const std::string& path) {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
      FT_Done_FreeType(library);
      throw std::runtime_error("cannot open the face " + path);
    }
    setEm(1000);
    FT_Set_Transform(face, nullptr, nullptr);
    // At an em of 1000 pixels (72 dpi, so points equal pixels) the outline box is in 1/64 pixels;
    // an H 730 pixels high gives 0.73, the value kept when the glyph cannot be loaded.
    if (FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
      FT_BBox box;
      FT_Outline_Get_CBox(&face->glyph->outline, &box);
      capRatio = (box.yMax - box.yMin) / 64.0 / 1000.0;
    }
  }
  ~Impl() {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }

  void setEm(double em) {
    // Char size is given in 26.6 fixed point, hence the factor 64.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
  }
  // Cap height 20 with a ratio of 0.73 gives an em of about 27.4.
  void setStyle(const TextStyle& style) { setEm(style.capHeight / capRatio); }

  // Advance of one character at the current size, without any transform.
  double advance(char32_t cp, const TextStyle& style) {
    // The transform left by glyph is reset so the advance is that of the unturned glyph;
    // linearHoriAdvance is 16.16 fixed point and unhinted, and the emboldening width is added to
    // every character.
    FT_Set_Transform(face, nullptr, nullptr);
    if (FT_Load_Char(face, cp, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return 0;
    return face->glyph->linearHoriAdvance / 65536.0 + style.bold;
  }

  double measure(const std::u32string& text, const TextStyle& style) {
    setStyle(style);
    double width = 0;
    for (const char32_t cp : text) width += advance(cp, style) + style.tracking;
    // Tracking is added after each character and taken off once, so it only falls between
    // characters; empty text measures 0.
    return text.empty() ? 0 : width - style.tracking;
  }

  // Renders one glyph with its pen origin at (ox, oy) (y downwards), turned by
  // `angle` radians counter-clockwise, and hands each ink pixel to `put`.
  template <typename Put>
  void glyph(char32_t cp, double ox, double oy, double angle, const TextStyle& style, Put put) {
    const double c = std::cos(angle), s = std::sin(angle);
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(std::lround(c * 65536));
    m.xy = static_cast<FT_Fixed>(std::lround(-s * 65536));
    m.yx = static_cast<FT_Fixed>(std::lround(s * 65536));
    m.yy = static_cast<FT_Fixed>(std::lround(c * 65536));
    // FreeType takes the fractional part of the origin as a 26.6 shift with y upwards, hence the
    // negated y; the whole part is added to the bitmap position afterwards.
    const double fx = ox - std::floor(ox), fy = oy - std::floor(oy);
    FT_Vector delta;
    delta.x = static_cast<FT_Pos>(std::lround(fx * 64));
    delta.y = static_cast<FT_Pos>(std::lround(-fy * 64));
    FT_Set_Transform(face, &m, &delta);
    if (FT_Load_Char(face, cp, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    // Emboldening grows the outline by style.bold pixels, given in 26.6.
    if (style.bold > 0) FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(std::lround(style.bold * 64)));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    // bitmap_top counts upwards from the baseline, so it is subtracted in the downward y of the
    // canvas.
    const int left = static_cast<int>(std::floor(ox)) + slot->bitmap_left;
    const int top = static_cast<int>(std::floor(oy)) - slot->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      const unsigned char* line = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        if (line[col] >= kInkThreshold) put(left + static_cast<int>(col), top + static_cast<int>(row));
      }
    }
  }
};

TextFace::TextFace() : TextFace(VELMORA_DATA_FACE) {}
TextFace::TextFace(const std::string& path) : impl_(std::make_unique<Impl>(path)) {}
TextFace::~TextFace() = default;

double TextFace::measure(std::string_view utf8, const TextStyle& style) {
  return impl_->measure(decodeUtf8(utf8), style);
}

TextStyle TextFace::fitted(std::string_view utf8, TextStyle style, double maxWidth) {
  // Cap height, tracking and bold are scaled by one factor, and the measured width scales with
  // them: text 200 wide with a maximum of 150 gets factor 0.75 and measures about 150. Text
  // already narrow enough, or of zero width, keeps its style.
  const double width = measure(utf8, style);
  if (width > maxWidth && width > 0) {
    const double f = maxWidth / width;
    style.capHeight *= f;
    style.tracking *= f;
    style.bold *= f;
  }
  return style;
}

TextFace::Ink TextFace::render(std::string_view utf8, double x, double baseline, const TextStyle& style,
                               Align align) {
  // The text is measured first, which also sets the face to the style's size for the advances and
  // glyphs below.
  const std::u32string text = decodeUtf8(utf8);
  const double width = impl_->measure(text, style);
  // Centre starts the pen half the width left of x, Right the whole width.
  double pen = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
  std::vector<std::pair<int, int>> pixels;
  for (const char32_t cp : text) {
    const double adv = impl_->advance(cp, style);
    impl_->glyph(cp, pen, baseline, 0, style, [&](int px, int py) { pixels.push_back({px, py}); });
    pen += adv + style.tracking;
  }
  Ink ink;
  // Text with no ink, such as spaces only, returns the Ink as default-constructed.
  if (pixels.empty()) return ink;
  int minX = pixels[0].first, maxX = minX, minY = pixels[0].second, maxY = minY;
  for (const auto& [px, py] : pixels) {
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  // left and top place the tight ink box in canvas coordinates, so the image can be pasted at them
  // directly.
  ink.left = minX;
  ink.top = minY;
  ink.image.width = maxX - minX + 1;
  ink.image.height = maxY - minY + 1;
  ink.image.ink.assign(static_cast<std::size_t>(ink.image.width) * ink.image.height, 0);
  for (const auto& [px, py] : pixels) {
    ink.image.ink[static_cast<std::size_t>(py - minY) * ink.image.width + (px - minX)] = 1;
  }
  return ink;
}

void TextFace::draw(Canvas& canvas, std::string_view utf8, double x, double baseline, const TextStyle& style,
                    Align align) {
  const Ink ink = render(utf8, x, baseline, style, align);
  canvas.paste(ink.image, ink.left, ink.top);
}

void TextFace::drawWithHalo(Canvas& canvas, std::string_view utf8, double x, double baseline,
                            const TextStyle& style, Align align, int halo) {
  const Ink ink = render(utf8, x, baseline, style, align);
  canvas.pasteWithHalo(ink.image, ink.left, ink.top, halo);
}

void TextFace::drawOnEllipse(Canvas& canvas, std::string_view utf8, double cx, double cy, double rx, double ry,
                             ArcSide side, const TextStyle& style) {
  const std::u32string text = decodeUtf8(utf8);
  // Measuring sets the size and gives the width used to centre the text on the arc.
  const double width = impl_->measure(text, style);
  // The half ellipse from left to right, sampled by arc length.
  constexpr int kSamples = 4000;
  std::vector<Point> points;
  std::vector<double> length;
  for (int i = 0; i <= kSamples; ++i) {
    const double t = kPi * i / kSamples;
    // Top runs theta from pi down to 0 and Bottom from pi to 2 pi; with y downwards both go from
    // the left end to the right end, so the text reads left to right on either side.
    const double theta = side == ArcSide::Top ? kPi - t : kPi + t;
    const Point p{cx + rx * std::cos(theta), cy - ry * std::sin(theta)};
    length.push_back(points.empty() ? 0 : length.back() + std::hypot(p.x - points.back().x, p.y - points.back().y));
    points.push_back(p);
  }
  const auto at = [&](double l) {
    // The first sample whose arc length reaches l is found and clamped to a valid segment; the
    // point is interpolated along that segment, and lengths past either end stop at its end point.
    const auto it = std::lower_bound(length.begin(), length.end(), l);
    const std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - length.begin()), 1, points.size() - 1);
    const Point a = points[i - 1], b = points[i];
    const double seg = length[i] - length[i - 1];
    const double f = seg > 0 ? std::clamp((l - length[i - 1]) / seg, 0.0, 1.0) : 0;
    const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
    return std::pair<Point, Point>{{a.x + f * dx, a.y + f * dy}, {dx / d, dy / d}};
  };

  // The text starts half its width before the middle of the arc, so it is centred on it.
  double offset = length.back() / 2 - width / 2;
  for (const char32_t cp : text) {
    const double adv = impl_->advance(cp, style);
    // The glyph is set square to the ellipse at its middle.
    const auto [middle, tangent] = at(offset + adv / 2);
    // The pen origin lies half an advance back along the tangent from the point where the glyph's
    // middle touches the arc.
    const Point origin{middle.x - tangent.x * adv / 2, middle.y - tangent.y * adv / 2};
    // The tangent is in downward y, so its y is negated to give the counter-clockwise angle glyph
    // expects.
    const double angle = std::atan2(-tangent.y, tangent.x);
    impl_->glyph(cp, origin.x, origin.y, angle, style, [&](int px, int py) { canvas.plot(px, py); });
    offset += adv + style.tracking;
  }
}

}  // namespace velmora::gen
