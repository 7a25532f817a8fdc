// Chart pages: what converting a page costs next to simply writing a file of
// the BMP's size, and a whole chart file written the way the program does it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "app/state/state.h"
#include "bench/bench_support.h"
#include "export/chart_page.h"
#include "screen/host/scripted_platform.h"
#include "screen/host/std_files.h"

namespace velmora {
namespace {

const std::filesystem::path& benchFolder() {
  static const bench::BenchFolder folder("velmora-chart-bench-");
  return folder.path;
}

// A page drawn like a busy printing chart: the sheet grid, shaded cells and
// frames, a scatter of flaw-drawing runs.
void drawBusyPage(State& s) {
  openSheetChartPage(s, "#A4s4A");
  std::mt19937 random(7);
  std::uniform_int_distribution<int> xs(0, 4400), ys(140, 6200), len(1, 200);
  for (int i = 0; i < 20000; ++i) {
    const int x = xs(random), y = ys(random);
    paintRun(s, x, x + len(random), y);
  }
  for (int y = 140; y < 3000; ++y) paintHatchedRun(s, 10, 450, y);
  for (int k = -6; k <= 6; ++k) paintColumn(s, 1000 + k, 700, 1400);
}

void BM_ChartPageToBmp(benchmark::State& state) {
  auto s = std::make_unique<State>();
  drawBusyPage(*s);
  for (auto _ : state) {
    auto bmp = s->chart.page.toBmp(76, [] {});
    benchmark::DoNotOptimize(bmp.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kChartBmpFileBytes);
  state.counters["page_bytes"] = static_cast<double>(ChartPage::kBytes);
}
BENCHMARK(BM_ChartPageToBmp)->Unit(benchmark::kMillisecond);

// The yardstick: writing 3 886 742 bytes into a new file, without flushing
// it to the disk.
void BM_WriteFileOfChartSize(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = bench::bytesOfChartSize();
  const std::filesystem::path path = benchFolder() / "size.BMP";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
    if (!bench::writeFileOfChartSize(path, bytes)) state.SkipWithError("cannot write in the temporary folder");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kChartBmpFileBytes);
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteFileOfChartSize)->Unit(benchmark::kMillisecond);

// A whole chart file: conversion with progress display, write, rename.
void BM_WriteChartBmp(benchmark::State& state) {
  auto s = std::make_unique<State>();
  ScriptedPlatform platform(benchFolder(), {});
  s->kit.platform = &platform;
  drawBusyPage(*s);
  for (auto _ : state) {
    if (!writeChartBmp(*s)) state.SkipWithError("cannot write in the temporary folder");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kChartBmpFileBytes);
  closeChartPage(*s);
  platform.files().removeFile("#A4s4A.BMP");
}
BENCHMARK(BM_WriteChartBmp)->Unit(benchmark::kMillisecond);

// Setting up a printing chart's page (the sheet grid into a fresh page).
void BM_OpenSheetChartPage(benchmark::State& state) {
  auto s = std::make_unique<State>();
  for (auto _ : state) {
    openSheetChartPage(*s, "#A4s4A");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OpenSheetChartPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
