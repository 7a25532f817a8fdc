#include <gtest/gtest.h>

#include <string>

#include "datafile/cp865.h"

namespace velmora {
namespace {

// The named bytes and the converter must never disagree: the rules written
// with the constants compare against text converted from UTF-8.
TEST(Cp865Bytes, NamedBytesAreWhatTheConverterMakes) {
  const struct {
    char byte;
    const char* utf8;
  } cases[] = {
      {cp865byte::kSmallAe, "æ"},      {cp865byte::kCapitalAe, "Æ"},     {cp865byte::kSmallOslash, "ø"},
      {cp865byte::kCapitalOslash, "Ø"}, {cp865byte::kSmallAring, "å"},   {cp865byte::kCapitalAring, "Å"},
      {cp865byte::kMiddleDot, "·"},    {cp865byte::kDivisionSign, "÷"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(cp865(c.utf8), std::string(1, c.byte));
    EXPECT_EQ(utf8FromCp865(std::string(1, c.byte)), c.utf8);
  }
}

}  // namespace
}  // namespace velmora
