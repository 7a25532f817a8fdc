// Whole charts of the demo data: a printing chart of a full sheet and the flaw
// chart of the largest flaw series, each next to the cost of writing a file of
// a chart's size (3 886 742 bytes) in the same run.
//
// Counters: chart_ms and write_ms are the mean times per iteration of the
// chart (with its file) and of writing a plain file of the same size,
// measured in the same loop; ratio = chart_ms / write_ms (one file per page,
// so the flaw chart's ratio is also given per page). peak_rss_MB is the
// process's peak resident size after the charts, data file included.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/state/state.h"
#include "bench/bench_support.h"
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
class BenchPlatform : public Platform {
 public:
  BenchPlatform() : files_(benchFolder()) {}
  void openWindow(int, int, std::string_view, int, int) override {}
  void closeWindow() override {}
  void present(const Framebuffer&) override {}
  std::optional<std::string> waitKey(const Framebuffer&) override { return std::string("x"); }
  void beep() override {}
  void drawSystemText(Framebuffer&, int, int, std::string_view, SystemFont, int, Rgb) override {}
  FileService& files() override { return files_; }

 private:
  StdFileService files_;
};

double peakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The demo data with the fonts of a 960 x 720 window and the value chosen.
std::unique_ptr<State> demoState(BenchPlatform& platform, const std::string& issue, const std::string& value,
                                 const std::string& printing) {
  auto s = std::make_unique<State>();
  std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return nullptr;
  useDataBytes(s->data, std::move(bytes));
  s->kit.platform = &platform;
  s->kit.windowScale = 3;
  s->shell.versionLine = "VELMORA Version 5.01";
  setColourTable(s->kit);
  loadFonts(s->kit, s->data.bytes);
  s->kit.window.resize(windowWidthFor(3), windowHeightFor(3), colourRgb(s->kit, 15));
  s->cat.issueLetter = issue;
  s->cat.issueTitle = issueTitleOf(issue);
  s->cat.valueCode = cp865(value);
  s->cat.printingCode = printing;
  refreshValue(s->cat);
  return s;
}

// The yardstick, timed inside the same loop as the chart.
double timedWriteOfChartSize(StdFileService& files, const std::vector<std::uint8_t>& bytes) {
  const auto start = Clock::now();
  const bool ok = bench::writeFileOfChartSize(files, bytes);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return ok ? ms : -1;
}

template <typename Chart>
void runBesideFileWrites(benchmark::State& state, Chart&& chart, int filesPerChart) {
  StdFileService files(benchFolder());
  const std::vector<std::uint8_t> sameSize = bench::bytesOfChartSize();
  double chartMs = 0, writeMs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    chart();
    chartMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    const double ms = timedWriteOfChartSize(files, sameSize);
    if (ms < 0) state.SkipWithError("cannot write in the temporary folder");
    writeMs += ms;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["chart_ms"] = chartMs / n;
  state.counters["write_ms"] = writeMs / n;
  state.counters["ratio"] = chartMs / writeMs;
  state.counters["ratio_per_file"] = chartMs / writeMs / filesPerChart;
  state.counters["files"] = filesPerChart;
  state.counters["peak_rss_MB"] = peakRssMegabytes();
  files.removeFile("size.BMP");
}

// Sheet A of printing 2 of A8s, one of the busiest sheets of the demo data:
// flaws on about a quarter of the positions, status marks on most.
void BM_PrintingChartBesideFileWrite(benchmark::State& state) {
  BenchPlatform platform;
  auto s = demoState(platform, "A", "8s", "2");
  if (!s) {
    state.SkipWithError("demo data file missing");
    return;
  }
  ensureValueData(platingData(*s));
  readUpToPrinting(platingData(*s), s->cat.printingCode);
  loadPositionTable(platingData(*s), s->flaws);
  int flaws = 0, marks = 0;
  for (int row = 1; row <= 100; ++row) {
    const PrintingRow& r = s->search.printingTable[static_cast<std::size_t>(row)];
    flaws += !r.flaw.empty();
    marks += !r.mark.empty() && r.mark != " ";
  }
  state.counters["cells_with_flaw"] = flaws;
  state.counters["cells_with_mark"] = marks;
  const SheetChartRequest request{"#A8s2A", 1, "Helark kendes"};
  runBesideFileWrites(state, [&] { printSheetChart(*s, request); }, 1);
}
BENCHMARK(BM_PrintingChartBesideFileWrite)->Unit(benchmark::kMillisecond);

// The largest flaw series of the demo data (P4s has series of 300 flaw
// numbers; the series with the most is taken).
void BM_FlawChartBesideFileWrite(benchmark::State& state) {
  BenchPlatform platform;
  auto s = demoState(platform, "P", "4s", "1");
  if (!s) {
    state.SkipWithError("demo data file missing");
    return;
  }
  loadSeriesSizes(s->data.bytes, s->cat, s->flaws);
  int largest = 1;
  for (int series = 1; series <= s->flaws.seriesCount && series <= 20; ++series) {
    if (s->flaws.seriesSizes[static_cast<std::size_t>(series)] > s->flaws.seriesSizes[static_cast<std::size_t>(largest)]) {
      largest = series;
    }
  }
  s->flaws.seriesNumber = static_cast<std::int16_t>(largest);
  s->flaws.flawListMode = 0;
  state.counters["flaws"] = s->flaws.seriesSizes[static_cast<std::size_t>(largest)];
  printFlawChart(*s);  // once to count the pages
  const int pages = s->chart.flawChartPage;
  runBesideFileWrites(state, [&] { printFlawChart(*s); }, pages);
}
BENCHMARK(BM_FlawChartBesideFileWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
