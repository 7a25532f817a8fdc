/*
 * Tests reading and writing the settings file through an in-memory test platform. Each test makes
 * a fresh State whose platform is the fixture's TestPlatform, puts content under "VEL501.cfg" or
 * inspects it, and calls readSettings and then writeSettings. The expected file is a scale line,
 * then for each issue a quoted letter line and a comma-separated line B, every line ending in CR
 * LF, with the current issue's record first. Cases cover per-issue defaults, round trips,
 * fallbacks for unknown values and positions, damaged or huge input, and writes that fail partway.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/shell/settings.h"
#include "app/state/state.h"
#include "datafile/cp865.h"
#include "tests/support/fakes.h"

namespace velmora {
namespace {

using testing::TestPlatform;

// The default for every unset search criterion, held in the code page the state stores text in.
const std::string kDot = cp865("·");

// One TestPlatform serves every State made in a test, so a file written through one state is what
// the next state reads.
class SettingsTest : public ::testing::Test {
 protected:
  // A state as the program has it before the first reading.
  std::unique_ptr<State> freshState() {
    // The platform must be set before reading, or readSettings falls back to bare defaults as the
    // last test shows.
    auto s = std::make_unique<State>();
    s->kit.platform = &platform;
    // The stem names both files the tests touch: stem + ".cfg" for the settings and stem + ".XXX"
    // for the temporary copy.
    s->shell.dataFileStem = "VEL501";
    return s;
  }
  std::string cfg() {
    const auto& b = platform.memory.files["VEL501.cfg"];
    return std::string(b.begin(), b.end());
  }
  void setCfg(const std::string& content) {
    platform.memory.files["VEL501.cfg"] = std::vector<std::uint8_t>(content.begin(), content.end());
  }
  // A leftover temporary file after writeSettings means a write did not finish cleanly.
  bool hasTemp() { return platform.memory.files.count("VEL501.XXX") > 0; }

  TestPlatform platform;
};

// Line B of a record with the given fields in front and the defaults after.
std::string lineB(const std::string& value, const std::string& printing, const std::string& to, int mode = 2) {
  // Fields after the first three: two "1" fields, the search mode, fifteen quoted criteria in five
  // groups of three, then 0,"","",0,1,1,0. The fourth group's "A","B" match the frame-mark
  // defaults, and the kept-fields test below rewrites the first four trailing fields.
  return "\"" + value + "\",\"" + printing + "\",\"" + to + "\",\"1\",\"1\"," + std::to_string(mode) +
         ",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\","
         "\"A\",\"B\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",0,\"\",\"\",0,1,1,0";
}

// With no file, the state gets issue T and scale 3, and no file appears until something writes.
TEST_F(SettingsTest, WithoutAFileTheProgramStartsWithIssueTDefaults) {
  auto s = freshState();
  readSettings(*s);
  EXPECT_EQ(s->kit.windowScale, 3);
  EXPECT_EQ(s->cat.issueLetter, "T");
  EXPECT_EQ(s->cat.valueCode, "2s");
  EXPECT_EQ(s->cat.printingCode, "1");
  EXPECT_EQ(s->cat.printingToCode, "3");
  EXPECT_EQ(s->cat.printingCount, "9");
  EXPECT_EQ(s->cat.positionText, "1");
  EXPECT_EQ(s->cat.positionNumber, 1);
  EXPECT_EQ(s->cat.period, "1");
  EXPECT_EQ(s->search.searchMode, 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s->search.posCriteria[i], kDot);
    EXPECT_EQ(s->search.typeCriteria[i], kDot);
    EXPECT_EQ(s->search.flawCriteria[i], kDot);
    EXPECT_EQ(s->search.frameKindCriteria[i], kDot);
  }
  EXPECT_EQ(s->search.frameMarkCriteria[0], "A");
  EXPECT_EQ(s->search.frameMarkCriteria[1], "B");
  EXPECT_EQ(s->search.frameMarkCriteria[2], kDot);
  EXPECT_EQ(s->shell.compositeIndex, 1);
  EXPECT_EQ(s->shell.settingIndex, 1);
  EXPECT_EQ(s->shell.errorFlag, 0);
  EXPECT_TRUE(platform.memory.files.empty()) << "reading never creates a file";
}

// Defaults written out give exactly the scale line, T's letter line and line B, each ended by CR
// LF.
TEST_F(SettingsTest, TheFileIsCommaSeparatedTextWithCrLf) {
  auto s = freshState();
  readSettings(*s);
  writeSettings(*s);
  EXPECT_EQ(cfg(), "3\r\n\"T\"\r\n" + lineB("2s", "1", "3") + "\r\n");
  EXPECT_FALSE(hasTemp());
}

// Every kept field survives a write and read, but the composite and setting indexes always come
// back as 1.
TEST_F(SettingsTest, WrittenAndReadBackGivesTheSameStateApartFromTheIndexes) {
  auto s = freshState();
  readSettings(*s);
  s->kit.windowScale = 4;
  s->cat.issueLetter = "A";
  s->cat.valueCode = "8s";
  s->cat.printingCode = "2";
  s->cat.printingToCode = "3";
  s->cat.positionText = "B12";
  s->cat.period = "2";
  s->search.searchMode = 3;
  s->search.posCriteria = {"4", "5", "6"};
  s->search.typeCriteria = {"3 ", cp865("÷"), "*"};
  s->search.flawCriteria = {"2.15", kDot, "123456"};
  s->search.frameMarkCriteria = {"3h", "1", kDot};
  s->search.frameKindCriteria = {"R", "U", kDot};
  s->shell.printingInfoShown = 1;
  s->shell.lastCompositeGroup = "AF8s2-1, \"x\"";  // a comma and quotes survive the quoting
  s->shell.lastSettingGroup = "TF28-1";
  s->shell.typesScreenMode = 2;
  s->shell.compositeIndex = 5;
  s->shell.settingIndex = 7;
  s->search.includeUnknown = 1;
  writeSettings(*s);

  auto r = freshState();
  readSettings(*r);
  EXPECT_EQ(r->kit.windowScale, 4);
  EXPECT_EQ(r->cat.issueLetter, "A");
  EXPECT_EQ(r->cat.valueCode, "8s");
  EXPECT_EQ(r->cat.printingCode, "2");
  EXPECT_EQ(r->cat.printingToCode, "3");
  EXPECT_EQ(r->cat.positionText, "B12");
  // Sheet B adds 100 to the number, so "B12" gives 112.
  EXPECT_EQ(r->cat.positionNumber, 112);
  EXPECT_EQ(r->cat.period, "2");
  EXPECT_EQ(r->search.searchMode, 3);
  EXPECT_EQ(r->search.posCriteria, s->search.posCriteria);
  EXPECT_EQ(r->search.typeCriteria, s->search.typeCriteria);
  EXPECT_EQ(r->search.flawCriteria, s->search.flawCriteria);
  EXPECT_EQ(r->search.frameMarkCriteria, s->search.frameMarkCriteria);
  EXPECT_EQ(r->search.frameKindCriteria, s->search.frameKindCriteria);
  EXPECT_EQ(r->shell.printingInfoShown, 1);
  EXPECT_EQ(r->shell.lastCompositeGroup, s->shell.lastCompositeGroup);
  EXPECT_EQ(r->shell.lastSettingGroup, "TF28-1");
  EXPECT_EQ(r->shell.typesScreenMode, 2);
  EXPECT_EQ(r->search.includeUnknown, 1);
  EXPECT_EQ(r->shell.compositeIndex, 1);
  EXPECT_EQ(r->shell.settingIndex, 1);
}

// Each sheet letter after A adds 100: "B3" gives 103, "C12" gives 212 and "D100" gives 400. A bare
// number is sheet A. An empty text, an unknown letter, 0, numbers over 100 or trailing characters
// give "1" and 1.
TEST_F(SettingsTest, PositionsOfEverySheetAreReadAndUnknownOnesBecomeOne) {
  const struct {
    const char* text;
    const char* kept;
    int number;
  } cases[] = {
      {"A12", "A12", 12}, {"B3", "B3", 103}, {"57", "57", 57}, {"B100", "B100", 200},
      // The sheets C and D of a four-sheet printing are written back as they were chosen.
      {"C12", "C12", 212}, {"D100", "D100", 400},
      {"", "1", 1}, {"Z999", "1", 1}, {"A0", "1", 1}, {"101", "1", 1}, {"B101", "1", 1}, {"A5x", "1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A record of only four fields: everything after the position takes its default.
    setCfg("3\r\n\"A\"\r\n\"4s\",\"1\",\"1\",\"" + std::string(c.text) + "\"\r\n");
    auto s = freshState();
    readSettings(*s);
    EXPECT_EQ(s->cat.positionText, c.kept);
    EXPECT_EQ(s->cat.positionNumber, c.number);
  }
}

// An unknown value falls back to the issue's default value with printing 1. A printing out of
// range becomes 1. The printing-to field comes from the catalogue unless the stored one is kept.
TEST_F(SettingsTest, ValuesAndPrintingsTheCatalogueDoesNotKnowFallBackWhenRead) {
  const struct {
    const char* name;
    const char* issue;
    const char* value;  // as stored (UTF-8)
    const char* printing;
    const char* to;
    const char* wantValue;
    const char* wantPrinting;
    const char* wantTo;
  } cases[] = {
      {"unknown value", "A", "99s", "3", "5", "2s", "1", "7"},
      {"unknown value of issue P", "P", "7s", "2", "2", "16s", "1", "3"},
      {"printing beyond the value's", "P", "16s", "6", "6", "16s", "1", "3"},
      {"a printing far out of range", "A", "2s", "10000", "10000", "2s", "1", "7"},
      {"printing 0", "V", "5ø", "0", "0", "5ø", "1", "1"},
      {"no printing number", "M", "4ø", "x", "21", "4ø", "1", "21"},
      {"a known sub-printing stays", "A", "2s", "4b", "5", "2s", "4b", "5"},
      {"a joint printing stays", "A", "4s", "2-3", "12", "4s", "2-3", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCfg("3\r\n\"" + std::string(c.issue) + "\"\r\n" + lineB(cp865(c.value), c.printing, c.to) + "\r\n");
    auto s = freshState();
    readSettings(*s);
    EXPECT_EQ(s->cat.valueCode, cp865(c.wantValue));
    EXPECT_EQ(s->cat.valueKnown, 1);
    EXPECT_EQ(s->cat.printingCode, c.wantPrinting);
    EXPECT_EQ(s->cat.printingToCode, c.wantTo);
    // What is written back is the fallback.
    writeSettings(*s);
    // The record's line B starts at byte 8, after "3\r\n" (3 bytes) and "\"A\"\r\n" (5 bytes).
    // Only its first 20 characters are compared.
    EXPECT_EQ(cfg().find(lineB(cp865(c.wantValue), c.wantPrinting, c.wantTo).substr(0, 20)), 8u);
  }
}

TEST_F(SettingsTest, SwitchingIssuesAddsARecordInFrontAndKeepsTheOthers) {
  // T with its own choices; V with odd but valid formatting that must survive as it is.
  const std::string tLine = lineB("4s", "5", "7", 3);
  // The blank before the comma and the short field list must be written back unchanged, since this
  // record is not the current issue's.
  const std::string vLine = "\"10\x9b\" ,\"4\",\"9\",\"A3\",\"1\",1";
  setCfg("2\r\n\"T\"\r\n" + tLine + "\r\n\"V\"\r\n" + vLine + "\r\n");
  auto s = freshState();
  readSettings(*s);
  ASSERT_EQ(s->cat.issueLetter, "T");
  EXPECT_EQ(s->cat.valueCode, "4s");
  EXPECT_EQ(s->search.searchMode, 3);

  // To C, which has no record yet: its defaults, the other records kept.
  s->cat.issueLetter = "C";
  // Reading again on the same state after changing issueLetter loads that issue's record, or its
  // defaults if it has none.
  readSettings(*s);
  EXPECT_EQ(s->cat.valueCode, "3c");
  EXPECT_EQ(s->cat.printingCode, "1");
  EXPECT_EQ(s->cat.printingToCode, "1");
  EXPECT_EQ(s->search.searchMode, 2);
  s->cat.printingCode = "2";
  writeSettings(*s);
  // The current issue's record goes first; the other records follow in their old order.
  EXPECT_EQ(cfg(), "2\r\n\"C\"\r\n" + lineB("3c", "2", "1") + "\r\n\"T\"\r\n" + tLine + "\r\n\"V\"\r\n" +
                       vLine + "\r\n");

  // Back to V: what was last chosen for it, and it moves to the front.
  s->cat.issueLetter = "V";
  readSettings(*s);
  EXPECT_EQ(s->cat.valueCode, "10\x9b");
  EXPECT_EQ(s->cat.printingCode, "4");
  EXPECT_EQ(s->cat.printingToCode, "9");
  EXPECT_EQ(s->cat.positionText, "A3");
  EXPECT_EQ(s->search.searchMode, 1);
  EXPECT_EQ(s->search.posCriteria[0], kDot) << "fields missing from the record take the defaults";
  writeSettings(*s);
  const std::string now = cfg();
  // "2\r\n" is 3 bytes, so V's letter line at offset 3 means V's record is now first.
  EXPECT_EQ(now.find("\"V\"\r\n"), 3u);
  EXPECT_LT(now.find("\"C\"\r\n"), now.find("\"T\"\r\n" + tLine + "\r\n"));
  EXPECT_EQ(now.find("\"V\"", 4), std::string::npos) << "at most one record per issue";
}

// Each issue's defaults come from that issue alone. The positionText set beforehand is reset to
// "1" whatever it held.
TEST_F(SettingsTest, AnIssueWithoutARecordGetsItsOwnDefaults) {
  // The only record is T's, with choices of its own that must not leak over.
  setCfg("3\r\n\"T\"\r\n" + lineB("4s", "5", "7", 3) + "\r\n");
  const struct {
    const char* issue;
    const char* value;  // UTF-8
    const char* printingTo;
    const char* printingCount;  // after the value is looked up in the catalogue
  } cases[] = {
      {"R", "4r", "1", "3"}, {"C", "3c", "1", "3"}, {"P", "16s", "3", "3"},  {"L", "4s", "7", "8"},
      {"A", "2s", "7", "7"}, {"V", "1ø", "6", "6"}, {"M", "2s", "3", "3"},   {"I", "2s", "1", "1"},
      {"J", "4s", "1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue);
    auto s = freshState();
    s->cat.issueLetter = c.issue;
    s->cat.positionText = "B7";
    readSettings(*s);
    EXPECT_EQ(s->cat.issueLetter, c.issue);
    EXPECT_EQ(s->cat.valueCode, cp865(c.value));
    EXPECT_EQ(s->cat.printingCode, "1");
    EXPECT_EQ(s->cat.printingToCode, c.printingTo);
    EXPECT_EQ(s->cat.printingCount, c.printingCount);
    EXPECT_EQ(s->cat.positionText, "1");
    EXPECT_EQ(s->cat.positionNumber, 1);
    EXPECT_EQ(s->search.searchMode, 2);
  }
}

// The four kept fields come from the last record in file order, so M, which has no record, takes
// A's fields, not T's.
TEST_F(SettingsTest, KeptFieldsComeFromTheLastRecordRead) {
  const auto withKept = [](std::string line, const std::string& kept) {
    // The 11 characters ,0,"","",0, are the first four trailing fields of lineB; they are replaced
    // with the kept values given.
    return line.replace(line.find(",0,\"\",\"\",0,"), 11, kept);
  };
  const std::string t = withKept(lineB("2s", "1", "3"), ",1,\"TF1-1\",\"\",2,");
  const std::string a = withKept(lineB("4s", "1", "12"), ",0,\"AF4s1-1\",\"\",1,");
  setCfg("3\r\n\"T\"\r\n" + t + "\r\n\"A\"\r\n" + a + "\r\n");
  const struct {
    const char* issue;
    int printingInfoShown;
    const char* group;
    int typesScreenMode;
  } cases[] = {{"T", 1, "TF1-1", 2}, {"A", 0, "AF4s1-1", 1}, {"M", 0, "AF4s1-1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.issue);
    auto s = freshState();
    s->cat.issueLetter = c.issue;
    readSettings(*s);
    EXPECT_EQ(s->shell.printingInfoShown, c.printingInfoShown);
    EXPECT_EQ(s->shell.lastCompositeGroup, c.group);
    EXPECT_EQ(s->shell.typesScreenMode, c.typesScreenMode);
  }
}

// A numeric mode outside 1 to 3 reads as 1, but a field that is not a number leaves the default 2.
TEST_F(SettingsTest, SearchModesOutsideOneToThreeReadAsOne) {
  const struct {
    const char* field;
    int mode;
  } cases[] = {{"0", 1}, {"4", 1}, {"-2", 1}, {"3", 3}, {"1", 1}, {"x", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    setCfg("3\r\n\"M\"\r\n\"4s\",\"1\",\"5\",\"1\",\"1\"," + std::string(c.field) + "\r\n");
    auto s = freshState();
    readSettings(*s);
    EXPECT_EQ(s->search.searchMode, c.mode);
  }
}

// "@" stands for a zero byte.
std::string withNul(std::string text) {
  for (char& c : text) {
    if (c == '@') c = '\0';
  }
  return text;
}

// Whatever a damaged file holds, the read raises no error, the search mode stays within 1 to 3,
// and the file written back reads the same.
TEST_F(SettingsTest, DamagedFilesReadWhatIsUsableAndDefaultTheRest) {
  std::string binary;
  // i * 7 masked to a byte runs through all 256 byte values, 16 times over.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7) & 0xFF);
  const std::string huge(1 << 20, 'x');
  const struct {
    const char* name;
    std::string content;
    const char* issue;  // start-up: the first usable record's issue
    std::string value;
    std::string printing;
    int scale;
  } cases[] = {
      {"empty", "", "T", "2s", "1", 3},
      {"text", "hello world\r\n", "T", "2s", "1", 3},
      {"binary", binary, "T", "2s", "1", 3},
      {"scale only", "4", "T", "2s", "1", 4},
      {"cut inside line B", "2\r\n\"A\"\r\n\"4s\",\"3", "A", "4s", "3", 2},
      {"line B missing", "3\r\n\"M\"\r\n", "M", "2s", "1", 3},
      {"unterminated quote", "3\r\n\"V\"\r\n\"5\x9b\r\n", "V", "5\x9b", "1", 3},
      {"huge line B", "3\r\n\"V\"\r\n" + huge + "\r\n", "V", "1\x9b", "1", 3},
      {"huge text field", "3\r\n\"V\"\r\n\"" + huge + "\",\"2\"\r\n", "V", "1\x9b", "2", 3},
      {"unknown issue skipped", "3\r\n\"X\"\r\n\"9s\"\r\n\"A\"\r\n\"8s\",\"2\"\r\n", "A", "8s", "2", 3},
      {"lost line", "3\r\n\"C\"\r\n\"A\"\r\n\"16s\",\"4\"\r\n", "C", "3c", "1", 3},
      {"bad scale", "zz\r\n\"A\"\r\n\"3s\",\"2\"\r\n", "A", "3s", "2", 3},
      {"lone LF and CR", "4\n\"A\"\r\"16s\",\"3\"\n", "A", "16s", "3", 4},
      {"NUL bytes (an unknown value)", withNul("3\r\n\"A\"\r\n\"4s@\",\"1\"\r\n"), "A", "2s", "1", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCfg(c.content);
    auto s = freshState();
    readSettings(*s);
    EXPECT_EQ(s->cat.issueLetter, c.issue);
    EXPECT_EQ(s->cat.valueCode, c.value);
    EXPECT_EQ(s->cat.printingCode, c.printing);
    EXPECT_EQ(s->kit.windowScale, c.scale);
    EXPECT_GE(s->search.searchMode, 1);
    EXPECT_LE(s->search.searchMode, 3);
    EXPECT_EQ(s->shell.errorFlag, 0);

    // What was read is written out whole and reads back the same.
    writeSettings(*s);
    // Even after the 1 MiB cases, what is written back stays under 4096 bytes.
    EXPECT_LT(cfg().size(), 4096u);
    auto again = freshState();
    readSettings(*again);
    EXPECT_EQ(again->cat.issueLetter, c.issue);
    EXPECT_EQ(again->cat.valueCode, c.value);
    EXPECT_EQ(again->cat.printingCode, c.printing);
  }
}

// A record too long to use, for an issue other than the current one, is dropped when the file is
// written.
TEST_F(SettingsTest, AnOtherIssueWithAnOverlongRecordIsNotCarriedOver) {
  setCfg("3\r\n\"A\"\r\n" + lineB("4s", "1", "12") + "\r\n\"V\"\r\n\"" + std::string(5000, 'y') + "\"\r\n");
  auto s = freshState();
  readSettings(*s);
  writeSettings(*s);
  EXPECT_EQ(cfg().find("\"V\""), std::string::npos);
  EXPECT_NE(cfg().find("\"A\""), std::string::npos);
}

// An out-of-range scale is kept as read and written back once; the write then sets the state's
// scale to 3, so the next write stores 3.
TEST_F(SettingsTest, AScaleOutsideTwoToFourIsWrittenBackOnceThenBecomesThree) {
  setCfg("9\r\n\"A\"\r\n" + lineB("4s", "1", "12") + "\r\n");
  auto s = freshState();
  readSettings(*s);
  EXPECT_EQ(s->kit.windowScale, 9);
  writeSettings(*s);
  EXPECT_EQ(cfg().substr(0, 3), "9\r\n");
  EXPECT_EQ(s->kit.windowScale, 3);
  writeSettings(*s);
  EXPECT_EQ(cfg().substr(0, 3), "3\r\n");
}

// For every way a write can fail, the old file stays byte for byte, no temporary file remains and
// errorFlag becomes 1.
TEST_F(SettingsTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  const std::string old = "3\r\n\"A\"\r\n" + lineB("4s", "1", "12") + "\r\n";
  const struct {
    const char* name;
    bool failWrite, writeHalf, failRename;
  } cases[] = {
      {"write refused", true, false, false},
      {"write broken off", false, true, false},
      {"rename refused", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCfg(old);
    auto s = freshState();
    readSettings(*s);
    s->cat.valueCode = "16s";
    platform.memory.failWrites = c.failWrite;
    platform.memory.failWritesHalfWay = c.writeHalf;
    platform.memory.failRenames = c.failRename;
    writeSettings(*s);
    EXPECT_EQ(cfg(), old);
    EXPECT_FALSE(hasTemp());
    EXPECT_EQ(s->shell.errorFlag, 1);
    // The failure switches live on the shared platform and are cleared so they do not carry into
    // the next case.
    platform.memory.failWrites = platform.memory.failWritesHalfWay = platform.memory.failRenames = false;
  }
}

// A temporary file left from before does not block the write and is gone afterwards.
TEST_F(SettingsTest, ALeftoverTemporaryFileIsReplacedAndRemoved) {
  platform.memory.files["VEL501.XXX"] = {'j', 'u', 'n', 'k'};
  auto s = freshState();
  readSettings(*s);
  writeSettings(*s);
  EXPECT_FALSE(hasTemp());
  EXPECT_EQ(cfg().substr(0, 8), "3\r\n\"T\"\r\n");
  EXPECT_EQ(s->shell.errorFlag, 0);
}

// Without a platform, reading gives the defaults and writing does nothing but reset an
// out-of-range scale to 3.
TEST(SettingsWithoutPlatform, ReadingGivesDefaultsAndWritingOnlyChecksTheScale) {
  State s;
  readSettings(s);
  EXPECT_EQ(s.cat.issueLetter, "T");
  EXPECT_EQ(s.kit.windowScale, 3);
  s.kit.windowScale = 7;
  writeSettings(s);
  EXPECT_EQ(s.kit.windowScale, 3);
}

}  // namespace
}  // namespace velmora
