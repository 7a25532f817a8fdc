#pragma once
// Timing a piece of work against a yardstick in the same run: both are timed
// by turns, and the figure is the ratio of their medians, so that a shared,
// busy machine slows both alike and a stray slow turn does not count. Times
// are the thread's processor time: a turn that waits for the disk (the
// settings file is written on the way into some screens) or for a processor
// of the shared machine counts only the work done.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora::bench {

// Seconds on one of the system's processor-time clocks (the thread's or the
// process's).
inline double clockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class PairedTiming {
 public:
  // The thread's processor time in seconds.
  static double now() { return clockSeconds(CLOCK_THREAD_CPUTIME_ID); }
  template <typename F>
  static double seconds(F&& work) {
    const double start = now();
    work();
    return now() - start;
  }
  void addWork(double s) { work_.push_back(s); }
  void addYardstick(double s) { yardstick_.push_back(s); }

  // Counters: "ratio" (median work / median yardstick), "goal" (the largest
  // ratio allowed), "met" (1 or 0), and both medians in milliseconds.
  // With `goalMs`, the work must also take no longer than that ("goal_ms").
  void report(benchmark::State& state, double goal, double goalMs = 0) const {
    const double ratio = reportFigure(state);
    state.counters["goal"] = goal;
    bool met = ratio <= goal;
    if (goalMs > 0) {
      state.counters["goal_ms"] = goalMs;
      met = met && median(work_) * 1e3 <= goalMs;
    }
    state.counters["met"] = met ? 1 : 0;
  }
  // The ratio and both medians alone, for a figure shown for information
  // beside the figures held to a goal. Returns the ratio.
  double reportFigure(benchmark::State& state) const {
    const double work = median(work_), yard = median(yardstick_);
    const double ratio = yard > 0 ? work / yard : 0;
    state.counters["ratio"] = ratio;
    state.counters["work_ms"] = work * 1e3;
    state.counters["base_ms"] = yard * 1e3;
    return ratio;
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
