#pragma once
// The state the screen and chart benchmarks start from: the demo data file
// read into memory, the window open at the given (or the largest) scale with the data file's fonts,
// and an issue and printing chosen (an empty printing code: none).
#include <memory>
#include <string>

#include "app/state/state.h"

namespace velmora::bench {

std::unique_ptr<State> demoStateAtScale(int scale, const std::string& issue, const std::string& printing);
std::unique_ptr<State> demoStateAtLargestScale(const std::string& issue, const std::string& printing);

}  // namespace velmora::bench
