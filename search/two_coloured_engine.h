#pragma once
// The plating search of the two-coloured issue: besides the oval's type and
// flaw numbers it tests the frame of each stamp (kind, frame type) from the
// frame setting of the printing, and lists both in a 55-column line.
#include <functional>
#include <string>

#include "search/two_coloured_reader.h"

namespace velmora {

// Runs the search for valueCode, printingCode..printingToCode with searchMode
// and the position, frame-kind, frame-type, oval-type and oval-flaw criteria,
// filling and closing the result list as searchPlating does. onPrinting runs
// at every printing header.
void searchTwoColouredPlating(const TwoColouredData& d, const std::function<void()>& onPrinting = {});

// The printing a result line names, as the data write it: the one printing
// too long for the line's columns is shortened there ("50ø1213") and is
// given back whole here; any other text is returned as it is.
std::string listedPrinting(const std::string& valueCode, const std::string& listed);

// The frame kind the search tests and shows: blank or empty is "R", the
// upside-down mark is "O".
std::string searchedFrameKind(const std::string& stored);

}  // namespace velmora
