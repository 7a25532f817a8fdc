#pragma once
// The window's pixels, kept by the program core. The platform only shows them.
#include <cstdint>
#include <vector>

namespace velmora {

using Rgb = std::uint32_t;  // 0xRRGGBB

struct Framebuffer {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row after row from the top

  void resize(int w, int h, Rgb fill) {
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void set(int x, int y, Rgb c) {
    if (contains(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = c;
  }
};

}  // namespace velmora
