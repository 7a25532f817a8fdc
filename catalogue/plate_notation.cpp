// The plate notation of the square issues: plate-position codes written as
// plate numeral and position ("212" is II·12).
#include "catalogue/plate_notation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"

namespace velmora {
namespace {

constexpr std::array<const char*, 9> kRomanPlates = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
constexpr std::string_view kPlateIssues = "RCPL";

}  // namespace

std::string plateNotation(std::string_view text) {
  static const std::string dot = "·"_cp865;
  if (text.empty()) return {};
  std::string out;
  if (text.size() >= 2 && text.ends_with("00")) {
    // Position 100 of plate p is written as (p + 1)00.
    const char plate = text[0];
    if (plate < '1' || plate > '9') return std::string(text);
    out = std::string(1, static_cast<char>(plate - 1)) + dot + "100";
  } else if (text.size() >= 2 && text[1] == '0') {
    out = std::string(1, text[0]) + dot + std::string(text.substr(2));
  } else {
    out = std::string(1, text[0]) + dot + std::string(text.substr(1));
  }
  const int plate = out[0] - '0';
  if (plate >= 1 && plate < static_cast<int>(kRomanPlates.size())) {
    out = kRomanPlates[static_cast<std::size_t>(plate)] + out.substr(1);
  }
  return out;
}

bool isPlateValue(std::string_view issue, std::string_view value) {
  return valueHasRule(issue, value, kPlateFlawNumbers);
}

std::string cNumberPlateNotation(std::string_view cNumber) {
  const auto stop = cNumber.find('.');
  if (stop == std::string_view::npos) return plateNotation(cNumber);
  const std::string_view seriesPart = cNumber.substr(0, stop);
  const bool numbered = !seriesPart.empty() && seriesPart.size() <= 2 &&
                        std::all_of(seriesPart.begin(), seriesPart.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
  if (!numbered) return std::string(cNumber);
  const int series = std::stoi(std::string(seriesPart));
  const std::string code = plateNotation(cNumber.substr(stop + 1));
  if (series <= 1) return code;
  // The code counts the plates within its series, and series s was printed
  // from the plates 2s-1 and 2s: its plate p is plate p + 2(s-1) of the value.
  static const std::string dot = "·"_cp865;
  const auto numeralEnd = code.find(dot);
  if (numeralEnd == std::string::npos) return std::string(cNumber);
  const auto plate = std::find(kRomanPlates.begin() + 1, kRomanPlates.end(), code.substr(0, numeralEnd));
  if (plate == kRomanPlates.end()) return std::string(cNumber);
  const auto raised = static_cast<std::size_t>(plate - kRomanPlates.begin() + 2 * (series - 1));
  if (raised >= kRomanPlates.size()) return std::string(cNumber);
  return kRomanPlates[raised] + code.substr(numeralEnd);
}

std::string toPlateNotation(const CatalogueState& c, std::string_view text) {
  const bool plateIssue =
      c.issueLetter.size() == 1 && kPlateIssues.find(c.issueLetter[0]) != std::string_view::npos;
  if (!plateIssue || c.paneCount != 2 || text.empty()) return std::string(text);
  // Only the plate values' flaw series are series of plates: the series
  // number of any other value is no plate.
  if (text.find('.') != std::string_view::npos && !isPlateValue(c.issueLetter, c.valueCode)) {
    return std::string(text);
  }
  return cNumberPlateNotation(text);
}

namespace {

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The plate digit of a Roman numeral I-VIII; 0 for any other text.
int plateOfNumeral(std::string_view numeral) {
  for (std::size_t p = 1; p < kRomanPlates.size(); ++p) {
    if (numeral == kRomanPlates[p]) return static_cast<int>(p);
  }
  return 0;
}

constexpr int kFirstPlateCode = 101;  // plate 1, position 1
constexpr int kLastPlateCode = 900;   // plate 8, position 100
constexpr int kSeriesPlates = 2;      // each series was printed from two plates

}  // namespace

std::optional<int> valuePlateCode(std::string_view cNumber) {
  const auto stop = cNumber.find('.');
  const std::string_view code = stop == std::string_view::npos ? cNumber : cNumber.substr(stop + 1);
  if (!allDigits(code) || code.size() > 3) return std::nullopt;
  int value = std::stoi(std::string(code));
  if (stop != std::string_view::npos) {
    const std::string_view series = cNumber.substr(0, stop);
    if (!allDigits(series) || series.size() > 2) return std::nullopt;
    // Series s was printed from the plates 2s-1 and 2s.
    value += std::max(std::stoi(std::string(series)) - 1, 0) * kSeriesPlates * 100;
  }
  if (value < kFirstPlateCode || value > kLastPlateCode) return std::nullopt;
  return value;
}

std::optional<int> typedPlateCode(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) return valuePlateCode(text);
  const int plate = plateOfNumeral(text.substr(0, dash));
  const std::string_view position = text.substr(dash + 1);
  if (plate == 0 || !allDigits(position) || position.size() > 3) return std::nullopt;
  const int n = std::stoi(std::string(position));
  if (n < 1 || n > 100) return std::nullopt;
  return n == 100 ? (plate + 1) * 100 : plate * 100 + n;
}

bool startsPlateEntry(std::string_view text) {
  const auto dash = text.find('-');
  const std::string_view numeral = text.substr(0, dash);
  if (numeral.empty()) return false;
  if (dash != std::string_view::npos) {
    const std::string_view position = text.substr(dash + 1);
    return plateOfNumeral(numeral) != 0 && position.size() <= 3 &&
           (position.empty() || allDigits(position));
  }
  return std::any_of(kRomanPlates.begin() + 1, kRomanPlates.end(),
                     [&](const char* n) { return std::string_view(n).starts_with(numeral); });
}

}  // namespace velmora
