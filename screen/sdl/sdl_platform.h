#pragma once
// The windowed platform: an SDL2 window that shows the program's framebuffer,
// enlarged by whole factors when the window is made larger or full-screen
// (Alt+Enter), the keyboard as key strings, a short tone as the beep, the
// FreeType system font and the files of the working folder.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "screen/host/std_files.h"
#include "screen/host/system_font.h"
#include "screen/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when no window can be shown: SDL could not start its video part,
  // or it found no display and fell back to a driver that draws nowhere.
  bool ready() const { return videoReady_; }
  // Why not (UTF-8), when not ready.
  const std::string& startProblem() const { return startProblem_; }

  void openWindow(int width, int height, std::string_view caption, int x, int y) override;
  void closeWindow() override;
  void present(const Framebuffer& image) override;
  std::optional<std::string> waitKey(const Framebuffer& image) override;
  void beep() override;
  void drawSystemText(Framebuffer& target, int x, int y, std::string_view text, SystemFont font,
                      int pointSize, Rgb colour) override;
  FileService& files() override { return files_; }

 private:
  void openAudio();
  void show(const Framebuffer& image);
  void toggleFullScreen();

  bool videoReady_ = false;
  std::string startProblem_;
  bool audioTried_ = false;  // audio is opened at the first beep
  std::uint32_t audio_ = 0;  // 0 = no audio device
  int audioRate_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool fullScreen_ = false;  // kept when the window is made anew for another size
  std::string caption_ = "Velmora";
  // Characters of one text event beyond the first, handed out one per wait.
  std::deque<std::string> typedAhead_;
  StdFileService files_;
  SystemFontRenderer systemFont_;
};

}  // namespace velmora
