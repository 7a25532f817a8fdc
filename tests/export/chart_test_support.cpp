/*
 * Supplies shared chart-test helpers: a box-font section, a chart state set-up and a small 1-bit
 * BMP reader. prepareChartState loads a data file holding the font, then sets scale, colours,
 * fonts and window in an order where each step relies on the one before. decodeBmp checks the
 * header, reads its fields little-endian, then copies the palette and padded pixel rows into a
 * DecodedBmp, whose colour maps picture coordinates to stored rows and bits.
 */
#include "tests/export/chart_test_support.h"

#include "datafile/datafile.h"
#include "screen/kit.h"
#include "tests/support/box_font.h"
#include "tests/support/container_builder.h"

namespace velmora::testing {
namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::string boxFontSection(int width, int rows) {
  return boxFont({.recordSize = 512, .rows = rows, .width = [width](int) { return width; }, .blankIsEmpty = true});
}

void prepareChartState(State& s, Platform* platform) {
  const std::string font = boxFontSection(5, 3);
  useDataBytes(s.data, buildContainer({{"0a042", font}, {"0a090", font}}));
  s.kit.windowScale = 3;
  setColourTable(s.kit);
  // Needs the data bytes from useDataBytes; the colour table must be set before colourRgb is used
  // below.
  loadFonts(s.kit, s.data.bytes);
  s.kit.window.resize(windowWidthFor(3), windowHeightFor(3), colourRgb(s.kit, 15));
  s.kit.platform = platform;
}

std::uint32_t DecodedBmp::colour(int x, int y) const {
  // Bottom-up files store the last row first: with height 10, y = 0 reads stored row 9.
  const int storedRow = topDown ? y : height - 1 - y;
  const std::uint8_t byte = pixelData[static_cast<std::size_t>(storedRow) * stride + x / 8];
  // The high bit is the leftmost pixel: x = 9 reads byte 1, bit 6.
  const int index = (byte >> (7 - x % 8)) & 1;
  return palette[index];
}

std::optional<DecodedBmp> decodeBmp(const std::vector<std::uint8_t>& file) {
  if (file.size() < 62 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  DecodedBmp d;
  d.fileSize = le32(file, 2);
  const std::uint32_t offset = le32(file, 10);
  const std::uint32_t infoSize = le32(file, 14);
  d.width = static_cast<std::int32_t>(le32(file, 18));
  const auto height = static_cast<std::int32_t>(le32(file, 22));
  // Accepts only one plane, one bit per pixel and no compression.
  if (le16(file, 26) != 1 || le16(file, 28) != 1 || le32(file, 30) != 0) return std::nullopt;
  d.imageSize = le32(file, 34);
  d.pixelsPerMetreX = static_cast<std::int32_t>(le32(file, 38));
  d.pixelsPerMetreY = static_cast<std::int32_t>(le32(file, 42));
  d.topDown = height < 0;
  d.height = height < 0 ? -height : height;
  const std::size_t paletteAt = 14 + infoSize;
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = paletteAt + 4 * static_cast<std::size_t>(i);
    // Palette entries are stored blue, green, red, reserved.
    d.palette[i] = static_cast<std::uint32_t>(file[at + 2]) << 16 | static_cast<std::uint32_t>(file[at + 1]) << 8 |
                   file[at];
  }
  // Rows are padded to whole 32-bit words: width 100 gives 16 bytes.
  d.stride = (d.width + 31) / 32 * 4;
  const std::size_t need = static_cast<std::size_t>(d.stride) * d.height;
  if (offset + need > file.size()) return std::nullopt;
  d.pixelData.assign(file.begin() + offset, file.begin() + static_cast<std::ptrdiff_t>(offset + need));
  return d;
}

}  // namespace velmora::testing
