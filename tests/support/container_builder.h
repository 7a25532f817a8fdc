#pragma once
// Builds small data-file containers in memory for tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velmora::testing {

struct TestSection {
  std::string name;     // code page 865, normalised or not
  std::string content;  // raw bytes
};

// Packs sections in the given order into a container with a valid directory.
std::vector<std::uint8_t> buildContainer(const std::vector<TestSection>& sections);

}  // namespace velmora::testing
