#include "datafile/datafile.h"

#include <algorithm>
#include <limits>

#include "app/state.h"
#include "datafile/container_format.h"

namespace velmora {
namespace {

constexpr unsigned char kOslash = 0x9B;
constexpr unsigned char kOslashCapital = 0x9D;

std::int32_t littleLong(std::string_view b) {
  const auto u = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])); };
  return static_cast<std::int32_t>(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
}

std::int64_t fileSize(const State& s) { return static_cast<std::int64_t>(s.data.bytes.size()); }

bool isBlank(std::string_view bytes) { return bytes.find_first_not_of(' ') == std::string_view::npos; }

// Section positions are held in 32 bits, as the data file's longs are.
bool insideFile(std::int64_t position, std::int64_t size) {
  return position >= 0 && position <= size && position <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool openDataFile(State& s) {
  const std::string name = s.shell.dataFileStem + ".DAT";
  auto content = s.kit.platform ? s.kit.platform->files().readFile(name) : std::nullopt;
  if (!content) {
    s.shell.errorFlag = 1;
    return false;
  }
  useDataBytes(s, std::move(*content));
  return true;
}

void useDataBytes(State& s, std::vector<std::uint8_t> bytes) {
  s.data.bytes = std::move(bytes);
  s.data.open = true;
  s.data.readPos = 0;
}

DirectoryCheck checkDirectory(const std::vector<std::uint8_t>& bytes) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  const auto fault = [](DirectoryFault f, std::string group = {}, std::string section = {}) {
    return DirectoryCheck{f, std::move(group), std::move(section)};
  };

  // The group directory must end before the file does.
  std::vector<std::string> groupEntries;
  SectionReader groups(&bytes, 0, size);
  while (true) {
    auto entry = groups.take(container::kGroupEntrySize);
    if (!entry) return fault(DirectoryFault::GroupDirectoryUnterminated);
    if (isBlank(*entry)) break;
    groupEntries.push_back(std::move(*entry));
  }

  for (const std::string& entry : groupEntries) {
    const std::string group = entry.substr(0, container::kGroupKeyLength);
    const std::int64_t listStart = container::decodeGroupOffset(littleLong(entry.substr(2)));
    if (listStart < 0 || listStart >= size) return fault(DirectoryFault::ListOutsideFile, group);

    // The list up to its terminator, whose offset ends the list's last section.
    std::vector<std::string> items;
    SectionReader list(&bytes, listStart, size);
    while (true) {
      auto item = list.take(container::kSectionEntrySize);
      if (!item) return fault(DirectoryFault::ListUnterminated, group);
      const bool terminator = isBlank(std::string_view(*item).substr(0, container::kSectionKeyLength));
      items.push_back(std::move(*item));
      if (terminator) break;
    }

    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
      const std::string key = items[i].substr(0, container::kSectionKeyLength);
      const std::int64_t start = container::decodeSectionOffset(littleLong(items[i].substr(6)));
      const std::int64_t end = container::decodeSectionOffset(littleLong(items[i + 1].substr(6)));
      if (!insideFile(start, size) || !insideFile(end, size)) {
        return fault(DirectoryFault::SectionOutsideFile, group, key);
      }
      if (end < start) return fault(DirectoryFault::SectionEndsBeforeStart, group, key);
    }
  }
  return {};
}

SectionKey normaliseSectionName(std::string_view name) {
  std::string n(name);
  for (const unsigned char target : {kOslash, kOslashCapital}) {
    const auto at = n.find(static_cast<char>(target));
    if (at != std::string::npos) n[at] = 'O';
  }
  for (char& c : n) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  n.append(8, ' ');
  return {n.substr(0, container::kGroupKeyLength),
          n.substr(container::kGroupKeyLength, container::kSectionKeyLength)};
}

