/*
 * Builds and checks the container layout of a data file. The layout has three parts: a group
 * directory of fixed-size entries (group key, encoded offset of that group's section list) closed
 * by an all-blank entry; one section list per group of fixed-size entries (section key, encoded
 * data offset) closed by an entry with a blank key; then the section data. packContainer lays this
 * out from named sections, and walkDirectory reads it back into a Walk that readDirectory and
 * findContainerFault share. A section's end is the offset held by the entry after it, terminator
 * included.
 */
#include "tools/veldat/container.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "datafile/container_format.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "tools/veldat/tool_error.h"

namespace veldat {
namespace fs = std::filesystem;
namespace ct = velmora::container;
namespace {

// Little-endian, least significant byte first: 0x01020304 is stored as 04 03 02 01. The caller
// must leave room for four bytes at `at`.
void putLong(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Inverse of putLong with no bounds check: callers compare the entry size with the file size
// before calling.
std::int32_t getLong(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

bool blank(const std::vector<std::uint8_t>& in, std::size_t at, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (in[at + i] != ' ') return false;
  }
  return true;
}

std::string shownName(const std::string& codePage) { return velmora::utf8FromCp865(codePage); }

// Raw code page bytes with no conversion; shownName turns them into UTF-8 only for messages.
std::string key(const std::vector<std::uint8_t>& in, std::size_t at, std::size_t n) {
  return std::string(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// The directory as it is stored, with the place of every part.
struct Walk {
  struct List {
    std::string group;
    std::int64_t start = 0, end = 0;  // bytes of the list, terminator included
  };
  std::int64_t groupDirectoryEnd = 0;
  std::vector<List> lists;
  std::vector<DirectoryEntry> sections;
};

Walk walkDirectory(const std::vector<std::uint8_t>& bytes) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  Walk walk;
  std::int64_t at = 0;
  while (true) {
    // Tested before blank() reads, so a file cut off inside the group directory throws instead of
    // reading past the end.
    if (at + ct::kGroupEntrySize > size) throw ToolError("the group directory has no terminator (six blanks) before the end of the file");
    if (blank(bytes, static_cast<std::size_t>(at), ct::kGroupEntrySize)) break;
    Walk::List list;
    list.group = key(bytes, static_cast<std::size_t>(at), ct::kGroupKeyLength);
    list.start = ct::decodeGroupOffset(getLong(bytes, static_cast<std::size_t>(at) + ct::kGroupKeyLength));
    walk.lists.push_back(list);
    at += ct::kGroupEntrySize;
  }
  // The directory end counts the blank terminator entry as well.
  walk.groupDirectoryEnd = at + ct::kGroupEntrySize;

  for (auto& list : walk.lists) {
    const std::string group = "group \"" + shownName(list.group) + "\"";
    // Only the file bounds are checked here; the overlap with the directory is left to
    // findContainerFault.
    if (list.start < 0 || list.start >= size) {
      throw ToolError("the section list of " + group + " starts at " + std::to_string(list.start) + ", outside the file (" + std::to_string(size) + " bytes)");
    }
    std::int64_t entry = list.start;
    while (true) {
      if (entry + ct::kSectionEntrySize > size) throw ToolError("the section list of " + group + " at " + std::to_string(list.start) + " has no terminator before the end of the file");
      const auto e = static_cast<std::size_t>(entry);
      // Only the key decides the end of a list: the terminator's offset field still carries the
      // end of the group's last section.
      if (blank(bytes, e, ct::kSectionKeyLength)) break;
      const std::int64_t next = entry + ct::kSectionEntrySize;
      // The following entry must lie whole in the file as well, because its offset is this
      // section's end; for the last section that entry is the terminator.
      if (next + ct::kSectionEntrySize > size) throw ToolError("the section list of " + group + " at " + std::to_string(list.start) + " has no terminator before the end of the file");
      DirectoryEntry d;
      // The full name is the group key followed by the section key, both as stored.
      d.name = list.group + key(bytes, e, ct::kSectionKeyLength);
      d.start = ct::decodeSectionOffset(getLong(bytes, e + ct::kSectionKeyLength));
      d.end = ct::decodeSectionOffset(getLong(bytes, static_cast<std::size_t>(next) + ct::kSectionKeyLength));
      walk.sections.push_back(d);
      entry = next;
    }
    // One past the terminator, which is where the next list may begin.
    list.end = entry + ct::kSectionEntrySize;
  }
  return walk;
}

}  // namespace

std::vector<std::uint8_t> packContainer(const std::vector<NamedSection>& sections) {
  struct Member {
    std::string sectionKey;
    const NamedSection* section;
  };
  std::vector<std::string> groupOrder;
  std::map<std::string, std::vector<Member>> groups;
  // Maps each full normalised name to the first section that had it, so a duplicate message can
  // name both sections and their origins.
  std::map<std::string, const NamedSection*> seen;  // normalised 8-character name
  const std::string blankGroup(ct::kGroupKeyLength, ' ');
  const std::string blankSection(ct::kSectionKeyLength, ' ');
  for (const auto& s : sections) {
    const velmora::SectionKey k = velmora::normaliseSectionName(s.name);
    const std::string shown = "section \"" + shownName(s.name) + "\"";
    if (k.group == blankGroup) {
      throw ToolError(s.origin.text() + ": " + shown + " normalises to a blank group key: it could never be found");
    }
    // A blank section key would be read by walkDirectory as the list's terminator and hide the
    // rest of the group.
    if (k.section == blankSection) {
      throw ToolError(s.origin.text() + ": " + shown + " is only two characters long: its blank key would end the group's list");
    }
    const std::string full = k.group + k.section;
    if (const auto other = seen.find(full); other != seen.end()) {
      throw ToolError(s.origin.text() + ": " + shown + " has the same name as \"" + shownName(other->second->name) +
                      "\" (" + other->second->origin.text() + ") once normalised to \"" + shownName(full) + "\"");
    }
    seen[full] = &s;
    // groupOrder keeps groups in order of first appearance; the map alone would give them in key
    // order.
    if (!groups.count(k.group)) groupOrder.push_back(k.group);
    groups[k.group].push_back({k.section, &s});
  }

  // Each level gets one extra entry for its terminator: two groups of 3 and 1 sections need 3
  // group entries and 4 + 2 = 6 section entries.
  const std::size_t groupDirectorySize = (groupOrder.size() + 1) * ct::kGroupEntrySize;
  std::size_t total = groupDirectorySize;
  for (const auto& g : groupOrder) total += (groups[g].size() + 1) * ct::kSectionEntrySize;
  for (const auto& s : sections) total += s.bytes.size();
  // Offsets are stored as signed 32-bit values, so no position may pass the int32 maximum.
  if (total > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw ToolError("the data file would be larger than 2 GiB, more than its offsets can address");
  }

  // Filling with blanks is what makes both terminators: the group directory's closing entry and
  // the keys of the list terminators are never written explicitly.
  std::vector<std::uint8_t> out(total, ' ');
  std::size_t groupAt = 0;
  std::size_t listAt = groupDirectorySize;
  std::size_t dataAt = groupDirectorySize;
  // Data starts after the last list; listAt and dataAt then advance together, entry by entry.
  for (const auto& g : groupOrder) dataAt += (groups[g].size() + 1) * ct::kSectionEntrySize;
  for (const auto& g : groupOrder) {
    out[groupAt] = static_cast<std::uint8_t>(g[0]);
    out[groupAt + 1] = static_cast<std::uint8_t>(g[1]);
    putLong(out, groupAt + ct::kGroupKeyLength, ct::encodeGroupOffset(static_cast<std::int32_t>(listAt)));
    groupAt += ct::kGroupEntrySize;
    for (const auto& m : groups[g]) {
      for (int i = 0; i < ct::kSectionKeyLength; ++i) out[listAt + i] = static_cast<std::uint8_t>(m.sectionKey[i]);
      putLong(out, listAt + ct::kSectionKeyLength, ct::encodeSectionOffset(static_cast<std::int32_t>(dataAt)));
      // Data is laid out in directory order, so section starts ascend, as findContainerFault
      // requires.
      std::copy(m.section->bytes.begin(), m.section->bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(dataAt));
      dataAt += m.section->bytes.size();
      listAt += ct::kSectionEntrySize;
    }
    // The terminator's key stays blank; its offset is the end of the group's last section.
    putLong(out, listAt + ct::kSectionKeyLength, ct::encodeSectionOffset(static_cast<std::int32_t>(dataAt)));
    listAt += ct::kSectionEntrySize;
  }
  return out;
}

void writeFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // The process id keeps concurrent runs from sharing a temporary file, and the temporary file
  // sits next to the target so the rename stays within one file system.
  const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw ToolError("cannot write " + temp.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the state check makes a buffered write error show up here rather than go
    // unnoticed in the destructor.
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw ToolError("cannot write " + temp.string());
    }
  }
  std::error_code ec;
  // On failure the temporary file is removed and the target is left as it was.
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw ToolError("cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message());
  }
}

std::vector<std::uint8_t> readBinaryFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path.string());
  // The extra parentheses keep this a variable definition rather than a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets eof, which is expected; only bad() marks a read error.
  if (in.bad()) throw ToolError("cannot read " + path.string());
  return bytes;
}

