#include <gtest/gtest.h>

#include <sstream>

#include "app/state/state.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "datafile/picture.h"
#include "tests/veldat/veldat_runner.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

const char* const kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Listed {
  std::string name;
  long start = 0, end = 0;
};

std::vector<Listed> parseList(const std::string& out) {
  std::vector<Listed> rows;
  std::istringstream in(out);
  Listed row;
  while (in >> row.name >> row.start >> row.end) rows.push_back(row);
  return rows;
}

// A small source tree: a manifest that includes another from a sub-folder,
// uses variables, and has sections of every text kind, a binary blob, an
// empty section, a name with ø and two sections of one group split by another group.
class BuildRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    writeText(dir / "src/manifest.txt",
              "# round trip\n"
              "include $SUB/more.manifest   # a trailing comment\n"
              "section A4øDAT inverted 6 values.txt\n"
              "section AINFOF1 lines 10 ${TEXTS}/info.txt\n"
              "\n"
              "section R2s raw blob.bin\n"
              "section A4XTRA raw blob.bin\n"
              "section C3CDAT raw empty.bin\n");
    writeText(dir / "src/sub/more.manifest", "section A8SDAT raw blob2.bin\n");
    writeText(dir / "src/sub/blob2.bin", "eight");
    writeText(dir / "src/values.txt", "ab\r\nxyzæøå12\n");
    writeText(dir / "texts/info.txt", "Værdi\nØre");
    writeText(dir / "src/blob.bin", std::string("\0\xFF\n\r x", 6));
    writeText(dir / "src/empty.bin", "");
  }

  ToolRun build(const fs::path& output) {
    return runVeldat(dir, {"build", (dir / "src/manifest.txt").string(), "-o", output.string(), "--var", "SUB=sub",
                           "--var", "TEXTS=" + (dir / "texts").string()});
  }

  ScratchFolder dir;
};

TEST_F(BuildRoundTrip, EverySectionComesBackAsBuilt) {
  const fs::path file = dir / "out.dat";
  const ToolRun built = build(file);
  ASSERT_EQ(built.status, 0) << built.err;
  // The second value line is longer than its record: cut, with a warning naming the line.
  EXPECT_NE(built.err.find("values.txt:2"), std::string::npos) << built.err;

  // Inverted records: complemented and reversed ("ab    " and "xyzæøå").
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"A8SDAT", "eight"},
      {"A4ODAT", "\xDF\xDF\xDF\xDF\x9D\x9E" "\x79\x64\x6E\x85\x86\x87"},
      {"A4XTRA", std::string("\0\xFF\n\r x", 6)},
      {"AINFOF1", "V\x91rdi     " "\x9Dre       "},
      {"R2S", std::string("\0\xFF\n\r x", 6)},
      {"C3CDAT", ""},
  };

  const ToolRun listed = runVeldat(dir, {"list", file.string()});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const auto rows = parseList(listed.out);
  ASSERT_EQ(rows.size(), expected.size()) << listed.out;
  const long fileSize = static_cast<long>(fs::file_size(file));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    // Directory order: groups in order of first appearance, a group's sections together.
    EXPECT_EQ(rows[i].name, expected[i].first);
    EXPECT_EQ(rows[i].end - rows[i].start, static_cast<long>(expected[i].second.size()));
    // The data follows in directory order without gaps, up to the end of the file.
    if (i > 0) {
      EXPECT_EQ(rows[i].start, rows[i - 1].end);
    }
    const ToolRun cat = runVeldat(dir, {"cat", file.string(), expected[i].first});
    ASSERT_EQ(cat.status, 0) << cat.err;
    EXPECT_EQ(cat.out, expected[i].second);
  }
  EXPECT_EQ(rows.back().end, fileSize);

  EXPECT_EQ(runVeldat(dir, {"check", file.string()}).status, 0);
}

