#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "datafile/text_util.h"

namespace velmora {
namespace {

// The two readers of a leading number differ on purpose: codes never carry a
// sign, so "-3" as a code is no number at all.
TEST(TextUtil, LeadingNumbersWithAndWithoutSign) {
  const struct {
    const char* text;
    int withSign;
    int code;
  } cases[] = {
      {"4a", 4, 4},        {" 12", 12, 12},  {"2-3", 2, 2},           {"", 0, 0},
      {"x7", 0, 0},        {"-3", -3, 0},    {"+5", 5, 0},            {"12345678901", INT_MAX, 999999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(leadingNumber(c.text), c.withSign);
    EXPECT_EQ(leadingNumberOf(c.text), c.code);
  }
  EXPECT_DOUBLE_EQ(leadingDecimal(" -12.5%"), -12.5);
}

TEST(TextUtil, PaddingKeepsOrCutsLongTexts) {
  EXPECT_EQ(padRight("ab", 4), "ab  ");
  EXPECT_EQ(padRight("abcdef", 4), "abcdef");
  EXPECT_EQ(fitWidth("ab", 4), "ab  ");
  EXPECT_EQ(fitWidth("abcdef", 4), "abcd");
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trimRight("  a  "), "  a");
  EXPECT_EQ(upperAscii("4\x9b" "ab"), "4\x9b" "AB");
}

}  // namespace
}  // namespace velmora
