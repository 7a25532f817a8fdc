#pragma once
// The printing view of the two-coloured issue (T): one sheet at a time as two
// grids side by side, the oval data of the printing on the left (oval type
// and oval flaw) and the frame setting of the sheet on the right (frame type
// and the frame's place in its setting), headed by the setting's name and
// period. Frame-kind letters mark the frames that lie otherwise than most of
// the sheet. Texts are code page 865.
#include <string>
#include <string_view>

namespace velmora {

struct State;

// Screen entry (screen code 5 for issue T). Ends with screenResult set.
void showTwoColouredPrintingView(State& s);

// One complete redraw of the grids, titles, notes and the menu for the
// current value, printing and sheet (the bottom panel is left as it is).
void redrawTwoColouredPrintingView(State& s);

// Reads the current printing into the printing table and its frame setting
// into the frame table (earlier blocks it is stored against included), and
// sets settingCode and settingBase from the printing's frame reference. A
// printing the data lack leaves the printing table empty.
void loadTwoColouredViewedPrinting(State& s);

// The setting's period from the first two characters of the frame flaw of
// position 1: "1", "2" or "".
std::string settingPeriodOf(std::string_view firstFrameFlaw);

// The setting code as shown for sheet 0 (none), 1 (A) or 2 (B): "18" reads
// "5", the sheet letter is added where it is missing, in front of a grave
// accent where the name has one, and the codes that would come out too long
// are shortened ("11B`a" -> "11B", "44A`1`0" -> "44A`10").
std::string displayedSettingCode(std::string code, int sheetHalf);

// The frame flaw with the stored setting numbers of a second period read as
// the setting shown ("18.7" -> "5.7", "61.12" -> "31.12"), trailing blanks
// removed.
std::string renumberedFrameFlaw(std::string_view frameFlaw);
// The frame flaw of a cell as shown: renumbered, and a text longer than 5
// characters from its "." on.
std::string shownFrameFlaw(std::string_view frameFlaw);

// 1 when more than 50 frames of the sheet (rows 1-100, or 101-200 for sheet
// B) are thick inverted or inverted, unless the setting is one of the 44s.
int countMinorityFrames(const State& s, int sheetHalf, std::string_view settingBase);

// What one cell of the left (oval, grid 0) or right (frame, grid 1) grid
// shows besides its two lines.
struct TwoColouredCellMarks {
  bool shading = false;
  bool frame = false;
  bool star = false;        // the new-cliché star
  bool secondStar = false;  // the frame's own mark
  bool rightO = false;
  bool bottomO = false;
  std::string kindLetter;   // the frame-kind letter drawn in the cell ("" none)
  bool highlight = false;   // the letter marks a frame that lies otherwise than most
};
// kind, mark and status are frame-table columns 0, 3 and 5 of the cell's
// row, ovalStatus the status of the printing table.
TwoColouredCellMarks twoColouredCellMarks(int grid, std::string_view kind, std::string_view mark,
                                          std::string_view status, std::string_view ovalStatus,
                                          int minorityFrames);

// The note under the left grid and its colour, from the sheet's note record.
struct SheetNote {
  std::string text;
  int colour = 1;
};
SheetNote leftSheetNote(State& s);

// "vm " + right arrow or left arrow + " vm" for the sheet and the watermark
// direction; "" where no arrow applies.
std::string watermarkArrowText(int sheetHalf, int watermarkDirection);

}  // namespace velmora
