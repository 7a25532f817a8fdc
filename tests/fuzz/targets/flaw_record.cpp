// Flaw records through the flaw picture and its description, in the window at
// every scale and on a chart page: the input is one flaw section. The record
// is read as a cliché flaw (both modes of the flaw list), as an oval and a
// frame flaw of the two-coloured issue, as a large composite drawing and by
// the charts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "export/chart_flaw.h"
#include "flaws/flaw_record.h"
#include "flaws/screens/composite_screen.h"
#include "flaws/screens/flaw_drawing.h"
#include "tests/fuzz/harness.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string record = fuzz::textOf(data, size);
  parseFlawDescription(record, DescriptionForm::FlawList);
  parseFlawDescription(record, DescriptionForm::TwoColoured);
  splitOccurrenceList(record);

  const std::string encoded = encodeFlawSectionName("C3c-35");
  const std::string oval = encodeFlawSectionName(cp865("T4ø-35"));
  const std::string frame = "TR12-3";
  auto sections = fuzz::windowFonts();
  for (const auto& name : {encoded, oval, frame}) sections.push_back({name, record});
  for (const int scale : {2, 3, 4}) {
    State& s = fuzz::prepared(scale, sections);
    s.cat.pictureColour = 12;
    s.flaws.flawNumber = "35";
    s.cat.issueLetter = "C";
    s.cat.valueCode = "3c";
    s.flaws.flawSectionName = "C3c-35";
    for (const int mode : {0, 1}) {
      s.flaws.flawListMode = mode;
      drawFlawPicture(s, 230);
      drawFlawDescription(s, 230, 61);
    }

    if (scale == 2) {
      const ChartFlawRecord chartRecord = drawChartFlawPicture(s, encoded, 2, 3, 0, 0);
      drawChartFlawDescription(s, chartRecord.description, "n", 2, 3, 0);
      drawChartFlawPicture(s, encoded, 10, 10, 8, 140);
      // The two-coloured charts draw a record turned and hatched, and its
      // description mirrored and half-toned.
      drawChartFlawPicture(s, encoded, 3, 4, 0, 0, ChartDrawingStyle{true, true});
      drawChartFlawDescription(s, chartRecord.description, "", 3, 4, 0,
                               ChartDescriptionStyle{DescriptionForm::TwoColoured, true, true});
      readChartFlawRecord(s, encoded);
    }
    // The rest reads the record alike at every scale: the largest, which
    // draws every line, is enough.
    if (scale != 4) continue;

    // Both pictures of the two-coloured issue, in both browsing modes.
    s.cat.issueLetter = "T";
    s.cat.valueCode = cp865("4ø");
    for (const int mode : {1, 2}) {
      s.flaws.flawListMode = mode;
      s.flaws.flawSectionName = cp865("4ø-35");
      drawFlawPicture(s, 104);
      drawFlawDescription(s, 104, 61);
      s.flaws.flawSectionName = "R12-3";
      drawFlawPicture(s, 357);
      drawFlawDescription(s, 357, 61);
    }

    // The composite clichés' large drawing replaces the old one row by row.
    if (auto section = openSection(s.data.bytes, encoded)) {
      FlawDrawingLines lines(*section, section->start() + 1, 480);
      EncodedLinesPlacement placement;
      placement.lineCount = kCompositeDrawingLines;
      placement.originX = -scale * 40 / 4;
      placement.rowBefore = scale * 10 / 4;
      placement.clearRowTo = scale * 300 / 2;
      drawEncodedLines(s, lines, placement);
    }
  }
  return 0;
}
