#include "results/ui/gridview.h"
#include "platform/ui/bgrcolor.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <map>

namespace vyn {

namespace {

bool looksNumeric(const QString& text) {
  bool ok = false;
  QLocale().toDouble(text.trimmed(), &ok);
  if (!ok) QLocale::c().toDouble(text.trimmed(), &ok);
  return ok;
}
}  // namespace

GridTableModel::GridTableModel(GridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.rows()), cols_(grid.cols()) {
  grid_.setListener(this);
}

GridTableModel::~GridTableModel() { grid_.setListener(nullptr); }

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

Qt::Alignment GridTableModel::alignment(int code, const QString& text) {
  if (code < 0 || code > 8) return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  static const Qt::Alignment across[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static const Qt::Alignment down[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return across[code / 3] | down[code % 3];
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row();
  const int c = index.column();
  const GridCell& cell = grid_.cell(r, c);
  const bool fixed = r < grid_.fixedRows() || c < grid_.fixedCols();
  switch (role) {
    case Qt::DisplayRole:
      return cell.text;
    case Qt::BackgroundRole:
      if (cell.backColor != 0) return bgrColor(cell.backColor);
      return QApplication::palette().color(fixed ? QPalette::Button : QPalette::Base);
    case Qt::ForegroundRole:
      return bgrColor(cell.foreColor);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignment(cell.alignment, cell.text));
    case Qt::FontRole:
      if (!cell.bold) return {};
      {
        QFont f;
        if (!grid_.fontName().isEmpty()) f.setFamily(grid_.fontName());
        if (grid_.fontSize() > 0) f.setPointSizeF(grid_.fontSize());
        f.setBold(true);
        return f;
      }
    case Qt::ToolTipRole:
      return grid_.toolTipText().isEmpty() ? QVariant() : QVariant(grid_.toolTipText());
    default:
      return {};
  }
}

void GridTableModel::gridCellsChanged(const std::vector<std::pair<int, int>>& cells) {
  // Neighbouring cells of a row are told together; nothing else is repainted.
  std::map<int, std::vector<int>> byRow;
  for (const auto& [r, c] : cells)
    if (r < rows_ && c < cols_) byRow[r].push_back(c);
  for (auto& [r, colsOfRow] : byRow) {
    std::sort(colsOfRow.begin(), colsOfRow.end());
    size_t i = 0;
    while (i < colsOfRow.size()) {
      size_t j = i;
      while (j + 1 < colsOfRow.size() && colsOfRow[j + 1] <= colsOfRow[j] + 1) ++j;
      emit dataChanged(index(r, colsOfRow[i]), index(r, colsOfRow[j]));
      i = j + 1;
    }
  }
}

void GridTableModel::gridLayoutChanged() {
  if (grid_.rows() != rows_ || grid_.cols() != cols_) {
    beginResetModel();
    rows_ = grid_.rows();
    cols_ = grid_.cols();
    endResetModel();
  } else if (rows_ > 0 && cols_ > 0) {
    emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  }
  emit layoutNeeded();
}

GridView::GridView(GridModel& grid, QWidget* parent) : QTableView(parent), model_(new GridTableModel(grid, this)) {
  setModel(model_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setMouseTracking(true);
  connect(model_, &GridTableModel::layoutNeeded, this, &GridView::applyLayout);
  applyLayout();
}

int GridView::twipsToPixelsX(int twips) const { return int(double(twips) * logicalDpiX() / 1440.0); }
int GridView::twipsToPixelsY(int twips) const { return int(double(twips) * logicalDpiY() / 1440.0); }

void GridView::applyLayout() {
  GridModel& g = grid();
  QFont f = QApplication::font();
  if (!g.fontName().isEmpty()) f.setFamily(g.fontName());
  if (g.fontSize() > 0) f.setPointSizeF(g.fontSize());
  setFont(f);
  for (int c = 0; c < g.cols(); ++c) setColumnWidth(c, twipsToPixelsX(g.colWidth(c)));
  for (int r = 0; r < g.rows(); ++r) setRowHeight(r, twipsToPixelsY(g.rowHeight(r)));
  setToolTip(g.toolTipText());
  setSelectionMode(g.highlight() ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
  if (g.topRow() < g.rows() && g.cols() > 0) scrollTo(model_->index(g.topRow(), 0), QAbstractItemView::PositionAtTop);
  setVisible(g.visible());
}

void GridView::noteMouseCell(const QPoint& pos) {
  const QModelIndex i = indexAt(pos);
  const int r = i.isValid() ? i.row() : std::max(grid().rows() - 1, 0);
  const int c = i.isValid() ? i.column() : std::max(grid().cols() - 1, 0);
  grid().setMouseCell(r, c);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  noteMouseCell(event->position().toPoint());
  GridModel& g = grid();
  if (g.mouseRow() >= g.fixedRows() && g.mouseCol() >= g.fixedCols()) {
    g.setRow(g.mouseRow());
    g.setCol(g.mouseCol());
  }
  QTableView::mousePressEvent(event);
  emit gridMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  noteMouseCell(event->position().toPoint());
  QTableView::mouseMoveEvent(event);
  emit gridMouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  noteMouseCell(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
  emit gridDoubleClick();
}

}  // namespace vyn
