#pragma once
// The machine behind the program, in memory: a file service whose writes and
// renames can be made to fail the way a full disk or a crash would, and a
// platform around it that counts the window's showings and remembers the
// texts the grid printer puts on it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/platform.h"

namespace velmora::testing {

class MemoryFiles : public FileService {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;
  bool failWrites = false;         // a write leaves the file alone and reports failure
  bool failWritesHalfWay = false;  // a write stops half-way (disk full) and reports failure
  bool failRenames = false;
  int writes = 0;
  std::string folderName = "/home/samler/Samling";
  CalendarDate date = {2024, 3, 5};

  std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) override {
    const auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override {
    ++writes;
    if (failWritesHalfWay) {
      files[name].assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
      return false;
    }
    if (failWrites) return false;
    files[name] = bytes;
    return true;
  }
  // Complete or nothing, as the real service: a write that fails half-way or
  // a refused rename into place leaves the files as they were.
  bool replaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override {
    ++writes;
    if (failWrites || failWritesHalfWay || failRenames) return false;
    files[name] = bytes;
    return true;
  }
  bool renameFile(const std::string& from, const std::string& to) override {
    const auto it = files.find(from);
    if (failRenames || it == files.end()) return false;
    files[to] = std::move(it->second);
    files.erase(from);
    return true;
  }
  bool removeFile(const std::string& name) override { return files.erase(name) > 0; }
  bool fileExists(const std::string& name) override { return files.count(name) > 0; }
  std::string currentFolderName() override { return folderName; }
  CalendarDate today() override { return date; }
};

class TestPlatform : public Platform {
 public:
  struct Text {
    int x, y;
    std::string text;
    Rgb colour;
    SystemFont font = SystemFont::Large;
  };

  MemoryFiles memory;
  FileService* fileService = &memory;  // may point at real files instead
  long presents = 0;
  std::vector<Text> texts;             // what the grid printer drew, in order

  void openWindow(int, int, std::string_view, int, int) override {}
  void closeWindow() override {}
  void present(const Framebuffer&) override { ++presents; }
  std::optional<std::string> waitKey(const Framebuffer&) override { return std::nullopt; }
  void beep() override {}
  void drawSystemText(Framebuffer&, int x, int y, std::string_view text, SystemFont font, int, Rgb colour) override {
    texts.push_back({x, y, std::string(text), colour, font});
  }
  FileService& files() override { return *fileService; }

  // A clock when `clock` is set: each reading gives its value and moves it on
  // by `clockStep` milliseconds.
  std::optional<std::int64_t> clock;
  std::int64_t clockStep = 0;
  std::optional<std::int64_t> steadyMilliseconds() override {
    if (!clock) return std::nullopt;
    const std::int64_t now = *clock;
    *clock += clockStep;
    return now;
  }

  // The texts the grid printer drew with their cell's corner at pixel (x, y).
  std::vector<Text> at(int x, int y) const {
    std::vector<Text> found;
    for (const auto& t : texts) {
      if (t.x == x && t.y == y) found.push_back(t);
    }
    return found;
  }
  bool shows(int x, int y, std::string_view text) const {
    for (const auto& t : at(x, y)) {
      if (t.text == text) return true;
    }
    return false;
  }
};

}  // namespace velmora::testing
