#pragma once
// Code page 865 (Danish MS-DOS) is the only text encoding inside the program.
// Source files are UTF-8; the conversion happens here and nowhere else.
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The code page 865 bytes the program names in its own rules (the Danish
// letters, and the marks of the search criteria).
namespace cp865byte {
inline constexpr char kSmallAe = '\x91';        // æ
inline constexpr char kCapitalAe = '\x92';      // Æ
inline constexpr char kSmallOslash = '\x9B';    // ø
inline constexpr char kCapitalOslash = '\x9D';  // Ø
inline constexpr char kSmallAring = '\x86';     // å
inline constexpr char kCapitalAring = '\x8F';   // Å
inline constexpr char kMiddleDot = '\xFA';      // ·
inline constexpr char kDivisionSign = '\xF6';   // ÷
}  // namespace cp865byte

// The Unicode code point that the glyph of a code page 865 byte shows.
// Bytes 0x01-0x1F and 0x7F map to the code page's graphic glyphs (arrows at 0x18-0x1B).
char32_t cp865ToUnicode(std::uint8_t byte);

// UTF-8 text to code page 865 bytes. Characters the code page lacks become '?'.
std::string cp865(std::string_view utf8);

// Code page 865 bytes to UTF-8 (for file names, JSON and diagnostics).
// Control bytes below 0x20 are turned into their graphic glyphs only when asked.
enum class ControlBytes { Keep, AsGlyphs };
std::string utf8FromCp865(std::string_view bytes, ControlBytes control = ControlBytes::Keep);

}  // namespace velmora
