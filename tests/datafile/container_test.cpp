#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>

#include "datafile/container_format.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "tests/support/container_builder.h"

namespace velmora {
namespace {

using testing::buildContainer;

class ContainerTest : public ::testing::Test {
 protected:
  void load(const std::vector<testing::TestSection>& sections) { file = buildContainer(sections); }
  // The bytes of a section, or "(none)" when the lookup finds nothing.
  std::string sectionText(std::string_view name) {
    auto section = openSection(file, name);
    return section ? section->takeUpTo(1000) : "(none)";
  }
  std::vector<std::uint8_t> file;
};

TEST_F(ContainerTest, NormalisedNamesFindTheSameSection) {
  load({{"T16ODAT", "sixteen"}, {"T100ODAT", "hundred"}});
  for (const std::string& name : {cp865("T16øDAT"), std::string("T16ODAT"), std::string("t16odat")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(sectionText(name), "sixteen");
  }
}

TEST_F(ContainerTest, OnlyTheFirstEightCharactersCount) {
  load({{"AINFOF1", "general"}, {"A4SDATXY", "data"}});
  EXPECT_EQ(sectionText("a4sdatxy-and-more"), "data");
  const auto place = lookUpSection(file, "AINFOF1");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->end - place->start, 7);
}

TEST_F(ContainerTest, MissingKeysAreNotFound) {
  load({{"A4SDAT", "four"}, {"A8SDAT", "eight"}});
  EXPECT_EQ(sectionText("A8SDAT"), "eight");
  EXPECT_FALSE(lookUpSection(file, "A16SDAT"));  // a missing key in an existing group
  EXPECT_FALSE(lookUpSection(file, "ZZTOP"));    // a missing group
}

TEST_F(ContainerTest, LastSectionOfAGroupEndsAtTheListTerminator) {
  auto bytes = buildContainer({{"A4SDAT", "four"}, {"A4SDAU", "letters"}, {"C3CDAT", "cents"}});
  // Let the terminator of group A4's list end the last section three bytes
  // before the next group's data begins.
  const auto longAt = [&](std::size_t at) {
    return static_cast<std::int32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[at + 3]) << 24));
  };
  const std::size_t list = static_cast<std::size_t>(container::decodeGroupOffset(longAt(2)));
  const std::size_t terminator = list + 2 * container::kSectionEntrySize;
  ASSERT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(terminator),
                        bytes.begin() + static_cast<std::ptrdiff_t>(terminator + 6)),
            "      ");
  const std::int32_t end = container::decodeSectionOffset(longAt(terminator + 6)) - 3;
  const std::int32_t stored = container::encodeSectionOffset(end);
  for (int i = 0; i < 4; ++i) {
    bytes[terminator + 6 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(stored) >> (8 * i));
  }
  file = bytes;

  const auto place = lookUpSection(file, "A4SDAU");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->end, end);
  EXPECT_EQ(place->end - place->start, 4);
  EXPECT_EQ(sectionText("A4SDAU"), "lett");
  // The section before it still ends where the next one starts.
  EXPECT_EQ(sectionText("A4SDAT"), "four");
}

TEST_F(ContainerTest, OnlyTheFirstMatchingGroupIsSearched) {
  // Two group entries with the key "A4": the lookup never reaches the second.
  file = buildContainer({{"A4SDAT", "one"}, {"B1", "x"}});
  // Rename group "B1" to "A4" in the group directory (second 6-byte entry).
  file[6] = 'A';
  file[7] = '4';
  EXPECT_TRUE(lookUpSection(file, "A4SDAT"));
  EXPECT_FALSE(lookUpSection(file, "A4"));  // key "      " lives only in the second group
}

TEST_F(ContainerTest, DamagedDirectoriesAreNotFoundInsteadOfReadOutOfBounds) {
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},                                  // empty file
      {'A', '4', 1, 2},                    // group entry cut short
      {'A', '4', 0x7F, 0x7F, 0x7F, 0x7F},  // offset far outside, no terminator
      {'A', '4', 0, 0, 0, 0x80},           // stored offset -2^31: the bias minus it needs 64 bits
  };
  for (const auto& bytes : damaged) {
    file = bytes;
    EXPECT_FALSE(lookUpSection(file, "A4SDAT"));
    EXPECT_FALSE(openSection(file, "A4SDAT"));
  }
}

TEST(OffsetEncoding, DecodesEveryStoredLongWithoutOverflow) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(container::decodeGroupOffset(static_cast<std::int32_t>(kMin)), container::kGroupBias - kMin);
  EXPECT_EQ(container::decodeSectionOffset(static_cast<std::int32_t>(kMin)), container::kSectionBias - kMin);
  EXPECT_EQ(container::decodeGroupOffset(static_cast<std::int32_t>(kMax)), container::kGroupBias - kMax);
  EXPECT_EQ(container::decodeSectionOffset(container::encodeSectionOffset(1234)), 1234);
}

