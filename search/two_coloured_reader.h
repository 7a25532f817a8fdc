#pragma once
// The plating data of the two-coloured issue: the reader of a value's oval
// data (value data with a few rules of their own and a reference to the frame
// setting of each printing) and the loader of the frame settings, which
// applies a setting's records to the frame table. Both work on the data
// file's bytes and the parts of the state they fill.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_state.h"
#include "datafile/data_state.h"
#include "search/search_state.h"
#include "search/two_coloured_state.h"

namespace velmora {

// The frame-setting section: the file and where the section starts (its end
// is FrameSettingState::frameDataEnd).
struct FrameSection {
  ByteSpan file;
  std::int32_t start;
};

// What the oval-data reader works on.
struct TwoColouredData {
  ByteSpan file;
  CatalogueState& cat;
  SearchState& search;
  FrameSettingState& frames;
  std::int32_t frameDataStart;  // start of the frame-setting section
  int currentScreen;            // on the setting screens (7) a frame reference is only kept
};

// As readPrinting, for issue T: applies the records of the next printing to
// the printing table and returns loadedPrintingNo (9999 at the end). A frame
// reference loads its setting into the frame table and is kept whole (pane
// letter included) in settingReference. On the setting screens
// (currentScreen 7) a reference is only kept, and it or a
// position record (not applied) ends the call at once; the reference belongs
// to nextPrintingText, the printing whose header was read last. onPrinting
// runs at every printing header, as in readPrinting.
int readTwoColouredPrinting(const TwoColouredData& d, const std::function<void()>& onPrinting = {});

// Applies the records of frame setting `wanted` (a name without pane suffix)
// to the frame table, going on from where the last load stopped. A setting the
// section does not hold leaves the table and the loader as they were.
void loadFrameSetting(const FrameSection& section, FrameSettingState& f, const std::string& wanted);

// Sets loadFromPrinting for a range from `first` to `last`; for some printings
// the range and printingCode change too.
void startTwoColouredPrintingFor(CatalogueState& cat, SearchState& search, int& first, int& last);

// The name a printing-list entry is compared under: the printings that exist
// only together carry the name of the joint printing ("4s2" -> "4s2-3").
std::string jointPrintingName(const std::string& entry);

// Puts the frame-setting loader's read position at the start of its section
// (the search's entry); the setting loaded last stays loaded, and a load of
// another one reads from the first setting on.
void rewindFrameSettings(FrameSettingState& f, std::int32_t frameDataStart);

}  // namespace velmora
