#pragma once
// One cell of a lane row on the race screen: a label that paints its own background and text
// colours (a change of colour repaints the cell and nothing else) and whose size does not follow
// its text, so a new lap time never moves the other cells.
#include "engine/racescreen.h"

#include <QColor>
#include <QLabel>

namespace vyn {

class RaceCell : public QLabel {
  Q_OBJECT
public:
  explicit RaceCell(QWidget* parent = nullptr);

  void setColors(const QColor& back, const QColor& fore);
  QColor backColor() const { return back_; }
  QColor foreColor() const { return fore_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor back_ = Qt::white;
  QColor fore_ = Qt::black;
};

// The caption and colours of a model label on a cell.
void showModelLabel(RaceCell* cell, const ScreenLabel& label);

}  // namespace vyn
