// Snapshots and icons are PNG files: read back with an independent decoder
// path (zlib's inflate and the PNG row filters), they give the same pixels.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/host/png_writer.h"

namespace velmora {
namespace {

std::uint32_t big32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Decoded {
  int width = 0, height = 0, colourType = -1;
  std::vector<std::uint8_t> samples;  // unfiltered, row after row
};

// Walks the chunks (checking every CRC), inflates the image data and undoes
// the row filters this writer may use (none, up, sub).
Decoded decode(const std::vector<std::uint8_t>& png) {
  Decoded d;
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(png.size() > 8 && std::equal(signature.begin(), signature.end(), png.begin()));
  std::vector<std::uint8_t> packed;
  std::size_t at = 8;
  std::string last;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = big32(png, at);
    const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    EXPECT_LE(at + 12 + length, png.size());
    const std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0, png.data() + at + 4, length + 4));
    EXPECT_EQ(crc, big32(png, at + 8 + length)) << type;
    const std::uint8_t* data = png.data() + at + 8;
    if (type == "IHDR") {
      d.width = static_cast<int>(big32(png, at + 8));
      d.height = static_cast<int>(big32(png, at + 12));
      EXPECT_EQ(data[8], 8);  // bits per sample
      d.colourType = data[9];
    }
    if (type == "IDAT") packed.insert(packed.end(), data, data + length);
    last = type;
    at += 12 + length;
  }
  EXPECT_EQ(last, "IEND");
  EXPECT_EQ(at, png.size());
  const int channels = d.colourType == 6 ? 4 : 3;
  const std::size_t stride = static_cast<std::size_t>(d.width) * channels;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(d.height) * (stride + 1));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  EXPECT_EQ(::uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  EXPECT_EQ(rawSize, raw.size());
  d.samples.assign(static_cast<std::size_t>(d.height) * stride, 0);
  for (int y = 0; y < d.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* out = &d.samples[y * stride];
    for (std::size_t i = 0; i < stride; ++i) {
      const std::uint8_t up = y > 0 ? out[static_cast<long>(i) - static_cast<long>(stride)] : 0;
      const std::uint8_t left = i >= static_cast<std::size_t>(channels) ? out[i - channels] : 0;
      if (filter == 0) out[i] = in[i];
      else if (filter == 1) out[i] = static_cast<std::uint8_t>(in[i] + left);
      else if (filter == 2) out[i] = static_cast<std::uint8_t>(in[i] + up);
      else ADD_FAILURE() << "row " << y << " uses filter " << int(filter);
    }
  }
  return d;
}

TEST(Png, PixelsComeBackExactly) {
  // Plain areas, a gradient that wraps every byte, and odd sizes.
  Framebuffer image;
  image.resize(37, 23, 0x515151);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; x += 2) image.set(x, y, static_cast<Rgb>((x * 7919 + y * 104729) & 0xFFFFFF));
  }
  const Decoded rgb = decode(encodePng(image));
  EXPECT_EQ(rgb.width, 37);
  EXPECT_EQ(rgb.height, 23);
  EXPECT_EQ(rgb.colourType, 2);
  std::vector<std::uint8_t> expected;
  for (const Rgb c : image.pixels) {
    expected.insert(expected.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                     static_cast<std::uint8_t>(c)});
  }
  EXPECT_EQ(rgb.samples, expected);

  std::vector<std::uint8_t> rgba(5 * 3 * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37);
  const Decoded withAlpha = decode(encodePngRgba(5, 3, rgba));
  EXPECT_EQ(withAlpha.colourType, 6);
  EXPECT_EQ(withAlpha.samples, rgba);

  EXPECT_TRUE(encodePngRgba(5, 4, rgba).empty()) << "too few bytes for the size";
}

// A screen's large plain areas pack small: the screenshots in the repository
// stay a few kilobytes.
TEST(Png, PlainScreensPackSmall) {
  Framebuffer image;
  image.resize(640, 480, 0x515151);
  for (int y = 100; y < 300; ++y) {
    for (int x = 50; x < 400; ++x) image.set(x, y, 0xFFFFFF);
  }
  EXPECT_LT(encodePng(image).size(), 640u * 480u * 3u / 100u);
}

}  // namespace
}  // namespace velmora
