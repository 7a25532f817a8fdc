#pragma once
// Drawing the run-length pictures into the window: stamp and frame pictures,
// and the title picture.
#include <string_view>

namespace velmora {

struct State;

// Draws a stamp or frame picture of the current issue at (pictureX, pictureY)
// in pictureColour. A missing section draws nothing; a section that ends before
// the last row draws the rows it holds.
void drawPicture(State& s, std::string_view sectionName);
// Draws the title picture "VELMORA" in colour 15 in the front page's right panel.
void drawTitlePicture(State& s);

}  // namespace velmora
