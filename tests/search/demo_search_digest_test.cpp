// The result lines of full-range searches on the demo data, kept as one digest
// per issue and criteria set. The digests were taken from the search as it
// stood before its reader and candidate tests were rewritten for speed: any
// change to a listed line, to the count or to the order of the lines shows
// here, for every value of every issue.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "search/search_engine.h"
#include "search/screens/two_coloured_data.h"
#include "search/two_coloured_engine.h"
#include "search/value_data.h"

namespace velmora {
namespace {

// Criteria of one search; empty fields stay "·" (any).
struct Criteria {
  const char* name;
  int mode;             // 1 single, 2 pair, 3 strip
  int includeUnknown;
  const char* column;   // stamp 1's position criterion (UTF-8)
  const char* type;     // stamp 1's type criterion
  const char* flaw;     // stamp 1's flaw criterion (UTF-8)
  const char* flaw2;    // stamp 2's flaw criterion
  const char* frameKind;  // stamp 1's frame kind (two-coloured issue)
};

const Criteria kCriteria[] = {
    {"every single", 1, 0, "·", "·", "·", "·", "·"},
    {"with a flaw", 1, 0, "·", "·", "*", "·", "·"},
    {"no flaw, unknown types kept", 1, 1, "·", "1", "÷", "·", "·"},
    {"top row, type 2A", 1, 0, "ø", "2A", "·", "·", "·"},
    {"column 3, flaw 1.5", 1, 0, "3", "·", "1.5", "·", "·"},
    {"every pair", 2, 0, "·", "·", "·", "·", "·"},
    {"pair, second flawed", 2, 1, "n", "·", "·", "*", "·"},
    {"every strip", 3, 0, "·", "·", "·", "·", "·"},
    {"strip with a flaw", 3, 0, "·", "·", "*", "·", "U"},
};

std::uint64_t fnv1a(std::uint64_t h, std::string_view bytes) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

class DemoSearchDigestTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(VELMORA_DEMO_DATA, std::ios::binary);
    bytes_ = new std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static void TearDownTestSuite() { delete bytes_; }
  void SetUp() override { ASSERT_FALSE(bytes_->empty()) << "demo data file " << VELMORA_DEMO_DATA; }

  // Searches every value of the issue over its whole range and digests the
  // lines (closing line included) and counts of all of them.
  static std::string issueDigest(char issue, const Criteria& c) {
    std::uint64_t h = 14695981039346656037ull;
    for (const CatalogueValue* value : valuesOfIssue(issue)) {
      auto s = std::make_unique<State>();
      useDataBytes(s->data, *bytes_);
      s->cat.issueLetter = std::string(1, issue);
      s->cat.valueCode = value->code;
      refreshValue(s->cat);
      s->cat.printingCode = "1";
      s->cat.printingToCode = std::to_string(value->printings);
      SearchState& r = s->search;
      for (auto* row : {&r.posCriteria, &r.typeCriteria, &r.flawCriteria, &r.frameKindCriteria,
                        &r.frameMarkCriteria}) {
        row->fill(cp865("·"));
      }
      r.searchMode = c.mode;
      r.includeUnknown = c.includeUnknown;
      r.posCriteria[0] = cp865(c.column);
      r.typeCriteria[0] = cp865(c.type);
      r.flawCriteria[0] = cp865(c.flaw);
      r.flawCriteria[1] = cp865(c.flaw2);
      if (issue == 'T') {
        r.frameKindCriteria[0] = cp865(c.frameKind);
        const auto frames = lookUpSection(s->data.bytes, "TRAMDAT");
        if (!frames) return "no frame settings";
        s->shell.frameDataStart = frames->start;
        s->frames.frameDataEnd = frames->end;
        rewindFrameSettings(*s);
        searchTwoColouredPlating(twoColouredData(*s));
      } else {
        searchPlating(platingData(*s));
      }
      h = fnv1a(h, value->code + ":" + std::to_string(r.foundCount) + ":" + std::to_string(r.listLineCount) +
                       (r.listCut ? "+" : "") + "\n");
      for (int i = 1; i <= r.listLineCount; ++i) h = fnv1a(fnv1a(h, r.resultLines[i]), "\n");
    }
    std::ostringstream text;
    text << std::hex << std::setw(16) << std::setfill('0') << h;
    return text.str();
  }

