#pragma once
// Entry validation, the nine range messages and the plate notation.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Checks entryText as a value of the current issue. Accepted: valueCode and
// flawNumber ("1.1" for values with flaw series, "1" otherwise) are set.
// Refused: message 6, entryText and flawNumber fall back to previousValue and
// previousFlawNumber. Either way printingCode restarts at the first printing
// and the flaw screens' redraw memory is emptied. Returns whether it was accepted.
bool validateValueEntry(State& s);

// Numbers a message quotes that depend on what the calling screen is browsing.
struct MessageQuote {
  int series = 0;        // message 3: the series whose size is quoted (0: the current series, at least 1)
  int frameSetting = 0;  // message 4: the displayed frame setting
  int firstNumber = 1;   // message 5: running numbers of the composite cliché group
  int lastNumber = 0;
};

// The text of message 1-9 (code page 865); empty for any other code.
std::string messageText(const State& s, int messageCode, const MessageQuote& quote = {});
// Prints the message in red at the current screen's message place and records
// it in messageCode. It stays until the screen redraws that area.
void showMessage(State& s, int messageCode, const MessageQuote& quote = {});

// A plate-position code of the square issues in plate·position form
// ("212" -> "II·12", "200" -> "I·100", "105" -> "I·5"), whatever the issue.
std::string plateNotation(std::string_view text);
// True for the values whose C-numbers are plate-position codes (C3c, P2s,
// P4s, L4s, L8s).
bool isPlateValue(std::string_view issue, std::string_view value);
// A plate value's C-number as every screen and chart shows it. The values
// with several flaw series number their flaws series.code, where the code
// counts the plates within the series and series s was printed from the
// plates 2s-1 and 2s: "2.112" -> "III·12", "1.212" -> "II·12", "4.300" ->
// "VIII·100". A code without series part is the plain plate notation. A series
// part that is not a number, or a plate beyond VIII, leaves the text as it is.
std::string cNumberPlateNotation(std::string_view cNumber);
// The plate notation where it applies: issues R, C, P and L with sheet halves
// (paneCount 2) and a non-empty text, converted by cNumberPlateNotation;
// otherwise, and for a series code of a value other than the plate values,
// the text unchanged.
std::string toPlateNotation(const State& s, std::string_view text);

// A plate value's C-number as one plate-position number over the whole value:
// plate x 100 + position (position 100 of plate p written (p + 1)00), the
// plate counted as cNumberPlateNotation counts it: "2.111" -> 311 (III·11),
// "1.200" -> 200 (I·100), "4.300" -> 900, "212" -> 212. Nothing for a text
// that is no plate-position code.
std::optional<int> valuePlateCode(std::string_view cNumber);
// A plate flaw as a collector writes it: the plate numeral, "-" and the
// position ("II-12" -> 212, "VIII-100" -> 900); otherwise as valuePlateCode.
std::optional<int> typedPlateCode(std::string_view text);
// True when `text` can still grow into a typed plate flaw: a numeral or the
// start of one, then "-" and up to three digits ("V", "VII-", "II-1").
bool startsPlateEntry(std::string_view text);

}  // namespace velmora
