#include "bench/demo_window.h"

#include <fstream>
#include <iterator>

#include "catalogue/catalogue.h"
#include "datafile/datafile.h"
#include "screen/kit.h"

namespace velmora::bench {

std::unique_ptr<State> demoStateAtLargestScale(const std::string& issue, const std::string& printing) {
  auto s = std::make_unique<State>();
  std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
  useDataBytes(s->data, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  s->kit.windowScale = 4;
  setColourTable(s->kit);
  s->kit.window.resize(windowWidthFor(4), windowHeightFor(4), colourRgb(s->kit, 15));
  loadFonts(s->kit, s->data.bytes);
  s->cat.issueLetter = issue;
  s->cat.issueTitle = issueTitleOf(issue);
  s->cat.printingCode = printing;
  return s;
}

}  // namespace velmora::bench
