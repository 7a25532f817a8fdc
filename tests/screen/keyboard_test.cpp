// Typed text and key scripts become the program's key strings.
#include <gtest/gtest.h>

#include <stdexcept>

#include "screen/host/scripted_platform.h"
#include "screen/host/typed_text.h"
#include "screen/kit.h"

namespace velmora {
namespace {

std::vector<std::string> bytes(std::initializer_list<int> codes) {
  std::vector<std::string> keys;
  for (const int c : codes) keys.push_back(std::string(1, static_cast<char>(c)));
  return keys;
}

TEST(TypedText, EachCharacterBecomesItsCodePageByte) {
  struct Case {
    const char* typed;
    std::vector<std::string> keys;
  } const cases[] = {
      {"a", bytes({'a'})},
      {"4s", bytes({'4', 's'})},
      {"æøåÆØÅ", bytes({0x91, 0x9B, 0x86, 0x92, 0x9D, 0x8F})},
      {"§½", bytes({0x15, 0xAB})},
      {"£¤µ", bytes({0x9C, 0xAF, 0xE6})},
      {" ", bytes({' '})},
      {"?", bytes({'?'})},
      // Characters the code page lacks are left out, not replaced.
      {"€", {}},
      {"a€b", bytes({'a', 'b'})},
      {"日本", {}},
      // Control characters come as keys of their own, never as text.
      {"\r\t\x1b\x7f", {}},
      // A broken sequence is dropped without swallowing what follows.
      {"\xC3", {}},
      {"\xA5x", bytes({'x'})},
      {"\xC3x\xE2\x82y", bytes({'x', 'y'})},
  };
  for (const Case& c : cases) EXPECT_EQ(keysFromTypedText(c.typed), c.keys) << c.typed;
}

TEST(KeyScript, NamesAndCharactersBecomeKeyStrings) {
  const auto keysOf = parseKeyScript("F1 F6 F10 F11 F12 Up PgDn Del Enter Esc Backspace Tab Space ø 7");
  const std::vector<std::string> want = {keys::kF1,   keys::kF6,    keys::kF10,      keys::kF11, keys::kF12,
                                         keys::kUp,   keys::kPgDn,  keys::kDel,      keys::kEnter,
                                         keys::kEsc,  keys::kBackspace, keys::kTab,  " ",
                                         "\x9B",      "7"};
  EXPECT_EQ(keysOf, want);
  EXPECT_EQ(keys::kF6, std::string("\0\x40", 2));
  EXPECT_EQ(keys::kF11, std::string("\0\x85", 2));
  EXPECT_EQ(keys::kF12, std::string("\0\x86", 2));
  EXPECT_THROW(parseKeyScript("F13"), std::invalid_argument);
  EXPECT_THROW(parseKeyScript("Enter ab"), std::invalid_argument);
}

}  // namespace
}  // namespace velmora
