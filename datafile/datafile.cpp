#include "datafile/datafile.h"

#include <algorithm>
#include <limits>

#include "datafile/data_state.h"
#include "datafile/container_format.h"
#include "datafile/cp865.h"

namespace velmora {
namespace {

std::int32_t littleLong(std::string_view b) {
  const auto u = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])); };
  return static_cast<std::int32_t>(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
}

bool isBlank(std::string_view bytes) { return bytes.find_first_not_of(' ') == std::string_view::npos; }

// Section positions are held in 32 bits, as the data file's longs are.
bool insideFile(std::int64_t position, std::int64_t size) {
  return position >= 0 && position <= size && position <= std::numeric_limits<std::int32_t>::max();
}

// How many entries of `entrySize` bytes stand from `from` (inside the file) up
// to the first whose first `blankLength` bytes are blanks, that one counted;
// nothing when none does before `end` (at most the file's end). A plain pass
// over the bytes that tests a whole entry only where its first byte is a
// blank: on a damaged file of gigabytes these passes are all the time the
// directory check takes.
std::optional<std::int64_t> entriesUpToBlank(ByteSpan bytes, std::int64_t from, std::int64_t end, int entrySize,
                                             int blankLength) {
  const char* const first = reinterpret_cast<const char*>(bytes.data());
  for (std::int64_t at = from; at + entrySize <= end; at += entrySize) {
    if (first[at] == ' ' && isBlank(std::string_view(first + at, static_cast<std::size_t>(blankLength)))) {
      return (at - from) / entrySize + 1;
    }
  }
  return std::nullopt;
}

}  // namespace

void useDataBytes(DataState& data, std::vector<std::uint8_t> bytes) {
  auto copy = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  const ByteSpan view(*copy);
  useDataBytes(data, view, std::move(copy));
}

void useDataBytes(DataState& data, ByteSpan bytes, std::shared_ptr<const void> keeper) {
  data.bytes = bytes;
  data.keeper = std::move(keeper);
  data.open = true;
}

DirectoryCheck checkDirectory(ByteSpan bytes) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  // Positions are longs: a directory that has not ended by the last position
  // a long can hold never ends. Each run of entries is walked twice (once to
  // find its end, once to check it) rather than held: a damaged file of
  // gigabytes holds hundreds of millions of them.
  const std::int64_t walkable = std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max());
  const auto fault = [](DirectoryFault f, std::string group = {}, std::string section = {}) {
    return DirectoryCheck{f, std::move(group), std::move(section)};
  };

  // The group directory must end before the file does.
  const auto groupEntries =
      entriesUpToBlank(bytes, 0, walkable, container::kGroupEntrySize, container::kGroupEntrySize);
  if (!groupEntries) return fault(DirectoryFault::GroupDirectoryUnterminated);

  SectionReader groups(bytes, 0, walkable);
  for (std::int64_t g = 0; g + 1 < *groupEntries; ++g) {
    const std::string_view entry = *groups.takeView(container::kGroupEntrySize);
    const std::string group(entry.substr(0, container::kGroupKeyLength));
    const std::int64_t listStart = container::decodeGroupOffset(littleLong(entry.substr(2)));
    if (listStart < 0 || listStart >= size) return fault(DirectoryFault::ListOutsideFile, group);

    // The list up to its terminator, whose offset ends the list's last section.
    const auto listEntries =
        entriesUpToBlank(bytes, listStart, walkable, container::kSectionEntrySize, container::kSectionKeyLength);
    if (!listEntries) return fault(DirectoryFault::ListUnterminated, group);

    SectionReader list(bytes, listStart, walkable);
    std::string_view item = *list.takeView(container::kSectionEntrySize);
    for (std::int64_t i = 0; i + 1 < *listEntries; ++i) {
      const std::string_view next = *list.takeView(container::kSectionEntrySize);
      const std::int64_t start = container::decodeSectionOffset(littleLong(item.substr(6)));
      const std::int64_t end = container::decodeSectionOffset(littleLong(next.substr(6)));
      const auto key = [&] { return std::string(item.substr(0, container::kSectionKeyLength)); };
      if (!insideFile(start, size) || !insideFile(end, size)) {
        return fault(DirectoryFault::SectionOutsideFile, group, key());
      }
      if (end < start) return fault(DirectoryFault::SectionEndsBeforeStart, group, key());
      item = next;
    }
  }
  return {};
}

SectionKey normaliseSectionName(std::string_view name) {
  std::string n(name);
  for (const char target : {cp865byte::kSmallOslash, cp865byte::kCapitalOslash}) {
    const auto at = n.find(target);
    if (at != std::string::npos) n[at] = 'O';
  }
  for (char& c : n) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  n.append(8, ' ');
  return {n.substr(0, container::kGroupKeyLength),
          n.substr(container::kGroupKeyLength, container::kSectionKeyLength)};
}

std::optional<SectionPlace> lookUpSection(ByteSpan file, std::string_view name) {
  const SectionKey key = normaliseSectionName(name);
  const std::string blankGroup(container::kGroupEntrySize, ' ');
  const std::string blankKey(container::kSectionKeyLength, ' ');
  const auto size = static_cast<std::int64_t>(file.size());

  // The directory is scanned with bounded reads: a damaged directory that runs
  // off the file ends the lookup as "not found" instead of reading garbage.
  SectionReader groups(file, 0, size);
  while (true) {
    const auto entry = groups.takeView(container::kGroupEntrySize);
    if (!entry || *entry == blankGroup) return std::nullopt;
    if (entry->compare(0, 2, key.group) != 0) continue;

    const std::int64_t listStart = container::decodeGroupOffset(littleLong(entry->substr(2)));
    if (listStart < 0 || listStart >= size) return std::nullopt;
    SectionReader list(file, listStart, size);
    while (true) {
      const auto item = list.takeView(container::kSectionEntrySize);
      if (!item || item->compare(0, 6, blankKey) == 0) return std::nullopt;
      if (item->compare(0, 6, key.section) != 0) continue;
      const auto next = list.takeView(container::kSectionEntrySize);
      if (!next) return std::nullopt;
      const std::int64_t start = container::decodeSectionOffset(littleLong(item->substr(6)));
      const std::int64_t end = container::decodeSectionOffset(littleLong(next->substr(6)));
      // A range outside the file is damage, not a section.
      if (!insideFile(start, size) || !insideFile(end, size) || end < start) return std::nullopt;
      return SectionPlace{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)};
    }
  }
}

