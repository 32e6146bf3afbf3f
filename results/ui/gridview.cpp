#include "results/ui/gridview.h"
#include "platform/ui/bgrcolor.h"
#include "results/gridfit.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QLocale>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <map>

namespace vyn {

namespace {

// The smallest font a fitted view shrinks to.
constexpr double kMinPoints = 6.0;
// Texts narrower than this share of a column's widest text are not measured again at other sizes.
constexpr double kCandidateShare = 0.75;
// At most this many texts of a column are measured again at other sizes.
constexpr size_t kMaxCandidates = 8;
// A fit asked for again while it runs is made again, at most this many times in all.
constexpr int kMostFitRounds = 4;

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
        QFont f = displayFont_;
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
  if (cellsTold) cellsTold(cells);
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

GridView::GridView(GridModel& grid, QWidget* parent)
    : QTableView(parent), model_(new GridTableModel(grid, this)), titleRows_(new QTableView(this)) {
  setModel(model_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setMouseTracking(true);
  // The title rows: a view of the same cells over the top of this one that never scrolls down.
  // It only draws; the mouse reaches this view beneath it, which names the title cell.
  titleRows_->setModel(model_);
  titleRows_->horizontalHeader()->hide();
  titleRows_->verticalHeader()->hide();
  titleRows_->setFrameShape(QFrame::NoFrame);
  titleRows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  titleRows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  titleRows_->setHorizontalScrollMode(horizontalScrollMode());
  titleRows_->setSelectionMode(QAbstractItemView::NoSelection);
  titleRows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  titleRows_->setFocusPolicy(Qt::NoFocus);
  titleRows_->setWordWrap(false);
  titleRows_->setAttribute(Qt::WA_TransparentForMouseEvents);
  titleRows_->hide();
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, titleRows_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { placeTitleRows(); });
  connect(model_, &GridTableModel::layoutNeeded, this, &GridView::applyLayout);
  model_->cellsTold = [this](const std::vector<std::pair<int, int>>& cells) { cellsChanged(cells); };
  applyLayout();
}

void GridView::setTextFit(TextFit fit) {
  if (fit == fit_) return;
  fit_ = fit;
  applyLayout();
}

int GridView::twipsToPixelsX(int twips) const { return int(double(twips) * logicalDpiX() / 1440.0); }
int GridView::twipsToPixelsY(int twips) const { return int(double(twips) * logicalDpiY() / 1440.0); }

int GridView::fittedRowHeight(double points) const {
  QFont f = baseFont_;
  f.setPointSizeF(points);
  QFont bold = f;
  bold.setBold(true);
  return std::max(QFontMetrics(f).height(), QFontMetrics(bold).height()) + 2 + (showGrid() ? 1 : 0);
}

void GridView::applyLayout() {
  GridModel& g = grid();
  QFont f = QApplication::font();
  if (!g.fontName().isEmpty()) f.setFamily(g.fontName());
  if (g.fontSize() > 0) f.setPointSizeF(g.fontSize());
  if (f.pointSizeF() <= 0) f.setPointSizeF(QFontInfo(f).pointSizeF());
  if (f.family() != baseFont_.family()) widths_.clear();
  baseFont_ = f;
  if (fit_ == TextFit::None) {
    setFont(f);
    model_->setDisplayFont(f);
  }
  for (int c = 0; c < g.cols(); ++c) setColumnWidth(c, twipsToPixelsX(g.colWidth(c)));
  // A fitted view's rows are as high as the text at the model's size needs (so that they do not
  // change with the fit, which follows the width alone).
  const int rowFloor = fit_ != TextFit::None ? fittedRowHeight(f.pointSizeF()) : 0;
  for (int r = 0; r < g.rows(); ++r) setRowHeight(r, std::max(rowFloor, twipsToPixelsY(g.rowHeight(r))));
  setToolTip(g.toolTipText());
  setSelectionMode(g.highlight() ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
  if (g.topRow() < g.rows() && g.cols() > 0) {
    // As far left as the first column, and the top row shown right below the title rows (the
    // scroll ranges brought up to date for the sizes just set first).
    updateGeometries();
    horizontalScrollBar()->setValue(0);
    const int fixed = std::min(g.fixedRows(), g.rows());
    verticalScrollBar()->setValue(verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                      ? g.topRow() - fixed
                                      : verticalHeader()->sectionPosition(g.topRow()) - verticalHeader()->sectionPosition(fixed));
  }
  setVisible(g.visible());
  fitTexts();
  placeTitleRows();
}

void GridView::placeTitleRows() {
  const int fixed = std::min(grid().fixedRows(), model_->rowCount());
  if (fixed <= 0 || model_->columnCount() <= 0) {
    titleRows_->hide();
    return;
  }
  if (titleRows_->font() != font()) titleRows_->setFont(font());
  titleRows_->setShowGrid(showGrid());
  for (int c = 0; c < model_->columnCount(); ++c)
    if (titleRows_->columnWidth(c) != columnWidth(c)) titleRows_->setColumnWidth(c, columnWidth(c));
  int height = 0;
  for (int r = 0; r < fixed; ++r) {
    if (titleRows_->rowHeight(r) != rowHeight(r)) titleRows_->setRowHeight(r, rowHeight(r));
    height += rowHeight(r);
  }
  const QRect inside = viewport()->geometry();
  titleRows_->setGeometry(inside.x(), inside.y(), inside.width(), std::min(height, inside.height()));
  titleRows_->verticalScrollBar()->setValue(0);
  titleRows_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  titleRows_->show();
}

int GridView::titleRowAt(int y) const {
  if (!titleRows_->isVisible() || y < 0 || y >= titleRows_->height()) return -1;
  return titleRows_->rowAt(y);
}

GridView::Widths::Widths(const QFont& font) : metrics_(font) {
  for (size_t u = 0; u < ascii_.size(); ++u) ascii_[u] = metrics_.horizontalAdvance(QChar(char16_t(u)));
}

qreal GridView::Widths::of(const QString& text) {
  qreal sum = 0;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u >= ascii_.size()) return exact(text);
    sum += ascii_[u];
  }
  return sum;
}

qreal GridView::Widths::exact(const QString& text) {
  if (text.isEmpty()) return 0;
  const auto it = byText_.constFind(text);
  if (it != byText_.constEnd()) return *it;
  if (byText_.size() > 50000) byText_.clear();
  const qreal w = metrics_.horizontalAdvance(text);
  byText_.insert(text, w);
  return w;
}

GridView::Widths& GridView::widthsAt(double points, bool bold) {
  const std::pair<int, bool> key{int(std::lround(points * 100)), bold};
  auto it = widths_.find(key);
  if (it == widths_.end()) {
    QFont f = baseFont_;
    f.setPointSizeF(points);
    f.setBold(bold);
    it = widths_.emplace(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(f)).first;
  }
  return it->second;
}

int GridView::cellMargin() const {
  // The item delegate keeps this much from each side of a cell's text; the grid line takes a
  // pixel of the column, and one more covers rounding.
  const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return 2 * textMargin + (showGrid() ? 1 : 0) + 1;
}

int GridView::textNeed(int row, int col, double points, int margin) {
  const GridCell& cell = grid().cell(row, col);
  if (cell.text.isEmpty()) return 0;
  return int(std::ceil(widthsAt(points, cell.bold).of(cell.text))) + margin;
}

int GridView::exactNeed(int row, int col, double points, int margin) {
  const GridCell& cell = grid().cell(row, col);
  if (cell.text.isEmpty()) return 0;
  Widths& widths = widthsAt(points, cell.bold);
  return int(std::ceil(std::max(widths.of(cell.text), widths.exact(cell.text)))) + margin;
}

void GridView::fitTexts() {
  if (fit_ == TextFit::None) return;
  // A fit that changes the font or the widths can move the scroll bars and so ask for a fit again
  // while it runs: that fit comes right after it.
  if (fitting_) {
    refitAsked_ = true;
    return;
  }
  fitting_ = true;
  for (int round = 0; round < kMostFitRounds; ++round) {
    refitAsked_ = false;
    fitOnce();
    if (!refitAsked_) break;
  }
  fitting_ = false;
}

int GridView::roomAcross(const std::function<int(int room)>& widthAt) const {
  // The inside of the view with no scroll bar, and what each bar takes of it when it comes.
  const QSize most = maximumViewportSize();
  const int spacing = style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this)
                          ? style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, this)
                          : 0;
  const int across = verticalScrollBar()->sizeHint().width() + spacing;
  const int down = horizontalScrollBar()->sizeHint().height() + spacing;
  const int rows = verticalHeader()->length();
  const auto downBar = [&](int height) {
    return verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && rows > height;
  };
  int room = most.width() - (downBar(most.height()) ? across : 0);
  // Columns that cannot be made to fit bring the horizontal bar, which takes height: the rows may
  // then need the vertical one.
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !downBar(most.height()) &&
      downBar(most.height() - down) && widthAt(room) > room)
    room -= across;
  return room;
}

