/*
 * Keeps a grid of formatted cells in one row-major vector, with a cursor, a selection, sizes and
 * display attributes, and tells an optional listener what changed. Setters ignore or clamp bad
 * arguments and return early when nothing would differ; real changes end in cellChanged or
 * layoutChanged. Both raise the revision, then either notify at once or, while redraw is off,
 * gather the news until setRedraw(true) delivers it. Changes of dimensions pass through resize,
 * which keeps the cell, size and mark vectors in step with the row and column counts. Sorting
 * reorders whole rows but reports only the cells whose contents end up different.
 */
#include "model/gridmodel.h"

#include "common/textformat.h"

#include <algorithm>
#include <cmath>

namespace vyn {

namespace {
// One shared default cell, so that cell() can return a reference even for a position outside the
// grid.
const GridCell& emptyCell() {
  static const GridCell c;
  return c;
}

struct SortKey {
  QString text;
  double number = 0;
  bool numeric = false;
};

// The text as a number (display locale, then plain form); "nan" and the like are words, so that
// every sort has one consistent order.
bool readSortNumber(const QString& text, double* number) {
  const QString t = text.trimmed();
  bool ok = false;
  double v = displayLocale().toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  // A NaN is neither less nor greater than any number, so as a key it would tie with all of them.
  ok = ok && !std::isnan(v);
  *number = ok ? v : 0;
  return ok;
}

SortKey sortKey(const QString& text) {
  SortKey k;
  k.text = text;
  k.numeric = readSortNumber(text, &k.number);
  return k;
}

// Gives -1, 0 or 1. The numeric codes compare numbers only, so a word counts as 0 there. The
// generic codes compare numbers when both texts are numbers and otherwise the texts without regard
// to case, which can run in a circle: 9 < 10 as numbers, but "10" < "1a" and "1a" < "9" as texts.
int compareKeys(const SortKey& a, const SortKey& b, GridSort code) {
  int r = 0;
  const bool numericCode = code == GridSort::NumericAscending || code == GridSort::NumericDescending;
  if (numericCode || (a.numeric && b.numeric)) {
    r = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
  } else {
    r = QString::compare(a.text, b.text, Qt::CaseInsensitive);
    r = r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  const bool descending = code == GridSort::GenericDescending || code == GridSort::NumericDescending;
  return descending ? -r : r;
}
}  // namespace

double GridSortNumber(const QString& text) {
  double v = 0;
  readSortNumber(text, &v);
  return v;
}

GridModel::GridModel(int rows, int cols) { resize(std::max(rows, 0), std::max(cols, 0)); }

// Expects counts of zero or more, as the size_t conversions would turn a negative one into a huge
// size; the constructor and the setters see to that.
void GridModel::resize(int rows, int cols) {
  if (cols == cols_) {
    // Rows added or taken at the end: the cells above stay where they are.
    cells_.resize(size_t(rows) * size_t(cols));
  } else {
    // Another column count shifts every cell's index, so the overlapping part is moved cell by
    // cell. at() still has to use the old cols_ here, which is why the members are updated only
    // afterwards.
    std::vector<GridCell> cells(size_t(rows) * size_t(cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
      for (int c = 0; c < std::min(cols, cols_); ++c) cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(at(r, c));
    cells_ = std::move(cells);
  }
  rows_ = rows;
  cols_ = cols;
  // Existing widths and heights stay; only added columns and rows get the defaults.
  colWidths_.resize(size_t(cols), kDefaultColWidth);
  rowHeights_.resize(size_t(rows), kDefaultRowHeight);
  fixedRows_ = std::min(fixedRows_, rows_);
  fixedCols_ = std::min(fixedCols_, cols_);
  clampPositions();
  // Cell addresses gathered so far no longer hold; the layout change redraws everything.
  pending_.clear();
  // One mark per cell, indexed like cells_, so it must be rebuilt with every change of dimensions.
  pendingMark_.assign(cells_.size(), 0);
  layoutChanged();
}

// An empty grid leaves the cursor and selection at 0, which is then not a valid cell, so accessors
// still check. The top row stays below the fixed rows: with 12 rows and 1 fixed it lies in 1..11,
// and with all 12 fixed it becomes 12, one past the last.
void GridModel::clampPositions() {
  const auto clampTo = [](int v, int n) { return std::clamp(v, 0, std::max(n - 1, 0)); };
  row_ = clampTo(row_, rows_);
  rowSel_ = clampTo(rowSel_, rows_);
  col_ = clampTo(col_, cols_);
  colSel_ = clampTo(colSel_, cols_);
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(rows_ - 1, fixedRows_));
}

void GridModel::setRows(int rows) {
  if (rows < 0 || rows == rows_) return;
  resize(rows, cols_);
}

void GridModel::setCols(int cols) {
  if (cols < 0 || cols == cols_) return;
  resize(rows_, cols);
}

void GridModel::setFixedRows(int n) {
  n = std::clamp(n, 0, rows_);
  if (n == fixedRows_) return;
  fixedRows_ = n;
  // The top scrolling row may now lie among the fixed rows and has to move down.
  clampPositions();
  layoutChanged();
}

void GridModel::setFixedCols(int n) {
  n = std::clamp(n, 0, cols_);
  if (n == fixedCols_) return;
  fixedCols_ = n;
  layoutChanged();
}

QString GridModel::textMatrix(int row, int col) const { return cell(row, col).text; }

// The reference points into the cell vector for a position inside, so it must not be kept across a
// resize.
const GridCell& GridModel::cell(int row, int col) const {
  if (!inside(row, col)) return emptyCell();
  return cells_[size_t(row) * size_t(cols_) + size_t(col)];
}

void GridModel::setTextMatrix(int row, int col, const QString& text) {
  if (!inside(row, col)) return;
  GridCell& c = at(row, col);
  if (c.text == text) return;
  c.text = text;
  cellChanged(row, col);
}

// Moves the cursor and collapses the row selection onto it, so a range needs setRow first and
// setRowSel after.
void GridModel::setRow(int row) {
  if (row < 0 || row >= rows_) return;
  row_ = rowSel_ = row;
}

void GridModel::setCol(int col) {
  if (col < 0 || col >= cols_) return;
  col_ = colSel_ = col;
}

void GridModel::setRowSel(int row) {
  if (row >= 0 && row < rows_) rowSel_ = row;
}

void GridModel::setColSel(int col) {
  if (col >= 0 && col < cols_) colSel_ = col;
}

// Writes the cursor cell alone, even when formatting fills the selection.
void GridModel::setText(const QString& text) { setTextMatrix(row_, col_, text); }

void GridModel::formatCell(int row, int col, const std::function<void(GridCell&)>& change) {
  if (!inside(row, col)) return;
  GridCell& c = at(row, col);
  // The callback may change any attribute, so a copy taken before it decides whether there is
  // anything to report.
  const GridCell before = c;
  change(c);
  if (!(c == before)) cellChanged(row, col);
}

// Formats the cursor cell, or with fillSelection_ the whole rectangle between cursor and selection
// end, whichever corner comes first.
void GridModel::formatCells(const std::function<void(GridCell&)>& change) {
  if (!fillSelection_) {
    formatCell(row_, col_, change);
    return;
  }
  for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
    for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) formatCell(r, c, change);
}

void GridModel::setCellBackColor(int32_t bgr) {
  formatCells([bgr](GridCell& c) { c.backColor = bgr; });
}
void GridModel::setCellForeColor(int32_t bgr) {
  formatCells([bgr](GridCell& c) { c.foreColor = bgr; });
}
void GridModel::setCellAlignment(int code) {
  if (code < 0 || code > kAlignGeneral) return;
  formatCells([code](GridCell& c) { c.alignment = code; });
}
void GridModel::setCellFontBold(bool bold) {
  formatCells([bold](GridCell& c) { c.bold = bold; });
}
// Shared by the setters that take a position; the member pointer picks the attribute, and no copy
// of the whole cell is needed.
template <typename T>
void GridModel::setField(int row, int col, T GridCell::*field, T value) {
  if (!inside(row, col)) return;
  T& v = at(row, col).*field;
  if (v == value) return;
  v = value;
  cellChanged(row, col);
}

void GridModel::setCellBackColor(int row, int col, int32_t bgr) { setField(row, col, &GridCell::backColor, bgr); }
void GridModel::setCellForeColor(int row, int col, int32_t bgr) { setField(row, col, &GridCell::foreColor, bgr); }
void GridModel::setCellAlignment(int row, int col, int code) {
  if (code < 0 || code > kAlignGeneral) return;
  setField(row, col, &GridCell::alignment, code);
}
void GridModel::setCellFontBold(int row, int col, bool bold) { setField(row, col, &GridCell::bold, bold); }

// Resets texts and formats but keeps dimensions, widths, heights and cursor; cells already in the
// default state are not reported.
void GridModel::clear() {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) formatCell(r, c, [](GridCell& cell) { cell = GridCell{}; });
}

int GridModel::colWidth(int col) const {
  return col >= 0 && col < cols_ ? colWidths_[size_t(col)] : kDefaultColWidth;
}

int GridModel::rowHeight(int row) const {
  return row >= 0 && row < rows_ ? rowHeights_[size_t(row)] : kDefaultRowHeight;
}

void GridModel::setColWidth(int col, int twips) {
  if (col < 0 || col >= cols_ || twips < 0 || colWidths_[size_t(col)] == twips) return;
  colWidths_[size_t(col)] = twips;
  layoutChanged();
}

void GridModel::setRowHeight(int row, int twips) {
  if (row < 0 || row >= rows_ || twips < 0 || rowHeights_[size_t(row)] == twips) return;
  rowHeights_[size_t(row)] = twips;
  layoutChanged();
}

void GridModel::setTopRow(int row) {
  row = std::clamp(row, fixedRows_, std::max(rows_ - 1, fixedRows_));
  if (row == topRow_) return;
  topRow_ = row;
  layoutChanged();
}

void GridModel::setRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  if (!on || listener_ == nullptr) return;
  // A layout change covers the single cells too, so only one of the two calls is made.
  if (pendingLayout_) {
    listener_->gridLayoutChanged();
  } else if (!pending_.empty()) {
    listener_->gridCellsChanged(pending_);
  }
  // Marks are cleared even after a layout call, because cells may have been gathered before the
  // layout change; a mark left set would keep that cell out of the next batch.
  for (const auto& [r, c] : pending_) pendingMark_[size_t(r) * size_t(cols_) + size_t(c)] = 0;
  pending_.clear();
  pendingLayout_ = false;
}