std::vector<DirectoryEntry> readDirectory(const std::vector<std::uint8_t>& bytes) {
  // Throws whatever walkDirectory throws; the overlap and duplicate checks of findContainerFault
  // are not made here.
  return walkDirectory(bytes).sections;
}

std::optional<std::string> findContainerFault(const std::vector<std::uint8_t>& bytes) {
  Walk walk;
  try {
    // A fault that stops the walk is returned as a message instead of being thrown.
    walk = walkDirectory(bytes);
  } catch (const ToolError& e) {
    return std::string(e.what());
  }
  const auto size = static_cast<std::int64_t>(bytes.size());

  // The directory itself: the group lists lie after the group directory, one
  // after another, and no group key appears twice (the lookup would never
  // reach the second one).
  std::int64_t directoryEnd = walk.groupDirectoryEnd;
  std::map<std::string, int> groupsSeen;
  for (const auto& list : walk.lists) {
    const std::string group = "group \"" + shownName(list.group) + "\"";
    // Post-increment yields 0 the first time a key is counted, so only a repeat returns a fault.
    if (groupsSeen[list.group]++) return "the group key \"" + shownName(list.group) + "\" appears twice in the group directory";
    // Lists must follow the directory and each other: if the directory ends at 18 and a list
    // starts at 12, that list is reported.
    if (list.start < directoryEnd) {
      return "the section list of " + group + " at " + std::to_string(list.start) + " overlaps the directory before it (which ends at " + std::to_string(directoryEnd) + ")";
    }
    directoryEnd = list.end;
  }

  std::map<std::string, int> namesSeen;
  // Sections are checked in walk order, list by list; the first must start at or after the end of
  // the last list.
  std::int64_t previousEnd = directoryEnd;
  for (const auto& s : walk.sections) {
    const std::string section = "section \"" + shownName(s.name) + "\"";
    if (namesSeen[s.name]++) return section + " appears twice in its group's list";
    // A start or end equal to the file size is allowed, so an empty section may sit at the very
    // end.
    if (s.start < 0 || s.start > size || s.end < 0 || s.end > size) {
      return section + " (" + std::to_string(s.start) + " to " + std::to_string(s.end) + ") lies outside the file (" + std::to_string(size) + " bytes)";
    }
    if (s.end < s.start) return section + " ends (" + std::to_string(s.end) + ") before it starts (" + std::to_string(s.start) + ")";
    // end == start passes, so empty sections are accepted; any start before the previous end is
    // reported.
    if (s.start < previousEnd) {
      return section + " starts at " + std::to_string(s.start) + ", before the end of what precedes it (" + std::to_string(previousEnd) + "): sections must not overlap and must ascend";
    }
    previousEnd = s.end;
  }
  return std::nullopt;
}

}  // namespace veldat
