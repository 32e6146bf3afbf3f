#pragma once
// A table of text cells as every grid of the program holds it, without a window: the result,
// summary, lap, best-lap, qualifying and rotation tables are filled here, read back by the
// exporters and printers, and shown by a GridView (results/ui/) that repaints only what changed.
//
// Rows and columns count from 0; the first fixedRows() rows and fixedCols() columns are title
// cells that sorting never moves. Colours are &H00BBGGRR values; a back colour of 0 means "none"
// (the view's own colour for normal or title cells) and a fore colour of 0 is black. Widths and
// heights are in twips (1440 per inch).
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vyn {

// Alignment codes of a cell: 0 left top, 1 left centre, 2 left bottom, 3 centre top, 4 centre,
// 5 centre bottom, 6 right top, 7 right centre, 8 right bottom, 9 general (text on the left,
// numbers on the right, both centred vertically).
inline constexpr int kAlignGeneral = 9;
inline constexpr int kAlignCenterCenter = 4;

// Sort codes: 1 generic ascending, 2 generic descending, 3 numeric ascending, 4 numeric descending.
// The number a numeric sort reads from a cell text: the text as a number in the display locale or
// in plain form, 0 for any other text.
double GridSortNumber(const QString& text);

enum class GridSort { GenericAscending = 1, GenericDescending = 2, NumericAscending = 3, NumericDescending = 4 };

struct GridCell {
  QString text;
  int32_t backColor = 0;
  int32_t foreColor = 0;
  int alignment = kAlignGeneral;
  bool bold = false;
  bool operator==(const GridCell&) const = default;
};

// What a view must redraw: single cells, or everything (new size, fixed rows, widths, font ...).
class GridListener {
public:
  virtual ~GridListener() = default;
  virtual void gridCellsChanged(const std::vector<std::pair<int, int>>& cells) = 0;
  virtual void gridLayoutChanged() = 0;
};

class GridModel {
public:
  static constexpr int kDefaultColWidth = 960;   // twips
  static constexpr int kDefaultRowHeight = 240;  // twips

  GridModel(int rows = 2, int cols = 2);
  GridModel(const GridModel&) = delete;
  GridModel& operator=(const GridModel&) = delete;

  // Counts. Growing adds empty cells, shrinking drops the cells past the new end; the current
  // cell, selection and fixed counts are kept inside the grid.
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  void setRows(int rows);
  void setCols(int cols);
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  void setFixedRows(int n);
  void setFixedCols(int n);

  // Cell text by row and column; out-of-range reads give "" and writes are ignored. Writing a
  // text keeps the cell's colours, alignment and bold.
  QString textMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  const GridCell& cell(int row, int col) const;

  // The current cell and the far corner of the selection that starts there. Setting the current
  // cell also collapses the selection onto it, as a click does.
  int row() const { return row_; }
  int col() const { return col_; }
  int rowSel() const { return rowSel_; }
  int colSel() const { return colSel_; }
  void setRow(int row);
  void setCol(int col);
  void setRowSel(int row);
  void setColSel(int col);
  QString text() const { return textMatrix(row_, col_); }
  void setText(const QString& text);

  // Formatting of the current cell, or of the whole selection when fill selection is on.
  void setFillSelection(bool on) { fillSelection_ = on; }
  int32_t cellBackColor() const { return cell(row_, col_).backColor; }
  int cellAlignment() const { return cell(row_, col_).alignment; }
  void setCellBackColor(int32_t bgr);
  void setCellForeColor(int32_t bgr);
  void setCellAlignment(int code);
  void setCellFontBold(bool bold);
  // The same for one cell by address.
  void setCellBackColor(int row, int col, int32_t bgr);
  void setCellForeColor(int row, int col, int32_t bgr);
  void setCellAlignment(int row, int col, int code);
  void setCellFontBold(int row, int col, bool bold);
  // Every cell's text emptied and formats back to their defaults; counts and sizes stay.
  void clear();

  int colWidth(int col) const;
  int rowHeight(int row) const;
  void setColWidth(int col, int twips);
  void setRowHeight(int row, int twips);

  // The first scrolling row shown below the fixed rows.
  int topRow() const { return topRow_; }
  void setTopRow(int row);

  // With redraw off, changes are gathered and handed to the view once, when it is switched on
  // again; the same cell changed many times is redrawn once.
  bool redraw() const { return redraw_; }
  void setRedraw(bool on);

  bool visible() const { return visible_; }
  void setVisible(bool on);
  QString toolTipText() const { return toolTip_; }
  void setToolTipText(const QString& text);
  QString fontName() const { return fontName_; }
  double fontSize() const { return fontSize_; }
  void setFontName(const QString& name);
  void setFontSize(double points);
  // Selection highlight: false never shows it, true shows it while the grid has the focus.
  bool highlight() const { return highlight_; }
  void setHighlight(bool on);

  // Sorts the selected scrolling rows (between row() and rowSel()) by the selected columns
  // (between col() and colSel()), the leftmost first. Whole rows move with their formats; rows
  // whose keys are equal keep their order. Numeric codes read a text as a number of the display
  // locale (a text that is not a number counts as 0); generic codes compare two numbers as numbers
  // and anything else as text, ignoring case.
  void sort(GridSort code);

  // The cell under the mouse pointer, set by the view before it reports a mouse event.
  int mouseRow() const { return mouseRow_; }
  int mouseCol() const { return mouseCol_; }
  void setMouseCell(int row, int col) {
    mouseRow_ = row;
    mouseCol_ = col;
  }

  // One listener (the view); nullptr detaches it.
  void setListener(GridListener* listener) { listener_ = listener; }

  // Counts every change of a cell, of the counts, sizes or layout (not of the current cell): a
  // table whose revision reads the same as before holds exactly what it held then.
  uint64_t revision() const { return revision_; }

private:
  bool inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
  GridCell& at(int row, int col) { return cells_[size_t(row) * size_t(cols_) + size_t(col)]; }
  void resize(int rows, int cols);
  void clampPositions();
  void formatCells(const std::function<void(GridCell&)>& change);
  void formatCell(int row, int col, const std::function<void(GridCell&)>& change);
  template <typename T>
  void setField(int row, int col, T GridCell::*field, T value);
  void cellChanged(int row, int col);
  void layoutChanged();

  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  std::vector<GridCell> cells_;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int row_ = 1;
  int col_ = 1;
  int rowSel_ = 1;
  int colSel_ = 1;
  int topRow_ = 1;
  bool fillSelection_ = false;
  bool redraw_ = true;
  bool visible_ = true;
  bool highlight_ = true;
  QString toolTip_;
  QString fontName_;      // empty: the view's own font
  double fontSize_ = 0;   // 0: the view's own size
  int mouseRow_ = 0;
  int mouseCol_ = 0;
  uint64_t revision_ = 0;

  GridListener* listener_ = nullptr;
  // Gathered while redraw is off.
  std::vector<std::pair<int, int>> pending_;
  std::vector<char> pendingMark_;
  bool pendingLayout_ = false;
};

// Redraw off for the life of the object, restored afterwards: many cells change, one redraw.
class GridBatch {
public:
  explicit GridBatch(GridModel& grid) : grid_(grid), was_(grid.redraw()) { grid_.setRedraw(false); }
  ~GridBatch() { grid_.setRedraw(was_); }
  GridBatch(const GridBatch&) = delete;
  GridBatch& operator=(const GridBatch&) = delete;

private:
  GridModel& grid_;
  bool was_;
};

}  // namespace vyn
