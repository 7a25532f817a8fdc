#include "tools/veldat/font_section.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "datafile/cp865.h"
#include "tools/veldat/tool_error.h"

namespace veldat {
namespace {

// How a code page byte is turned into a glyph.
enum class GlyphKind {
  Nothing,  // byte 0: an empty record
  Blank,    // the blank and the no-break blank: a width, no ink
  Block,    // blocks and shades: drawn here over a cell one em wide and one line high
  Box,      // box drawing: drawn here over a cell as wide as the face's and one line high
  Letter,   // everything else: cut to its ink, the printer adds the letter spacing
};

GlyphKind kindOf(int code) {
  if (code == 0) return GlyphKind::Nothing;
  if (code == 0x20 || code == 0xFF) return GlyphKind::Blank;
  if ((code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF)) return GlyphKind::Block;
  if (code >= 0xB3 && code <= 0xDA) return GlyphKind::Box;
  return GlyphKind::Letter;
}

// Whether pixel (x, y) of a block cell of w x h pixels is ink; y counts rows
// from the top, `fromBaseline` the same row from the baseline, so that shade
// patterns continue from cell to cell and from line to line.
bool blockInk(int code, int x, int y, int w, int h, int fromBaseline) {
  const bool evenX = x % 2 == 0, evenY = fromBaseline % 2 == 0;
  switch (code) {
    case 0xB0: return evenX && evenY;  // light shade: one pixel in four
    case 0xB1: return evenX == evenY;  // medium shade: a checkerboard
    case 0xB2: return evenX || evenY;  // dark shade: three pixels in four
    case 0xDC: return y >= h / 2;      // lower half
    case 0xDD: return x < w / 2;       // left half
    case 0xDE: return x >= w / 2;      // right half
    case 0xDF: return y < h / 2;       // upper half
    default: return true;              // full block
  }
}

// A glyph as FreeType renders it: bitmap plus its placement against the pen.
struct RawGlyph {
  int width = 0, rows = 0;
  int left = 0, top = 0;  // bitmap offset from the pen position, top counted upwards
  int advance = 0;        // hinted advance in whole pixels
  std::vector<unsigned char> ink;
};

class Face {
 public:
  explicit Face(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) throw ToolError("cannot start the font renderer");
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
      FT_Done_FreeType(library_);
      throw ToolError("cannot open the font face " + path);
    }
    if (!FT_IS_SCALABLE(face_)) {
      FT_Done_Face(face_);
      FT_Done_FreeType(library_);
      throw ToolError("the font face " + path + " is not scalable");
    }
  }
  ~Face() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // Pixels per em that give the face's line (ascender to descender) the height asked for.
  double emForLineHeight(double lineHeight) const {
    const double line = static_cast<double>(face_->ascender) - static_cast<double>(face_->descender);
    return lineHeight * face_->units_per_EM / line;
  }

  bool has(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }

  // Rows above the baseline (baseline row included) and below it of the
  // face's line at a size.
  int ascenderRows(double em) const { return static_cast<int>(std::lround(em * face_->ascender / face_->units_per_EM)); }
  int descenderRows(double em) const { return static_cast<int>(std::lround(-em * face_->descender / face_->units_per_EM)); }

  // Renders at an em of `em` pixels high and `em` * `widthScale` wide. A
  // narrower em rather than a transformed outline: the face's hinting then
  // still sets the stems on whole pixels, so that narrow letters keep even
  // strokes in one-bit rendering.
  RawGlyph render(char32_t cp, double em, double widthScale) {
    // Sizes are set in 1/64 pixel; rounding there keeps the result the same on every run.
    const auto height = static_cast<FT_F26Dot6>(std::lround(em * 64.0));
    const auto width = static_cast<FT_F26Dot6>(std::lround(em * widthScale * 64.0));
    if (height != currentHeight_ || width != currentWidth_) {
      if (FT_Set_Char_Size(face_, width, height, 72, 72) != 0) throw ToolError("cannot size the font face");
      currentHeight_ = height;
      currentWidth_ = width;
    }
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
      char text[64];
      std::snprintf(text, sizeof text, "cannot render U+%04X", static_cast<unsigned>(cp));
      throw ToolError(text);
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    RawGlyph g;
    g.width = static_cast<int>(bitmap.width);
    g.rows = static_cast<int>(bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.ink.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
      const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < g.width; ++x) {
        g.ink[static_cast<std::size_t>(y) * g.width + x] = (line[x / 8] >> (7 - x % 8)) & 1;
      }
    }
    return g;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  FT_F26Dot6 currentHeight_ = -1;
  FT_F26Dot6 currentWidth_ = -1;
};

bool hasInk(const GlyphImage& g) {
  return std::find(g.ink.begin(), g.ink.end(), 1) != g.ink.end();
}

