#pragma once
// A minimal PNG encoder (stored deflate blocks) for window snapshots.
#include <cstdint>
#include <vector>

#include "screen/framebuffer.h"

namespace velmora {

std::vector<std::uint8_t> encodePng(const Framebuffer& image);

}  // namespace velmora
