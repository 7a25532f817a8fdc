// Whole charts of the demo data, each measured against two yardsticks timed
// by turns in the same run:
// - writing files of the same size without flushing them to the disk (the
//   chart itself does flush its file): the chart may take at most 15 times
//   as long;
// - the same chart drawn on a one-byte-per-pixel work file on disk
//   (bench/work_file_page.h): the chart must be at least 50 times faster, and
//   both must give the same BMP bytes.
// Both sides are timed in the thread's processor time, as every other figure
// is: the chart flushes its file to the disk and the yardsticks do not, and a
// wait for the disk (or for a processor of a shared machine) is not work of
// the code. The flush's own processor time (the kernel handing the file to
// the disk) counts. chart_wall_ms is the chart's wall-clock time for the
// record, flushed_write_ms the wall-clock time of writing a file of a chart's
// size as the program writes its charts (flushed to the disk, then renamed
// into place): what the disk adds to the chart. peak_rss_MB is the benchmark
// process's peak resident size so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "app/state/state.h"
#include "bench/bench_support.h"
#include "bench/demo_window.h"
#include "bench/figure.h"
#include "bench/paired_timing.h"
#include "bench/work_file_page.h"
#include "catalogue/catalogue.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "export/chart_page.h"
#include "export/flaw_chart.h"
#include "export/printing_chart.h"
#include "flaws/position_table.h"
#include "screen/host/std_files.h"
#include "screen/kit.h"
#include "search/value_data.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path& benchFolder() {
  static const bench::BenchFolder folder("velmora-chart-layout-bench-");
  return folder.path;
}

// Real files in the bench folder; every key prompt is answered at once.
class BenchPlatform : public bench::ChartPlatform {
 public:
  explicit BenchPlatform(const std::filesystem::path& folder = benchFolder()) : ChartPlatform(folder) {}
};

// Processor milliseconds of the calling thread spent in one call.
template <typename F>
double cpuMillisecondsOf(F&& work) {
  return bench::PairedTiming::seconds(std::forward<F>(work)) * 1e3;
}

double peakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The demo data with the fonts of a 960 x 720 window and the value chosen.
std::unique_ptr<State> demoState(BenchPlatform& platform, const std::string& issue, const std::string& value,
                                 const std::string& printing) {
  auto s = bench::demoStateAtScale(3, issue, printing);
  if (s->data.bytes.empty()) return nullptr;
  s->kit.platform = &platform;
  s->shell.versionLine = "VELMORA Version 5.01";
  s->cat.valueCode = cp865(value);
  refreshValue(s->cat);
  return s;
}

// The BMP files a chart wrote into a folder, in name order.
std::vector<std::vector<std::uint8_t>> chartFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".BMP") names.push_back(entry.path());
  }
  std::sort(names.begin(), names.end());
  std::vector<std::vector<std::uint8_t>> files;
  for (const auto& name : names) {
    std::ifstream in(name, std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

void removeChartFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path());
  for (const auto& name : names) std::filesystem::remove_all(name);
}

// A chart on the demo data: how it is set up, and how it is drawn.
struct DemoChart {
  std::unique_ptr<State> state;
  std::function<void(State&)> draw;
  int files = 0;
};

// Sheet A of printing 2 of A8s, one of the busiest sheets of the demo data:
// flaws on about a quarter of the positions, status marks on most.
DemoChart printingChart(BenchPlatform& platform) {
  auto s = demoState(platform, "A", "8s", "2");
  if (!s) return {};
  ensureValueData(platingData(*s));
  readUpToPrinting(platingData(*s), s->cat.printingCode);
  loadPositionTable(platingData(*s), s->flaws);
  return {std::move(s), [](State& st) { printSheetChart(st, SheetChartRequest{"#A8s2A", 1, "Helark kendes"}); }, 1};
}

// The largest flaw series of the demo data (P4s has series of 300 flaw
// numbers; the series with the most is taken).
DemoChart flawChart(BenchPlatform& platform) {
  auto s = demoState(platform, "P", "4s", "1");
  if (!s) return {};
  loadSeriesSizes(s->data.bytes, s->cat, s->flaws);
  int largest = 1;
  for (int series = 1; series <= s->flaws.seriesCount && series <= 20; ++series) {
    if (s->flaws.seriesSizes[static_cast<std::size_t>(series)] > s->flaws.seriesSizes[static_cast<std::size_t>(largest)]) {
      largest = series;
    }
  }
  s->flaws.seriesNumber = static_cast<std::int16_t>(largest);
  s->flaws.flawListMode = 0;
  printFlawChart(*s);  // once to count the pages
  const int pages = s->chart.flawChartPage;
  return {std::move(s), [](State& st) { printFlawChart(st); }, pages};
}

using ChartMaker = DemoChart (*)(BenchPlatform&);

