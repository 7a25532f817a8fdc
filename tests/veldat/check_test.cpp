#include <gtest/gtest.h>

#include <functional>

#include "datafile/container_format.h"
#include "tests/support/container_builder.h"
#include "tests/veldat/veldat_runner.h"

namespace velmora::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putLong(Bytes& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Three groups of one section each: the group directory is 4 entries (24
// bytes), the lists 3 x 20 bytes, the data starts at 84.
Bytes sound() { return buildContainer({{"A4SDAT", "four"}, {"A8SDAT", "eight"}, {"C3CDAT", "cents"}}); }
constexpr std::size_t kFirstList = 24;   // A4's list
constexpr std::size_t kSecondList = 44;  // A8's list

void writeBytes(const std::filesystem::path& path, const Bytes& b) { writeText(path, std::string(b.begin(), b.end())); }

TEST(CheckContainer, FindsTheFirstStructuralFault) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    std::string message;  // empty: the file is sound
  };
  const std::vector<Case> cases = {
      {"sound", [](Bytes&) {}, ""},
      {"truncated inside the group directory", [](Bytes& b) { b.resize(20); }, "no terminator"},
      {"truncated inside the last section", [](Bytes& b) { b.resize(b.size() - 2); }, "outside the file"},
      {"group list offset beyond the file",
       [](Bytes& b) { putLong(b, 2, container::encodeGroupOffset(static_cast<std::int32_t>(b.size() + 100))); },
       "outside the file"},
      {"negative group list offset", [](Bytes& b) { putLong(b, 2, container::encodeGroupOffset(-6)); },
       "outside the file"},
      {"section overlapping its predecessor",
       [](Bytes& b) { putLong(b, kSecondList + 6, container::encodeSectionOffset(86)); }, "must not overlap"},
      {"two groups sharing one list",
       [](Bytes& b) { putLong(b, 8, container::encodeGroupOffset(kFirstList)); }, "overlaps the directory"},
      {"group key twice", [](Bytes& b) { b[12] = 'A', b[13] = '4'; }, "appears twice"},
      {"section ending before it starts",
       [](Bytes& b) { putLong(b, kFirstList + 16, container::encodeSectionOffset(80)); }, "before it starts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    Bytes bytes = sound();
    c.damage(bytes);
    writeBytes(dir / "file.dat", bytes);
    const ToolRun run = runVeldat(dir, {"check", (dir / "file.dat").string()});
    if (c.message.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(CheckContainer, ListAndCatRefuseDamagedFiles) {
  ScratchFolder dir;
  Bytes bytes = sound();
  writeBytes(dir / "sound.dat", bytes);
  const ToolRun listed = runVeldat(dir, {"list", (dir / "sound.dat").string()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "A4SDAT 84 88\nA8SDAT 88 93\nC3CDAT 93 98\n");

  // The last section runs past the end of a truncated file: cat refuses to
  // hand out a part of it; list cannot find the directory's end at all when
  // the cut goes through the directory.
  Bytes cut = bytes;
  cut.resize(cut.size() - 2);
  writeBytes(dir / "cut.dat", cut);
  const ToolRun cat = runVeldat(dir, {"cat", (dir / "cut.dat").string(), "C3CDAT"});
  EXPECT_EQ(cat.status, 1);
  EXPECT_TRUE(cat.out.empty());
  cut.resize(30);
  writeBytes(dir / "cut.dat", cut);
  EXPECT_EQ(runVeldat(dir, {"list", (dir / "cut.dat").string()}).status, 1);
  EXPECT_EQ(runVeldat(dir, {"check", (dir / "missing.dat").string()}).status, 1);
}

}  // namespace
}  // namespace velmora::testing
