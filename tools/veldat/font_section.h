#pragma once
// Bitmap-font sections: 256 glyph records of fixed size rendered from a
// TrueType face, one record per code page 865 byte.
#include <string>
#include <vector>

namespace veldat {

// Layout of one glyph record.
inline constexpr int kGlyphHeaderSize = 10;
inline constexpr int kGlyphAscentAt = 3;
inline constexpr int kGlyphWidthAt = 4;  // big-endian
inline constexpr int kGlyphRowsAt = 7;
inline constexpr int kGlyphCount = 256;

struct FontRequest {
  std::string facePath;
  double lineHeight = 0;  // pixels from the face's descender line to its ascender line
  int recordSize = 0;     // bytes per glyph record
  double widthScale = 1;  // horizontal scale of every glyph: 1 keeps the face's proportions
};

// One glyph as it goes into a record: `width` columns and `rows` rows of ink
// flags, `ascent` rows from the top row down to and including the baseline row.
struct GlyphImage {
  int width = 0;
  int ascent = 0;
  int rows = 0;
  std::vector<unsigned char> ink;  // rows * width, row after row from the top

  bool at(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x] != 0; }
};

// Bytes a glyph takes in its record (header and bitmap).
int glyphRecordBytes(const GlyphImage& glyph);
// The record bytes of one glyph, zero-padded to `recordSize` (which it must fit).
std::string encodeGlyphRecord(const GlyphImage& glyph, int recordSize);

// Renders all 256 glyphs of a face. Glyphs too large for the record are drawn
// smaller rather than cut. A width scale other than 1 draws every glyph, the
// blank and the box and block cells narrower (or wider) at the same height.
// Throws ToolError when the face cannot be used.
std::vector<GlyphImage> renderFontGlyphs(const FontRequest& request);
std::string buildFontSection(const FontRequest& request);

}  // namespace veldat