// The chart (which flushes its files) against writing as many files of a
// chart's size without flushing them: at most 15 times as long.
void chartBesideFileWrites(benchmark::State& state, ChartMaker make) {
  BenchPlatform platform;
  DemoChart chart = make(platform);
  if (!chart.state) {
    state.SkipWithError("demo data file missing");
    return;
  }
  const std::vector<std::uint8_t> sameSize = bench::bytesOfChartSize();
  StdFileService files(benchFolder());
  std::vector<double> chartMs, chartWallMs, writeMs, flushedMs;
  for (auto _ : state) {
    const auto wallStart = Clock::now();
    chartMs.push_back(cpuMillisecondsOf([&] { chart.draw(*chart.state); }));
    chartWallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count());
    double ms = 0, flushed = 0;
    for (int f = 0; f < chart.files; ++f) {
      const std::string name = "size" + std::to_string(f) + ".BMP";
      std::filesystem::remove(benchFolder() / name);
      bool ok = true;
      ms += cpuMillisecondsOf([&] { ok = bench::writeFileOfChartSize(benchFolder() / name, sameSize); });
      // For the record: the same file written as the program writes its charts.
      flushed += bench::millisecondsOf([&] { ok = ok && files.replaceFile(name, sameSize); });
      if (!ok) state.SkipWithError("cannot write in the temporary folder");
    }
    writeMs.push_back(ms);
    flushedMs.push_back(flushed);
  }
  const double chartMedian = bench::medianOf(chartMs), writeMedian = bench::medianOf(writeMs);
  bench::reportFigure(state, chartMedian / writeMedian, 15);
  state.counters["chart_ms"] = chartMedian;
  state.counters["chart_wall_ms"] = bench::medianOf(chartWallMs);
  state.counters["write_ms"] = writeMedian;
  state.counters["flushed_write_ms"] = bench::medianOf(flushedMs);
  state.counters["files"] = chart.files;
  state.counters["peak_rss_MB"] = peakRssMegabytes();
  removeChartFiles(benchFolder());
}

// The same chart on the work file on disk against the page in memory: the
// page must be at least 50 times faster, and the files must be the same.
void chartBesideWorkFile(benchmark::State& state, ChartMaker make) {
  const bench::BenchFolder slowFolder("velmora-work-file-chart-");
  BenchPlatform platform, slowPlatform(slowFolder.path);
  DemoChart chart = make(platform), slow = make(slowPlatform);
  if (!chart.state || !slow.state) {
    state.SkipWithError("demo data file missing");
    return;
  }
  bench::WorkFilePage workFile(slowFolder.path);
  slow.state->chart.canvas = &workFile;
  std::vector<double> chartMs, workFileMs, chartWallMs, workFileWallMs;
  for (auto _ : state) {
    chartWallMs.push_back(bench::millisecondsOf([&] { chartMs.push_back(cpuMillisecondsOf([&] { chart.draw(*chart.state); })); }));
    workFileWallMs.push_back(
        bench::millisecondsOf([&] { workFileMs.push_back(cpuMillisecondsOf([&] { slow.draw(*slow.state); })); }));
  }
  const auto files = chartFiles(benchFolder());
  if (!workFile.ok()) state.SkipWithError("the work file could not be written");
  if (files.size() != static_cast<std::size_t>(chart.files) || files != chartFiles(slowFolder.path)) {
    state.SkipWithError("the work file gives other BMP bytes than the page in memory");
  }
  const double chartMedian = bench::medianOf(chartMs), workFileMedian = bench::medianOf(workFileMs);
  bench::reportFigure(state, workFileMedian / chartMedian, 50, true);
  state.counters["chart_ms"] = chartMedian;
  state.counters["work_file_ms"] = workFileMedian;
  state.counters["chart_wall_ms"] = bench::medianOf(chartWallMs);
  state.counters["work_file_wall_ms"] = bench::medianOf(workFileWallMs);
  state.counters["files"] = chart.files;
  removeChartFiles(benchFolder());
}

void BM_PrintingChartBesideFileWrite(benchmark::State& state) { chartBesideFileWrites(state, printingChart); }
BENCHMARK(BM_PrintingChartBesideFileWrite)->Unit(benchmark::kMillisecond)->Iterations(15);
void BM_FlawChartBesideFileWrite(benchmark::State& state) { chartBesideFileWrites(state, flawChart); }
BENCHMARK(BM_FlawChartBesideFileWrite)->Unit(benchmark::kMillisecond)->Iterations(7);
void BM_PrintingChartBesideWorkFile(benchmark::State& state) { chartBesideWorkFile(state, printingChart); }
BENCHMARK(BM_PrintingChartBesideWorkFile)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_FlawChartBesideWorkFile(benchmark::State& state) { chartBesideWorkFile(state, flawChart); }
BENCHMARK(BM_FlawChartBesideWorkFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velmora
