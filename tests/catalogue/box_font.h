#pragma once
// A window at scale 2 with a tiny bitmap font whose glyphs are solid boxes:
// 8 rows, all above the baseline, 2 to 5 pixels wide depending on the code, so
// that texts of different characters have different drawn widths.
#include <string>

#include "app/state.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "tests/support/container_builder.h"

namespace velmora::testing {

inline constexpr int kBoxGlyphRows = 8;

inline int boxGlyphWidth(unsigned char code) { return 2 + code % 4; }

inline std::string boxFontScale2() {
  constexpr int kRecord = 48;
  std::string font(256 * kRecord, '\0');
  for (int code = 0; code < 256; ++code) {
    char* glyph = &font[static_cast<std::size_t>(code) * kRecord];
    const int width = boxGlyphWidth(static_cast<unsigned char>(code));
    glyph[3] = static_cast<char>(kBoxGlyphRows);  // ascent: the baseline is the last row
    glyph[5] = static_cast<char>(width);          // width, big-endian low byte
    glyph[7] = static_cast<char>(kBoxGlyphRows);
    for (int row = 0; row < kBoxGlyphRows; ++row) glyph[10 + row] = static_cast<char>(0xFF << (8 - width));
  }
  return font;
}

inline void useBoxFontWindow(State& s) {
  s.shell.windowScale = 2;
  setColourTable(s);
  s.kit.window.resize(640, 480, colourRgb(s, 15));
  useDataBytes(s, buildContainer({{"0a028", boxFontScale2()}}));
  findSection(s, "0a028");
  s.kit.font28 = s.data.sectionStart;
}

}  // namespace velmora::testing
