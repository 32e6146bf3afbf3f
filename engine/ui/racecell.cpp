/*
 * Draws race cells from model labels: showModelLabel passes on caption and colours, setColors asks
 * for a repaint only when a colour differs, and paintEvent uses the stored pair.
 */
#include "engine/ui/racecell.h"
#include "platform/ui/bgrcolor.h"

#include <QPainter>

namespace vyn {


void showModelLabel(RaceCell* cell, const ScreenLabel& label) {
  cell->setText(label.Caption);
  cell->setColors(bgrColor(label.BackColor), bgrColor(label.ForeColor));
}

RaceCell::RaceCell(QWidget* parent) : QLabel(parent) {
  // Qt does not clear the background of such a widget, so paintEvent must fill the whole
  // rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void RaceCell::setColors(const QColor& back, const QColor& fore) {
  if (back == back_ && fore == fore_) return;
  back_ = back;
  fore_ = fore;
  update();
}

QSize RaceCell::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(QStringLiteral("0000.000")), std::max(32, metrics.height() + 8)};
}

QSize RaceCell::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(QStringLiteral("000")), std::max(32, metrics.height() + 8)};
}

void RaceCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  // Checked after the fill, so an empty cell still shows its colour.
  if (text().isEmpty()) return;
  painter.setPen(fore_);
  painter.drawText(contentsRect(), int(alignment()), text());
}

}  // namespace vyn
