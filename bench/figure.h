#pragma once
// One figure of the performance table: a ratio against a yardstick timed by
// turns in the same run, reported as the counters that bench/report reads:
// "ratio", "goal", "met" (1 or 0) and "goal_is_minimum" (1 when the ratio must
// reach the goal rather than stay under it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace velmora::bench {

// Wall-clock milliseconds of one call.
template <typename F>
double millisecondsOf(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double medianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  const auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), middle, v.end());
  return *middle;
}

inline void reportFigure(benchmark::State& state, double ratio, double goal, bool goalIsMinimum = false) {
  state.counters["ratio"] = ratio;
  state.counters["goal"] = goal;
  state.counters["met"] = (goalIsMinimum ? ratio >= goal : ratio <= goal) ? 1 : 0;
  if (goalIsMinimum) state.counters["goal_is_minimum"] = 1;
}

}  // namespace velmora::bench
