#include "screen/host/scripted_platform.h"

#include <sstream>
#include <stdexcept>

#include "datafile/cp865.h"

#ifndef VELMORA_SYSTEM_FONT
#define VELMORA_SYSTEM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
#endif

namespace velmora {
namespace {

struct NamedKey {
  const char* name;
  std::string key;
};

const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> table = [] {
    std::vector<NamedKey> t = {
        {"Enter", "\r"},      {"Esc", "\x1b"},           {"Tab", "\t"},
        {"Backspace", "\b"},  {"Space", " "},
        {"Up", std::string(1, '\0') + 'H'},   {"Down", std::string(1, '\0') + 'P'},
        {"Left", std::string(1, '\0') + 'K'}, {"Right", std::string(1, '\0') + 'M'},
        {"Home", std::string(1, '\0') + 'G'}, {"End", std::string(1, '\0') + 'O'},
        {"PgUp", std::string(1, '\0') + 'I'}, {"PgDn", std::string(1, '\0') + 'Q'},
        {"Ins", std::string(1, '\0') + 'R'},  {"Del", std::string(1, '\0') + 'S'},
    };
    const char fcodes[] = {';', '<', '=', '>', '?', '\x40', 'A', 'B', 'C', 'D',
                           static_cast<char>(133), static_cast<char>(134)};
    static const char* fnames[] = {"F1", "F2", "F3", "F4", "F5", "F6",
                                   "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i) t.push_back({fnames[i], std::string(1, '\0') + fcodes[i]});
    return t;
  }();
  return table;
}

}  // namespace

std::vector<std::string> parseKeyScript(const std::string& script) {
  std::vector<std::string> keys;
  std::istringstream in(script);
  std::string token;
  while (in >> token) {
    bool named = false;
    for (const auto& k : namedKeys()) {
      if (token == k.name) {
        keys.push_back(k.key);
        named = true;
        break;
      }
    }
    if (named) continue;
    const std::string bytes = cp865(token);
    if (bytes.size() != 1) throw std::invalid_argument("unknown key: " + token);
    keys.push_back(bytes);
  }
  return keys;
}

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

}  // namespace velmora
