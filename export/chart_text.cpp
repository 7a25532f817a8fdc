/*
 * Prints chart text into the page and ends a chart with a key prompt: chartText passes its
 * settings to printTextAt in the work-file colour, and waitForChartKey prints the prompt, waits
 * and keeps the key in lastKey.
 */
#include "export/chart_text.h"

#include <string>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// The texts drawn here, converted to code page 865 once.
struct ChartTexts {
  const std::string pressAKey = "Tryk en tast for at fortsætte"_cp865;
};
const ChartTexts& chartTexts() {
  // Built on the first call only, so the prompt is converted to code page 865 once.
  static const ChartTexts table;
  return table;
}

}  // namespace

void chartText(State& s, std::string_view text, int x, int y, std::int32_t font, int spacing, int space,
               int direction) {
  printTextAt(s.kit, text, x, y, {font, kWorkFileColourLarge, spacing, space, direction});
}

std::string waitForChartKey(State& s) {
  printTextAt(s.kit, chartTexts().pressAKey, 320, 398, {s.kit.font28, 2, 1, 3, 0});
  s.shell.lastKey = waitKey(s.kit);
  return s.shell.lastKey;
}

}  // namespace velmora
