/*
 * Runs the program headless: `parseKeyScript` turns a script into key strings, and the constructor
 * queues them. `waitKey` then hands them out one per call, ignoring the framebuffer. When the
 * queue runs dry it calls the hook and ends the program by throwing. Drawing, file access and the
 * clock are forwarded to real implementations.
 */
#include "screen/host/scripted_platform.h"

#include <chrono>
#include <sstream>
#include <stdexcept>

#include "datafile/cp865.h"
#include "screen/key_codes.h"

#ifndef VELMORA_SYSTEM_FONT
#define VELMORA_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
#endif

namespace velmora {

std::vector<std::string> parseKeyScript(const std::string& script) {
  std::vector<std::string> keys;
  std::istringstream in(script);
  std::string token;
  while (in >> token) {
    // "Space" is named too: a blank cannot stand in a script by itself.
    if (token == "Space") {
      keys.push_back(" ");
      continue;
    }
    if (const std::string* key = keyNamed(token)) {
      keys.push_back(*key);
      continue;
    }
    // A token that is neither a name nor exactly one code page byte is refused, so "ab" throws
    // instead of becoming two keys.
    const std::string bytes = cp865(token);
    if (bytes.size() != 1) throw std::invalid_argument("unknown key: " + token);
    keys.push_back(bytes);
  }
  return keys;
}

// The keys go into a deque so that each `waitKey` can take the front one cheaply.
ScriptedPlatform::ScriptedPlatform(std::filesystem::path folder, std::vector<std::string> keys)
    : files_(std::move(folder)),
      keys_(keys.begin(), keys.end()),
      font_(std::make_unique<SystemFontRenderer>(VELMORA_SYSTEM_FONT)) {}

void ScriptedPlatform::openWindow(int, int, std::string_view caption, int, int) {
  caption_ = std::string(caption);
  ++windowsOpened_;
}

std::optional<std::string> ScriptedPlatform::waitKey(const Framebuffer&) {
  if (keys_.empty()) {
    // The hook runs before the throw, while the last picture is still in place.
    if (onOutOfKeys) onOutOfKeys();
    throw ProgramStop{StopReason::ScriptEnded};
  }
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedPlatform::drawSystemText(Framebuffer& target, int x, int y, std::string_view text, SystemFont,
                                      int pointSize, Rgb colour) {
  font_->draw(target, x, y, text, pointSize, colour);
}

std::optional<std::int64_t> ScriptedPlatform::steadyMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace velmora
