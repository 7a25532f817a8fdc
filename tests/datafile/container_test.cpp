#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "app/state.h"
#include "datafile/container_format.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "tests/support/container_builder.h"

namespace velmora {
namespace {

using testing::buildContainer;

class ContainerTest : public ::testing::Test {
 protected:
  void load(const std::vector<testing::TestSection>& sections) { useDataBytes(s, buildContainer(sections)); }
  State s;
};

TEST_F(ContainerTest, NormalisedNamesFindTheSameSection) {
  load({{"T16ODAT", "sixteen"}, {"T100ODAT", "hundred"}});
  for (const std::string& name : {cp865("T16øDAT"), std::string("T16ODAT"), std::string("t16odat")}) {
    SCOPED_TRACE(name);
    s.shell.errorFlag = 0;
    ASSERT_TRUE(findSection(s, name));
    EXPECT_EQ(readBytes(s, 7), "sixteen");
    EXPECT_EQ(s.shell.errorFlag, 0);
  }
}

TEST_F(ContainerTest, OnlyTheFirstEightCharactersCount) {
  load({{"AINFOF1", "general"}, {"A4SDATXY", "data"}});
  ASSERT_TRUE(findSection(s, "a4sdatxy-and-more"));
  EXPECT_EQ(readBytes(s, 4), "data");
  ASSERT_TRUE(findSection(s, "AINFOF1"));
  EXPECT_EQ(s.data.sectionEnd - s.data.sectionStart, 7);
}

TEST_F(ContainerTest, MissingKeyInExistingGroupLeavesOutputsUnchanged) {
  load({{"A4SDAT", "four"}, {"A8SDAT", "eight"}});
  ASSERT_TRUE(findSection(s, "A8SDAT"));
  const auto start = s.data.sectionStart, end = s.data.sectionEnd;
  EXPECT_FALSE(findSection(s, "A16SDAT"));
  EXPECT_EQ(s.shell.errorFlag, 91);
  EXPECT_EQ(s.data.sectionStart, start);
  EXPECT_EQ(s.data.sectionEnd, end);
  EXPECT_FALSE(findSection(s, "ZZTOP"));
  EXPECT_EQ(s.shell.errorFlag, 91);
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
  useDataBytes(s, bytes);

  ASSERT_TRUE(findSection(s, "A4SDAU"));
  EXPECT_EQ(s.data.sectionEnd, end);
  EXPECT_EQ(s.data.sectionEnd - s.data.sectionStart, 4);
  EXPECT_EQ(currentSection(s).takeUpTo(100), "lett");
  // The section before it still ends where the next one starts.
  ASSERT_TRUE(findSection(s, "A4SDAT"));
  EXPECT_EQ(readBytes(s, 4), "four");
  EXPECT_EQ(s.data.sectionEnd - s.data.sectionStart, 4);
}

TEST_F(ContainerTest, OnlyTheFirstMatchingGroupIsSearched) {
  // Two group entries with the key "A4": the lookup never reaches the second.
  auto bytes = buildContainer({{"A4SDAT", "one"}, {"B1", "x"}});
  // Rename group "B1" to "A4" in the group directory (second 6-byte entry).
  bytes[6] = 'A';
  bytes[7] = '4';
  useDataBytes(s, bytes);
  EXPECT_TRUE(findSection(s, "A4SDAT"));
  EXPECT_FALSE(findSection(s, "A4"));  // key "      " lives only in the second group
}

TEST_F(ContainerTest, ReadsPastTheEndYieldZerosAndSetTheFlag) {
  load({{"A4SDAT", "ab"}});
  seekData(s, static_cast<std::int64_t>(s.data.bytes.size()) - 1);
  s.shell.errorFlag = 0;
  const std::string b = readBytes(s, 3);
  EXPECT_EQ(b[1], '\0');
  EXPECT_EQ(b[2], '\0');
  EXPECT_EQ(s.shell.errorFlag, 1);
}

TEST_F(ContainerTest, DamagedDirectoriesAreNotFoundInsteadOfReadOutOfBounds) {
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},                                  // empty file
      {'A', '4', 1, 2},                    // group entry cut short
      {'A', '4', 0x7F, 0x7F, 0x7F, 0x7F},  // offset far outside, no terminator
      {'A', '4', 0, 0, 0, 0x80},           // stored offset -2^31: the bias minus it needs 64 bits
  };
  for (const auto& bytes : damaged) {
    useDataBytes(s, bytes);
    s.shell.errorFlag = 0;
    EXPECT_FALSE(findSection(s, "A4SDAT"));
    EXPECT_EQ(s.shell.errorFlag, 91);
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

TEST_F(ContainerTest, SectionsOutsideTheFileAreNotFound) {
  auto bytes = smallContainer();
  putLong(bytes, 54, std::numeric_limits<std::int32_t>::min());  // start of C3CDAT
  putLong(bytes, 24, container::encodeSectionOffset(-5));         // start of A4SDAT
  useDataBytes(s, bytes);
  for (const char* name : {"C3CDAT", "A4SDAT"}) {
    SCOPED_TRACE(name);
    s.shell.errorFlag = 0;
    EXPECT_FALSE(findSection(s, name));
    EXPECT_EQ(s.shell.errorFlag, 91);
  }
  EXPECT_TRUE(findSection(s, "A4SDAU"));
}

TEST(InvertedRecords, ComplementAndReverse) {
  EXPECT_EQ(decodeInverted(std::string{static_cast<char>(255 - 'b'), static_cast<char>(255 - 'a')}), "ab");
  EXPECT_EQ(decodeInverted(encodeInverted("A12 3·")), "A12 3·");
}

TEST(SectionReaderBounds, StopsAtTheSectionEnd) {
  std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6};
  SectionReader r(&bytes, 2, 5);
  EXPECT_EQ(r.takeShort().value(), 3 | (4 << 8));
  EXPECT_FALSE(r.takeShort().has_value());
  EXPECT_TRUE(r.atEnd());
  SectionReader wild(&bytes, 4, 100);  // end beyond the file is clamped
  EXPECT_EQ(wild.remaining(), 2);
}

}  // namespace
}  // namespace velmora