// Cuts away the blank columns left and right of the ink (the glyph must have ink).
void trimBlankColumns(GlyphImage& g) {
  int left = g.width, right = -1;
  for (int y = 0; y < g.rows; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (g.at(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  GlyphImage cut = g;
  cut.width = right - left + 1;
  cut.ink.assign(static_cast<std::size_t>(cut.width) * g.rows, 0);
  for (int y = 0; y < g.rows; ++y) {
    for (int x = 0; x < cut.width; ++x) cut.ink[static_cast<std::size_t>(y) * cut.width + x] = g.at(x + left, y);
  }
  g = std::move(cut);
}

// A glyph cut to its ink: the pen lands on the first ink column, and the
// printer's letter spacing makes the gap to the next glyph.
GlyphImage letterGlyph(const RawGlyph& raw) {
  GlyphImage g;
  g.width = raw.width;
  g.rows = raw.rows;
  g.ascent = raw.top;
  g.ink = raw.ink;
  if (!hasInk(g)) {
    GlyphImage blank;
    blank.width = raw.advance;
    return blank;
  }
  trimBlankColumns(g);
  return g;
}

// Blocks and shades are drawn rather than taken from the face: the screens
// use full blocks as key caps behind labels of two or three characters and as
// the eraser of the entry field, which wants a cell one em wide (of the
// font's width scale, as its letters are); the face's own shades are dot
// outlines that come out uneven in one-bit rendering.
GlyphImage blockGlyph(int code, double emWidth, int ascent, int descent) {
  GlyphImage g;
  g.width = std::max(1, static_cast<int>(std::lround(emWidth)));
  g.ascent = ascent;
  g.rows = std::max(1, ascent + descent);
  g.ink.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
  for (int y = 0; y < g.rows; ++y) {
    for (int x = 0; x < g.width; ++x) {
      g.ink[static_cast<std::size_t>(y) * g.width + x] = blockInk(code, x, y, g.width, g.rows, ascent - 1 - y) ? 1 : 0;
    }
  }
  return g;
}

// Arms of the box-drawing characters 0xB3-0xDA: up, down, left, right;
// 0 none, 1 single line, 2 double line.
struct BoxArms {
  int up, down, left, right;
};
constexpr BoxArms kBoxArms[] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0},  // B3-B7
    {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0},  // B8-BC
    {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1},  // BD-C1
    {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // C2-C6
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2},  // C7-CB
    {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // CC-D0
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},  // D1-D5
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // D6-DA
};
constexpr int kFirstBox = 0xB3;
constexpr char32_t kBoxLine = U'\u2500';  // the face's single horizontal line gives the cell width

// Stroke proportions of the face's own box drawing (single line and the gap
// of a double line, in ems).
constexpr double kBoxStroke = 0.084;

// Pixel range [from, to] of a stroke across a line direction.
struct Band {
  int from = 0, to = -1;
};

// The strokes of one line kind around a centre pixel: one band for a single
// line, two (first the upper or left one) for a double line.
std::vector<Band> strokeBands(int kind, int centre, int stroke) {
  if (kind == 1) {
    const int from = centre - (stroke - 1) / 2;
    return {{from, from + stroke - 1}};
  }
  if (kind == 2) {
    const int from = centre - (3 * stroke - 1) / 2;  // two strokes with a stroke-wide gap
    return {{from, from + stroke - 1}, {from + 2 * stroke, from + 3 * stroke - 1}};
  }
  return {};
}

// The lines of one direction of a box-drawing glyph: for each stroke, the
// pixel ranges it covers along its own direction, between the cell edges 0
// and `length` - 1. `before`/`after` are the arms on the two sides (left and
// right for horizontal lines), `crossBefore`/`crossAfter` the arms across
// (up and down), `across` the strokes of the crossing lines.
std::vector<std::vector<Band>> strokeRuns(int before, int after, int crossBefore, int crossAfter,
                                          const std::vector<Band>& across, int strokes, int length) {
  std::vector<std::vector<Band>> runs(static_cast<std::size_t>(strokes));
  // A crossing line that runs straight through the cell: a one-sided line
  // meets its nearer stroke; otherwise a one-sided line turns into the
  // crossing line at its farther stroke, so that double corners nest.
  const bool crossingStraight = crossBefore > 0 && crossAfter > 0;
  for (int i = 0; i < strokes; ++i) {
    // A double line is cut where a double crossing arm leaves on its side:
    // the upper stroke of ═ by an arm going up, the lower one by an arm going down.
    const bool cut = strokes == 2 && ((i == 0 && crossBefore == 2) || (i == 1 && crossAfter == 2));
    auto& r = runs[static_cast<std::size_t>(i)];
    if (before && after && !cut) {
      r.push_back({0, length - 1});
      continue;
    }
    if (across.empty()) {
      // A line without a crossing line ends in the middle of the cell.
      if (before) r.push_back({0, (length - 1) / 2});
      if (after) r.push_back({(length - 1) / 2, length - 1});
      continue;
    }
    const bool near = cut || crossingStraight;
    if (before) r.push_back({0, near ? across.front().to : across.back().to});
    if (after) r.push_back({near ? across.back().from : across.front().from, length - 1});
  }
  return runs;
}

// Box drawing is drawn rather than taken from the face: rendered one bit
// deep at the small window sizes, the face's double lines run together and
// its corners no longer meet the neighbouring cells. Drawn here, every arm
// meets the cell edge exactly where the plain line of its kind does.
GlyphImage boxGlyph(int code, int width, int ascent, int descent, double em) {
  const BoxArms a = kBoxArms[code - kFirstBox];
  GlyphImage g;
  g.width = std::max(1, width);
  g.ascent = ascent;
  g.rows = std::max(1, ascent + descent);
  g.ink.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
  const int stroke = std::max(1, static_cast<int>(std::lround(em * kBoxStroke)));
  const int horizontalKind = std::max(a.left, a.right);
  const int verticalKind = std::max(a.up, a.down);
  const std::vector<Band> rows = strokeBands(horizontalKind, (g.rows - 1) / 2, stroke);
  const std::vector<Band> columns = strokeBands(verticalKind, (g.width - 1) / 2, stroke);
  const auto fill = [&](Band xs, Band ys) {
    for (int y = std::max(0, ys.from); y <= std::min(g.rows - 1, ys.to); ++y) {
      for (int x = std::max(0, xs.from); x <= std::min(g.width - 1, xs.to); ++x) {
        g.ink[static_cast<std::size_t>(y) * g.width + x] = 1;
      }
    }
  };
  const auto horizontal =
      strokeRuns(a.left, a.right, a.up, a.down, columns, static_cast<int>(rows.size()), g.width);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (const Band run : horizontal[i]) fill(run, rows[i]);
  }
  const auto vertical =
      strokeRuns(a.up, a.down, a.left, a.right, rows, static_cast<int>(columns.size()), g.rows);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (const Band run : vertical[i]) fill(columns[i], run);
  }
  return g;
}

