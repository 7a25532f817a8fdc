#pragma once
// Run-length pictures: stamp pictures, frame pictures and the title picture.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct State;

// A monochrome image at full resolution (scale 4); ink = 1.
struct MonoImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // row after row from the top
};

// The section bytes of a picture in the run-length format (used by the data tool).
std::string encodeRunLengthPicture(const MonoImage& image);

void drawPicture(State& s, std::string_view sectionName);
void drawTitlePicture(State& s);

}  // namespace velmora
