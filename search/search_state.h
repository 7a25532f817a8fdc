#pragma once
// Search part of the program state: the criteria (kept in the settings file),
// the value-data reader with its printing table, and the result list, which
// survives while value and printing stay the same.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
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
  // The search's split of a two-state position, set for every position by the
  // split before the search reads them; " " = no second state.
  std::string secondType;
  std::string secondFlaw;
  std::string status;      // folded for the search: "?", "o", "n" or ""
  std::string mark;        // the status character exactly as stored (printing view)
  std::string attribute;   // extra positions only
  std::string label;       // extra positions only
};

// The lines of the result list, each up to kResultLineWidth characters, kept
// side by side in one block with a length per line: the list of a large value
// holds tens of thousands of lines, and a line written is then one copy into
// its place, never an allocation. A line never written reads as empty.
class ResultLines {
 public:
  // A line of the list as a place to write to; it reads as a string_view.
  class Line {
   public:
    Line(ResultLines& lines, std::size_t index) : lines_(&lines), index_(index) {}
    Line& operator=(std::string_view text) {
      lines_->assign(index_, text);
      return *this;
    }
    Line& operator=(const Line& other) { return *this = other.view(); }
    void assign(std::string_view text) { lines_->assign(index_, text); }
    std::string_view view() const { return std::as_const(*lines_)[index_]; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }
    char operator[](std::size_t i) const { return view()[i]; }
    std::string substr(std::size_t pos, std::size_t n = std::string_view::npos) const {
      return std::string(view().substr(pos, n));
    }
    friend bool operator==(const Line& a, const Line& b) { return a.view() == b.view(); }
    friend bool operator==(const Line& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const Line& line) { return out << line.view(); }

   private:
    ResultLines* lines_;
    std::size_t index_;
  };

  // Lines 0..count-1 (the list uses 1..kResultLineCapacity; a state that
  // never lists anything may hold none).
  explicit ResultLines(std::size_t count = kResultLineCapacity + 1)
      : text_(count * kResultLineWidth), length_(count, 0) {}

  std::size_t size() const { return length_.size(); }
  std::string_view operator[](std::size_t i) const { return {text_.data() + i * kResultLineWidth, length_[i]}; }
  Line operator[](std::size_t i) { return Line(*this, i); }

  // A text longer than a line keeps its first kResultLineWidth characters.
  void assign(std::size_t i, std::string_view text) {
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kResultLineWidth));
    std::memcpy(text_.data() + i * kResultLineWidth, text.data(), n);
    length_[i] = static_cast<std::uint8_t>(n);
  }
  // Line i made `length` characters long (at most kResultLineWidth) and its
  // place, kResultLineWidth characters, for the caller to write the line and
  // whatever it likes after it into.
  char* place(std::size_t i, std::size_t length) {
    length_[i] = static_cast<std::uint8_t>(std::min(length, static_cast<std::size_t>(kResultLineWidth)));
    return text_.data() + i * kResultLineWidth;
  }
  // Lines first..last (inclusive) become kResultLineWidth blanks.
  void blank(std::size_t first, std::size_t last) {
    if (first > last) return;
    std::memset(text_.data() + first * kResultLineWidth, ' ', (last - first + 1) * kResultLineWidth);
    std::fill(length_.begin() + static_cast<std::ptrdiff_t>(first), length_.begin() + static_cast<std::ptrdiff_t>(last) + 1,
              static_cast<std::uint8_t>(kResultLineWidth));
  }

 private:
  std::vector<char> text_;
  std::vector<std::uint8_t> length_;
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
  ResultLines resultLines;
  std::vector<std::int16_t> lineTone = std::vector<std::int16_t>(kResultLineCapacity + 1, 1);
  // Lines above this one are blank with normal tone, so that emptying the
  // list need not go through all of its capacity. Code that writes list
  // lines or tones raises it; at the start nothing is known.
  int linesInUse = kResultLineCapacity;
  int listTop = 0;          // scroll position
  int searching = 0;        // 1 while a search runs
  int lastSearchMode = 0;   // searchMode of the search that filled the list
  bool listCut = false;     // the search found more lines than the list holds
  // When the progress of the search that runs was last drawn; what it drew
  // is kept in `shown`.
  std::optional<std::int64_t> progressShownAt;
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
