/*
 * Converts between code page 865 bytes and Unicode at run time. cp865 decodes each UTF-8 code
 * point and maps it to a byte through the cp865table tables; utf8FromCp865 looks each byte up in
 * the same tables and encodes it as UTF-8 with appendUtf8.
 */
#include "datafile/cp865.h"

namespace velmora {
namespace {

// Encodes one code point in one to four bytes; for example U+00E6 gives 0xC3 0xA6, since 0xE6 >> 6
// is 3 and 0xE6 & 0x3F is 0x26.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t cp865ToUnicode(std::uint8_t byte) {
  if (byte < 0x20) return cp865table::kLow[byte];
  if (byte < 0x7F) return byte;
  // kHigh starts at 0x7F, so byte 0x80 reads index 1.
  return cp865table::kHigh[byte - 0x7F];
}

std::string cp865(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out += cp865table::byteOf(cp865table::nextCodePoint(utf8, i));
  return out;
}

std::string utf8FromCp865(std::string_view bytes, ControlBytes control) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    // With Keep, control bytes pass unchanged too, so only 0x7F and above go through the table.
    if (b < 0x80 && (b >= 0x20 || control == ControlBytes::Keep)) {
      out += c;
    } else {
      appendUtf8(out, cp865ToUnicode(b));
    }
  }
  return out;
}

}  // namespace velmora
