// Checking typed values against the catalogue, the short red range messages of
// the catalogue screens, and the plate notation of the square issues.
#include "catalogue/messages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <span>

#include "app/state.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// Values the entry field accepts. Values with flaw series start their flaw
// screens at the first flaw of series 1, the others at flaw 1. The catalogue
// knows a few more values (issue R, J4s, J8s) that are not offered here.
constexpr const char* kSeriesValues[] = {"C3c", "P2s", "P4s", "L4s", "L8s", "A2s", "A4s", "M4ø"};
constexpr const char* kOtherValues[] = {
    "C4c",  "P8s",  "P16s", "A3s",  "A8s",  "A16s", "V1ø",  "V5ø",  "V10ø", "V15ø",
    "V20ø", "V24ø", "V1c",  "V2c",  "V5c",  "V8c",  "M2s",  "M4s",  "M16s", "M1ø",
    "M3ø",  "M5ø",  "M8ø",  "M10ø", "M15ø", "M20ø", "M32ø", "I2s",  "I3s",  "I4s",
    "I8s",  "I16s", "I3a",  "I4a",  "I5a",  "I6a",  "I10a", "I16a", "I20a", "I25a",
    "I50a", "I100a", "J3a", "J4a",  "J5a",  "J10a", "J16a", "J20a", "J50a"};
constexpr const char* kTwoColourSeriesValues[] = {"2s", "4s", "3ø", "4ø", "8ø", "12ø", "16ø"};
constexpr const char* kTwoColourOtherValues[] = {
    "3s",   "8s", "16s", "48s", "5ø", "20ø", "25ø", "50ø", "100ø",
    "1c",   "3c", "4c",  "5c",  "7c", "10c", "12c", "14c", "50c"};

constexpr const char* kFirstFlawOfSeries = "1.1";
constexpr const char* kFirstFlaw = "1";

using StartFlaws = std::map<std::string, std::string, std::less<>>;

StartFlaws startFlaws(std::span<const char* const> series, std::span<const char* const> others) {
  StartFlaws m;
  for (const char* v : series) m.emplace(cp865(v), kFirstFlawOfSeries);
  for (const char* v : others) m.emplace(cp865(v), kFirstFlaw);
  return m;
}

// Fixed texts of the messages; the quoted number, where there is one, follows
// after a blank.
constexpr std::array<const char*, 10> kMessageTexts = {
    "",
    "Serie nr. fra 1 til",
    "Setting nr. fra 1 til 17 og fra 19 til",
    "Løbe nr. fra 1 til",
    "Løbe nr. fra 1 til",
    "Løbe nr. fra",
    "Værdi findes ikke",
    "Tryk fra 1 til",
    "Pos. (A/B)1 til (A/B)100",
    "Samlekliché ikke fundet",
};
constexpr const char* kOnlyOneSeries = "Kun én serie";
// 4 øre of the two-coloured issue has no series 4.
constexpr const char* kTwoColourFourOreSeries = "Serie nr. fra 1 til 3 og fra 5 til 19";

// Where each screen shows its messages (base units); other screens use the
// caller's text position.
struct MessagePlace {
  int screen;
  int x;
  int y;
};
// The flaw list shows them in the free row of its menu, under the entry
// fields: lower down they would lie over the first lines of its help footer.
constexpr MessagePlace kMessagePlaces[] = {{5, 14, 415}, {6, 95, 365}, {7, 421, 415}};

constexpr int kMessageColour = 12;

// Frame settings whose running numbers are counted under another table entry
// in one of the two periods.
struct FrameCountOverride {
  int setting;
  const char* period;
  int entry;
};
constexpr FrameCountOverride kFrameCountOverrides[] = {
    {31, "1", 61}, {39, "2", 69}, {41, "2", 71}, {42, "2", 72}, {43, "2", 73}};

constexpr std::array<const char*, 9> kRomanPlates = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
constexpr std::string_view kPlateIssues = "RCPL";
// The values whose C-numbers are plate-position codes (issue letter + value code).
constexpr std::array<const char*, 5> kPlateValues = {"C3c", "P2s", "P4s", "L4s", "L8s"};

int seriesSize(const State& s, int series) {
  const auto& sizes = s.flaws.seriesSizes;
  if (series < 1 || series >= static_cast<int>(sizes.size())) return 0;
  return sizes[static_cast<std::size_t>(series)];
}

int frameCount(const State& s, int setting) {
  int entry = setting;
  for (const auto& o : kFrameCountOverrides) {
    if (o.setting == setting && s.cat.period == o.period) entry = o.entry;
  }
  const auto& table = s.shell.frameCountTable;
  if (entry < 1 || entry >= static_cast<int>(table.size())) return 0;
  return table[static_cast<std::size_t>(entry)];
}

