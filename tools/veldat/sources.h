#pragma once
// Turns one manifest entry into the bytes of its section.
#include <string>
#include <string_view>

#include "datafile/picture.h"
#include "tools/veldat/manifest.h"

namespace veldat {

// Throws ToolError naming the manifest line (and the source line, for texts).
std::string buildSection(const SectionPlan& plan);

// Fixed-width text records from UTF-8 text, one record per line; `sourceName`
// is used in messages. Lines longer than the width are cut, with a warning.
std::string textRecords(std::string_view utf8, int width, bool inverted, const std::string& sourceName);

// A PBM image (plain P1 or raw P4); black pixels are ink.
velmora::MonoImage readPbm(std::string_view bytes, const std::string& sourceName);

}  // namespace veldat
