// Glyph records through the text printer, in the window at every scale and on
// a chart page: the input is one style byte, then a font section.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/state/state.h"
#include "datafile/datafile.h"
#include "export/chart_text.h"
#include "screen/kit.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int style = data[0];
  const std::string font = fuzz::textOf(data + 1, size - 1);
  // Every code page byte but the string end, a few of them twice.
  std::string text;
  for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
  text += "AAW1 ";

  TextLook look;
  look.colour = 1;
  look.spacing = (style & 7) - 2;
  look.blank = (style >> 3) & 7;
  look.direction = (style >> 6) & 1;
  for (const int scale : {2, 3, 4}) {
    State& s = fuzz::prepared(scale, {{"0a028", font}});
    const auto section = lookUpSection(s.data.bytes, "0a028");
    if (!section) continue;
    look.font = section->start;
    printTextAt(s.kit, text, 5, 200, look);
    printTextAt(s.kit, text, 600, 470, look);
    measureText(s.kit, text);
    if (scale == 2) {
      // The chart page reads the large glyph records, and half-toned text the
      // records of the window's size.
      chartText(s, text, 10, 100, look.font, look.spacing, look.blank, look.direction);
      chartText(s, text, 4000, 6600, look.font, look.spacing, look.blank, look.direction);
      TextLook work = look;
      work.colour = kWorkFileColour;
      s.kit.textHalfTone = true;
      printTextAt(s.kit, text, 30, 300, work);
    }
  }
  return 0;
}
