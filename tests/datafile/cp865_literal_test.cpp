// The program's own texts are converted when the program is built: the
// compile-time conversion must give the very bytes the run-time one gives,
// for the Danish letters, the code page's graphic glyphs and what it lacks.
#include <gtest/gtest.h>

#include "datafile/cp865.h"

namespace velmora {
namespace {

TEST(Cp865LiteralTest, BuildTimeConversionAgreesWithRunTime) {
  const struct {
    std::string built;
    const char* utf8;
  } cases[] = {
      {"Næste tryk"_cp865, "Næste tryk"},
      {"ÆØÅ æøå · ÷ °"_cp865, "ÆØÅ æøå · ÷ °"},
      {"██ ▒ ←→↑↓"_cp865, "██ ▒ ←→↑↓"},
      {"€ ß ñ"_cp865, "€ ß ñ"},
      {""_cp865, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(c.built, cp865(c.utf8));
  }
  EXPECT_EQ("øre"_cp865, std::string("\x9Bre"));
  EXPECT_EQ("€"_cp865, "?");  // the code page has no euro sign
}

}  // namespace
}  // namespace velmora
