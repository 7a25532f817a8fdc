#pragma once
// Drawing the run-length pictures into the window: stamp and frame pictures,
// and the title picture.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/kit_state.h"

namespace velmora {

// Draws a stamp or frame picture of `rowCount` rows (the issue's) at
// (pictureX, pictureY) in the colour. A missing section draws nothing; a section
// that ends before the last row draws the rows it holds.
// `refill` is the block in which the rows are read (the watermark drawings
// read theirs in blocks of 480).
void drawPicture(KitState& k, ByteSpan dataFile, std::string_view sectionName,
                 int rowCount, int colour, std::size_t refill = 500);
// Draws the title picture "VELMORA" in colour 15 in the front page's right panel.
void drawTitlePicture(KitState& k, ByteSpan dataFile);

}  // namespace velmora
