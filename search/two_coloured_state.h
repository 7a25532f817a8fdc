#pragma once
// Frame part of the program state of the two-coloured issue: the frame table
// of the frame setting loaded last and the loader's place in the frame-setting
// section. It persists between searches and screens.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// Rows 1-100 pane A, 101-200 pane B; rows 201-240 belong to the extra
// positions of the value data (attribute in the kind column, label in the
// type column).
inline constexpr int kFrameTableRows = 441;
inline constexpr int kMaxSettingPrintings = 200;

// Columns of a frame-table row.
enum FrameColumn : std::size_t {
  kFrameKind = 0,     // "R" or blank upright, "O" or code 25 inverted, "T" thick upright, "U" thick inverted
  kFrameType = 1,     // "RM.", two states joined by "/"
  kFrameFlaw = 2,     // "RF.", six characters with their blanks
  kFrameMark = 3,     // the status character as stored
  kFrameStatus = 5,   // "?", "n" or ""
  kFrameExtra = 6,    // the extra mark kept with the position
};
using FrameRow = std::array<std::string, 7>;

struct FrameSettingState {
  std::vector<FrameRow> frameTable = std::vector<FrameRow>(kFrameTableRows);
  std::int32_t frameDataEnd = 0;   // end of the frame-setting section (its start is frameDataStart)
  std::int64_t frameReadPos = 0;   // next record of the frame-setting section
  std::string loadedSetting;       // setting whose records were applied last
  std::string pendingHeader;       // a header line read but not yet processed ("" = none)
  int frameLayout = 2;             // 1 one pane, 2 two panes
  int watermarkDirection = 0;      // 0, 1 or 2
  std::vector<std::string> settingPrintings;  // the printings of the settings applied
  int currentPrintingIndex = 0;    // 1-based index of the current printing in that list
  std::string settingReference;    // the full frame reference read last (with its pane letter)
  bool paneBCopied = false;        // rows 1-100 hold the copy of pane B of the loaded setting
  // The names of the settings the section holds, read once for the section
  // from indexedStart to indexedEnd: a printing that names a setting the
  // section lacks is then told so without a pass over the whole section.
  std::vector<std::string> settingNames;
  // For each record of the section, how many frame position records stand
  // in a row from it on (0 when it is none): the loader passes such a run
  // over at once instead of record by record. Read with the names.
  std::vector<std::int32_t> positionRuns;
  std::int64_t indexedStart = -1;
  std::int64_t indexedEnd = -1;
};

}  // namespace velmora
