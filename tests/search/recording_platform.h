#pragma once
// A window for tests that remembers the texts the grid printer puts on it.
#include <optional>
#include <string>
#include <vector>

#include "screen/platform.h"

namespace velmora::testing {

// A window that remembers the texts the grid printer puts on it.
class RecordingPlatform : public Platform, public FileService {
 public:
  struct Text {
    int x, y;
    std::string text;
    Rgb colour;
  };
  std::vector<Text> texts;

  void openWindow(int, int, std::string_view, int, int) override {}
  void closeWindow() override {}
  void present(const Framebuffer&) override { ++presented; }
  std::optional<std::string> waitKey(const Framebuffer&) override { return std::nullopt; }
  void beep() override {}
  void drawSystemText(Framebuffer&, int x, int y, std::string_view text, SystemFont, int, Rgb colour) override {
    texts.push_back({x, y, std::string(text), colour});
  }
  FileService& files() override { return *this; }
  std::optional<std::vector<std::uint8_t>> readFile(const std::string&) override { return std::nullopt; }
  bool writeFile(const std::string&, const std::vector<std::uint8_t>&) override { return false; }
  bool renameFile(const std::string&, const std::string&) override { return false; }
  bool removeFile(const std::string&) override { return false; }
  bool fileExists(const std::string&) override { return false; }
  std::string currentFolderName() override { return "x"; }
  CalendarDate today() override { return {}; }

  // The texts drawn at base position (x, y) at scale 2.
  std::vector<Text> at(int x, int y) const {
    std::vector<Text> found;
    for (const auto& t : texts) {
      if (t.x == x && t.y == y) found.push_back(t);
    }
    return found;
  }
  bool shows(int x, int y, const std::string& text) const {
    for (const auto& t : at(x, y)) {
      if (t.text == text) return true;
    }
    return false;
  }
  int presented = 0;
};

}  // namespace velmora::testing
