#pragma once
// Turns text typed on the keyboard (UTF-8, as window systems deliver it) into
// the program's key strings: one code page 865 byte per character.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One key string per typed character, in order. Characters the code page
// lacks (and control characters, which arrive as keys of their own) are
// dropped rather than turned into a substitute.
std::vector<std::string> keysFromTypedText(std::string_view utf8);

}  // namespace velmora
