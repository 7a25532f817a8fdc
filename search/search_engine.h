#pragma once
// The plating search: tests every position (or horizontal pair or strip of
// three) of every printing in the chosen range against the criteria and fills
// the result list.
#include <functional>
#include <string>
#include <string_view>

#include "search/search_state.h"
#include "search/value_data.h"

namespace velmora {

// Runs the search for valueCode, printingCode..printingToCode with searchMode,
// includeUnknown and the position, type and flaw criteria. Fills resultLines,
// foundCount, listLineCount (closing line included) and resets listTop;
// `onPrinting` is called at every printing the value data reach.
void searchPlating(const PlatingData& d, const std::function<void()>& onPrinting = {});

// Empties the list: lines 1-26000 become 55 blanks with normal tone. The
// counts are left to the caller (-1 after a screen entry, 0 before a search).
void blankResultList(SearchState& r);

// Counts to 0 and an empty list before a search; the closing line and
// lastSearchMode after it (searching back to 0).
void startResultList(SearchState& r);
void closeResultList(SearchState& r);

// A flaw number as the list shows it in four columns: up to 4 characters
// unchanged; else its last 4 when these begin with ".", otherwise its last 3.
std::string shortenedFlaw(std::string_view flaw);

}  // namespace velmora
