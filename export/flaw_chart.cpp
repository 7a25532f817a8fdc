#include "export/flaw_chart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "app/shell/messages.h"
#include "app/state/state.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_table.h"
#include "catalogue/plate_notation.h"
#include "datafile/cp865.h"
#include "datafile/datafile.h"
#include "export/chart_flaw.h"
#include "export/chart_page.h"
#include "export/chart_text.h"
#include "flaws/flaw_number.h"
#include "flaws/flaw_record.h"
#include "screen/kit.h"

namespace velmora {
namespace {

// The footer's "printed on", converted to code page 865 once.
const std::string& printedOn() {
  static const std::string text = "Udskrevet "_cp865;
  return text;
}

constexpr int kCardsPerBand = 10;
constexpr int kCardWidth = 459;

// Band geometry, relative to the band top T.
constexpr int kFirstBandTop = 180;
constexpr int kBandHeight = 760;         // a band without occurrence lines ...
constexpr int kOccurrenceStep = 60;      // ... and 60 more per occurrence line
constexpr int kPageLimit = 6620;         // a band must end above this row
constexpr int kDrawingXOffset = 8;
constexpr int kDrawingYOffset = -40;     // drawing and description at y-offset T - 40
constexpr int kFrameTop = -50;
constexpr int kFrameBottom = 670;        // + 60 N
constexpr int kFrameLinesAt[] = {-50, 490, 570, 650};  // and the bottom line at 670 + 60 N
constexpr int kFrameLineHalf = 2;        // horizontal lines are 5 rows thick
constexpr int kFrameLeft = 3;
constexpr int kFrameRight = 4594;

// Vertical band lines: the left border, the nine lines between the cards and
// the right border.
struct Span {
  int first, last;
};
constexpr std::array<Span, 11> bandLineColumns() {
  std::array<Span, 11> spans{};
  spans[0] = {3, 7};
  for (int i = 1; i <= 9; ++i) spans[static_cast<std::size_t>(i)] = {kCardWidth * i + 7, kCardWidth * i + 8};
  spans[10] = {4593, 4594};
  return spans;
}
constexpr std::array<Span, 11> kBandLineColumns = bandLineColumns();

// The band lines as one row of bits from column 0.
const std::vector<std::uint8_t>& bandLineRow() {
  static const std::vector<std::uint8_t> row = [] {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(kChartBmpRowBytes), 0);
    for (const Span& span : kBandLineColumns) {
      for (int x = span.first; x <= span.last; ++x) {
        bits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
      }
    }
    return bits;
  }();
  return row;
}

// Card texts: x relative to 459c, y relative to T.
constexpr int kCardCentre = -223;
constexpr int kLabelY = 548;
constexpr int kTypeY = 628;
constexpr int kOccurrenceY = 647;          // + 60 i for line i
constexpr int kOccurrencePrintingX = -436;
constexpr int kOccurrencePositionX = -183;
constexpr int kOccurrenceMarkX = -108;
constexpr int kOccurrenceRestX = -86;
constexpr std::size_t kRecordLength = 14;

// Page texts.
constexpr int kHeadingY = 80;
constexpr int kLeftMargin = 13;
constexpr int kRightEdge = 4580;
constexpr int kFooterRight = 4579;
constexpr int kDateBelowLastLine = 86;
constexpr int kBottomLineY = 6600;

// Printing codes too long for the six characters of an occurrence record.
struct CutOffCode {
  const char* stored;  // UTF-8
  const char* shown;
};
constexpr CutOffCode kCutOffCodes[] = {
    {"4ø96-9", "4ø96-97"}, {"4ø101-", "4ø101-2"}, {"4ø112-", "4ø112-3"},
    {"8ø9b-1", "8ø9b-10"}, {"8ø103-", "8ø103-4"}, {"50ø12-", "50ø12-13"},
};


struct Card {
  bool hasCard = false;
  std::string typeNumber;
  std::string occurrenceList;
};

struct FlawChart {
  explicit FlawChart(State& state) : s(state) {}
  State& s;
  int series = 1;
  int flawCount = 0;
  bool twoColoured = false;
  std::string date;
  int page = 1;
  int top = kFirstBandTop;       // T
  int lastLineY = kFirstBandTop; // where the page's date line goes (86 below)
  int occurrences = 0;           // N: occurrence lines of the current band
  int bandFirstFlaw = 1;
  std::array<Card, kCardsPerBand + 1> cards{};  // slots 1-10