  static std::vector<std::uint8_t>* bytes_;
};
std::vector<std::uint8_t>* DemoSearchDigestTest::bytes_ = nullptr;

// Issue letter, criteria (index into kCriteria), digest.
struct Expected {
  char issue;
  std::size_t criteria;
  const char* digest;
};

const Expected kExpected[] = {
    {'C', 0, "3a26f6c212337024"},
    {'C', 1, "4a2adb43e55596d4"},
    {'C', 2, "21b8540e5df468dd"},
    {'C', 3, "c6721afdfcedeb2a"},
    {'C', 4, "c6721afdfcedeb2a"},
    {'C', 5, "18d6a2a33ff37225"},
    {'C', 6, "5121dee36f558b4b"},
    {'C', 7, "314ddf64fc1dbfb5"},
    {'C', 8, "026f042f54dc63a1"},
    {'P', 0, "c644717ae8baedfb"},
    {'P', 1, "e73fe90207888908"},
    {'P', 2, "6a068499f72ad65a"},
    {'P', 3, "0bf0b3ffa0740514"},
    {'P', 4, "fbacbda947eccb6e"},
    {'P', 5, "40a1730edf78ce1c"},
    {'P', 6, "a571cf8e197c85e4"},
    {'P', 7, "9582b47d8e4d0f90"},
    {'P', 8, "d94e91573b033ba9"},
    {'L', 0, "6cbbc5aaac400794"},
    {'L', 1, "28c0f4f5e0765586"},
    {'L', 2, "9cc8f59a8ce260ae"},
    {'L', 3, "6d6390d53d28b991"},
    {'L', 4, "6d6390d53d28b991"},
    {'L', 5, "fbd5c96c32e0ae26"},
    {'L', 6, "57f73a3b3dafbeb0"},
    {'L', 7, "0be1d9c073c1ca74"},
    {'L', 8, "90c8ba942a690205"},
    {'A', 0, "8c72a680677602dc"},
    {'A', 1, "fbd84e445c30eca7"},
    {'A', 2, "40545956e803022a"},
    {'A', 3, "db6bf3e23f6180b7"},
    {'A', 4, "7cddcd8577c15f0b"},
    {'A', 5, "ecb66418c1112236"},
    {'A', 6, "1b32dfe871df6d98"},
    {'A', 7, "81cdc1caa99a34ae"},
    {'A', 8, "69bf2dbe9e18d37f"},
    {'T', 0, "206147b70c783c27"},
    {'T', 1, "0775e7a46f3294a6"},
    {'T', 2, "df1a00f301aaef40"},
    {'T', 3, "30e36e732319302f"},
    {'T', 4, "2a0baac169360aca"},
    {'T', 5, "d44b761258d613b0"},
    {'T', 6, "7f578a804d6c5498"},
    {'T', 7, "6b4eb109a56f7c05"},
    {'T', 8, "44e657de136a9a21"},
    {'V', 0, "59eec969c3d52dfd"},
    {'V', 1, "18e9ea405a910ee4"},
    {'V', 2, "63755b4ad1006f2e"},
    {'V', 3, "d7c6724a9248850a"},
    {'V', 4, "e24f68d5550e4f37"},
    {'V', 5, "8e14ee6a0c063a4c"},
    {'V', 6, "00746544154d80e4"},
    {'V', 7, "39e1f69e4d13140d"},
    {'V', 8, "0a336d9687cbef20"},
    {'M', 0, "6fd52547b3283af2"},
    {'M', 1, "a4791cc2fb3d4ec4"},
    {'M', 2, "b6a2a91850efd8ea"},
    {'M', 3, "93d58089a83b1921"},
    {'M', 4, "dca10157f0a616d6"},
    {'M', 5, "ce2420caa6e8b5d0"},
    {'M', 6, "dc51d2d73f3078fb"},
    {'M', 7, "85452bfde3d4c3c9"},
    {'M', 8, "f08d928f3eb4427f"},
    {'I', 0, "8cedaa935fa68b78"},
    {'I', 1, "af116f87aa2ea24e"},
    {'I', 2, "19d83373b4cb218e"},
    {'I', 3, "29602bce338048f9"},
    {'I', 4, "f85903d39aa36a74"},
    {'I', 5, "0bd8808546d2d318"},
    {'I', 6, "bd04c91acd53d593"},
    {'I', 7, "324f5fd69357a102"},
    {'I', 8, "87ea116682b5100e"},
    {'J', 0, "1ebd3c23983ed39f"},
    {'J', 1, "41c7f85cbd9a7f37"},
    {'J', 2, "be78628c1be6e218"},
    {'J', 3, "edf6e2857a7550be"},
    {'J', 4, "edf6e2857a7550be"},
    {'J', 5, "17d7bd7c8536d42a"},
    {'J', 6, "3171f0eb5bb9926e"},
    {'J', 7, "97aa1d1a74a6766f"},
    {'J', 8, "134e578b22e40ccd"},
};

// One case per issue and criteria set: each is a search of every value.
TEST_P(DemoSearchDigestTest, FullRangeResultLinesOfEveryValueStayAsTheyWere) {
  const Expected& e = kExpected[GetParam()];
  const Criteria& c = kCriteria[e.criteria];
  EXPECT_EQ(issueDigest(e.issue, c), e.digest) << "issue " << e.issue << ", " << c.name;
}
INSTANTIATE_TEST_SUITE_P(IssueAndCriteria, DemoSearchDigestTest, ::testing::Range<std::size_t>(0, std::size(kExpected)));

}  // namespace
}  // namespace velmora
