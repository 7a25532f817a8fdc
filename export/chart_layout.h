#pragma once
// The grid of the printing chart's sheet, in page pixels: the cells of the
// printing chart and the flaw drawings and descriptions that both charts place
// in cell units. Cell (r, c) has its reference corner one pixel inside the
// grid lines at X = 458c - 453, Y = 610(r - 1) + 130.
namespace velmora::chart_layout {

inline constexpr int kCellWidth = 458;
inline constexpr int kCellHeight = 610;
inline constexpr int kCellXOrigin = -453;
inline constexpr int kCellYOrigin = 130;
inline constexpr int kGridSize = 10;

inline constexpr int cellX(int column) { return kCellWidth * column + kCellXOrigin; }
inline constexpr int rowTop(int row) { return kCellHeight * (row - 1); }

}  // namespace velmora::chart_layout