TEST_F(BuildRoundTrip, NamesAreLookedUpAsTheProgramDoes) {
  const fs::path file = dir / "out.dat";
  ASSERT_EQ(build(file).status, 0);
  for (const std::string name : {"A4øDAT", "a4odat", "a4odat  and more", "A4ØDAT"}) {
    SCOPED_TRACE(name);
    const ToolRun cat = runVeldat(dir, {"cat", file.string(), name});
    ASSERT_EQ(cat.status, 0) << cat.err;
    EXPECT_EQ(cat.out.size(), 12u);
  }
  // The program's own lookup reads the same bytes from the built file.
  const std::string bytes = readText(file);
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  auto section = openSection(data, cp865("A4øDAT"));
  ASSERT_TRUE(section.has_value());
  EXPECT_EQ(decodeInverted(section->takeUpTo(6)), "ab    ");
  EXPECT_EQ(decodeInverted(section->takeUpTo(6)), cp865("xyzæøå"));

  const ToolRun missing = runVeldat(dir, {"cat", file.string(), "A4SDAT"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.empty());
  EXPECT_NE(missing.err.find("A4SDAT"), std::string::npos) << missing.err;
}

TEST_F(BuildRoundTrip, SameInputsGiveTheSameBytes) {
  ASSERT_EQ(build(dir / "one.dat").status, 0);
  ASSERT_EQ(build(dir / "two.dat").status, 0);
  EXPECT_EQ(readText(dir / "one.dat"), readText(dir / "two.dat"));
}

// Each malformed manifest stops the build with the manifest's file and line
// (line 2: line 1 is a comment) and leaves the previous output untouched.
TEST(BuildErrors, MalformedManifestsAreRefusedWithFileAndLine) {
  struct Case {
    const char* what;
    std::string directive;
    std::string message;
    std::string where = "manifest.txt:2:";
  };
  const std::vector<Case> cases = {
      {"unknown directive", "frobnicate A4SDAT", "unknown directive"},
      {"missing path", "section A4SDAT raw", "section NAME raw PATH"},
      {"unknown kind", "section A4SDAT sideways blob.bin", "unknown section kind"},
      {"zero width", "section A4SDAT lines 0 text.txt", "record width"},
      {"unset variable", "section A4SDAT raw $NOPE/blob.bin", "\"NOPE\" is not set"},
      {"same name twice", "section A4SDAT raw blob.bin\nsection a4sdat raw blob.bin", "same name",
       "manifest.txt:3:"},
      {"ø and O collide", "section A4øDAT raw blob.bin\nsection A4ODAT raw blob.bin", "same name",
       "manifest.txt:3:"},
      {"two-character name", "section AB raw blob.bin", "two characters"},
      {"name outside the code page", "section A4€ raw blob.bin", "code page 865"},
      {"missing source", "section A4SDAT raw nothing.bin", "cannot read"},
      {"include cycle", "include manifest.txt", "includes itself"},
      {"bad text line", "section A4SDAT lines 10 bad.txt", "bad.txt:2:"},
      {"short picture", "section A4s picture short.pbm", "ends early"},
      {"font face missing", "section 0a028 font 14 48 nowhere.ttf", "cannot open the font face"},
      {"zero pixels", "section 0a028 font 0 48 nowhere.ttf", "pixel height"},
      {"width scale too small", "section 0a028 font 14 48 nowhere.ttf 0.3", "width scale"},
      {"width scale not a number", "section 0a028 font 14 48 nowhere.ttf narrow", "width scale"},
      {"word after the width scale", "section 0a028 font 14 48 nowhere.ttf 0.9 more",
       "section NAME font PIXELS RECORD FACE [WIDTHSCALE]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    writeText(dir / "manifest.txt", "# one bad line below\n" + c.directive + "\n");
    writeText(dir / "blob.bin", "blob");
    writeText(dir / "text.txt", "text");
    writeText(dir / "bad.txt", "fine\nnot € fine\n");
    writeText(dir / "short.pbm", "P4\n16 4\n\x01\x02\x03");
    writeText(dir / "out.dat", "previous");
    const ToolRun run = runVeldat(dir, {"build", (dir / "manifest.txt").string(), "-o", (dir / "out.dat").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.where), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(readText(dir / "out.dat"), "previous");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 8) << "a temporary file was left behind";  // six sources, two captures
  }
}

// The same 10 x 3 image as plain and as raw PBM gives the program's picture encoding of it.
TEST(BuildPictures, PlainAndRawPbmGiveThePictureOfTheImage) {
  ScratchFolder dir;
  const std::vector<std::string> rows = {"1100000011", "0011111100", "1000000001"};
  std::string plain = "P1\n# comment\n10 3\n";
  std::string raw = "P4 10 3\n";
  MonoImage image{10, 3, {}};
  for (const auto& row : rows) {
    plain += row + "\n";
    unsigned bits = 0;
    for (char c : row) {
      image.ink.push_back(c == '1' ? 1 : 0);
      bits = (bits << 1) | (c == '1' ? 1u : 0u);
    }
    bits <<= 6;  // 10 pixels in two bytes, padded on the right
    raw += static_cast<char>(bits >> 8);
    raw += static_cast<char>(bits & 0xFF);
  }
  writeText(dir / "plain.pbm", plain);
  writeText(dir / "raw.pbm", raw);
  writeText(dir / "manifest.txt", "section A4s picture plain.pbm\nsection A8s picture raw.pbm\n");
  const auto file = (dir / "out.dat").string();
  const ToolRun built = runVeldat(dir, {"build", (dir / "manifest.txt").string(), "-o", file});
  ASSERT_EQ(built.status, 0) << built.err;
  const std::string expected = encodeRunLengthPicture(image);
  EXPECT_EQ(runVeldat(dir, {"cat", file, "A4s"}).out, expected);
  EXPECT_EQ(runVeldat(dir, {"cat", file, "A8s"}).out, expected);
}

// A font far too large for 48-byte records: every glyph is drawn smaller, and
// the box-drawing glyphs all shrink alike so that they still join.
TEST(BuildFonts, GlyphsTooLargeForTheirRecordsAreShrunk) {
  if (!fs::exists(kFace)) GTEST_SKIP() << "no face at " << kFace;
  ScratchFolder dir;
  writeText(dir / "manifest.txt", "section 0a099 font 40 48 $FACE\n");
  const auto file = (dir / "out.dat").string();
  const ToolRun built =
      runVeldat(dir, {"build", (dir / "manifest.txt").string(), "-o", file, "--var", std::string("FACE=") + kFace});
  ASSERT_EQ(built.status, 0) << built.err;
  const std::string font = runVeldat(dir, {"cat", file, "0a099"}).out;
  ASSERT_EQ(font.size(), 256u * 48u);
  const auto byte = [&](int code, int at) { return static_cast<unsigned char>(font[code * 48 + at]); };
  const auto width = [&](int code) { return byte(code, 4) * 256 + byte(code, 5); };
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_LE(10 + byte(code, 7) * ((width(code) + 7) / 8), 48);
  }
  for (const int code : {0xB3, 0xC5, 0xCE, 0xDA}) EXPECT_EQ(width(code), width(0xC4)) << code;
  EXPECT_GT(byte('W', 7), 0);
}

// The same font at its own width, with the width scale 1 written out, and
// narrowed: a scale of 1 changes nothing; a narrower one keeps every height
// and draws letters, the blank and the block and box cells narrower, and the
// box cells still share one width so that they join.
TEST(BuildFonts, WidthScaleNarrowsGlyphsAtTheSameHeight) {
  if (!fs::exists(kFace)) GTEST_SKIP() << "no face at " << kFace;
  ScratchFolder dir;
  writeText(dir / "manifest.txt",
            "section 0a056 font 28 512 $FACE\n"
            "section 0a057 font 28 512 $FACE 1\n"
            "section 0a058 font 28 512 $FACE 0.75\n");
  const auto file = (dir / "out.dat").string();
  const ToolRun built =
      runVeldat(dir, {"build", (dir / "manifest.txt").string(), "-o", file, "--var", std::string("FACE=") + kFace});
  ASSERT_EQ(built.status, 0) << built.err;
  const std::string plain = runVeldat(dir, {"cat", file, "0a056"}).out;
  const std::string narrow = runVeldat(dir, {"cat", file, "0a058"}).out;
  ASSERT_EQ(plain.size(), 256u * 512u);
  ASSERT_EQ(narrow.size(), 256u * 512u);
  EXPECT_EQ(runVeldat(dir, {"cat", file, "0a057"}).out, plain);

  const auto byte = [](const std::string& font, int code, int at) {
    return static_cast<unsigned char>(font[static_cast<std::size_t>(code) * 512 + at]);
  };
  const auto width = [&](const std::string& font, int code) { return byte(font, code, 4) * 256 + byte(font, code, 5); };
  const int codes[] = {'H', 'm', 'W', '0', '8', 0x9B /* ø */, ' ', 0xDB /* full block */, 0xC4, 0xCE};
  for (const int code : codes) {
    SCOPED_TRACE(code);
    EXPECT_LT(width(narrow, code), width(plain, code));
    EXPECT_GE(width(narrow, code), width(plain, code) * 6 / 10);
    EXPECT_EQ(byte(narrow, code, 7), byte(plain, code, 7)) << "rows";
    EXPECT_EQ(byte(narrow, code, 3), byte(plain, code, 3)) << "ascent";
  }
  for (int code = 0xB3; code <= 0xDA; ++code) EXPECT_EQ(width(narrow, code), width(narrow, 0xC4)) << code;
}

}  // namespace
}  // namespace velmora::testing
