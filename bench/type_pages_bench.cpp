// The type pages: one complete redraw of a page of six type drawings and of
// the watermark page at the largest window scale on the demo data.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/state.h"
#include "catalogue/catalogue.h"
#include "datafile/datafile.h"
#include "pages/type_pages.h"
#include "screen/kit.h"

namespace velmora {
namespace {

std::unique_ptr<State> pagesOnDemoData(const std::string& issue, const std::string& value) {
  auto s = std::make_unique<State>();
  std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
  useDataBytes(*s, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  s->shell.windowScale = 4;
  setColourTable(*s);
  s->kit.window.resize(windowWidthFor(4), windowHeightFor(4), colourRgb(*s, 15));
  loadFonts(*s);
  s->cat.issueLetter = issue;
  s->cat.issueTitle = issueTitleOf(issue);
  s->cat.valueCode = value;
  s->shell.currentScreen = kScreenTypePages;
  if (findSection(*s, issue + "TYPER")) {
    s->shell.typeTableStart = s->data.sectionStart;
    s->shell.typeTableEnd = s->data.sectionEnd;
  }
  s->pages.lastTypeIndex = kAssumedLastTypeIndex;
  int endIndex = 0;
  s->pages.typeIndex = findTypeRecord(*s, value, 0, endIndex).value_or(0);
  return s;
}

// The first page of the 1864 4 skilling: five drawings and the note lines.
void BM_TypePageRedrawScale4(benchmark::State& state) {
  auto s = pagesOnDemoData("A", "4s");
  const TypeRecord record = readTypeRecord(*s, s->pages.typeIndex);
  for (auto _ : state) {
    drawTypePage(*s, record);
    benchmark::DoNotOptimize(s->kit.window.pixels.data());
  }
}
BENCHMARK(BM_TypePageRedrawScale4)->Unit(benchmark::kMillisecond);

void BM_WatermarkPageRedrawScale4(benchmark::State& state) {
  auto s = pagesOnDemoData("A", "4s");
  for (auto _ : state) {
    drawWatermarkPage(*s);
    benchmark::DoNotOptimize(s->kit.window.pixels.data());
  }
}
BENCHMARK(BM_WatermarkPageRedrawScale4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