// The printer gives the digit "1" room of 1.6 times its width, its ink 0.2
// widths in, as if it were a plain stroke. The face's foot serif would make
// every "1" stand wider than the other digits, so it is taken off: below the
// middle row only the stem is kept.
void dropFootOfOne(GlyphImage& g) {
  if (g.rows < 3) return;
  const int middle = g.rows / 2;
  int stemLeft = g.width, stemRight = -1;
  for (int x = 0; x < g.width; ++x) {
    if (g.at(x, middle)) {
      stemLeft = std::min(stemLeft, x);
      stemRight = std::max(stemRight, x);
    }
  }
  if (stemRight < stemLeft) return;
  for (int y = middle; y < g.rows; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (x < stemLeft || x > stemRight) g.ink[static_cast<std::size_t>(y) * g.width + x] = 0;
    }
  }
  trimBlankColumns(g);
}

// Blank rows above and below the ink carry nothing: the ascent places the rest.
void trimBlankRows(GlyphImage& g) {
  int first = g.rows, last = -1;
  for (int y = 0; y < g.rows; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (g.at(x, y)) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
    }
  }
  if (last < first) {
    g.rows = 0;
    g.ascent = 0;
    g.ink.clear();
    return;
  }
  g.ink = std::vector<unsigned char>(g.ink.begin() + static_cast<std::ptrdiff_t>(first) * g.width,
                                     g.ink.begin() + static_cast<std::ptrdiff_t>(last + 1) * g.width);
  g.rows = last - first + 1;
  g.ascent -= first;
}

// The printer cannot place a row above the pen's baseline further than the
// ascent byte allows; a glyph that starts below the baseline gets blank rows
// on top instead (ascent 0 = the top row lies one row below the baseline).
void fixAscent(GlyphImage& g) {
  if (g.ascent >= 0) return;
  const int pad = -g.ascent;
  g.ink.insert(g.ink.begin(), static_cast<std::size_t>(pad) * g.width, 0);
  g.rows += pad;
  g.ascent = 0;
}

bool fits(const GlyphImage& g, int recordSize) {
  return g.width <= 255 && g.rows <= 255 && g.ascent <= 255 && glyphRecordBytes(g) <= recordSize;
}

// Shrinking steps: the em is reduced by 1/64 of itself per step.
constexpr int kShrinkSteps = 63;

}  // namespace

int glyphRecordBytes(const GlyphImage& glyph) {
  return kGlyphHeaderSize + glyph.rows * ((glyph.width + 7) / 8);
}

