#pragma once
// A small PNG encoder for window snapshots and the program's icons.
#include <cstdint>
#include <vector>

#include "screen/framebuffer.h"

namespace velmora {

// An opaque 8-bit RGB picture of the framebuffer.
std::vector<std::uint8_t> encodePng(const Framebuffer& image);

// An 8-bit RGBA picture; `rgba` holds width × height × 4 bytes, row after row
// from the top. Empty when the sizes do not match.
std::vector<std::uint8_t> encodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace velmora
