#pragma once
// A window at scale 2 with a tiny bitmap font whose glyphs are solid boxes:
// 8 rows, all above the baseline, 2 to 5 pixels wide depending on the code, so
// that texts of different characters have different drawn widths.
#include <string>

#include "app/state/state.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "tests/support/box_font.h"
#include "tests/support/container_builder.h"

namespace velmora::testing {

inline constexpr int kBoxGlyphRows = 8;

inline int boxGlyphWidth(unsigned char code) { return 2 + code % 4; }

inline std::string boxFontScale2() {
  return boxFont({.recordSize = 48, .rows = kBoxGlyphRows,
                  .width = [](int code) { return boxGlyphWidth(static_cast<unsigned char>(code)); }});
}

inline void useBoxFontWindow(State& s) {
  s.kit.windowScale = 2;
  setColourTable(s.kit);
  s.kit.window.resize(640, 480, colourRgb(s.kit, 15));
  useDataBytes(s.data, buildContainer({{"0a028", boxFontScale2()}}));
  s.kit.font28 = lookUpSection(s.data.bytes, "0a028")->start;
}

}  // namespace velmora::testing