bool findSection(State& s, std::string_view name) {
  const SectionKey key = normaliseSectionName(name);
  const std::string blankGroup(container::kGroupEntrySize, ' ');
  const std::string blankKey(container::kSectionKeyLength, ' ');
  const auto notFound = [&] {
    s.shell.errorFlag = 91;
    return false;
  };

  // The directory is scanned with bounded reads: a damaged directory that runs
  // off the file ends the lookup as "not found" instead of reading garbage.
  SectionReader groups(&s.data.bytes, 0, fileSize(s));
  while (true) {
    const auto entry = groups.take(container::kGroupEntrySize);
    if (!entry || *entry == blankGroup) return notFound();
    if (entry->compare(0, 2, key.group) != 0) continue;

    const std::int64_t listStart = container::decodeGroupOffset(littleLong(entry->substr(2)));
    if (listStart < 0 || listStart >= fileSize(s)) return notFound();
    SectionReader list(&s.data.bytes, listStart, fileSize(s));
    while (true) {
      const auto item = list.take(container::kSectionEntrySize);
      if (!item || item->compare(0, 6, blankKey) == 0) return notFound();
      if (item->compare(0, 6, key.section) != 0) continue;
      const auto next = list.take(container::kSectionEntrySize);
      if (!next) return notFound();
      const std::int64_t start = container::decodeSectionOffset(littleLong(item->substr(6)));
      const std::int64_t end = container::decodeSectionOffset(littleLong(next->substr(6)));
      // A range outside the file is damage, not a section.
      if (!insideFile(start, fileSize(s)) || !insideFile(end, fileSize(s)) || end < start) return notFound();
      s.data.sectionStart = static_cast<std::int32_t>(start);
      s.data.sectionEnd = static_cast<std::int32_t>(end);
      s.data.readPos = s.data.sectionStart;
      return true;
    }
  }
}

void seekData(State& s, std::int64_t offset) { s.data.readPos = offset; }

std::string readBytes(State& s, std::size_t n) {
  std::string out(n, '\0');
  const std::int64_t size = fileSize(s);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t at = s.data.readPos + static_cast<std::int64_t>(i);
    if (at < 0 || at >= size) {
      s.shell.errorFlag = 1;
      continue;
    }
    out[i] = static_cast<char>(s.data.bytes[static_cast<std::size_t>(at)]);
  }
  s.data.readPos += static_cast<std::int64_t>(n);
  return out;
}

std::int16_t readShort(State& s) {
  const std::string b = readBytes(s, 2);
  return static_cast<std::int16_t>(static_cast<unsigned char>(b[0]) |
                                   (static_cast<unsigned char>(b[1]) << 8));
}

std::int32_t readLong(State& s) { return littleLong(readBytes(s, 4)); }

std::string decodeInverted(std::string_view stored) {
  std::string out(stored.rbegin(), stored.rend());
  for (char& c : out) c = static_cast<char>(255 - static_cast<unsigned char>(c));
  return out;
}

std::string encodeInverted(std::string_view text) { return decodeInverted(text); }

void findValueData(State& s) {
  std::string value = s.cat.valueCode;
  for (char& c : value) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string name = s.cat.issueLetter + value + "DAT";
  s.data.valueDataName = name;
  const int savedError = s.shell.errorFlag;
  if (findSection(s, name)) {
    s.data.valueDataStart = s.data.sectionStart;
    s.data.valueDataEnd = s.data.sectionEnd;
    s.shell.errorFlag = savedError;
  } else {
    // A missing value-data section reads as empty, never as another section's bytes.
    s.data.valueDataStart = 0;
    s.data.valueDataEnd = 0;
  }
}

SectionReader::SectionReader(const std::vector<std::uint8_t>* bytes, std::int64_t start,
                             std::int64_t end)
    : bytes_(bytes) {
  const std::int64_t size = bytes ? static_cast<std::int64_t>(bytes->size()) : 0;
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
  std::string out(reinterpret_cast<const char*>(bytes_->data() + pos_), n);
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
  return std::string(reinterpret_cast<const char*>(bytes_->data() + absolute), count);
}

SectionReader currentSection(const State& s) {
  return SectionReader(&s.data.bytes, s.data.sectionStart, s.data.sectionEnd);
}

std::optional<SectionReader> openSection(State& s, std::string_view name) {
  if (!findSection(s, name)) return std::nullopt;
  return currentSection(s);
}

}  // namespace velmora
