/*
 * Builds the benchmarks' starting state: the demo data bytes, the colour table, a window sized for
 * the scale and filled with colour 15, fonts read from those bytes, then the issue, its title and
 * the printing.
 */
#include "bench/demo_window.h"

#include "bench/paired_timing.h"

#include "catalogue/catalogue.h"
#include "datafile/datafile.h"
#include "screen/kit.h"

namespace velmora::bench {

std::unique_ptr<State> demoStateAtScale(int scale, const std::string& issue, const std::string& printing) {
  auto s = std::make_unique<State>();
  useDataBytes(s->data, demoDataBytes());
  s->kit.windowScale = scale;
  // Set before the resize, which fills the window through colourRgb.
  setColourTable(s->kit);
  s->kit.window.resize(windowWidthFor(scale), windowHeightFor(scale), colourRgb(s->kit, 15));
  loadFonts(s->kit, s->data.bytes);
  s->cat.issueLetter = issue;
  s->cat.issueTitle = issueTitleOf(issue);
  s->cat.printingCode = printing;
  return s;
}

std::unique_ptr<State> demoStateAtLargestScale(const std::string& issue, const std::string& printing) {
  return demoStateAtScale(4, issue, printing);
}

}  // namespace velmora::bench
