#pragma once
// Bitmap fonts for tests whose glyphs are solid boxes standing on the
// baseline: every row of a glyph is inked across its whole width, so what a
// text draws is known from its characters' widths alone.
#include <functional>
#include <string>

namespace velmora::testing {

struct BoxFontShape {
  int recordSize = 512;          // bytes per glyph record
  int rows = 8;                  // glyph height; the bottom row is the baseline
  std::function<int(int code)> width;
  int firstCode = 0;             // codes below it stay empty records
  bool blankIsEmpty = false;     // the blank (32) has an empty record
};

inline std::string boxFont(const BoxFontShape& shape) {
  std::string font(static_cast<std::size_t>(256 * shape.recordSize), '\0');
  for (int code = shape.firstCode; code < 256; ++code) {
    if (shape.blankIsEmpty && code == ' ') continue;
    const int width = shape.width(code);
    const int bytesPerRow = (width + 7) / 8;
    char* glyph = &font[static_cast<std::size_t>(code * shape.recordSize)];
    glyph[3] = static_cast<char>(shape.rows);  // ascent
    glyph[4] = static_cast<char>(width >> 8);  // width, big-endian
    glyph[5] = static_cast<char>(width & 0xFF);
    glyph[7] = static_cast<char>(shape.rows);
    for (int row = 0; row < shape.rows; ++row) {
      for (int x = 0; x < width; ++x) glyph[10 + row * bytesPerRow + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    }
  }
  return font;
}

}  // namespace velmora::testing
