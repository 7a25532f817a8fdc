#pragma once
// Writing and reading the two-level section directory of a data file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/veldat/manifest.h"

namespace veldat {

struct NamedSection {
  std::string name;   // code page 865, as written
  std::string bytes;
  Origin origin;      // where it was declared, for messages
};

// Packs sections into a container. Sections of one group are stored together,
// groups in order of first appearance, sections in the order given; the data
// follows the directory in directory order. Throws ToolError for two sections
// with the same normalised name and for names that cannot be looked up.
std::vector<std::uint8_t> packContainer(const std::vector<NamedSection>& sections);

// Writes through a temporary file in the same folder and renames it over the
// target, so a failed build never leaves a partial file.
void writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readBinaryFile(const std::filesystem::path& path);

struct DirectoryEntry {
  std::string name;  // normalised 8-character name (group key + section key)
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// Reads the directory in directory order. Throws ToolError naming the first
// fault that keeps the directory from being read (missing terminator, list
// outside the file).
std::vector<DirectoryEntry> readDirectory(const std::vector<std::uint8_t>& bytes);

// The first structural fault of a container, or nothing when it is sound.
std::optional<std::string> findContainerFault(const std::vector<std::uint8_t>& bytes);

}  // namespace veldat
