#pragma once
// The reader of a value's plating data (section issue + value in capitals +
// "DAT"): 18-byte inverted records, read printing by printing into the
// printing table (search.printingTable). The search runs it over a range of
// printings; the printing view uses it to show one printing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_state.h"
#include "datafile/data_state.h"
#include "datafile/text_util.h"
#include "search/search_state.h"

namespace velmora {

// What the value-data reader works on: the data file, the current value (whose
// pane count the data set) and the reader's own part of the state.
struct PlatingData {
  ByteSpan file;
  CatalogueState& cat;
  SearchState& search;
};

// The 24-column line the reader works on, made from the 18 decoded characters
// of a record: columns 1-8, two blanks, columns 11-14, four blanks, 19-24.
std::string valueDataLine(std::string_view decoded);
// The same line straight from the 18 stored (inverted) bytes at `record`,
// written into the 24 characters at `line`.
void decodeValueDataLine(const std::uint8_t* record, char* line);

// Looks up the value-data section of the current issue and value unless it is
// the one looked up last. A missing section reads as empty data.
void ensureValueData(const PlatingData& d);

// Sets loadFromPrinting for a range that starts at `firstPrinting`: some
// printings are stored as changes to an earlier one, whose records must be
// applied first.
void startPrintingFor(const PlatingData& d, int firstPrinting);

// Puts the reader at the start of the value data with no printing loaded:
// readPos = valueDataStart, loaded and next printing texts empty.
void rewindValueData(const PlatingData& d);

// Applies the records of the next printing to the printing table and returns
// loadedPrintingNo (also left in the state); kDataEndPrinting (9999) once the
// data have ended, and on every call after that until rewindValueData. A call
// that finds no printing left sets search.dataEnded: loops over printings stop
// on it, never on a printing number alone, which the data or a settings file
// may make as large as they like. While a search runs (searching 1)
// `onPrinting` is called at every printing header.
int readPrinting(const PlatingData& d, const std::function<void()>& onPrinting = {});

// Reads from the start of the value data up to and including the printing
// `printingCode` (a sub-printing such as "4b" or a joint printing such as
// "2-3" included) and stops there, so that the printing table holds exactly
// that printing. Returns loadedPrintingNo (9999 when the data end first).
int readUpToPrinting(const PlatingData& d, std::string_view printingCode);

}  // namespace velmora
