// The run-length picture decoder at every window scale: the input is a
// picture section (a stamp picture and the title picture).
#include <cstddef>
#include <cstdint>

#include "app/state/state.h"
#include "datafile/picture.h"
#include "screen/stamp_picture.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string section = fuzz::textOf(data, size);
  decodeRunLengthRow(section);
  for (const int scale : {2, 3, 4}) {
    State& s = fuzz::prepared(scale, {{"C3C", section}, {"VELMORA", section}});
    s.kit.pictureX = 10;
    s.kit.pictureY = 100;
    drawPicture(s.kit, s.data.bytes, "C3c", pictureRowCount("C"), 12);
    // The watermark drawings read their rows in smaller blocks, the frame
    // pictures of the two-coloured issue have more rows.
    s.kit.pictureY = 0;
    drawPicture(s.kit, s.data.bytes, "C3c", pictureRowCount("T"), 3, 480);
    drawTitlePicture(s.kit, s.data.bytes);
  }
  return 0;
}
