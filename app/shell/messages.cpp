// Checking typed values against the catalogue, the short red range messages of
// the catalogue screens, and the plate notation of the square issues.
#include "app/shell/messages.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/state/state.h"
#include "catalogue/catalogue_table.h"
#include "datafile/cp865.h"
#include "screen/kit.h"

namespace velmora {
namespace {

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
// For a value without series 4.
constexpr const char* kSeriesRangeWithoutFour = "Serie nr. fra 1 til 3 og fra 5 til 19";

// Where each screen shows its messages (base units); other screens use the
// caller's text position.
struct MessagePlace {
  int screen;
  bool twoColoured;  // the place of the two-coloured issue's twin screen
  int x;
  int y;
  bool clearsRow = false;  // the row is cleared (x 94-548) before the text
};
// The flaw list shows them in the free row of its menu, under the entry
// fields: lower down they would lie over the first lines of its help footer.
// The oval and frame flaw screen has no free menu row; it shows them in the
// first footer row and draws the footer again afterwards.
constexpr MessagePlace kMessagePlaces[] = {
    {5, false, 14, 415}, {5, true, 14, 415}, {6, false, 95, 365}, {6, true, 95, 410, true}, {7, false, 421, 415},
    {7, true, 421, 415}};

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


int seriesSize(const State& s, int series) {
  const auto& sizes = s.flaws.seriesSizes;
  if (series < 1 || series >= static_cast<int>(sizes.size())) return 0;
  return sizes[static_cast<std::size_t>(series)];
}

}  // namespace

int frameCountOf(const State& s, int setting) {
  int entry = setting;
  for (const auto& o : kFrameCountOverrides) {
    if (o.setting == setting && s.cat.period == o.period) entry = o.entry;
  }
  const auto& table = s.shell.frameCountTable;
  if (entry < 1 || entry >= static_cast<int>(table.size())) return 0;
  return table[static_cast<std::size_t>(entry)];
}

namespace {

std::string withNumber(const char* text, long number) {
  return cp865(text) + " " + std::to_string(number);
}

}  // namespace

bool validateValueEntry(State& s) {
  const CatalogueValue* typed = catalogueValue(s.cat.issueLetter, s.cat.entryText);
  const bool ok = typed != nullptr && !typed->has(kNotOffered);
  if (ok) {
    // Values with flaw series start their flaw screens at the first flaw of series 1.
    s.flaws.flawNumber = typed->flawSeries ? "1.1" : "1";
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
  s.cat.printingCode = valueHasRule(s.cat.issueLetter, s.cat.valueCode, kFirstPrintingSplit) ? "1a" : "1";
  return ok;
}

std::string messageText(const State& s, int messageCode, const MessageQuote& quote) {
  if (messageCode < 1 || messageCode >= static_cast<int>(kMessageTexts.size())) return {};
  const char* text = kMessageTexts[static_cast<std::size_t>(messageCode)];
  switch (messageCode) {
    case 1:
      if (valueHasRule(s.cat.issueLetter, s.cat.valueCode, kNoSeriesFour)) return cp865(kSeriesRangeWithoutFour);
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
      return withNumber(text, frameCountOf(s, quote.frameSetting));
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
    if (place.screen == s.shell.currentScreen && place.twoColoured == (s.cat.issueLetter == "T")) {
      s.kit.textX = place.x;
      s.kit.textY = place.y;
      if (place.clearsRow) {
        fillBox(s.kit, scaled(s.kit, 94), scaled(s.kit, place.y - 10), scaled(s.kit, 548), scaled(s.kit, place.y + 4), 15);
      }
    }
  }
  s.kit.textToPrint = text;
  s.kit.textFont = s.kit.font28;
  s.kit.textColour = kMessageColour;
  s.kit.letterSpacing = 1;
  s.kit.spaceWidth = 3;
  s.kit.textDirection = 1;
  printText(s.kit);
}

}  // namespace velmora
