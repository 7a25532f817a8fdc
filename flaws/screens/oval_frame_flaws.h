#pragma once
// The oval and frame flaws of the two-coloured issue: the twin of the cliché
// flaw list for stamps printed in two passes. A position carries an oval flaw
// ("OF.", numbered by series) and a frame flaw ("RF.", numbered by frame
// setting and number); both pictures stand side by side, with a column for the
// printing order of the frame setting and one for wandering frame clichés.
//
// Three modes (s.flaws.flawListMode): 0 position mode, 1 oval flaw mode (the
// arrows walk the OF. numbers and series), 2 frame flaw mode (the arrows walk
// the RF. numbers and the settings).
//
// The texts and rules of the screen are small functions below, so that they
// can be checked without a window; the drawing and key loop live in
// oval_frame_flaws.cpp and oval_frame_flaw_keys.cpp.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct State;
struct OccurrenceRecord;

// Screen entry for screen code 6 of the two-coloured issue.
void showOvalFrameFlaws(State& s);

// One drawing pass (all steps before the key wait) and the menu.
void drawOvalFrameFlawPass(State& s);
void drawOvalFrameFlawMenu(State& s);

// ---------------------------------------------------------------------------
// Frame settings and periods

// Settings 5, 28, 29, 31, 39, 41, 42 and 43 were used in two periods; the
// frame flaws of each period are stored under a number of their own.
bool settingHasPeriods(int shownSetting);

// The stored setting number of displayed setting `shown` in `period`, with the
// period brought into the form the screen keeps: "1" when it was empty for a
// setting with periods, empty for a setting without. 31.x of period 1 is
// stored as 61, 28.x of period 2 as 58.
int storedFrameSetting(int shown, std::string& period);

// Setting and number of a frame flaw "31.4"; {0, 0} for an empty text.
struct FrameFlawParts {
  int setting = 0;
  int number = 0;
};
FrameFlawParts splitFrameFlawNumber(std::string_view frameFlawNumber);

// The section name of a frame flaw without the issue letter: "61-4" for 31.4
// of period 1. Brings `period` into form as storedFrameSetting does.
std::string frameFlawSectionName(std::string_view frameFlawNumber, std::string& period);

// "RF. 31.4    1. periode" for a setting with periods, "RF. 12.3" otherwise
// (the period is then emptied). Code page 865.
std::string frameFlawLine(std::string_view frameFlawNumber, std::string& period);

// "Ret ramme", "Omvendt ramme", "Tyk ret ramme", "Tyk omvendt ramme".
std::string frameKindText(std::string_view orientation);

// A frame type as the screen writes it: "3`1" is "3h".
std::string frameTypeText(std::string_view type);

// ---------------------------------------------------------------------------
// Columns

// The series head of the left column: "Kun én ovalserie:" or "Ovalserie 2:",
// then the printing range lines with their fixed forms (2s3b-2s5, 4s1-4s9 ...).
struct OvalSeriesHead {
  std::string title;
  std::vector<std::string> ranges;
};
OvalSeriesHead ovalSeriesHead(std::string_view value, int seriesNumber, int firstPrinting, int lastPrinting);

// The series of the value 2s printing 3b: the catalogue has it in series 1,
// but its oval flaws are those of series 2 (printings 3 to 5).
struct SeriesRange {
  int series = 0;
  int first = 0;
  int last = 0;
};
bool fixedSeriesRange(std::string_view value, std::string_view printing, SeriesRange& range);

// The printing order of one frame setting from its 320-character record: the
// label, then the items to show in `period` ("1": up to "2. periode:", "2":
// from it on, empty: all). Code page 865.
struct PrintingOrder {
  std::string label;
  std::vector<std::string> items;
};
PrintingOrder printingOrderOf(std::string_view record, std::string_view period);

// Whether an item of the printing order names value + printing (its text up
// to a "(" compared).
bool printingOrderItemIs(std::string_view item, std::string_view valueAndPrinting);

// The wandering-cliché notes of a frame flaw record (field v): where the
// cliché stood before ("$R") and later ("$S"), and the note lines ("$Q" at
// the start: the text after it; "$N" at the start: the text from the "N" on).
struct WanderingNotes {
  std::vector<std::string> before;
  std::vector<std::string> after;
  std::string noteQ;
  std::string noteN;
};
WanderingNotes wanderingNotesOf(std::string_view notes);

// One line of the occurrence list: the printing text and where it goes, half
// and position, the four marks, and whether it is the printing on screen.
struct OvalOccurrenceLine {
  std::string printing;
  int printingX = 10;
  std::string half;
  int halfX = 44;
  std::string position;
  int positionX = 52;
  int spacing = 1;
  std::string marks;  // four characters; an "O" in the first is the upside-down mark
  bool current = false;
};
OvalOccurrenceLine ovalOccurrenceLine(std::string_view value, std::string_view printing,
                                      const OccurrenceRecord& record);

}  // namespace velmora
