#pragma once
// Column widths and a font size at which every text of a table is shown whole. The widths a
// window gives its columns are where the fit starts: a column whose widest text needs more room
// gets it, and when the room across is short the others give way and then the font shrinks.
// Widths here are in pixels; how wide a text is comes from the caller, which measures it with the
// font it draws with.
#include <functional>
#include <vector>

namespace vyn::gridfit {

// The width in pixels the widest text of a column takes at a font size, margins included.
using ColumnNeed = std::function<int(int col, double fontSize)>;

struct Fit {
  double fontSize = 0;
  std::vector<int> widths;
};

inline constexpr double kSizeStep = 0.25;  // points

// For a window that shares its width out between its columns. The font is the window's own size
// unless the columns' needs at that size do not fit into room; then it is the largest size below
// it, minSize and quarter points above it, at which they do (minSize at the least). Each column is at
// least as wide as its need; while room allows, the columns keep the widths they were given, and
// when it does not, the columns with room to spare give it up in proportion to those widths.
Fit ShrinkToFit(const std::vector<int>& given, int room, double wantedSize, double minSize, const ColumnNeed& need);

// For a window whose columns keep their widths and font and scroll: each column as wide as given
// or as its need, whichever is more.
std::vector<int> Widen(const std::vector<int>& given, double fontSize, const ColumnNeed& need);

}  // namespace vyn::gridfit
