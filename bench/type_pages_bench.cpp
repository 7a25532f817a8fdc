// The type pages: one complete redraw of a page of six type drawings and of
// the watermark page at the largest window scale on the demo data.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/state/screen_codes.h"
#include "app/state/state.h"
#include "bench/demo_window.h"
#include "catalogue/catalogue.h"
#include "datafile/datafile.h"
#include "pages/type_pages.h"
#include "screen/kit.h"

namespace velmora {
namespace {

std::unique_ptr<State> pagesOnDemoData(const std::string& issue, const std::string& value) {
  auto s = bench::demoStateAtLargestScale(issue, "");
  s->cat.valueCode = value;
  s->shell.currentScreen = kScreenTypePages;
  if (const auto place = lookUpSection(s->data.bytes, issue + "TYPER")) {
    s->shell.typeTableStart = static_cast<std::int32_t>(place->start);
    s->shell.typeTableEnd = static_cast<std::int32_t>(place->end);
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
