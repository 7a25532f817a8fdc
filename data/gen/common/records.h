#pragma once
// Small helpers the data generators share: fixed-length records and files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::gen {

// `text` (code page 865) blank-padded or cut to `width` bytes.
std::string fixedRecord(std::string_view text, std::size_t width);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velmora::gen
