#pragma once
// Timing a piece of work against a yardstick in the same run: both are timed
// by turns, and the figure is the ratio of their medians, so that a shared,
// busy machine slows both alike and a stray slow turn does not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora::bench {

class PairedTiming {
 public:
  template <typename F>
  static double seconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  void addWork(double s) { work_.push_back(s); }
  void addYardstick(double s) { yardstick_.push_back(s); }

  // Counters: "ratio" (median work / median yardstick), "goal" (the largest
  // ratio allowed), "met" (1 or 0), and both medians in milliseconds.
  void report(benchmark::State& state, double goal) const {
    const double work = median(work_), yard = median(yardstick_);
    const double ratio = yard > 0 ? work / yard : 0;
    state.counters["ratio"] = ratio;
    state.counters["goal"] = goal;
    state.counters["met"] = ratio <= goal ? 1 : 0;
    state.counters["work_ms"] = work * 1e3;
    state.counters["base_ms"] = yard * 1e3;
  }
  double workMedian() const { return median(work_); }

 private:
  static double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  std::vector<double> work_;
  std::vector<double> yardstick_;
};

inline std::vector<std::uint8_t> demoDataBytes() {
  std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace velmora::bench
