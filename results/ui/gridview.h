#pragma once
// A GridModel on the screen: a table view whose cells show the model's texts, colours, alignment
// and bold. A changed cell repaints that cell alone; counts, sizes and fonts lay the view out
// again. Title rows and columns are drawn in the button colour unless the model gives them one.
// The title rows (the model's fixed rows) stay at the top whatever the scroll, and the model's top
// row is the first shown below them. Mouse events name the cell under the pointer in the model
// (mouseRow / mouseCol) before they are reported.
#include "model/gridmodel.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTableView>

#include <array>
#include <functional>
#include <map>

namespace vyn {

// The model's cells for Qt's item views.
class GridTableModel final : public QAbstractTableModel, public GridListener {
  Q_OBJECT
public:
  explicit GridTableModel(GridModel& grid, QObject* parent = nullptr);
  ~GridTableModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  void gridCellsChanged(const std::vector<std::pair<int, int>>& cells) override;
  void gridLayoutChanged() override;

  GridModel& grid() { return grid_; }
  // The Qt alignment of a code 0..9 for a text (code 9 puts numbers on the right).
  static Qt::Alignment alignment(int code, const QString& text);
  // The font the view draws with; bold cells take it in bold.
  void setDisplayFont(const QFont& font) { displayFont_ = font; }
  // Told of the cells that changed before they are repainted (the view fits their texts).
  std::function<void(const std::vector<std::pair<int, int>>&)> cellsTold;

signals:
  void layoutNeeded();

private:
  GridModel& grid_;
  int rows_;
  int cols_;
  QFont displayFont_;
};

class GridView : public QTableView {
  Q_OBJECT
public:
  // How the view keeps every text whole. None: the model's widths and font as they are. Widen: the
  // font stays and a column is made as wide as its widest text needs. Shrink: the columns share the
  // view's width out (the model's widths where they allow it) and the font, the model's size at
  // most, shrinks until every column's widest text fits. Rows are as high as the font needs.
  enum class TextFit { None, Widen, Shrink };

  explicit GridView(GridModel& grid, QWidget* parent = nullptr);
  void setTextFit(TextFit fit);

  GridModel& grid() { return model_->grid(); }
  GridTableModel* tableModel() { return model_; }
  // Twips to the screen's pixels, across and down.
  int twipsToPixelsX(int twips) const;
  int twipsToPixelsY(int twips) const;
  // The height a fitted view gives its rows when the model's font is this size (points).
  int fittedRowHeight(double points) const;

signals:
  void gridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
  void gridDoubleClick();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void applyLayout();
  // The title rows drawn over the top of the view: their sizes, font and sideways scroll follow
  // the view's.
  void placeTitleRows();
  // The title row shown at a height of the view's inside, or -1 below them.
  int titleRowAt(int y) const;
  // Widths and font by the texts (TextFit), after the model's layout was applied.
  void fitTexts();
  void fitOnce();
  // The width the columns of a shared-out view are shown in once its scroll bars have settled:
  // the view's inside less the vertical bar where the rows need more height than it has (or need
  // it once the horizontal bar comes because widthAt(room), the columns' width in that room, is
  // more than room).
  int roomAcross(const std::function<int(int room)>& widthAt) const;
  // A changed cell that does not fit its column fits the texts again.
  void cellsChanged(const std::vector<std::pair<int, int>>& cells);
  void noteMouseCell(const QPoint& pos);
  // Text widths at one font. A text of plain ASCII is taken as the sum of its characters'
  // advances, quickly and without allocating (kerning and ligatures only make it narrower); any
  // other text is measured as drawn and remembered.
  class Widths {
  public:
    explicit Widths(const QFont& font);
    qreal of(const QString& text);
    qreal exact(const QString& text);

  private:
    QFontMetricsF metrics_;
    std::array<qreal, 128> ascii_{};
    QHash<QString, qreal> byText_;
  };
  Widths& widthsAt(double points, bool bold);
  // The pixels a column needs beyond its text: the text margins and the grid line.
  int cellMargin() const;
  // The pixels a cell's text needs: quickly (textNeed) or as drawn (exactNeed, never less).
  int textNeed(int row, int col, double points, int margin);
  int exactNeed(int row, int col, double points, int margin);
  GridTableModel* model_;
  QTableView* titleRows_;
  TextFit fit_ = TextFit::None;
  bool fitting_ = false;
  bool refitAsked_ = false;
  QFont baseFont_;  // the model's font, at the model's size
  std::map<std::pair<int, bool>, Widths> widths_;
};

}  // namespace vyn
