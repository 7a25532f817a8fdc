#include <gtest/gtest.h>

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
  };
  for (const auto& bytes : damaged) {
    useDataBytes(s, bytes);
    s.shell.errorFlag = 0;
    EXPECT_FALSE(findSection(s, "A4SDAT"));
    EXPECT_EQ(s.shell.errorFlag, 91);
  }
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