std::string encodeGlyphRecord(const GlyphImage& glyph, int recordSize) {
  std::string record(static_cast<std::size_t>(recordSize), '\0');
  record[kGlyphAscentAt] = static_cast<char>(glyph.ascent);
  record[kGlyphWidthAt] = static_cast<char>((glyph.width >> 8) & 0xFF);
  record[kGlyphWidthAt + 1] = static_cast<char>(glyph.width & 0xFF);
  record[kGlyphRowsAt] = static_cast<char>(glyph.rows);
  const int bytesPerRow = (glyph.width + 7) / 8;
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (!glyph.at(x, y)) continue;
      const std::size_t at = kGlyphHeaderSize + static_cast<std::size_t>(y) * bytesPerRow + x / 8;
      record[at] = static_cast<char>(static_cast<unsigned char>(record[at]) | (0x80 >> (x % 8)));
    }
  }
  return record;
}

std::vector<GlyphImage> renderFontGlyphs(const FontRequest& request) {
  if (request.recordSize <= kGlyphHeaderSize) throw ToolError("a glyph record must be longer than its 10-byte header");
  if (!(request.lineHeight > 0)) throw ToolError("the font's pixel height must be positive");
  if (!(request.widthScale > 0)) throw ToolError("the font's width scale must be positive");
  Face face(request.facePath);
  const double em = face.emForLineHeight(request.lineHeight);

  // Letters come from the face; box drawing takes its cell width from the face's line.
  const auto require = [&](char32_t cp, int code) {
    if (face.has(cp)) return;
    char text[96];
    std::snprintf(text, sizeof text, "the font face lacks U+%04X (for code page byte 0x%02X)", static_cast<unsigned>(cp), code);
    throw ToolError(request.facePath + ": " + text);
  };
  for (int code = 1; code < kGlyphCount; ++code) {
    if (kindOf(code) == GlyphKind::Letter) require(velmora::cp865ToUnicode(static_cast<std::uint8_t>(code)), code);
  }
  require(kBoxLine, kFirstBox);

  const double widthScale = request.widthScale;
  const auto renderAt = [&](int code, double size) {
    const char32_t cp = velmora::cp865ToUnicode(static_cast<std::uint8_t>(code));
    GlyphImage g;
    switch (kindOf(code)) {
      case GlyphKind::Nothing:
        break;
      case GlyphKind::Blank:
        g.width = face.render(U' ', size, widthScale).advance;
        break;
      case GlyphKind::Block:
        g = blockGlyph(code, size * widthScale, face.ascenderRows(size), face.descenderRows(size));
        break;
      case GlyphKind::Box:
        g = boxGlyph(code, face.render(kBoxLine, size, widthScale).advance, face.ascenderRows(size),
                     face.descenderRows(size), size);
        break;
      case GlyphKind::Letter:
        g = letterGlyph(face.render(cp, size, widthScale));
        if (code == '1') {
          trimBlankRows(g);
          dropFootOfOne(g);
        }
        break;
    }
    trimBlankRows(g);
    fixAscent(g);
    return g;
  };

  // Box drawing, blocks and shades must keep one size among themselves or they
  // no longer join: they shrink together. Other glyphs shrink one by one.
  std::vector<GlyphImage> glyphs(kGlyphCount);
  std::vector<int> cells;
  for (int code = 0; code < kGlyphCount; ++code) {
    const GlyphKind kind = kindOf(code);
    if (kind == GlyphKind::Box || kind == GlyphKind::Block) {
      cells.push_back(code);
      continue;
    }
    bool done = false;
    for (int step = 0; step <= kShrinkSteps && !done; ++step) {
      glyphs[code] = renderAt(code, em * (1.0 - step / 64.0));
      done = fits(glyphs[code], request.recordSize);
    }
    if (!done) throw ToolError("glyph " + std::to_string(code) + " does not fit a record of " + std::to_string(request.recordSize) + " bytes");
  }
  bool done = false;
  for (int step = 0; step <= kShrinkSteps && !done; ++step) {
    done = true;
    for (const int code : cells) {
      glyphs[code] = renderAt(code, em * (1.0 - step / 64.0));
      done = done && fits(glyphs[code], request.recordSize);
    }
  }
  if (!done) throw ToolError("the box-drawing glyphs do not fit a record of " + std::to_string(request.recordSize) + " bytes");
  return glyphs;
}

std::string buildFontSection(const FontRequest& request) {
  std::string section;
  section.reserve(static_cast<std::size_t>(request.recordSize) * kGlyphCount);
  for (const GlyphImage& g : renderFontGlyphs(request)) section += encodeGlyphRecord(g, request.recordSize);
  return section;
}

}  // namespace veldat
