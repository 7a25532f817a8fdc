#pragma once
// Search part of the program state: the criteria (kept in the settings file),
// the value-data reader with its printing table, and the result list, which
// survives while value and printing stay the same.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

inline constexpr int kResultLineCapacity = 26000;  // list lines 1..26000
inline constexpr int kResultLineWidth = 55;
inline constexpr int kVisibleListLines = 23;

// Rows of the printing table: 1-100 pane A, 101-200 pane B, 201-300 pane C,
// 301-400 pane D, 401-440 extra positions; row 0 is never written.
inline constexpr int kPaneRows = 400;
inline constexpr int kMaxExtraPositions = 40;
inline constexpr int kPrintingRows = kPaneRows + kMaxExtraPositions + 1;

// Value of `loadedPrintingNo` once the value data have ended.
inline constexpr int kDataEndPrinting = 9999;

// The state of one sheet position in the printing read last. A type or flaw
// holding "/" carries two states of the position within one printing.
struct PrintingRow {
  std::string type;
  std::string flaw;
  std::string secondType;  // " " = no second state (set by the search's split)
  std::string secondFlaw;
  std::string status;      // folded for the search: "?", "o", "n" or ""
  std::string mark;        // the status character exactly as stored (printing view)
  std::string attribute;   // extra positions only
  std::string label;       // extra positions only
};

// A character cell of the 8 x 16 text grid, both counted from 1.
struct ScreenCell {
  int column = 0;
  int row = 0;
  bool operator==(const ScreenCell&) const = default;
};

// What one row of text cells of the search screen shows right now: the
// character and colour of every cell (colour 0: no ink). Blanks are stored as
// cells without ink, since a blank draws nothing.
struct ShownCell {
  char character = ' ';
  std::uint8_t colour = 0;
  bool operator==(const ShownCell&) const = default;
};
inline constexpr int kShownRowCells = 55;
struct ShownRow {
  bool known = false;  // false: the window may show anything there
  std::array<ShownCell, kShownRowCells> cells{};
};

// The rows the search draws again while it runs and after every key: the
// visible list lines, the count line under them and the Enter legend, which
// the progress of a running search takes over. Redrawing draws only the cells
// that differ from what these say. They hold for the window drawing they were
// made in: once the whole window is cleared or replaced, or its scale
// changes, nothing is known.
struct ShownSearchRows {
  std::uint64_t windowDrawing = 0;  // KitState::wholeWindowDrawings when they were made
  int scale = 0;
  std::array<ShownRow, kVisibleListLines> lines{};
  ShownRow status;
  ShownRow legend;
};

struct SearchState {
  int searchMode = 0;  // 1-3
  std::array<std::string, 3> posCriteria;
  std::array<std::string, 3> typeCriteria;
  std::array<std::string, 3> flawCriteria;
  std::array<std::string, 3> frameMarkCriteria;
  std::array<std::string, 3> frameKindCriteria;
  int includeUnknown = 0;  // 1 = "Incl.", 0 = "Excl."

  // Value-data reader. `readPos` is the reader's own position in the value
  // data section.
  std::vector<PrintingRow> printingTable = std::vector<PrintingRow>(kPrintingRows);
  std::int32_t valueDataStart = 0;  // the value-data section looked up last:
  std::int32_t valueDataEnd = 0;    // issue + value in capitals + "DAT"
  std::string valueDataName;
  std::int64_t readPos = 0;
  std::string loadedPrintingText;  // printing whose records were applied last
  int loadedPrintingNo = 0;
  std::string nextPrintingText;    // text of the header that ended it
  int loadFromPrinting = 0;        // first printing whose records are applied
  int extraCount = 0;              // 0-40
  int infoLineCount = 0;           // "I" lines seen in the current printing
  bool endMarkRead = false;        // the last record read ended the data
  bool dataEnded = false;          // the last readPrinting found no printing left

  // Result list.
  int foundCount = -1;     // -1 = no search since the front page
  int listLineCount = -1;  // lines in use, the closing line included
  std::vector<std::string> resultLines = std::vector<std::string>(kResultLineCapacity + 1);
  std::vector<std::int16_t> lineTone = std::vector<std::int16_t>(kResultLineCapacity + 1, 1);
  // Lines above this one are blank with normal tone, so that emptying the
  // list need not go through all of its capacity. Code that writes list
  // lines or tones raises it; at the start nothing is known.
  int linesInUse = kResultLineCapacity;
  int listTop = 0;          // scroll position
  int searching = 0;        // 1 while a search runs
  int lastSearchMode = 0;   // searchMode of the search that filled the list
  bool listCut = false;     // the search found more lines than the list holds
  // Progress of the search that runs: when it was last drawn and how many
  // list lines it had then (the visible lines change only while the first
  // screenful fills).
  std::optional<std::int64_t> progressShownAt;
  int progressLinesShown = -1;
  ShownSearchRows shown;
  std::string lastSearchValue;
  std::string lastSearchPrinting;

  // Editing state of the criteria screen (not saved). The cursor addresses a
  // criteria field by column 1-3 and row, or, in column 4, a visible line of
  // the result list; listTop above scrolls that list.
  int cursorColumn = 0;
  int cursorRow = 0;
  int returnColumn = 0;  // criteria field that Left in the list goes back to
  int returnRow = 0;
  std::string editText;  // typed into the current field since the cursor last moved
  bool leftForHit = false;  // F5/F6 on a found line set the printing and position of that line
  ScreenCell markerCell;          // where the cursor marker goes
  ScreenCell previousMarkerCell;  // where it was drawn last
};

}  // namespace velmora
