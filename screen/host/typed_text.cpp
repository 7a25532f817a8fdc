#include "screen/host/typed_text.h"

#include <algorithm>

#include "datafile/cp865.h"

namespace velmora {
namespace {

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::vector<std::string> keysFromTypedText(std::string_view utf8) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    // A sequence cut short ends at the first byte that cannot continue it.
    const std::size_t wanted = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    std::size_t n = 1;
    while (n < wanted && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    const std::string_view character = utf8.substr(i, n);
    i += n;
    // Enter, Tab, Backspace and Esc are delivered as keys, never as text.
    if (character.size() == 1 && (static_cast<unsigned char>(character[0]) < 0x20 || character[0] == 0x7F)) {
      continue;
    }
    const std::string bytes = cp865(character);
    // The converter writes '?' for what the code page cannot show.
    if (bytes.size() != 1 || (bytes == "?" && character != "?")) continue;
    keys.push_back(bytes);
  }
  return keys;
}

}  // namespace velmora
