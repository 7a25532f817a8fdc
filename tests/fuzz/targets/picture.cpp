// The run-length picture decoder at every window scale: the input is a
// picture section (a stamp picture and the title picture).
#include <cstddef>
#include <cstdint>

#include "app/state.h"
#include "datafile/picture.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string section = fuzz::textOf(data, size);
  decodeRunLengthRow(section);
  for (const int scale : {2, 3, 4}) {
    State& s = fuzz::prepared(scale, {{"C3C", section}, {"VELMORA", section}});
    s.cat.issueLetter = "C";
    s.cat.pictureColour = 12;
    s.data.pictureX = 10;
    s.data.pictureY = 100;
    drawPicture(s, "C3c");
    drawTitlePicture(s);
  }
  return 0;
}