  std::string chartName() const {
    return flawChartName(s.cat.issueLetter, s.cat.valueCode, series, page);
  }
  int bandExtent() const { return kBandHeight + kOccurrenceStep * occurrences; }
};

// Occurrence records of a list: its length / 14, rounded.
int occurrenceCount(std::string_view list) {
  return static_cast<int>(roundHalfEven(static_cast<double>(list.size()) / static_cast<double>(kRecordLength)));
}

std::string substring(std::string_view text, std::size_t from, std::size_t length) {
  if (from >= text.size()) return {};
  return std::string(text.substr(from, length));
}

// The section of flaw k, named after its C-number as every screen writes it.
std::string flawSection(const FlawChart& c, int k) {
  const CatalogueState& cat = c.s.cat;
  const std::string number = flawNumberText(cat.issueLetter, cat.valueCode, c.s.flaws.seriesCount, c.series, k);
  return encodeFlawSectionName(flawSectionBaseName(cat.issueLetter, cat.valueCode, number));
}

void drawBandFrame(FlawChart& c) {
  State& s = c.s;
  const int bottom = c.top + kFrameBottom + kOccurrenceStep * c.occurrences;
  paintRows(s, c.top + kFrameTop, bottom, bandLineRow());
  progressStep(s);
  const auto line = [&](int y) {
    paintBlock(s, kFrameLeft, kFrameRight, y - kFrameLineHalf, y + kFrameLineHalf);
  };
  for (const int at : kFrameLinesAt) line(c.top + at);
  line(bottom);
}

// The inside of card `slot` across, between its band lines.
ChartArea cardColumns(int slot) {
  return {kBandLineColumns[static_cast<std::size_t>(slot - 1)].last + 1, 0,
          kBandLineColumns[static_cast<std::size_t>(slot)].first - 1, 0};
}

// The drawing and description part of a card: between the band's top line
// and the line under the drawing.
ChartArea cardDrawingArea(const FlawChart& c, int slot) {
  ChartArea area = cardColumns(slot);
  area.top = c.top + kFrameLinesAt[0] + kFrameLineHalf + 1;
  area.bottom = c.top + kFrameLinesAt[1] - kFrameLineHalf - 1;
  return area;
}

// The texts part: from the line under the drawing to the band's bottom line.
ChartArea cardTextArea(const FlawChart& c, int slot) {
  ChartArea area = cardColumns(slot);
  area.top = c.top + kFrameLinesAt[1] + kFrameLineHalf + 1;
  area.bottom = c.top + kFrameBottom + kOccurrenceStep * c.occurrences - kFrameLineHalf - 1;
  return area;
}

void drawCardTexts(FlawChart& c, int slot) {
  State& s = c.s;
  chartCanvas(s).setClip(cardTextArea(c, slot));
  const Card& card = c.cards[static_cast<std::size_t>(slot)];
  const std::int32_t font = s.kit.font120;
  const int x = kCardWidth * slot;
  chartText(s, flawCardLabel(s, c.series, c.bandFirstFlaw + slot - 1), x + kCardCentre, c.top + kLabelY, font, 8,
            0, 0);
  if (!card.typeNumber.empty()) {
    chartText(s, (c.twoColoured ? "OM." : "M.") + card.typeNumber, x + kCardCentre, c.top + kTypeY, font, 8, 0, 0);
  }
  for (int i = 1; i <= c.occurrences; ++i) {
    const std::size_t at = kRecordLength * static_cast<std::size_t>(i - 1);
    const int y = c.top + kOccurrenceY + kOccurrenceStep * i;
    const std::string_view list = card.occurrenceList;
    chartText(s, occurrencePrintingText(substring(list, at, 6)), x + kOccurrencePrintingX, y, font, 4, 0, 1);
    chartText(s, substring(list, at + 6, 4), x + kOccurrencePositionX, y, font, 6, 0, 0);
    chartText(s, substring(list, at + 10, 1), x + kOccurrenceMarkX, y, font, 6, 0, 1);
    chartText(s, substring(list, at + 11, 3), x + kOccurrenceRestX, y, font, 6, 0, 1);
  }
  chartCanvas(s).clearClip();
  // The date line of the page goes below the lowest occurrence line (below
  // the type line when a band has none).
  c.lastLineY = c.top + kOccurrenceY + kOccurrenceStep * c.occurrences;
}

void finishPage(FlawChart& c) {
  State& s = c.s;
  const KitState& k = s.kit;
  progressStep(s);
  chartText(s, valueName(s.cat.valueCode) + s.cat.issueTitle, kLeftMargin, kHeadingY, k.font200, 10, 20, 1);
  chartText(s, flawChartTitle(s, c.series), kRightEdge, kHeadingY, k.font200, 10, 20, 2);
  chartText(s, printedOn() + c.date, kFooterRight, c.lastLineY + kDateBelowLastLine, k.font120, 7, 14, 2);
  chartText(s, s.shell.versionLine, kLeftMargin, kBottomLineY, k.font120, 7, 14, 1);
  chartText(s, s.shell.creditLine, kFooterRight, kBottomLineY, k.font120, 7, 14, 2);
  writeChartBmp(s);
  progressStep(s);
  closeChartPage(s);
}

void openPage(FlawChart& c) {
  openBlankChartPage(c.s, c.chartName(), c.page);
  c.top = kFirstBandTop;
  c.lastLineY = kFirstBandTop;
  c.s.chart.flawChartPage = c.page;
}

}  // namespace

