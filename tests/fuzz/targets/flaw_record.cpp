// Flaw records through the flaw picture and its description, in the window at
// every scale and on a chart page: the input is one flaw section.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/state.h"
#include "export/printing_chart.h"
#include "flaws/flaw_record.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string record = fuzz::textOf(data, size);
  parseFlawDescription(record, DescriptionForm::FlawList);
  parseFlawDescription(record, DescriptionForm::TwoColoured);
  splitOccurrenceList(record);

  const std::string name = "C3c-35";
  const std::string encoded = encodeFlawSectionName(name);
  auto sections = fuzz::windowFonts();
  sections.push_back({encoded, record});
  for (const int scale : {2, 3, 4}) {
    State& s = fuzz::prepared(scale, sections);
    s.cat.issueLetter = "C";
    s.cat.valueCode = "3c";
    s.flaws.flawSectionName = name;
    drawFlawPicture(s, 230);
    drawFlawDescription(s, 230, 61);
    if (scale == 2) {
      const ChartFlawRecord chartRecord = drawChartFlawPicture(s, encoded, 2, 3, 0, 0);
      drawChartFlawDescription(s, chartRecord.description, "n", 2, 3, 0);
      readChartFlawRecord(s, encoded);
    }
  }
  return 0;
}
