// The demo catalogue's printing information lines (F4 in the printing view,
// and the foot of the printing chart) must tell what the sheets show: the
// positions marked with a star are the new clichés, the grey cells the
// uncertain positions.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "data/gen/common/plating_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/position_table.h"
#include "tests/support/demo_data.h"
#include "views/printing_view.h"

namespace velmora {
namespace {

// The text after `prefix` up to a final ".", or nullopt when no line starts so.
std::optional<std::string> lineAfter(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const auto& line : lines) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string rest = line.substr(prefix.size());
    if (!rest.empty() && rest.back() == '.') rest.pop_back();
    return rest;
  }
  return std::nullopt;
}

// "A5, B17 m.fl." lists at most eight names and then says that there are more.
std::string nameList(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < 8; ++i) out += (i ? ", " : "") + names[i];
  if (names.size() > 8) out += " m.fl";
  return out;
}

TEST(DemoPrintingInformation, NewClichesAndUncertainPositionsAreWhatTheSheetsShow) {
  const std::vector<std::uint8_t>& bytes = testing::demoDataBytes();
  ASSERT_FALSE(bytes.empty()) << VELMORA_DEMO_DATA;
  auto s = std::make_unique<State>();
  useDataBytes(s->data, bytes);
  s->shell.currentScreen = 5;

  int printings = 0, withStars = 0, withGrey = 0;
  for (const auto& value : gen::demoPlating()) {
    for (const auto& printing : value.printings) {
      const std::string key = value.issue + utf8FromCp865(value.valueCode) + " printing " + printing.code;
      SCOPED_TRACE(key);
      s->cat.issueLetter = value.issue;
      s->cat.valueCode = value.valueCode;
      s->cat.printingCode = printing.code;
      refreshValue(s->cat);
      loadViewedPrinting(*s);

      std::vector<std::string> starred;
      int grey = 0;
      const int panes = s->cat.paneCount;
      ASSERT_GE(panes, 1);
      for (int pane = 0; pane < panes; ++pane) {
        for (int n = 1; n <= 100; ++n) {
          const CellMarks marks = screenCellMarks(s->search.printingTable[static_cast<std::size_t>(100 * pane + n)].mark);
          if (marks.star) starred.push_back((panes == 1 ? "" : std::string(1, static_cast<char>('A' + pane))) +
                                            std::to_string(n));
          if (marks.shading) ++grey;
        }
      }
      ++printings;
      withStars += starred.empty() ? 0 : 1;
      withGrey += grey > 0 ? 1 : 0;

      std::vector<std::string> lines;
      for (const auto& line : printingInformationLines(s->data.bytes, s->cat, s->shell.currentScreen == kScreenFlawList)) lines.push_back(utf8FromCp865(line));
      const auto fresh = lineAfter(lines, "Nye klichéer i dette tryk: ");
      const bool none = lineAfter(lines, "Ingen nye klichéer i dette tryk").has_value();
      if (starred.empty()) {
        EXPECT_TRUE(none && !fresh) << "no star on the sheets";
      } else {
        ASSERT_TRUE(fresh.has_value()) << starred.size() << " stars on the sheets";
        EXPECT_EQ(*fresh, nameList(starred));
      }

      std::optional<std::string> uncertain = lineAfter(lines, "Usikre positioner i dette tryk: ");
      if (!uncertain) {
        for (const auto& line : lines) {
          const auto at = line.find("usikre positioner i alt: ");
          if (at != std::string::npos) uncertain = line.substr(at + 25, line.size() - at - 26);
        }
      }
      if (grey == 0) {
        EXPECT_TRUE(!uncertain || *uncertain == "0") << "no grey cell on the sheets";
      } else {
        ASSERT_TRUE(uncertain.has_value()) << grey << " grey cells on the sheets";
        EXPECT_EQ(*uncertain, std::to_string(grey));
      }
      if (HasFailure()) return;
    }
  }
  // The demo data show both marks somewhere.
  EXPECT_GT(printings, 100);
  EXPECT_GT(withStars, 10);
  EXPECT_GT(withGrey, 10);
}

}  // namespace
}  // namespace velmora
