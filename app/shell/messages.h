#pragma once
// Entry validation and the nine range messages of the catalogue screens.
#include <string>
#include <string_view>

#include "catalogue/plate_notation.h"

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

// The highest frame flaw number of displayed frame setting `setting` in the
// current period (s.cat.period): the frame count table's entry of the
// setting, or of setting + 30 where a period keeps its own count.
int frameCountOf(const State& s, int setting);

// The text of message 1-9 (code page 865); empty for any other code.
std::string messageText(const State& s, int messageCode, const MessageQuote& quote = {});
// Prints the message in red at the current screen's message place and records
// it in messageCode. It stays until the screen redraws that area.
void showMessage(State& s, int messageCode, const MessageQuote& quote = {});

}  // namespace velmora
