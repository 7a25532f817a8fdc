#pragma once
// Code page 865 (Danish MS-DOS) is the only text encoding inside the program.
// Source files are UTF-8; the conversion happens here and nowhere else.
#include <array>
#include <cstddef>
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

// The conversion itself, usable at compile time: the program's own texts are
// converted when the program is built ("Næste"_cp865), the data file's and the
// collector's texts when they are read (cp865()).
namespace cp865table {

// Glyphs of bytes 0x00-0x1F and 0x7F-0xFF. 0x00-0x1F are the code page's graphic symbols.
inline constexpr std::array<char32_t, 32> kLow = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

inline constexpr std::array<char32_t, 129> kHigh = {
    0x2302,  // 0x7F
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00A4, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Decodes one UTF-8 sequence at text[i]; advances i. Malformed bytes become U+FFFD.
constexpr char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  const int extra = first < 0x80 ? 0 : (first >> 5) == 6 ? 1 : (first >> 4) == 14 ? 2 : (first >> 3) == 30 ? 3 : -1;
  if (extra < 0) {
    ++i;
    return 0xFFFD;
  }
  if (extra == 0) {
    ++i;
    return first;
  }
  char32_t cp = first & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// The code page 865 byte showing code point cp; '?' where the code page has none.
constexpr char byteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (int b = 0x7F; b <= 0xFF; ++b) {
    if (kHigh[static_cast<std::size_t>(b - 0x7F)] == cp) return static_cast<char>(b);
  }
  for (int b = 1; b < 0x20; ++b) {
    if (kLow[static_cast<std::size_t>(b)] == cp) return static_cast<char>(b);
  }
  return '?';
}

constexpr std::size_t convertedLength(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) nextCodePoint(utf8, i);
  return n;
}

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {  // NOLINT: implicit on purpose
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Utf8Literal S>
struct Converted {
  static constexpr std::size_t size = convertedLength(S.view());
  static constexpr std::array<char, size + 1> bytes = [] {
    std::array<char, size + 1> out{};
    const std::string_view in = S.view();
    std::size_t k = 0;
    for (std::size_t i = 0; i < in.size();) out[k++] = byteOf(nextCodePoint(in, i));
    return out;
  }();
};

}  // namespace cp865table

// A text of the program's own, converted when the program is built.
template <cp865table::Utf8Literal S>
std::string operator""_cp865() {
  return std::string(cp865table::Converted<S>::bytes.data(), cp865table::Converted<S>::size);
}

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
