#pragma once
// Shared pieces of the chart tests: a box font, the chart state set-up and a
// small independent BMP reader.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "screen/platform.h"
#include "tests/support/fakes.h"

namespace velmora::testing {

// A font section of 512-byte glyph records in which every character but the
// blank is a solid box `width` pixels wide and `rows` high, its bottom row on
// the baseline.
std::string boxFontSection(int width, int rows);

// Loads a data file holding the box font as font28 (window, scale 3) and font90
// (page), opens a 960 x 720 window and attaches `platform`.
void prepareChartState(State& s, Platform* platform);

// Reads a 1-bit BMP the way a picture viewer would, without the writer's code.
struct DecodedBmp {
  int width = 0;
  int height = 0;
  std::uint32_t fileSize = 0;
  std::uint32_t imageSize = 0;
  std::int32_t pixelsPerMetreX = 0;
  std::int32_t pixelsPerMetreY = 0;
  std::uint32_t palette[2] = {};  // 0x00RRGGBB
  std::vector<std::uint8_t> pixelData;
  int stride = 0;
  bool topDown = false;

  // Colour of the pixel in column `x`, row `y` counted from the top of the picture.
  std::uint32_t colour(int x, int y) const;
  bool black(int x, int y) const { return colour(x, y) == 0x000000; }
};
std::optional<DecodedBmp> decodeBmp(const std::vector<std::uint8_t>& file);

}  // namespace velmora::testing
