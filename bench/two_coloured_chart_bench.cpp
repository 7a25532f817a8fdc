// The two-coloured printing view's charts on the demo data: the oval, the
// setting and the combined chart of one busy sheet, each next to the cost of
// writing a file of a chart's size (3 886 742 bytes) in the same run.
//
// Sheet A of the 4 øre's printing 105: most of its setting's frames lie the
// other way (their drawings are turned) and a fifth of its positions carry a
// frame flaw, one in seven an oval flaw (counted in the counters).
//
// Counters: chart_ms and write_ms are the mean processor times of the thread
// per iteration of the chart (with its file) and of writing a plain file of
// the same size, measured in the same loop; ratio = chart_ms / write_ms, held
// to the goal the other charts have (15 times the plain write).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/state/state.h"
#include "bench/bench_support.h"
#include "bench/demo_window.h"
#include "bench/paired_timing.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "export/chart_page.h"
#include "screen/host/std_files.h"
#include "screen/kit.h"
#include "search/two_coloured_reader.h"
#include "views/two_coloured_chart.h"
#include "views/two_coloured_view.h"

namespace velmora {
namespace {


const std::filesystem::path& benchFolder() {
  static const bench::BenchFolder folder("velmora-two-coloured-chart-bench-");
  return folder.path;
}

// Real files in the bench folder; every key prompt is answered at once.
class BenchPlatform : public bench::ChartPlatform {
 public:
  explicit BenchPlatform(const std::filesystem::path& folder = benchFolder()) : ChartPlatform(folder) {}
};

// The demo data at 960 x 720 with the view of 4ø printing 105, sheet A, drawn
// once: the printing and frame tables and the setting as the view left them.
std::unique_ptr<State> viewedSheet(BenchPlatform& platform) {
  auto s = bench::demoStateAtScale(3, "T", "105");
  if (s->data.bytes.empty()) return nullptr;
  s->kit.platform = &platform;
  s->shell.versionLine = "VELMORA Version 5.01";
  s->cat.valueCode = cp865("4ø");
  s->cat.sheetHalf = 1;
  refreshValue(s->cat);
  const auto frames = lookUpSection(s->data.bytes, "TRAMDAT");
  if (!frames) return nullptr;
  s->shell.frameDataStart = frames->start;
  s->frames.frameDataEnd = frames->end;
  rewindFrameSettings(s->frames, s->shell.frameDataStart);
  redrawTwoColouredPrintingView(*s);
  return s;
}

void BM_TwoColouredChartBesideFileWrite(benchmark::State& state) {
  BenchPlatform platform;
  auto s = viewedSheet(platform);
  if (!s) {
    state.SkipWithError("demo data file missing");
    return;
  }
  const auto chart = static_cast<TwoColouredChart>(state.range(0));
  int ovalFlaws = 0, frameFlaws = 0, turned = 0;
  for (std::size_t row = 1; row <= 100; ++row) {
    ovalFlaws += !s->search.printingTable[row].flaw.empty();
    const FrameRow& f = s->frames.frameTable[row];
    frameFlaws += f[kFrameFlaw].find_first_not_of(' ') != std::string::npos;
    turned += f[kFrameKind] == "U" || f[kFrameKind] == "\x19";
  }
  state.counters["cells_with_oval_flaw"] = ovalFlaws;
  state.counters["cells_with_frame_flaw"] = frameFlaws;
  state.counters["turned_frames"] = turned;
  StdFileService files(benchFolder());
  const std::vector<std::uint8_t> sameSize = bench::bytesOfChartSize();
  double chartMs = 0, writeMs = 0;
  for (auto _ : state) {
    // The thread's processor time, as in the other chart figures: the chart
    // flushes its file to the disk, the yardstick does not, and the wait for
    // the disk is not work of the code.
    chartMs += 1e3 * bench::PairedTiming::seconds([&] { printTwoColouredChart(*s, chart); });
    state.PauseTiming();
    std::filesystem::remove(benchFolder() / "size.BMP");
    bool written = true;
    writeMs += 1e3 * bench::PairedTiming::seconds(
                         [&] { written = bench::writeFileOfChartSize(benchFolder() / "size.BMP", sameSize); });
    if (!written) state.SkipWithError("cannot write in the temporary folder");
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["chart_ms"] = chartMs / n;
  state.counters["write_ms"] = writeMs / n;
  state.counters["ratio"] = chartMs / writeMs;
  state.counters["goal"] = 15;
  state.counters["progress_at_end"] = s->chart.progressCounter;
  files.removeFile("size.BMP");
  files.removeFile(chartFileName(twoColouredChartName(*s, chart)));
}
BENCHMARK(BM_TwoColouredChartBesideFileWrite)
    ->ArgName("chart")
    ->Arg(static_cast<int>(TwoColouredChart::Oval))
    ->Arg(static_cast<int>(TwoColouredChart::Setting))
    ->Arg(static_cast<int>(TwoColouredChart::Combined))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
