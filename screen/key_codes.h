#pragma once
// The program's key strings, the one table both platforms deliver keys by: the
// window adapter maps the keyboard's keys to them, the key script their names.
#include <array>
#include <string>
#include <string_view>

namespace velmora {

// Key strings: one character, or a zero byte followed by a scan code.
namespace keys {
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kTab = "\t";
inline std::string scan(char code) { return std::string(1, '\0') + code; }
inline const std::string kUp = scan('H');
inline const std::string kDown = scan('P');
inline const std::string kLeft = scan('K');
inline const std::string kRight = scan('M');
inline const std::string kHome = scan('G');
inline const std::string kEnd = scan('O');
inline const std::string kPgUp = scan('I');
inline const std::string kPgDn = scan('Q');
inline const std::string kIns = scan('R');
inline const std::string kDel = scan('S');
inline const std::string kF1 = scan(';');
inline const std::string kF2 = scan('<');
inline const std::string kF3 = scan('=');
inline const std::string kF4 = scan('>');
inline const std::string kF5 = scan('?');
inline const std::string kF6 = scan('\x40');
inline const std::string kF7 = scan('A');
inline const std::string kF8 = scan('B');
inline const std::string kF9 = scan('C');
inline const std::string kF10 = scan('D');
inline const std::string kF11 = scan(static_cast<char>(133));
inline const std::string kF12 = scan(static_cast<char>(134));
}  // namespace keys

// The keys that type no text, by the names key scripts give them.
struct NamedKey {
  std::string_view name;
  const std::string* key;
};
inline const std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", &keys::kEnter}, {"Esc", &keys::kEsc},   {"Tab", &keys::kTab},   {"Backspace", &keys::kBackspace},
    {"Up", &keys::kUp},       {"Down", &keys::kDown}, {"Left", &keys::kLeft}, {"Right", &keys::kRight},
    {"Home", &keys::kHome},   {"End", &keys::kEnd},   {"PgUp", &keys::kPgUp}, {"PgDn", &keys::kPgDn},
    {"Ins", &keys::kIns},     {"Del", &keys::kDel},   {"F1", &keys::kF1},     {"F2", &keys::kF2},
    {"F3", &keys::kF3},       {"F4", &keys::kF4},     {"F5", &keys::kF5},     {"F6", &keys::kF6},
    {"F7", &keys::kF7},       {"F8", &keys::kF8},     {"F9", &keys::kF9},     {"F10", &keys::kF10},
    {"F11", &keys::kF11},     {"F12", &keys::kF12},
}};

// The key string of a key name; nullptr for a name that is no key's.
inline const std::string* keyNamed(std::string_view name) {
  for (const auto& k : kNamedKeys) {
    if (k.name == name) return k.key;
  }
  return nullptr;
}

}  // namespace velmora