void GridModel::setVisible(bool on) {
  if (on == visible_) return;
  visible_ = on;
  layoutChanged();
}

void GridModel::setToolTipText(const QString& text) {
  if (text == toolTip_) return;
  toolTip_ = text;
  layoutChanged();
}

void GridModel::setFontName(const QString& name) {
  if (name == fontName_) return;
  fontName_ = name;
  layoutChanged();
}

void GridModel::setFontSize(double points) {
  if (points == fontSize_ || points < 0) return;
  fontSize_ = points;
  layoutChanged();
}

void GridModel::setHighlight(bool on) {
  if (on == highlight_) return;
  highlight_ = on;
  layoutChanged();
}

// Sorts the selected rows below the fixed ones, with the selected columns as keys from left to
// right. Cells move across the full width, while row heights and the cursor stay in place.
void GridModel::sort(GridSort code) {
  const int top = std::max(std::min(row_, rowSel_), fixedRows_);
  const int bottom = std::max(row_, rowSel_);
  const int left = std::min(col_, colSel_);
  const int right = std::max(col_, colSel_);
  if (bottom - top < 1 || left < 0 || right >= cols_) return;
  const int n = bottom - top + 1;
  const int nKeys = right - left + 1;
  // Keys are read from the texts when a comparison first needs them: rows that differ in their
  // first key column never parse the others.
  std::vector<SortKey> keys(size_t(n) * size_t(nKeys));
  std::vector<char> known(size_t(n) * size_t(nKeys), 0);
  // Here i is a row's offset before sorting. That stays valid throughout the merge, since no cell
  // moves until the order is final.
  const auto key = [&](int i, int k) -> const SortKey& {
    const size_t at = size_t(i) * size_t(nKeys) + size_t(k);
    if (!known[at]) {
      keys[at] = sortKey(textMatrix(top + i, left + k));
      known[at] = 1;
    }
    return keys[at];
  };
  const auto less = [&](int a, int b) {
    for (int k = 0; k < nKeys; ++k) {
      const int r = compareKeys(key(a, k), key(b, k), code);
      if (r != 0) return r < 0;
    }
    return false;
  };
  // A stable merge sort written out, so that texts mixing numbers and words (whose order need not
  // be consistent) can never take it out of bounds.
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[size_t(i)] = i;
  std::vector<int> buffer(static_cast<size_t>(n));
  // Sorted runs double each pass: 5 rows take widths 1, 2 and 4. Clamping mid and hi to n leaves a
  // short or empty right run at the end, which is simply copied. The right run wins only when
  // strictly less, so ties keep their order, in descending sorts too.
  for (int width = 1; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      const int mid = std::min(lo + width, n);
      const int hi = std::min(lo + 2 * width, n);
      int i = lo, j = mid, out = lo;
      while (i < mid && j < hi) buffer[size_t(out++)] = less(order[size_t(j)], order[size_t(i)]) ? order[size_t(j++)] : order[size_t(i++)];
      while (i < mid) buffer[size_t(out++)] = order[size_t(i++)];
      while (j < hi) buffer[size_t(out++)] = order[size_t(j++)];
    }
    order.swap(buffer);
  }
  // Source rows are copied out first, because a row's old place may be overwritten before it is
  // needed. The originals also stay intact for the comparison below.
  std::vector<GridCell> moved(size_t(n) * size_t(cols_));
  for (int i = 0; i < n; ++i) {
    if (order[size_t(i)] == i) continue;
    for (int c = 0; c < cols_; ++c) moved[size_t(i) * size_t(cols_) + size_t(c)] = at(top + order[size_t(i)], c);
  }
  for (int i = 0; i < n; ++i) {
    if (order[size_t(i)] == i) continue;
    for (int c = 0; c < cols_; ++c) {
      GridCell& dest = at(top + i, c);
      GridCell& src = moved[size_t(i) * size_t(cols_) + size_t(c)];
      if (dest == src) continue;
      dest = std::move(src);
      cellChanged(top + i, c);
    }
  }
}

void GridModel::cellChanged(int row, int col) {
  ++revision_;
  if (listener_ == nullptr) return;
  if (redraw_) {
    listener_->gridCellsChanged({{row, col}});
    return;
  }
  // The waiting layout call will cover this cell.
  if (pendingLayout_) return;
  // The mark keeps a cell written many times from entering the list more than once.
  char& mark = pendingMark_[size_t(row) * size_t(cols_) + size_t(col)];
  if (mark != 0) return;
  mark = 1;
  pending_.emplace_back(row, col);
}

void GridModel::layoutChanged() {
  ++revision_;
  if (listener_ == nullptr) return;
  if (redraw_) {
    listener_->gridLayoutChanged();
    return;
  }
  pendingLayout_ = true;
}

}  // namespace vyn
