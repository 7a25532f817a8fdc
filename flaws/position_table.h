#pragma once
// The position table of the current value and printing (which cliché flaw and
// type number sits on each sheet position, and how sure that is), the flaw
// series of a value and the printing-information lines of the flaw screens.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue_state.h"
#include "flaws/flaw_state.h"
#include "search/value_data.h"

namespace velmora {

// Applies the value data (issue + value in capitals + "DAT") to
// f.positionTable up to and including the block of printingCode, and
// sets paneCount from the layout records. Rows 1-400 hold sheets A to D; a
// position record with the order mark "<" or ">" gives its row a second
// state (f.secondStates). For issue T also fills column 1 with
// the frame entries of the printing's frame setting (section issue + "RAMDAT")
// and adjusts positionText/positionNumber to the layout.
void loadPositionTable(const PlatingData& d, FlawState& f);

// From row positionNumber: typeNumber, flawNumber and positionStatus (for T
// also the frame fields and period). A position with two states gets both
// type numbers ("1A/4"), both C-numbers in flawStates ("/17"), and as
// flawNumber the flaw it carries: the first state's when both carry one.
void readPositionEntry(CatalogueState& cat, FlawState& f);

// seriesCount and seriesSizes[1..20] from section issue + value + "0"; a
// missing section gives 0 series.
void loadSeriesSizes(ByteSpan file, const CatalogueState& cat, FlawState& f);

// Sets seriesNumber, seriesFirstPrinting and seriesLastPrinting from the
// series catalogue (issue + "CSERIER") for valueCode and printingCode. With
// `atLeastFirstPrinting` a printing number below 1 counts as 1.
void findSeries(ByteSpan file, const CatalogueState& cat, FlawState& f,
                bool atLeastFirstPrinting = false);

// The printing-information lines of the current issue, value and printing as
// the screens print them (at most seven; six on the flaw screens for A4s4 and
// A4s6), trailing blanks removed.
std::vector<std::string> printingInformationLines(ByteSpan file, const CatalogueState& cat,
                                                  bool onFlawScreens);

}  // namespace velmora
