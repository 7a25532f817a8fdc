#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
  };
  for (const auto& bytes : damaged) {
    file = bytes;
    EXPECT_FALSE(lookUpSection(file, "A4SDAT"));
    EXPECT_FALSE(openSection(file, "A4SDAT"));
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
