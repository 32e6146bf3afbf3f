#pragma once
// One cell of the race screen: a lane row's label, which paints its own background and text
// colours (a change of colour repaints the cell and nothing else), or a column header. Its size
// does not follow its text, so a new lap time never moves the other cells: the window gives each
// column its width, and the font its text is drawn in when the font asked for (the cell's own
// font) would not fit the column.
#include "model/racescreen.h"

#include <QColor>
#include <QLabel>

#include <optional>

namespace vyn {

class RaceCell : public QLabel {
  Q_OBJECT
public:
  enum class Kind { Lane, Header };
  explicit RaceCell(QWidget* parent = nullptr, Kind kind = Kind::Lane);

  void setColors(const QColor& back, const QColor& fore);
  QColor backColor() const { return back_; }
  QColor foreColor() const { return fore_; }

  // The font the text is drawn in: the cell's font unless the window chose a smaller one.
  QFont shownFont() const { return shown_ ? *shown_ : font(); }
  void setShownFont(const QFont& font);
  // The width of the cell's column (the width the cell asks of the layout); -1 until given.
  int columnWidth() const { return columnWidth_; }
  void setColumnWidth(int width);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Kind kind_;
  QColor back_ = Qt::white;
  QColor fore_ = Qt::black;
  std::optional<QFont> shown_;
  int columnWidth_ = -1;
};

// The caption and colours of a model label on a cell.
void showModelLabel(RaceCell* cell, const ScreenLabel& label);

}  // namespace vyn