GroupIndex::GroupIndex(ByteSpan file, std::string_view name) : group_(normaliseSectionName(name).group), file_(file) {
  const std::string blankGroup(container::kGroupEntrySize, ' ');
  const std::string blankKey(container::kSectionKeyLength, ' ');
  const auto size = static_cast<std::int64_t>(file.size());

  // The first group entry of the key, as lookUpSection finds it.
  SectionReader groups(file, 0, size);
  std::int64_t listStart = -1;
  while (true) {
    const auto entry = groups.takeView(container::kGroupEntrySize);
    if (!entry || *entry == blankGroup) return;
    if (entry->compare(0, 2, group_) != 0) continue;
    listStart = container::decodeGroupOffset(littleLong(entry->substr(2)));
    break;
  }
  if (listStart < 0 || listStart >= size) return;

  // Every listed section with the offset of the entry after it, up to the
  // terminator or the file's end (a list cut short there gives its last
  // section no end). The reads are bounded by the file as in lookUpSection.
  SectionReader list(file, listStart, size);
  auto item = list.takeView(container::kSectionEntrySize);
  while (item && item->compare(0, 6, blankKey) != 0) {
    const auto next = list.takeView(container::kSectionEntrySize);
    Entry e{std::string(item->substr(0, container::kSectionKeyLength)), std::nullopt};
    if (next) {
      const std::int64_t start = container::decodeSectionOffset(littleLong(item->substr(6)));
      const std::int64_t end = container::decodeSectionOffset(littleLong(next->substr(6)));
      if (insideFile(start, size) && insideFile(end, size) && end >= start) {
        e.place = SectionPlace{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)};
      }
    }
    if (entries_.size() == kMostHeld) {
      // Damage: no real group lists this many sections. Its look-ups go to
      // the scan, which holds nothing.
      entries_ = {};
      whole_ = false;
      return;
    }
    entries_.push_back(std::move(e));
    item = next;
  }
  // Sorted by key, keeping the listed order among equal keys: the first wins.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

bool GroupIndex::holds(std::string_view name) const { return normaliseSectionName(name).group == group_; }

std::optional<SectionPlace> GroupIndex::find(std::string_view name) const {
  const SectionKey key = normaliseSectionName(name);
  if (key.group != group_) return std::nullopt;
  if (!whole_) return lookUpSection(file_, name);
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), key.section,
                                   [](const Entry& e, const std::string& k) { return e.key < k; });
  if (at == entries_.end() || at->key != key.section) return std::nullopt;
  return at->place;
}

std::string decodeInverted(std::string_view stored) {
  std::string out(stored.rbegin(), stored.rend());
  for (char& c : out) c = static_cast<char>(255 - static_cast<unsigned char>(c));
  return out;
}

std::string encodeInverted(std::string_view text) { return decodeInverted(text); }

SectionReader::SectionReader(ByteSpan bytes, std::int64_t start, std::int64_t end)
    : bytes_(bytes) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  start_ = std::clamp<std::int64_t>(start, 0, size);
  end_ = std::clamp<std::int64_t>(end, start_, size);
  pos_ = start_;
}

void SectionReader::seek(std::int64_t absolute) { pos_ = std::clamp(absolute, start_, end_); }

std::optional<std::string> SectionReader::take(std::size_t n) {
  if (remaining() < static_cast<std::int64_t>(n)) {
    pos_ = end_;
    return std::nullopt;
  }
  std::string out(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += static_cast<std::int64_t>(n);
  return out;
}

std::optional<std::string_view> SectionReader::takeView(std::size_t n) {
  if (remaining() < static_cast<std::int64_t>(n)) {
    pos_ = end_;
    return std::nullopt;
  }
  const std::string_view out(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += static_cast<std::int64_t>(n);
  return out;
}

std::string SectionReader::takeUpTo(std::size_t n) {
  const std::size_t count = std::min<std::size_t>(n, static_cast<std::size_t>(remaining()));
  return *take(count);
}

std::optional<std::int16_t> SectionReader::takeShort() {
  const auto b = take(2);
  if (!b) return std::nullopt;
  return static_cast<std::int16_t>(static_cast<unsigned char>((*b)[0]) |
                                   (static_cast<unsigned char>((*b)[1]) << 8));
}

std::optional<std::int32_t> SectionReader::takeLong() {
  const auto b = take(4);
  if (!b) return std::nullopt;
  return littleLong(*b);
}

std::string SectionReader::slice(std::int64_t absolute, std::size_t n) const {
  if (absolute < start_ || absolute >= end_) return {};
  const std::size_t count = std::min<std::size_t>(n, static_cast<std::size_t>(end_ - absolute));
  return std::string(reinterpret_cast<const char*>(bytes_.data() + absolute), count);
}

std::optional<SectionReader> openSection(ByteSpan file, std::string_view name) {
  const auto place = lookUpSection(file, name);
  if (!place) return std::nullopt;
  return SectionReader(file, place->start, place->end);
}

}  // namespace velmora
