#pragma once
// Shared set-up of the chart layout tests: a data file with box fonts and the
// test's own sections, a platform that answers key prompts from a list and
// keeps the window as it was at each prompt, and pixel checks on the written
// BMP files in page coordinates.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "tests/export/chart_test_support.h"
#include "tests/support/box_font.h"
#include "tests/support/container_builder.h"

namespace velmora::testing {

class PromptPlatform : public TestPlatform {
 public:
  std::deque<std::string> keys;
  std::vector<Framebuffer> windowsAtPrompt;

  std::optional<std::string> waitKey(const Framebuffer& image) override {
    windowsAtPrompt.push_back(image);
    if (keys.empty()) return std::nullopt;
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
};

// A window font in which every character is a box whose width depends on the
// character (2 to 6 pixels), so that two different texts rarely look alike.
inline std::string variedBoxFontSection() {
  return testing::boxFont(
      {.recordSize = 512, .rows = 3, .width = [](int code) { return 2 + code % 5; }, .blankIsEmpty = true});
}

// Chart fonts: every character but the blank a box 5 pixels wide and 3 rows
// high standing on the baseline.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphRows = 3;

class ChartLayoutTest : public ::testing::Test {
 protected:
  ChartLayoutTest() : state(std::make_unique<State>()), s(*state) {}

  // Loads the fonts and `sections` as the data file and sets a 960 x 720 window.
  void load(const std::vector<TestSection>& sections) {
    const std::string box = boxFontSection(kGlyphWidth, kGlyphRows);
    std::vector<TestSection> all = {{"0a042", variedBoxFontSection()},
                                    {"0a090", box},
                                    {"0a120", box},
                                    {"0a150", box},
                                    {"0a200", box}};
    all.insert(all.end(), sections.begin(), sections.end());
    useDataBytes(s.data, buildContainer(all));
    s.kit.windowScale = 3;
    s.shell.versionLine = "VELMORA Version 5.01";
    s.shell.creditLine = std::string(1, '\0') + "Test";
    setColourTable(s.kit);
    loadFonts(s.kit, s.data.bytes);
    s.kit.window.resize(windowWidthFor(3), windowHeightFor(3), colourRgb(s.kit, 15));
    s.kit.platform = &platform;
  }

  void selectValue(const std::string& issue, const std::string& value, const std::string& printing) {
    s.cat.issueLetter = issue;
    s.cat.issueTitle = issueTitleOf(issue);
    s.cat.valueCode = cp865(value);
    s.cat.printingCode = printing;
  }

  // A page open for drawing without the page set-up's messages.
  void openBarePage() {
    s.chart.page.open();
    s.kit.workFile = &s.chart.page;
  }

  long inkIn(int x1, int y1, int x2, int y2) const {
    long n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += s.chart.page.ink(x, y);
    }
    return n;
  }

  // The written chart, decoded as a viewer reads it.
  const DecodedBmp& chart(const std::string& fileName) {
    auto it = decoded.find(fileName);
    if (it == decoded.end()) {
      const auto file = platform.memory.files.find(fileName);
      if (file == platform.memory.files.end()) {
        ADD_FAILURE() << "no file " << fileName;
        static const DecodedBmp empty{};
        return empty;
      }
      auto bmp = decodeBmp(file->second);
      EXPECT_TRUE(bmp.has_value()) << fileName;
      it = decoded.emplace(fileName, bmp.value_or(DecodedBmp{})).first;
    }
    return it->second;
  }
  // Page pixel (x, y): the BMP's top row is page row 1, its column 48 page column 0.
  bool ink(const std::string& fileName, int x, int y) {
    const DecodedBmp& bmp = chart(fileName);
    if (bmp.width == 0) return false;
    return bmp.black(x + 48, y - 1);
  }
  long inkIn(const std::string& fileName, int x1, int y1, int x2, int y2) {
    long n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += ink(fileName, x, y);
    }
    return n;
  }

  PromptPlatform platform;
  std::unique_ptr<State> state;
  State& s;
  std::map<std::string, DecodedBmp> decoded;
};

}  // namespace velmora::testing
