#pragma once
// The manifest: a readable list of the sections a data file is built from.
// Format: tools/veldat/README.md.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace veldat {

enum class SectionKind { Raw, Lines, Inverted, Picture, Font };

// Where a directive was written, for messages: "path:line".
struct Origin {
  std::string file;
  int line = 0;
  std::string text() const { return file + ":" + std::to_string(line); }
};

struct SectionPlan {
  std::string name;      // code page 865, as written
  SectionKind kind = SectionKind::Raw;
  std::filesystem::path path;  // source file (raw, lines, inverted, picture) or face (font)
  int width = 0;         // record width (lines, inverted)
  double pixels = 0;     // line height in pixels (font)
  int recordSize = 0;    // glyph record size (font)
  double widthScale = 1;  // horizontal scale of the glyphs (font)
  Origin origin;
};

using Variables = std::map<std::string, std::string>;

// Reads a manifest and everything it includes, in order. Throws ToolError
// with "file:line: ..." on the first malformed line.
std::vector<SectionPlan> readManifest(const std::filesystem::path& path, const Variables& variables);

// UTF-8 to code page 865; throws ToolError when a character has no code page byte.
std::string toCodePage(const std::string& utf8, const std::string& what);

}  // namespace veldat
