#include "search/frame_moves.h"

#include <cstdint>

namespace velmora {
namespace {

// How one pane is rearranged: for each row 1-10 the row its positions come
// from, and which rows take their source row's positions in reverse order.
struct PaneMove {
  std::array<std::int8_t, 10> sourceRow;
  std::uint16_t mirroredRows;  // bit r-1 set: row r is mirrored
};

constexpr PaneMove kStay = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0};
constexpr std::uint16_t kRow10 = 1u << 9;

struct FrameMove {
  int transformation;
  PaneMove paneA;
  PaneMove paneB;
};

constexpr PaneMove kHalfTurn = {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0x3FF};
constexpr PaneMove kRows1And10 = {{10, 2, 3, 4, 5, 6, 7, 8, 9, 1}, 0};
constexpr PaneMove kRows2And10 = {{1, 10, 3, 4, 5, 6, 7, 8, 9, 2}, 0};
constexpr PaneMove kDownOne = {{10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0};
constexpr PaneMove kUpOne = {{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, 0};
constexpr PaneMove kRow3ToBottom = {{1, 2, 4, 5, 6, 7, 8, 9, 10, 3}, 0};
constexpr PaneMove kRow4ToBottom = {{1, 2, 3, 5, 6, 7, 8, 9, 10, 4}, 0};
constexpr PaneMove kRow10Mirrored = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kRow10};

constexpr FrameMove kFrameMoves[] = {
    {2, kHalfTurn, kHalfTurn},           // each pane turned by 180 degrees
    {3, kRows1And10, kRows1And10},       // rows 1 and 10 change places
    {4, kRows2And10, kRows2And10},       // rows 2 and 10 change places
    {5, kDownOne, kDownOne},             // down one row, row 10 to the top
    {6, kUpOne, kUpOne},                 // up one row, row 1 to the bottom
    {7, kRow3ToBottom, kRow3ToBottom},   // rows 3-10 up one, row 3 to the bottom
    {8, kRow4ToBottom, kRow3ToBottom},   // pane A from row 4, pane B from row 3
    {9, kRow10Mirrored, kRow10Mirrored}, // row 10 in reverse order
};

}  // namespace

FrameMoveSources frameMoveSources(int transformation) {
  const FrameMove* move = nullptr;
  for (const auto& m : kFrameMoves) {
    if (m.transformation == transformation) move = &m;
  }
  FrameMoveSources sources{};
  for (int p = 1; p <= kFrameMoveRows; ++p) {
    const int pane = (p - 1) / 100;
    const int row = (p - 1) % 100 / 10 + 1;
    const int column = (p - 1) % 10 + 1;
    const PaneMove& paneMove = move == nullptr ? kStay : pane == 0 ? move->paneA : move->paneB;
    const bool mirrored = (paneMove.mirroredRows >> (row - 1) & 1u) != 0;
    const int fromRow = paneMove.sourceRow[static_cast<std::size_t>(row - 1)];
    sources[static_cast<std::size_t>(p)] = 100 * pane + 10 * (fromRow - 1) + (mirrored ? 11 - column : column);
  }
  return sources;
}

bool isPermutation(const FrameMoveSources& sources) {
  std::array<bool, kFrameMoveRows + 1> taken{};
  for (int p = 1; p <= kFrameMoveRows; ++p) {
    const int from = sources[static_cast<std::size_t>(p)];
    if (from < 1 || from > kFrameMoveRows || taken[static_cast<std::size_t>(from)]) return false;
    taken[static_cast<std::size_t>(from)] = true;
  }
  return true;
}

}  // namespace velmora
