/*
 * Encodes pixels as a PNG byte stream. The pixels are laid out in rows with one filter byte each,
 * compressed by zlib in a single call, and wrapped in the signature and the IHDR, IDAT and IEND
 * chunks. encodePng splits 0xRRGGBB framebuffer pixels into 3-byte RGB (colour type 2), while
 * encodePngRgba takes 4-byte RGBA (colour type 6) as given. An empty vector comes back when
 * compression fails or when the RGBA buffer does not match its size.
 */
#include "screen/host/png_writer.h"

#include <zlib.h>

#include <string_view>

namespace velmora {
namespace {

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The CRC covers the chunk type and data but not the length, which is why typeAt is taken after
// the length is written.
void chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  putBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putBig32(out, static_cast<std::uint32_t>(::crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

// Rows of `bytesPerPixel`-byte pixels, each row led by its filter byte. The
// "up" filter (the difference to the row above) turns the large plain areas of
// the program's screens into runs of zeros, which deflate packs tightly.
std::vector<std::uint8_t> encodeRows(int width, int height, int bytesPerPixel, std::uint8_t colourType,
                                     const std::uint8_t* pixels) {
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (stride + 1));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
    if (y == 0) {
      raw.push_back(0);  // none
      raw.insert(raw.end(), row, row + stride);
      continue;
    }
    raw.push_back(2);  // up
    const std::uint8_t* above = row - stride;
    // The uint8_t cast wraps the difference modulo 256, as the up filter expects, so a row equal
    // to the one above becomes all zeros.
    for (std::size_t i = 0; i < stride; ++i) raw.push_back(static_cast<std::uint8_t>(row[i] - above[i]));
  }
  // compressBound sizes a buffer that compress2 cannot overrun, and compress2 then sets packedSize
  // to the real length used.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(packedSize);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  putBig32(header, static_cast<std::uint32_t>(width));
  putBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits per sample, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Framebuffer& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (const Rgb c : image.pixels) {
    rgb.push_back(static_cast<std::uint8_t>(c >> 16));
    rgb.push_back(static_cast<std::uint8_t>(c >> 8));
    rgb.push_back(static_cast<std::uint8_t>(c));
  }
  return encodeRows(image.width, image.height, 3, 2, rgb.data());
}

std::vector<std::uint8_t> encodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Rejects negative sizes and any buffer that is not exactly width * height * 4 bytes; 2 by 3
  // pixels need 24.
  if (width < 0 || height < 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return {};
  }
  return encodeRows(width, height, 4, 6, rgba.data());
}

}  // namespace velmora
