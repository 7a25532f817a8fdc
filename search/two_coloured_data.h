#pragma once
// The plating data of the two-coloured issue: the reader of a value's oval
// data (value data with a few rules of their own and a reference to the frame
// setting of each printing) and the loader of the frame settings, which
// applies a setting's records to the frame table.
#include <functional>
#include <string>

namespace velmora {

struct State;

// As readPrinting, for issue T: applies the records of the next printing to
// the printing table and returns loadedPrintingNo (9999 at the end). A frame
// reference loads its setting into the frame table and is kept whole (pane
// letter included) in settingReference. On the setting screens
// (currentScreen 7) a reference is only kept, and it or a
// position record (not applied) ends the call at once; the reference belongs
// to nextPrintingText, the printing whose header was read last.
int readTwoColouredPrinting(State& s, const std::function<void()>& onPrinting = {});

// Applies the records of frame setting `wanted` (a name without pane suffix)
// to the frame table, going on from where the last load stopped. A setting the
// section does not hold leaves the table and the loader as they were.
void loadFrameSetting(State& s, const std::string& wanted);

// Sets loadFromPrinting for a range from `first` to `last`; for some printings
// the range and printingCode change too.
void startTwoColouredPrintingFor(State& s, int& first, int& last);

// The name a printing-list entry is compared under: the printings that exist
// only together carry the name of the joint printing ("4s2" -> "4s2-3").
std::string jointPrintingName(const std::string& entry);

// Puts the frame-setting loader's read position at the start of its section
// (the search's entry); the setting loaded last stays loaded, and a load of
// another one reads from the first setting on.
void rewindFrameSettings(State& s);

}  // namespace velmora
