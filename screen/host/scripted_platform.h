#pragma once
// The headless platform: keys come from a script, the window is only the
// framebuffer, files are real files of a folder. When the script has no keys
// left it calls `onOutOfKeys` (the replay harness takes its snapshot there)
// and stops the program.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/host/std_files.h"
#include "screen/host/system_font.h"
#include "screen/platform.h"

namespace velmora {

// Parses whitespace-separated key tokens: one UTF-8 character, or a key name
// (Enter Esc Tab Backspace Space Up Down Left Right Home End PgUp PgDn Ins Del F1..F12).
// Throws std::invalid_argument on an unknown name.
std::vector<std::string> parseKeyScript(const std::string& script);

class ScriptedPlatform : public Platform {
 public:
  ScriptedPlatform(std::filesystem::path folder, std::vector<std::string> keys);

  void openWindow(int width, int height, std::string_view caption, int x, int y) override;
  void closeWindow() override {}
  void present(const Framebuffer&) override { ++presentCount_; }
  std::optional<std::string> waitKey(const Framebuffer& image) override;
  void beep() override {}
  void drawSystemText(Framebuffer& target, int x, int y, std::string_view text, SystemFont font,
                      int pointSize, Rgb colour) override;
  FileService& files() override { return files_; }
  std::optional<std::int64_t> steadyMilliseconds() override;

  std::function<void()> onOutOfKeys;
  const std::string& caption() const { return caption_; }
  int windowsOpened() const { return windowsOpened_; }
  long presentCount() const { return presentCount_; }
  std::size_t keysLeft() const { return keys_.size(); }

 private:
  StdFileService files_;
  std::deque<std::string> keys_;
  std::unique_ptr<SystemFontRenderer> font_;
  std::string caption_;
  int windowsOpened_ = 0;
  long presentCount_ = 0;
};

}  // namespace velmora
