#pragma once
// Shared pieces of the chart tests: an in-memory file service that can be made
// to fail, a platform around it, a box font, and a small independent BMP reader.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state.h"
#include "screen/platform.h"

namespace velmora::testing {

class MemoryFiles : public FileService {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;
  bool failWrites = false;   // a write stops half-way (disk full) and reports failure
  bool failRenames = false;
  int writes = 0;

  std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override {
    ++writes;
    if (failWrites) {
      files[name].assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
      return false;
    }
    files[name] = bytes;
    return true;
  }
  // Complete or nothing, as the real service: a write that fails half-way or
  // a refused rename into place leaves the files as they were.
  bool replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override {
    ++writes;
    if (failWrites || failRenames) return false;
    files[name] = bytes;
    return true;
  }
  bool renameFile(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (failRenames || it == files.end()) return false;
    files[to] = std::move(it->second);
    files.erase(from);
    return true;
  }
  bool removeFile(const std::string& name) override { return files.erase(name) > 0; }
  bool fileExists(const std::string& name) override { return files.count(name) > 0; }
  std::string currentFolderName() override { return "/home/samler/Samling"; }
  CalendarDate today() override { return {2024, 3, 5}; }
};

class TestPlatform : public Platform {
 public:
  MemoryFiles memory;
  FileService* fileService = &memory;  // may point at real files instead
  long presents = 0;

  void openWindow(int, int, std::string_view, int, int) override {}
  void closeWindow() override {}
  void present(const Framebuffer&) override { ++presents; }
  std::optional<std::string> waitKey(const Framebuffer&) override { return std::nullopt; }
  void beep() override {}
  void drawSystemText(Framebuffer&, int, int, std::string_view, SystemFont, int, Rgb) override {}
  FileService& files() override { return *fileService; }
};

// A font section of 512-byte glyph records in which every character but the
// blank is a solid box `width` pixels wide and `rows` high, its bottom row on
// the baseline.
std::string boxFontSection(int width, int rows);

// Loads a data file holding the box font as font28 (window, scale 3) and font90
// (page), opens a 960 x 720 window and attaches `platform`.
void prepareChartState(State& s, Platform* platform);

// Reads a 1-bit BMP the way a picture viewer would, without the writer's code.
struct DecodedBmp {
  int width = 0;
  int height = 0;
  std::uint32_t fileSize = 0;
  std::uint32_t imageSize = 0;
  std::int32_t pixelsPerMetreX = 0;
  std::int32_t pixelsPerMetreY = 0;
  std::uint32_t palette[2] = {};  // 0x00RRGGBB
  std::vector<std::uint8_t> pixelData;
  int stride = 0;
  bool topDown = false;

  // Colour of the pixel in column `x`, row `y` counted from the top of the picture.
  std::uint32_t colour(int x, int y) const;
  bool black(int x, int y) const { return colour(x, y) == 0x000000; }
};
std::optional<DecodedBmp> decodeBmp(const std::vector<std::uint8_t>& file);

}  // namespace velmora::testing
