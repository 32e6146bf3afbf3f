/*
 * Paints race screen cells from stored colours and font instead of leaving it to QLabel. The
 * setters first compare with what is stored: a new colour or drawing font asks for a repaint,
 * while a new column width makes the layout ask for the size again.
 */
#include "platform/ui/racecell.h"
#include "platform/ui/bgrcolor.h"

#include <QPainter>

namespace vyn {


void showModelLabel(RaceCell* cell, const ScreenLabel& label) {
  cell->setText(label.Caption);
  cell->setColors(bgrColor(label.BackColor), bgrColor(label.ForeColor));
}

RaceCell::RaceCell(QWidget* parent, Kind kind) : QLabel(parent), kind_(kind) {
  // A header shows the window's background; a lane cell paints all of itself.
  if (kind_ == Kind::Lane) setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void RaceCell::setColors(const QColor& back, const QColor& fore) {
  if (back == back_ && fore == fore_) return;
  back_ = back;
  fore_ = fore;
  update();
}

void RaceCell::setShownFont(const QFont& font) {
  if (shown_ && *shown_ == font && shown_->pointSizeF() == font.pointSizeF()) return;
  shown_ = font;
  update();
}

void RaceCell::setColumnWidth(int width) {
  if (width == columnWidth_) return;
  columnWidth_ = width;
  updateGeometry();
}

// Heights come from the cell's own font, not the shown one, so shrinking the drawn text leaves the
// row height alone.
QSize RaceCell::sizeHint() const {
  const QFontMetrics metrics(font());
  const int width = columnWidth_ >= 0 ? columnWidth_ : metrics.horizontalAdvance(QStringLiteral("0000.000"));
  if (kind_ == Kind::Header) return {width, metrics.height() + 2};
  return {width, std::max(32, metrics.height() + 8)};
}

QSize RaceCell::minimumSizeHint() const {
  // As narrow as the window gets: the window makes the fonts smaller to fit the columns.
  const QSize hint = sizeHint();
  return {0, hint.height()};
}

void RaceCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Qt does not clear an opaque-painting widget beforehand, so the fill must cover the whole cell
  // and come before the return for empty text.
  if (kind_ == Kind::Lane) painter.fillRect(rect(), back_);
  if (text().isEmpty()) return;
  painter.setFont(shownFont());
  painter.setPen(kind_ == Kind::Lane ? fore_ : palette().color(foregroundRole()));
  painter.drawText(contentsRect(), int(alignment()), text());
}

}  // namespace vyn
