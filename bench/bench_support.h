#pragma once
// Helpers shared by the chart benchmarks: a scratch folder of their own, a
// platform writing real files there, and the yardstick they are measured
// against, writing a plain file of a chart's size.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "export/chart_page.h"
#include "screen/host/std_files.h"
#include "screen/platform.h"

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

// Real files in a folder; every key prompt is answered at once, so a chart
// runs through to its end.
class ChartPlatform : public Platform {
 public:
  explicit ChartPlatform(const std::filesystem::path& folder) : files_(folder) {}
  void openWindow(int, int, std::string_view, int, int) override {}
  void closeWindow() override {}
  void present(const Framebuffer&) override {}
  std::optional<std::string> waitKey(const Framebuffer&) override { return std::string("x"); }
  void beep() override {}
  void drawSystemText(Framebuffer&, int, int, std::string_view, SystemFont, int, Rgb) override {}
  FileService& files() override { return files_; }
  // A clock, as the program's window has: progress displays pace their
  // drawing by it.
  std::optional<std::int64_t> steadyMilliseconds() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

 private:
  StdFileService files_;
};

// Bytes of a chart file's size, all white.
inline std::vector<std::uint8_t> bytesOfChartSize() { return std::vector<std::uint8_t>(kChartBmpFileBytes, 0xFF); }

// The yardstick: writes the bytes into a new file and closes it, without
// flushing it to the disk, so that it times the copy into the system's file
// cache and not the disk. (Remove the file before the next write, outside the
// timing.) False when any step fails.
inline bool writeFileOfChartSize(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && done == bytes.size();
}

}  // namespace velmora::bench
