#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/gen/common/flaw_drawings.h"
#include "data/gen/common/picture_stamps.h"
#include "datafile/picture.h"
#include "flaws/flaw_record.h"

namespace velmora {
namespace {

// The demo flaw cards are details of the value's own stamp picture: where the
// pictures of two values of an issue differ (numerals, the value written
// out), a card of one value must look like its own picture, not the other's.
TEST(FlawCards, ShowTheirOwnValuesNumerals) {
  struct Case {
    char issue;
    const char* value;
    const char* other;
  };
  const Case cases[] = {
      {'A', "16s", "4s"}, {'P', "16s", "2s"}, {'C', "3c", "4c"}, {'V', "10ø", "1ø"}, {'M', "2s", "16s"},
  };
  gen::TextFace face;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.issue) + c.value);
    int compared = 0;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
      SCOPED_TRACE(seed);
      const gen::FlawCard card = gen::makeFlawCard(face, c.issue, c.value, seed, "");
      const MonoImage own = gen::stampDetail(face, c.issue, c.value, card.origin, card.scale,
                                             gen::kFlawDrawingWidth, kFlawDrawingLines);
      const MonoImage other = gen::stampDetail(face, c.issue, c.other, card.origin, card.scale,
                                               gen::kFlawDrawingWidth, kFlawDrawingLines);
      ASSERT_EQ(card.drawing.ink.size(), own.ink.size());
      // Ink of the card where only one of the two pictures has ink. (Text boxes
      // clear ink of either; only the flaw itself adds ink of its own.)
      int likeOwn = 0, likeOther = 0;
      for (std::size_t i = 0; i < own.ink.size(); ++i) {
        if (!card.drawing.ink[i] || own.ink[i] == other.ink[i]) continue;
        (own.ink[i] ? likeOwn : likeOther) += 1;
      }
      // Details that show nothing of the value say nothing here.
      if (likeOwn + likeOther < 300) continue;
      ++compared;
      EXPECT_GT(likeOwn, 4 * likeOther);
    }
    EXPECT_GE(compared, 5);
  }
}

// The enlarged detail draws the very design of the front page: taken at its
// own size from the picture's origin, it is the front-page picture.
TEST(FlawCards, DetailAtFullSizeIsTheFrontPagePicture) {
  gen::TextFace face;
  const struct {
    char issue;
    const char* value;
  } cases[] = {{'A', "8s"}, {'C', "4c"}, {'P', "4s"}, {'V', "5ø"}, {'M', "32ø"}, {'T', "12ø"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.issue) + c.value);
    const MonoImage picture = gen::stampPicture(face, c.issue, c.value);
    const MonoImage detail =
        gen::stampDetail(face, c.issue, c.value, {0, 0}, 1.0, picture.width, picture.height);
    EXPECT_EQ(detail.ink, picture.ink);
  }
}

}  // namespace
}  // namespace velmora
