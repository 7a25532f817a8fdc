#pragma once
// Helpers shared by the chart benchmarks: a scratch folder of their own and
// the yardstick they are measured against, writing a plain file of a chart's
// size the way the program writes its files.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "export/chart_page.h"
#include "screen/host/std_files.h"

namespace velmora::bench {

// A folder of its own in the temporary folder, removed when the program ends.
struct BenchFolder {
  std::filesystem::path path;
  explicit BenchFolder(const std::string& prefix)
      : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
};

// Bytes of a chart file's size, all white.
inline std::vector<std::uint8_t> bytesOfChartSize() { return std::vector<std::uint8_t>(kChartBmpFileBytes, 0xFF); }

// Writes the bytes through the file service as a chart file is written: into
// a fresh temporary file, flushed to the disk and renamed into place. False
// when any step fails.
inline bool writeFileOfChartSize(StdFileService& files, const std::vector<std::uint8_t>& bytes) {
  return files.replaceFile("size.BMP", bytes);
}

}  // namespace velmora::bench
