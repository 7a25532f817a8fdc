// The demo catalogue's flaw drawings and descriptions fit the cells of both
// charts as they are: nothing of them needs the clipping that keeps damaged
// data in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "data/gen/common/plating_model.h"
#include "data/gen/common/two_coloured_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "export/chart_page.h"
#include "export/chart_flaw.h"
#include "export/printing_chart.h"
#include "flaws/flaw_record.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// Takes the text printer's pixels and keeps their bounding box.
class InkExtent : public PixelSink {
 public:
  void plot(int x, int y) override {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  bool empty() const { return left > right; }
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
};

// Cell (1, 1) of the printing chart starts at X = 5 and its drawing at
// y-offset 210; a card of the flaw chart puts the drawing 8 pixels further
// right and its texts where the cell's are, at y-offset T - 40. Relative to X
// and to the y-offset, what both charts leave for them in every column:
// - the drawing: pixels 5 ... 452 right of its origin (the flaw chart's cards
//   begin at most 5 and end at least 452 right of it; the printing chart's
//   cells begin at most 3 and end at least 454 right of it);
// - the texts: 13 ... 454 across, and from 7 above the y-offset (the flaw
//   chart's band line) to 527 below it (the line under the drawing).
constexpr int kX = 5;
constexpr int kYOffset = 210;
constexpr int kDrawingLeft = 5, kDrawingRight = 452;
constexpr int kTextLeft = 13, kTextRight = 454;
constexpr int kTextTop = -7, kTextBottom = 527;

TEST(DemoFlawCards, DrawingsAndTextsFitEveryChartCell) {
  std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(bytes.empty()) << VELMORA_DEMO_DATA;
  auto s = std::make_unique<State>();
  useDataBytes(s->data, bytes);
  s->kit.windowScale = 3;
  loadFonts(s->kit, s->data.bytes);

  // Every flaw record: issue, value and section name.
  struct Named {
    std::string issue, value, name;
  };
  std::vector<Named> names;
  for (const auto& value : gen::demoPlating()) {
    for (const auto& flaw : value.flaws) {
      names.push_back({value.issue, value.valueCode,
                       encodeFlawSectionName(flawSectionBaseName(value.issue, value.valueCode, flaw.text))});
    }
  }
  const auto& twoColoured = gen::demoTwoColoured();
  for (const auto& value : twoColoured.values) {
    for (const auto& flaw : value.oval.flaws) {
      names.push_back({"T", value.oval.valueCode,
                       encodeFlawSectionName(flawSectionBaseName("T", value.oval.valueCode, flaw.text))});
    }
  }
  for (const auto& flaw : twoColoured.frameFlaws) {
    names.push_back({"T", "2s", "T" + std::to_string(flaw.stored) + "-" + std::to_string(flaw.number)});
  }

  int records = 0;
  for (const auto& [issue, valueCode, name] : names) {
    s->cat.issueLetter = issue;
    s->cat.valueCode = valueCode;
    const auto section = openSection(s->data.bytes, name);
    if (!section) continue;
    SCOPED_TRACE(utf8FromCp865(name));
    const FlawRecordFields f = readFlawRecord(*section);
    ++records;

    if (f.hasDrawing) {
      int first = INT_MAX, last = INT_MIN;
      FlawDrawingLines lines(*section, f.drawingStart);
      for (int n = 0; n < kFlawDrawingLines - 1; ++n) {
        const auto runs = lines.next();
        if (!runs) break;
        for (const auto& run : *runs) {
          first = std::min(first, chartDrawingScale(run.start));
          last = std::max(last, chartDrawingScale(run.end));
        }
      }
      EXPECT_GE(first, kDrawingLeft) << "drawing starts left of a cell";
      EXPECT_LE(last, kDrawingRight) << "drawing ends right of a cell";
    }

    InkExtent texts;
    s->kit.workFile = &texts;
    drawChartFlawDescription(*s, f.description, "", 1, 1, kYOffset);
    s->kit.workFile = nullptr;
    if (texts.empty()) continue;
    EXPECT_GE(texts.left - kX, kTextLeft) << utf8FromCp865(f.description);
    EXPECT_LE(texts.right - kX, kTextRight) << utf8FromCp865(f.description);
    EXPECT_GE(texts.top - kYOffset, kTextTop) << utf8FromCp865(f.description);
    EXPECT_LE(texts.bottom - kYOffset, kTextBottom) << utf8FromCp865(f.description);
    if (HasFailure()) return;
  }
  EXPECT_GT(records, 2000);
}

}  // namespace
}  // namespace velmora