// Sections "four" and "letters" in group A4, "cents" in group C3:
//   0  group directory: A4, C3, terminator       (18 bytes)
//  18  list of A4: SDAT, SDAU, terminator        (30 bytes)
//  48  list of C3: CDAT, terminator              (20 bytes)
//  68  four | 72 letters | 79 cents | 84 end of file
std::vector<std::uint8_t> smallContainer() {
  return buildContainer({{"A4SDAT", "four"}, {"A4SDAU", "letters"}, {"C3CDAT", "cents"}});
}

void putLong(std::vector<std::uint8_t>& bytes, std::size_t at, std::int64_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

TEST(DirectoryCheck, FindsTheFirstFaultOfADamagedDirectory) {
  using Bytes = std::vector<std::uint8_t>;
  const struct {
    const char* what;
    std::function<void(Bytes&)> damage;
    DirectoryFault fault;
    const char* group;
    const char* section;
  } cases[] = {
      {"sound", [](Bytes&) {}, DirectoryFault::None, "", ""},
      {"a group key given twice", [](Bytes& b) { b[6] = 'A', b[7] = '4'; }, DirectoryFault::None, "", ""},
      {"empty file", [](Bytes& b) { b.clear(); }, DirectoryFault::GroupDirectoryUnterminated, "", ""},
      {"cut in the group directory", [](Bytes& b) { b.resize(10); }, DirectoryFault::GroupDirectoryUnterminated, "",
       ""},
      {"the six-byte file with a group offset of -2^31", [](Bytes& b) { b = {'A', '4', 0, 0, 0, 0x80}; },
       DirectoryFault::GroupDirectoryUnterminated, "", ""},
      {"group offset of -2^31", [](Bytes& b) { putLong(b, 2, std::numeric_limits<std::int32_t>::min()); },
       DirectoryFault::ListOutsideFile, "A4", ""},
      {"list after the end", [](Bytes& b) { putLong(b, 8, container::encodeGroupOffset(84)); },
       DirectoryFault::ListOutsideFile, "C3", ""},
      {"cut in a section list", [](Bytes& b) { b.resize(42); }, DirectoryFault::ListUnterminated, "A4", ""},
      {"cut in the data", [](Bytes& b) { b.resize(75); }, DirectoryFault::SectionOutsideFile, "A4", "SDAU  "},
      {"section before the start", [](Bytes& b) { putLong(b, 24, container::encodeSectionOffset(-5)); },
       DirectoryFault::SectionOutsideFile, "A4", "SDAT  "},
      {"section offset of -2^31", [](Bytes& b) { putLong(b, 54, std::numeric_limits<std::int32_t>::min()); },
       DirectoryFault::SectionOutsideFile, "C3", "CDAT  "},
      {"section ending before it starts", [](Bytes& b) { putLong(b, 34, container::encodeSectionOffset(80)); },
       DirectoryFault::SectionEndsBeforeStart, "A4", "SDAU  "},
      {"second list of a twice-given key", [](Bytes& b) {
         b[6] = 'A', b[7] = '4';
         putLong(b, 8, container::encodeGroupOffset(-1));
       },
       DirectoryFault::ListOutsideFile, "A4", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = smallContainer();
    ASSERT_EQ(bytes.size(), 84u);
    c.damage(bytes);
    const DirectoryCheck check = checkDirectory(bytes);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.group, c.group);
    EXPECT_EQ(check.section, c.section);
  }
}

// A file of gigabytes whose start is no directory (here: zeros, as a file
// made by a failed copy reads): the check ends with a verdict instead of
// running out of memory on the hundreds of millions of entries it walks. The
// bytes are the shared zero page of a read-only mapping, which costs no memory.
TEST(DirectoryCheck, AFileOfGigabytesWithoutADirectoryIsReportedAsSuch) {
  const std::size_t size = std::size_t{3} << 30;
  void* zeros = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(zeros, MAP_FAILED);
  const DirectoryCheck check = checkDirectory(ByteSpan(static_cast<const std::uint8_t*>(zeros), size));
  ::munmap(zeros, size);
  EXPECT_EQ(check.fault, DirectoryFault::GroupDirectoryUnterminated);
}

TEST_F(ContainerTest, SectionsOutsideTheFileAreNotFound) {
  auto bytes = smallContainer();
  putLong(bytes, 54, std::numeric_limits<std::int32_t>::min());  // start of C3CDAT
  putLong(bytes, 24, container::encodeSectionOffset(-5));         // start of A4SDAT
  file = bytes;
  for (const char* name : {"C3CDAT", "A4SDAT"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(lookUpSection(file, name));
  }
  EXPECT_TRUE(lookUpSection(file, "A4SDAU"));
}

// A damaged file may list millions of sections under one group: the index
// then keeps no more than it is made for and leaves the rest to the directory
// scan, so a chart of that group cannot run the program out of memory, and
// every look-up still answers as the scan does.
TEST_F(ContainerTest, GroupIndexOfAnEndlessListHoldsBoundedMemory) {
  std::vector<testing::TestSection> sections;
  const std::size_t listed = GroupIndex::kMostHeld + 2;
  const auto keyOf = [](std::size_t i) {
    std::string k = "A4";
    for (int d = 0; d < 4; ++d, i /= 26) k += static_cast<char>('A' + i % 26);
    return k;
  };
  for (std::size_t i = 0; i < listed; ++i) sections.push_back({keyOf(i), "x"});
  load(sections);
  const GroupIndex index(file, "A4");
  EXPECT_LE(index.heldEntries(), GroupIndex::kMostHeld);
  for (const std::string& name : {keyOf(0), keyOf(listed / 2), keyOf(listed - 1), std::string("A4ZZZY")}) {
    SCOPED_TRACE(name);
    const auto scanned = lookUpSection(file, name);
    const auto indexed = index.find(name);
    ASSERT_EQ(indexed.has_value(), scanned.has_value());
    if (scanned) EXPECT_EQ(indexed->start, scanned->start);
  }
}

// A group's index answers every look-up as the directory scan does: keys
// listed twice, sections of other groups, damaged ranges, a group listed
// twice, a list cut short by the file's end and damaged directories.
TEST_F(ContainerTest, GroupIndexFindsWhatTheDirectoryScanFinds) {
  // Where the first group's section list starts.
  const auto firstList = [](const std::vector<std::uint8_t>& bytes) {
    const auto stored = static_cast<std::int32_t>(bytes[2] | (bytes[3] << 8) | (bytes[4] << 16) |
                                                  (static_cast<std::uint32_t>(bytes[5]) << 24));
    return static_cast<std::size_t>(container::decodeGroupOffset(stored));
  };
  const auto twice = [&] {
    auto bytes = buildContainer({{"A4SDAT", "one"}, {"A4SDAU", "two"}, {"A4SDAV", "three"}});
    // Rename the second section to the first one's key: the first stays the one found.
    const std::size_t list = firstList(bytes);
    bytes[list + container::kSectionEntrySize + 3] = 'T';  // "SDAU" becomes "SDAT"
    return bytes;
  };
  const auto groupTwice = [] {
    auto bytes = buildContainer({{"A4SDAT", "one"}, {"B1SDAT", "x"}});
    bytes[6] = 'A';
    bytes[7] = '4';
    return bytes;
  };
  const auto cutShort = [&] {
    auto bytes = buildContainer({{"A4SDAT", "one"}, {"A4SDAU", "two"}});
    const std::size_t list = firstList(bytes);
    bytes.resize(list + container::kSectionEntrySize + 4);  // the second entry and the terminator gone
    return bytes;
  };
  auto outside = smallContainer();
  putLong(outside, 54, std::numeric_limits<std::int32_t>::min());
  putLong(outside, 24, container::encodeSectionOffset(-5));
  const std::vector<std::vector<std::uint8_t>> files = {
      buildContainer({{"A4SDAT", "four"}, {"A4SDAU", "letters"}, {"A8SDAT", "eight"}, {"C3CDAT", "cents"}}),
      twice(), groupTwice(), cutShort(), outside, smallContainer(),
      {}, {'A', '4', 1, 2}, {'A', '4', 0x7F, 0x7F, 0x7F, 0x7F}, {'A', '4', 0, 0, 0, 0x80},
  };
  const std::vector<std::string> names = {"A4SDAT", "a4sdau", "A4SDAV", "A4SDAX", "A4", "A8SDAT", "C3CDAT", "B1SDAT", "ZZTOP", ""};
  for (std::size_t f = 0; f < files.size(); ++f) {
    file = files[f];
    for (const std::string& group : {"A4SDAT", "C3CDAT"}) {
      const GroupIndex index(file, group);
      for (const std::string& name : names) {
        SCOPED_TRACE("file " + std::to_string(f) + ", group of " + group + ", " + name);
        const auto scanned = lookUpSection(file, name);
        if (!index.holds(name)) {
          EXPECT_NE(normaliseSectionName(name).group, normaliseSectionName(group).group);
          continue;
        }
        const auto indexed = index.find(name);
        ASSERT_EQ(indexed.has_value(), scanned.has_value());
        if (scanned) {
          EXPECT_EQ(indexed->start, scanned->start);
          EXPECT_EQ(indexed->end, scanned->end);
        }
      }
    }
  }
}

TEST(InvertedRecords, ComplementAndReverse) {
  EXPECT_EQ(decodeInverted(std::string{static_cast<char>(255 - 'b'), static_cast<char>(255 - 'a')}), "ab");
  EXPECT_EQ(decodeInverted(encodeInverted("A12 3·")), "A12 3·");
}

TEST(SectionReaderBounds, StopsAtTheSectionEnd) {
  std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6};
  SectionReader r(bytes, 2, 5);
  EXPECT_EQ(r.takeShort().value(), 3 | (4 << 8));
  EXPECT_FALSE(r.takeShort().has_value());
  EXPECT_TRUE(r.atEnd());
  SectionReader wild(bytes, 4, 100);  // end beyond the file is clamped
  EXPECT_EQ(wild.remaining(), 2);
  // A view is bounded like a copy: what lies past the section's end is not read.
  SectionReader view(bytes, 1, 4);
  EXPECT_EQ(view.takeView(2).value(), std::string("\x02\x03"));
  EXPECT_FALSE(view.takeView(2).has_value());
  EXPECT_TRUE(view.atEnd());
}

}  // namespace
}  // namespace velmora
