#pragma once
// Small text helpers used all over the program: numbers at the start of a
// text, blanks trimmed or added, ASCII letters in capitals. Texts are code page
// 865 bytes; only the blank (32) counts as white space.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The number a text starts with as the data and the screens mean it: leading
// blanks skipped, an optional sign, then the digits up to the first other
// character ("4a" -> 4, "2-3" -> 2, " 12" -> 12, "-3" -> -3, "" or "x" -> 0).
// Long digit runs saturate at the largest int.
int leadingNumber(std::string_view text);

// The same without a sign, for codes that never carry one ("12-13" -> 12,
// "4a" -> 4, "-3" -> 0); long digit runs saturate at 999999.
int leadingNumberOf(std::string_view text);

// A decimal number at the start of a text: leading blanks, an optional sign,
// digits and an optional fraction after a point ("12.5%" -> 12.5).
double leadingDecimal(std::string_view text);

// The text without trailing blanks.
std::string trimRight(std::string_view text);
// The text without leading and trailing blanks.
std::string trim(std::string_view text);

// The text padded with blanks to at least `width` (a longer text stays whole).
std::string padRight(std::string_view text, std::size_t width);
// The text padded with blanks or cut to exactly `width`.
std::string fitWidth(std::string_view text, std::size_t width);

// ASCII letters in capitals; every other byte stays as it is.
std::string upperAscii(std::string text);

}  // namespace velmora
