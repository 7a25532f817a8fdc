// The composite-cliché screen and its two-coloured twin (oval composite
// clichés and frame settings): one complete pass of drawing at the largest
// window scale on the demo data (group lookup, title panel, menu, label and
// the 980-line drawing), from a cleared window as when the screen is entered.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/program.h"
#include "app/state/state.h"
#include "bench/demo_window.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "flaws/screens/composite_screen.h"
#include "flaws/screens/frame_setting_screen.h"
#include "screen/kit.h"

namespace velmora {
namespace {

std::unique_ptr<State> compositeOnDemoData(const char* issue, const char* value, int series, int index) {
  auto s = bench::demoStateAtLargestScale(issue, "1");
  s->cat.valueCode = cp865(value);
  s->shell.currentScreen = kScreenComposites;
  s->composite.compositeSeries = series;
  s->shell.compositeIndex = index;
  s->shell.lastCompositeGroup = compositeSectionName(issue, s->cat.valueCode, 0, series, 1);
  refreshValue(s->cat);
  return s;
}

void BM_CompositeRedrawScale4(benchmark::State& state, const char* issue, const char* value, int series,
                              int index) {
  auto s = compositeOnDemoData(issue, value, series, index);
  for (auto _ : state) {
    clearWindow(s->kit);
    s->composite.drawnValue.clear();
    drawCompositePass(*s);
    benchmark::DoNotOptimize(s->kit.window.pixels.data());
  }
}
BENCHMARK_CAPTURE(BM_CompositeRedrawScale4, A2s_1_5, "A", "2s", 1, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompositeRedrawScale4, V10o_2_5, "V", "10ø", 2, 5)->Unit(benchmark::kMillisecond);

// The two-coloured twin in mode 1 (ovals, `group` = series) or 2 (frame
// settings, `group` = stored setting).
void BM_FrameSettingRedrawScale4(benchmark::State& state, int mode, const char* value, int group, int index) {
  auto s = compositeOnDemoData("T", value, group, index);
  s->shell.typesScreenMode = mode;
  s->shell.frameSettingCount = 51;
  s->shell.settingIndex = index;
  s->shell.lastCompositeGroup = ovalCompositeGroupName(s->cat.valueCode, group);
  for (auto _ : state) {
    clearWindow(s->kit);
    s->composite.drawnValue.clear();
    s->composite.drawnSetting = -1;
    drawFrameSettingPass(*s);
    benchmark::DoNotOptimize(s->kit.window.pixels.data());
  }
}
BENCHMARK_CAPTURE(BM_FrameSettingRedrawScale4, T2s_ovals_3_2, 1, "2s", 3, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSettingRedrawScale4, T_setting_58_2, 2, "2s", 58, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
