#pragma once
// A GridModel on the screen: a table view whose cells show the model's texts, colours, alignment
// and bold. A changed cell repaints that cell alone; counts, sizes and fonts lay the view out
// again. Title rows and columns are drawn in the button colour unless the model gives them one.
// Mouse events name the cell under the pointer in the model (mouseRow / mouseCol) before they are
// reported.
#include "results/gridmodel.h"

#include <QAbstractTableModel>
#include <QTableView>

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

signals:
  void layoutNeeded();

private:
  GridModel& grid_;
  int rows_;
  int cols_;
};

class GridView : public QTableView {
  Q_OBJECT
public:
  explicit GridView(GridModel& grid, QWidget* parent = nullptr);

  GridModel& grid() { return model_->grid(); }
  GridTableModel* tableModel() { return model_; }
  // Twips to the screen's pixels, across and down.
  int twipsToPixelsX(int twips) const;
  int twipsToPixelsY(int twips) const;

signals:
  void gridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
  void gridMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint pos);
  void gridDoubleClick();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void applyLayout();
  void noteMouseCell(const QPoint& pos);
  GridTableModel* model_;
};

}  // namespace vyn