int flawChartSeries(const State& s) {
  const std::string& shown = s.flaws.flawNumber;
  // The catalogue numbers the one series of a value without series as 0.
  int series = s.flaws.seriesNumber;
  if (s.flaws.flawListMode == 1 && !shown.empty()) {
    // A flaw number without series part belongs to series 1: the only series
    // of its value, or the first series of the service 4 øre, whatever series
    // the current printing belongs to.
    series = shown.find('.') != std::string::npos ? leadingNumberOf(shown) : 1;
  }
  return series < 1 ? 1 : series;
}

std::string flawCardLabel(const State& s, int series, int flawNumber) {
  const std::string number =
      flawNumberText(s.cat.issueLetter, s.cat.valueCode, s.flaws.seriesCount, series, flawNumber);
  // The plate values' flaws are plate positions, written as the flaw list
  // writes them, whatever the sheet layout of the printing shown.
  if (isPlateValue(s.cat.issueLetter, s.cat.valueCode)) return cNumberPlateNotation(number);
  return (s.cat.issueLetter == "T" ? "OF." : "C.") + number;
}

std::string flawChartTitle(const State& s, int series) {
  std::string title = cp865(s.cat.issueLetter == "T" ? "Ovalfejl" : "Klichéfejl");
  if (s.flaws.seriesCount > 1) title += " - Serie " + std::to_string(series);
  return title;
}

std::string occurrencePrintingText(std::string_view sixCharacters) {
  std::string text(sixCharacters);
  const auto o = text.find('o');
  if (o != std::string::npos) text[o] = cp865byte::kSmallOslash;
  for (const auto& code : kCutOffCodes) {
    if (text == cp865(code.stored)) return cp865(code.shown);
  }
  return text;
}

void printFlawChart(State& s) {
  FlawChart c{s};
  c.series = flawChartSeries(s);
  c.twoColoured = s.cat.issueLetter == "T";
  c.flawCount = c.series < static_cast<int>(s.flaws.seriesSizes.size())
                    ? s.flaws.seriesSizes[static_cast<std::size_t>(c.series)]
                    : 0;
  c.date = chartDateText(s);
  openPage(c);

  // The series' sections all lie in one group of the data file: its list is
  // read once instead of once per flaw.
  const GroupIndex group(s.data.bytes, flawSection(c, 1));
  int bandsOnPage = 0;
  for (int first = 1; first <= c.flawCount; first += kCardsPerBand) {
    const int last = std::min(first + kCardsPerBand - 1, c.flawCount);
    c.bandFirstFlaw = first;
    c.cards = {};
    // The band's records first: a band without any card leaves no trace, and
    // the band is as high as its longest occurrence list, so that no card
    // loses lines and no band runs off the page.
    bool anyCard = false;
    int occurrences = 0;
    std::array<ChartFlawSection, kCardsPerBand + 1> sections{};  // slots 1-10, each looked up once
    for (int k = first; k <= last; ++k) {
      ChartFlawSection& found = sections[static_cast<std::size_t>(k - first + 1)];
      found = findChartFlawSection(s, flawSection(c, k), &group);
      const ChartFlawRecord& record = found.record;
      if (!record.hasCard) continue;
      anyCard = true;
      occurrences = std::max(occurrences, occurrenceCount(record.occurrenceList));
    }
    if (!anyCard) continue;

    if (bandsOnPage > 0) {
      c.top += c.bandExtent();
      c.occurrences = occurrences;
      if (c.top + c.bandExtent() > kPageLimit) {
        finishPage(c);
        ++c.page;
        openPage(c);
        bandsOnPage = 0;
      }
    }
    c.occurrences = occurrences;
    drawBandFrame(c);
    ++bandsOnPage;

    for (int k = first; k <= last; ++k) {
      const int slot = k - first + 1;
      // Drawing and description stay in the card's upper part whatever the record holds.
      chartCanvas(s).setClip(cardDrawingArea(c, slot));
      const ChartFlawRecord record = drawChartFlawPicture(s, sections[static_cast<std::size_t>(slot)], 1, slot,
                                                          kDrawingXOffset, c.top + kDrawingYOffset);
      if (record.hasCard) {
        c.cards[static_cast<std::size_t>(slot)] = {true, record.typeNumber, record.occurrenceList};
        drawChartFlawDescription(s, record.description, "", 1, slot, c.top + kDrawingYOffset);
      }
      chartCanvas(s).clearClip();
    }
    for (int slot = 1; slot <= kCardsPerBand; ++slot) {
      if (c.cards[static_cast<std::size_t>(slot)].hasCard) drawCardTexts(c, slot);
    }
  }

  finishPage(c);
  s.chart.progressCounter = 99;
  progressStep(s);

  waitForChartKey(s);
  fillBox(s.kit, scaled(s.kit, 0), scaled(s.kit, 354), scaled(s.kit, 639), scaled(s.kit, 403), 15);
}

}  // namespace velmora
