// The composite-cliché drawings of the demo data and the screen reached
// through the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/state/state.h"
#include "data/gen/common/plating_model.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/composite_screen.h"
#include "flaws/flaw_record.h"
#include "tests/support/demo_data.h"
#include "tests/support/replay.h"

namespace velmora {
namespace {

// Drawing count of a group, or 0 when the group section is missing.
int groupSize(State& s, const std::string& name) {
  const auto section = openSection(s.data.bytes, name);
  if (!section || section->remaining() < 1) return 0;
  return static_cast<unsigned char>(section->slice(section->start(), 1)[0]);
}

TEST(CompositeDemoData, EveryGroupIsCompleteAndEveryDrawingHas980Lines) {
  auto s = std::make_unique<State>();
  useDataBytes(s->data, testing::demoDataBytes());

  int groups = 0;
  for (const auto& value : gen::demoPlating()) {
    struct Group {
      int mode;
      int series;
    };
    std::vector<Group> candidates;
    for (int series = 1; series <= value.seriesCount; ++series) candidates.push_back({0, series});
    candidates.push_back({1, 1});
    for (const auto& g : candidates) {
      const int count = groupSize(*s, compositeSectionName(value.issue, value.valueCode, g.mode, g.series, 1));
      if (count == 0) continue;
      ++groups;
      for (int n = 1; n <= count; ++n) {
        const std::string name = compositeSectionName(value.issue, value.valueCode, g.mode, g.series, n);
        SCOPED_TRACE(utf8FromCp865(name));
        const auto section = openSection(s->data.bytes, name);
        ASSERT_TRUE(section.has_value());
        EXPECT_EQ(groupSize(*s, name), count);
        // All ink lies where the screen shows it: right of the issue's shift,
        // inside the 420 base units of the drawing area and, at the largest
        // scale, on the rows of the window.
        const CompositePlacement place = compositePlacement(value.issue);
        FlawDrawingLines lines(*section, section->start() + 1, 480);
        int outside = 0;
        for (int line = 0; line < kCompositeDrawingLines; ++line) {
          const auto runs = lines.next();
          ASSERT_TRUE(runs.has_value()) << line;
          const int row = place.firstRowUnits + 1 + line;
          for (const auto& run : *runs) {
            if (run.start < place.shiftUnits || run.end > place.shiftUnits + 838 || row < 0 || row >= 960) ++outside;
          }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_FALSE(lines.next().has_value());  // nothing after the last line
      }
      // No drawing beyond the count.
      EXPECT_FALSE(openSection(s->data.bytes, compositeSectionName(value.issue, value.valueCode, g.mode, g.series, count + 1)));
    }
  }
  EXPECT_GT(groups, 20);

  // The groups the label table and the mode switch need.
  struct Needed {
    const char* issue;
    const char* value;
    int mode;
    int series;
    int atLeast;
  };
  const Needed needed[] = {{"A", "2s", 0, 1, 12}, {"A", "2s", 1, 1, 2},  {"A", "4s", 1, 1, 2},
                           {"V", "10ø", 0, 1, 1}, {"V", "10ø", 0, 2, 30}, {"V", "10ø", 0, 3, 12},
                           {"C", "3c", 0, 1, 6},  {"M", "4ø", 0, 1, 37},  {"M", "3ø", 0, 1, 19}};
  for (const auto& n : needed) {
    EXPECT_GE(groupSize(*s, compositeSectionName(n.issue, cp865(n.value), n.mode, n.series, 1)), n.atLeast)
        << n.issue << n.value << " mode " << n.mode << " series " << n.series;
  }
}

struct FromScreen {
  const char* keys;  // ends with F7 on the screen named
  const char* screen;
};

TEST(CompositeDemo, F7OpensTheScreenFromEveryScreenAndEscReturnsToTheFrontPage) {
  const std::vector<FromScreen> cases = {
      {"A F7", "front page"}, {"A F3 F7", "search"}, {"A F5 F7", "printing view"}, {"A F6 F7", "flaw list"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const auto shown = testing::replay(c.keys);
    EXPECT_EQ(shown.state->shell.currentScreen, kScreenComposites);
    EXPECT_EQ(shown.state->shell.lastCompositeGroup, "AF2s1-1");
    EXPECT_EQ(shown.state->composite.compositeCount, 12);
    std::filesystem::remove_all(shown.folder);

    const auto back = testing::replay(std::string(c.keys) + " Right Esc Down");
    EXPECT_EQ(back.state->cat.valueCode, "3s");  // Down moved the value on the front page
    std::filesystem::remove_all(back.folder);
  }
}

TEST(CompositeDemo, TheDrawingIndexIsKeptInTheSettingsFileAndReadBackAsOne) {
  const auto run = testing::replay("A F7 Right Right Esc");
  EXPECT_EQ(run.state->shell.compositeIndex, 3);
  std::ifstream in(run.folder / "VEL501.cfg", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("\"AF2s1-1\""), std::string::npos);
  EXPECT_NE(text.find(",1,3,1,"), std::string::npos);  // typesScreenMode 1, compositeIndex 3
  std::filesystem::remove_all(run.folder);

  // Read back, the index starts at 1 again.
  testing::ReplayOptions options;
  options.settingsFile = text;
  const auto again = testing::replay("F7", options);
  EXPECT_EQ(again.state->shell.compositeIndex, 1);
  EXPECT_EQ(again.state->shell.lastCompositeGroup, "AF2s1-1");
  std::filesystem::remove_all(again.folder);
}

// The entry fields' prompts reach further left than the area every pass
// clears; once a field is closed nothing of it may be left on the screen.
TEST(CompositeDemo, AClosedFieldLeavesNothingBehind) {
  const std::string start = "V F7 V 1 0 ø Enter Right";
  const auto fresh = testing::replay(start);
  for (const char* keys : {" V Esc", " S Esc", " S 1 Enter Right"}) {
    SCOPED_TRACE(keys);
    const auto after = testing::replay(start + keys);
    EXPECT_TRUE(after.state->kit.window.pixels == fresh.state->kit.window.pixels);
    std::filesystem::remove_all(after.folder);
  }
  std::filesystem::remove_all(fresh.folder);
}

}  // namespace
}  // namespace velmora