std::string withNumber(const char* text, long number) {
  return cp865(text) + " " + std::to_string(number);
}

}  // namespace

bool validateValueEntry(State& s) {
  static const StartFlaws otherIssues = startFlaws(kSeriesValues, kOtherValues);
  static const StartFlaws twoColoured = startFlaws(kTwoColourSeriesValues, kTwoColourOtherValues);
  const bool twoColour = s.cat.issueLetter == "T";
  const std::string key = (twoColour ? std::string() : s.cat.issueLetter) + s.cat.entryText;
  const StartFlaws& accepted = twoColour ? twoColoured : otherIssues;

  const auto it = accepted.find(key);
  const bool ok = it != accepted.end();
  if (ok) {
    s.flaws.flawNumber = it->second;
    std::string value = s.cat.entryText;
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    s.cat.valueCode = value;
  } else {
    showMessage(s, 6);
    s.cat.entryText = s.cat.previousValue;
    s.flaws.flawNumber = s.cat.previousFlawNumber;
  }

  s.flaws.drawnValue.clear();
  s.flaws.drawnFlawNumber.clear();
  s.flaws.drawnPrinting.clear();
  // 20 øre of the two-coloured issue starts with printing 1a: there is no plain 1.
  s.cat.printingCode = (twoColour && s.cat.valueCode == cp865("20ø")) ? "1a" : "1";
  return ok;
}

std::string messageText(const State& s, int messageCode, const MessageQuote& quote) {
  if (messageCode < 1 || messageCode >= static_cast<int>(kMessageTexts.size())) return {};
  const char* text = kMessageTexts[static_cast<std::size_t>(messageCode)];
  switch (messageCode) {
    case 1:
      if (s.cat.issueLetter == "T" && s.cat.valueCode == cp865("4ø")) return cp865(kTwoColourFourOreSeries);
      if (s.flaws.seriesCount == 1) return cp865(kOnlyOneSeries);
      return withNumber(text, s.flaws.seriesCount);
    case 2:
      return withNumber(text, s.shell.frameSettingCount);
    case 3: {
      // The series catalogue numbers the one series of a value without
      // series as 0; its size is that of series 1.
      const int series = quote.series != 0 ? quote.series : std::max<int>(s.flaws.seriesNumber, 1);
      return withNumber(text, seriesSize(s, series));
    }
    case 4:
      return withNumber(text, frameCount(s, quote.frameSetting));
    case 5:
      return withNumber(text, quote.firstNumber) + withNumber(" til", quote.lastNumber);
    case 7:
      return cp865(text) + " " + s.cat.printingCount;
    default:
      return cp865(text);
  }
}

void showMessage(State& s, int messageCode, const MessageQuote& quote) {
  const std::string text = messageText(s, messageCode, quote);
  if (text.empty()) return;
  s.cat.messageCode = static_cast<std::int16_t>(messageCode);
  for (const auto& place : kMessagePlaces) {
    if (place.screen == s.shell.currentScreen) {
      s.kit.textX = place.x;
      s.kit.textY = place.y;
    }
  }
  s.kit.textToPrint = text;
  s.kit.textFont = s.kit.font28;
  s.kit.textColour = kMessageColour;
  s.kit.letterSpacing = 1;
  s.kit.spaceWidth = 3;
  s.kit.textDirection = 1;
  printText(s);
}

std::string plateNotation(std::string_view text) {
  static const std::string dot = cp865("·");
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
  std::string key(issue);
  key += value;
  return std::find(kPlateValues.begin(), kPlateValues.end(), key) != kPlateValues.end();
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
  static const std::string dot = cp865("·");
  const auto numeralEnd = code.find(dot);
  if (numeralEnd == std::string::npos) return std::string(cNumber);
  const auto plate = std::find(kRomanPlates.begin() + 1, kRomanPlates.end(), code.substr(0, numeralEnd));
  if (plate == kRomanPlates.end()) return std::string(cNumber);
  const auto raised = static_cast<std::size_t>(plate - kRomanPlates.begin() + 2 * (series - 1));
  if (raised >= kRomanPlates.size()) return std::string(cNumber);
  return kRomanPlates[raised] + code.substr(numeralEnd);
}

std::string toPlateNotation(const State& s, std::string_view text) {
  const bool plateIssue =
      s.cat.issueLetter.size() == 1 && kPlateIssues.find(s.cat.issueLetter[0]) != std::string_view::npos;
  if (!plateIssue || s.cat.paneCount != 2 || text.empty()) return std::string(text);
  // Only the plate values' flaw series are series of plates: the series
  // number of any other value is no plate.
  if (text.find('.') != std::string_view::npos && !isPlateValue(s.cat.issueLetter, s.cat.valueCode)) {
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
