#pragma once
// The VEL501.DAT container: a two-level directory of named sections.
// The whole file is one span of bytes (mapped or read); every read is
// bounds-checked, so a damaged file never reads outside its bytes. Lookups answer with what they found or
// with nothing, and change nothing else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/data_state.h"

namespace velmora {

struct DataState;

// Uses `bytes` as the data file.
void useDataBytes(DataState& data, std::vector<std::uint8_t> bytes);
// Uses bytes held elsewhere (a read-only mapping) as the data file; `keeper`
// keeps them alive for as long as the state uses them.
void useDataBytes(DataState& data, ByteSpan bytes, std::shared_ptr<const void> keeper);

// What start-up finds wrong with the directory of a data file: the first fault
// in directory order.
enum class DirectoryFault {
  None,
  GroupDirectoryUnterminated,  // the group directory runs to the end of the file
  ListOutsideFile,             // a group's section list starts outside the file
  ListUnterminated,            // a section list runs to the end of the file
  SectionOutsideFile,          // a section starts or ends outside the file
  SectionEndsBeforeStart,      // a section ends before it starts
};
struct DirectoryCheck {
  DirectoryFault fault = DirectoryFault::None;
  std::string group;    // the group key concerned (2 bytes as stored), if any
  std::string section;  // the section key concerned (6 bytes as stored), if any
};
// Walks the whole directory: every group entry up to the terminating blank
// entry, every group's section list up to its terminator, every section's
// range. A group key given twice is no fault (lookups take the first).
DirectoryCheck checkDirectory(ByteSpan bytes);

// The group key (2 bytes) and section key (6 bytes) of a section name.
struct SectionKey {
  std::string group;
  std::string section;
};
SectionKey normaliseSectionName(std::string_view name);

// Where a section stands in the file, as the directory says. The offsets are
// not checked against the file: a reader over them keeps inside it.
struct SectionPlace {
  std::int32_t start = 0;
  std::int32_t end = 0;
};
// Looks up a section of a data file by name (code page 865); nothing when the
// file has no such section or its directory is damaged.
std::optional<SectionPlace> lookUpSection(ByteSpan file, std::string_view name);

// The sections of one group, read from the group's section list once, for a
// reader that looks up many sections of the same group in turn (a chart of a
// whole flaw series). Each look-up answers exactly as lookUpSection does.
class GroupIndex {
 public:
  GroupIndex() = default;
  // The group that section `name` belongs to.
  GroupIndex(ByteSpan file, std::string_view name);
  // Whether `name` belongs to this group; ask lookUpSection for any other.
  bool holds(std::string_view name) const;
  std::optional<SectionPlace> find(std::string_view name) const;

  // The most sections an index holds: a hundred times the longest list a real
  // data file has. A longer list is damage, left to the directory scan.
  static constexpr std::size_t kMostHeld = 65536;
  std::size_t heldEntries() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    std::optional<SectionPlace> place;  // nothing: the directory's range for it is damaged
  };
  std::string group_;
  std::vector<Entry> entries_;  // by key; the first of a key listed twice
  ByteSpan file_;               // for the look-ups of a list too long to hold
  bool whole_ = true;           // entries_ holds the group's whole list
};

// An inverted record: every byte complemented, order reversed.
std::string decodeInverted(std::string_view stored);
std::string encodeInverted(std::string_view text);

// A reader bounded by one section (and by the file): scans that read records
// until a terminator also stop cleanly at the section's end.
class SectionReader {
 public:
  SectionReader() = default;
  SectionReader(ByteSpan bytes, std::int64_t start, std::int64_t end);

  std::int64_t start() const { return start_; }
  std::int64_t end() const { return end_; }
  std::int64_t position() const { return pos_; }
  std::int64_t remaining() const { return end_ - pos_; }
  bool atEnd() const { return pos_ >= end_; }
  // Absolute file offset, clamped to the section.
  void seek(std::int64_t absolute);
  void skip(std::int64_t n) { seek(pos_ + n); }

  // Reads exactly n bytes; nullopt (and the position moves to the end) when
  // fewer remain.
  std::optional<std::string> take(std::size_t n);
  // As take, without a copy: a view of the file's own bytes.
  std::optional<std::string_view> takeView(std::size_t n);
  // Reads up to n bytes (fewer at the end of the section).
  std::string takeUpTo(std::size_t n);
  std::optional<std::int16_t> takeShort();
  std::optional<std::int32_t> takeLong();
  // Bytes of the section from an absolute offset, clipped to the section.
  std::string slice(std::int64_t absolute, std::size_t n) const;

 private:
  ByteSpan bytes_;
  std::int64_t start_ = 0;
  std::int64_t end_ = 0;
  std::int64_t pos_ = 0;
};

// A reader over a section of a data file; nothing when the file has no such section.
std::optional<SectionReader> openSection(ByteSpan file, std::string_view name);

}  // namespace velmora
