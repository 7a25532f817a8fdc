// The printing view: one complete redraw of the sheets at the largest window
// scale on the demo data (reading the printing, two grids with their cells,
// marks and notes, the menu).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/program.h"
#include "app/state/state.h"
#include "bench/demo_window.h"
#include "catalogue/catalogue.h"
#include "datafile/datafile.h"
#include "screen/kit.h"
#include "views/printing_view.h"
#include "views/two_coloured_view.h"

namespace velmora {
namespace {

std::unique_ptr<State> viewOnDemoData(const char* issue, const char* value, const char* printing) {
  auto s = bench::demoStateAtLargestScale(issue, printing);
  s->cat.valueCode = value;
  s->shell.currentScreen = kScreenPrintingView;
  refreshValue(s->cat);
  if (const auto place = lookUpSection(s->data.bytes, std::string(issue) + "RAMDAT")) {
    s->shell.frameDataStart = place->start;
    s->frames.frameDataEnd = place->end;
    s->frames.frameReadPos = place->start;
  }
  return s;
}

// `printing` of the 1864 4 skilling: 1 has two sheets, 12 is read together
// with the printing it is stored against.
void BM_PrintingViewRedrawScale4(benchmark::State& state, const char* printing) {
  auto s = viewOnDemoData("A", "4s", printing);
  for (auto _ : state) {
    redrawPrintingView(*s);
    benchmark::DoNotOptimize(s->kit.window.pixels.data());
  }
}
BENCHMARK_CAPTURE(BM_PrintingViewRedrawScale4, A4s1, "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintingViewRedrawScale4, A4s12, "12")->Unit(benchmark::kMillisecond);

// The two-coloured issue's view: the oval and the frame grid of one sheet,
// the printing read with its frame setting. The 4 skilling's printing 12 is
// read together with the block it is stored against.
void BM_TwoColouredViewRedrawScale4(benchmark::State& state, const char* printing) {
  auto s = viewOnDemoData("T", "4s", printing);
  for (auto _ : state) {
    redrawTwoColouredPrintingView(*s);
    benchmark::DoNotOptimize(s->kit.window.pixels.data());
  }
}
BENCHMARK_CAPTURE(BM_TwoColouredViewRedrawScale4, T4s1, "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TwoColouredViewRedrawScale4, T4s12, "12")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
