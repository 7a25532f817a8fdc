/*
 * Packs named sections into one byte buffer in the container layout. A group directory comes
 * first, then a section list for each group, and each section's content is appended after the
 * lists. Every name is normalised into a group key and a section key, and each directory entry
 * stores an encoded offset written little-endian.
 */
#include "tests/support/container_builder.h"

#include <map>

#include "datafile/container_format.h"
#include "datafile/datafile.h"

namespace velmora::testing {
namespace {

// Stores the low byte first; a negative value is written as its two's-complement bit pattern.
void putLong(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> buildContainer(const std::vector<TestSection>& sections) {
  // Groups in order of first appearance, sections in order within their group.
  std::vector<std::string> groupOrder;
  std::map<std::string, std::vector<std::pair<std::string, const std::string*>>> groups;
  for (const auto& s : sections) {
    const SectionKey key = normaliseSectionName(s.name);
    if (!groups.count(key.group)) groupOrder.push_back(key.group);
    groups[key.group].push_back({key.section, &s.content});
  }
  // Each directory and list gets one extra entry: the directory's extra entry is left blank, and
  // each list's extra entry holds the offset that ends the group.
  const std::size_t groupDirSize = (groupOrder.size() + 1) * container::kGroupEntrySize;
  std::size_t listsSize = 0;
  for (const auto& g : groupOrder) listsSize += (groups[g].size() + 1) * container::kSectionEntrySize;

  // Filling with blanks leaves the extra entries' names as spaces.
  std::vector<std::uint8_t> out(groupDirSize + listsSize, ' ');
  std::size_t groupAt = 0;
  std::size_t listAt = groupDirSize;
  for (const auto& g : groupOrder) {
    out[groupAt] = static_cast<std::uint8_t>(g[0]);
    out[groupAt + 1] = static_cast<std::uint8_t>(g[1]);
    putLong(out, groupAt + 2, container::encodeGroupOffset(static_cast<std::int32_t>(listAt)));
    groupAt += container::kGroupEntrySize;
    for (const auto& [key, content] : groups[g]) {
      for (int i = 0; i < 6; ++i) out[listAt + i] = static_cast<std::uint8_t>(key[i]);
      // The size before insertion is where this content begins; the next entry's offset marks
      // where it ends.
      putLong(out, listAt + 6, container::encodeSectionOffset(static_cast<std::int32_t>(out.size())));
      out.insert(out.end(), content->begin(), content->end());
      listAt += container::kSectionEntrySize;
    }
    putLong(out, listAt + 6, container::encodeSectionOffset(static_cast<std::int32_t>(out.size())));
    listAt += container::kSectionEntrySize;
  }
  return out;
}

}  // namespace velmora::testing