void GridView::fitOnce() {
  GridModel& g = grid();
  const int cols = g.cols();
  const int rows = g.rows();
  const double wanted = baseFont_.pointSizeF();
  const int margin = cellMargin();
  std::vector<int> given(size_t(cols), 0);
  for (int c = 0; c < cols; ++c) given[size_t(c)] = twipsToPixelsX(g.colWidth(c));
  // The rows of each column's widest texts at the model's size: the only ones that can be the
  // widest at a nearby size, and the ones measured as drawn.
  std::vector<std::vector<int>> widest(static_cast<size_t>(cols));
  std::vector<std::pair<int, int>> needs;  // need, row
  Widths& plain = widthsAt(wanted, false);
  Widths& bold = widthsAt(wanted, true);
  for (int c = 0; c < cols; ++c) {
    needs.clear();
    int most = 0;
    for (int r = 0; r < rows; ++r) {
      const GridCell& cell = g.cell(r, c);
      if (cell.text.isEmpty()) continue;
      const int n = int(std::ceil((cell.bold ? bold : plain).of(cell.text))) + margin;
      needs.emplace_back(n, r);
      most = std::max(most, n);
    }
    const auto wide = std::partition(needs.begin(), needs.end(), [most](const auto& n) { return n.first >= kCandidateShare * most; });
    const auto last = needs.begin() + std::min<std::ptrdiff_t>(wide - needs.begin(), kMaxCandidates);
    std::partial_sort(needs.begin(), last, wide, [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto it = needs.begin(); it != last; ++it) widest[size_t(c)].push_back(it->second);
  }
  const gridfit::ColumnNeed needOf = [&](int c, double points) {
    int most = 0;
    for (int r : widest[size_t(c)]) most = std::max(most, exactNeed(r, c, points, margin));
    return most;
  };
  QFont f = baseFont_;
  std::vector<int> widths;
  if (fit_ == TextFit::Shrink) {
    // The width the columns are shown in once the scroll bars have settled, whether or not they
    // are drawn yet.
    gridfit::Fit fit;
    const auto widthAt = [&](int room) {
      fit = gridfit::ShrinkToFit(given, room, wanted, std::min(wanted, kMinPoints), needOf);
      int total = 0;
      for (const int w : fit.widths) total += w;
      return total;
    };
    const int room = roomAcross(widthAt);
    widthAt(room);
    f.setPointSizeF(fit.fontSize);
    widths = fit.widths;
  } else {
    widths = gridfit::Widen(given, wanted, needOf);
  }
  if (f != font()) {
    setFont(f);
    model_->setDisplayFont(f);
  }
  for (int c = 0; c < cols; ++c)
    if (columnWidth(c) != widths[size_t(c)]) setColumnWidth(c, widths[size_t(c)]);
  placeTitleRows();
}

void GridView::cellsChanged(const std::vector<std::pair<int, int>>& cells) {
  if (fit_ == TextFit::None) return;
  const double points = font().pointSizeF();
  const int margin = cellMargin();
  for (const auto& [r, c] : cells) {
    if (r >= model_->rowCount() || c >= model_->columnCount()) continue;
    if (textNeed(r, c, points, margin) > columnWidth(c)) {
      fitTexts();
      return;
    }
  }
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  if (fit_ == TextFit::Shrink) fitTexts();
  placeTitleRows();
}

void GridView::noteMouseCell(const QPoint& pos) {
  // Over the title rows the title cell is named, not the row scrolled beneath them.
  const int title = titleRowAt(pos.y());
  const QModelIndex i = title >= 0 ? model_->index(title, columnAt(pos.x())) : indexAt(pos);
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
  // A press on a title row selects nothing (the row beneath it is not the one pressed).
  if (titleRowAt(event->position().toPoint().y()) < 0) QTableView::mousePressEvent(event);
  emit gridMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  noteMouseCell(event->position().toPoint());
  if (titleRowAt(event->position().toPoint().y()) < 0) QTableView::mouseMoveEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  noteMouseCell(event->position().toPoint());
  if (titleRowAt(event->position().toPoint().y()) < 0) QTableView::mouseDoubleClickEvent(event);
  emit gridDoubleClick();
}

}  // namespace vyn
