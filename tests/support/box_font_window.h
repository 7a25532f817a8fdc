#pragma once
// A window at scale 2 with a tiny bitmap font whose glyphs are solid boxes:
// 8 rows, all above the baseline, 2 to 5 pixels wide depending on the code, so
// that texts of different characters have different drawn widths.
#include <string>
#include <vector>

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

// A window at scale 2 over a data file of `sections` and the box font as all
// four window fonts, loaded as the program loads them.
inline void useBoxFontsWindow(State& s, std::vector<TestSection> sections) {
  for (const char* font : {"0a020", "0a025", "0a028", "0a038"}) sections.push_back({font, boxFontScale2()});
  useDataBytes(s.data, buildContainer(sections));
  s.kit.windowScale = 2;
  setColourTable(s.kit);
  s.kit.window.resize(640, 480, colourRgb(s.kit, 15));
  loadFonts(s.kit, s.data.bytes);
}

// How many pixels of `colour` lie in the box from (x1, y1) up to but not
// including (x2, y2), in window pixels.
inline int countColour(const State& s, int colour, int x1, int y1, int x2, int y2) {
  const Rgb rgb = colourRgb(s.kit, colour);
  int n = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) n += s.kit.window.at(x, y) == rgb ? 1 : 0;
  }
  return n;
}

inline void useBoxFontWindow(State& s) {
  s.kit.windowScale = 2;
  setColourTable(s.kit);
  s.kit.window.resize(640, 480, colourRgb(s.kit, 15));
  useDataBytes(s.data, buildContainer({{"0a028", boxFontScale2()}}));
  s.kit.font28 = lookUpSection(s.data.bytes, "0a028")->start;
}

}  // namespace velmora::testing
