#pragma once
// The flaw chart: one flaw series of the current value printed as a catalogue
// of cards, ten across, each with the flaw's drawing and description, its flaw
// label, type number and the printings and positions where it occurs. A series
// that does not fit on one page goes on over further pages, each its own BMP
// file ("%" + issue + value + "C" (or "OF") + series + "-" + page).
//
// A band is 760 pixels high plus 60 per occurrence line, sized for the longest
// occurrence list among its cards; a band without any card (no record, or a
// record without a drawing marker) takes no space, and a band that would end
// below row 6620 starts the next page.
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Prints the series the flaw list shows (flawChartSeries) of the current
// value, using seriesCount and seriesSizes, then shows "Tryk en tast for at
// fortsætte", waits for a key and clears the message area. The caller redraws
// its menu afterwards.
void printFlawChart(State& s);

// The series the flaw list shows: in C-number mode the series of the flaw
// number shown ("2.15" -> 2, a plain "15" -> 1), otherwise the series of the
// current printing; at least 1 (the catalogue's series 0 of a value with one
// series is series 1).
int flawChartSeries(const State& s);

// The flaw label of a card: "C." (or "OF." for the two-coloured issue) and
// the C-number as flawNumberText writes it (series 1 of the service 4 øre
// without series part); for the value C3c, whose flaw numbers are plate
// positions, the plate notation.
std::string flawCardLabel(const State& s, int series, int flawNumber);

// The heading on the right of every page: "Klichéfejl" ("Ovalfejl" for the
// two-coloured issue), with " - Serie" and the series when the value has
// several series.
std::string flawChartTitle(const State& s, int series);

// Characters 1-6 of an occurrence record as the card shows them: the first
// "o" as "ø", and the printing codes that the six characters cut off
// completed ("4ø96-9" -> "4ø96-97").
std::string occurrencePrintingText(std::string_view sixCharacters);

}  // namespace velmora
