#pragma once
// The row moves of the frame transformations of the two-coloured issue ("X"
// records of the frame settings): how the frame clichés of a setting were
// rearranged in the printing forme between two settings. Both panes of 100
// positions (rows 1-10 of ten) move alike, except where a transformation says
// otherwise. The frame-setting loader of the search and the position-table
// loader of the flaw screens both take their moves from here; how the frame
// kinds turn is left to each of them.
#include <array>
#include <type_traits>
#include <utility>

namespace velmora {

inline constexpr int kFrameMoveRows = 200;  // positions 1-100 pane A, 101-200 pane B

// For each position 1-200 the position whose entry it takes (index 0 unused);
// every position keeps its own entry for a transformation that moves no rows.
using FrameMoveSources = std::array<int, kFrameMoveRows + 1>;
FrameMoveSources frameMoveSources(int transformation);

// Whether every position 1-200 is the source of exactly one position.
bool isPermutation(const FrameMoveSources& sources);

// Moves the entries of rows 1-200 of `table` (anything indexable by position
// whose elements copy) as `transformation` moves the frames.
template <typename Table>
void moveFrameRows(Table& table, int transformation) {
  const FrameMoveSources sources = frameMoveSources(transformation);
  using Entry = std::decay_t<decltype(table[1])>;
  if (!isPermutation(sources)) {
    std::array<Entry, kFrameMoveRows + 1> copy;
    for (int p = 1; p <= kFrameMoveRows; ++p) copy[p] = table[p];
    for (int p = 1; p <= kFrameMoveRows; ++p) table[p] = copy[sources[p]];
    return;
  }
  // Each entry goes to exactly one place: the entries are moved round each
  // cycle of the permutation in place, with no copy of the table (a search
  // goes through many rearrangements on its way through the settings).
  std::array<bool, kFrameMoveRows + 1> moved{};
  for (int start = 1; start <= kFrameMoveRows; ++start) {
    if (moved[start] || sources[start] == start) continue;
    Entry first = std::move(table[start]);
    int p = start;
    while (sources[p] != start) {
      table[p] = std::move(table[sources[p]]);
      moved[p] = true;
      p = sources[p];
    }
    table[p] = std::move(first);
    moved[p] = true;
  }
}

}  // namespace velmora
