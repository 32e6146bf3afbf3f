#pragma once
// Checks that a table on screen shows every text whole: each cell as wide as its text needs at
// the font it is drawn with (measured with that font's metrics, inside the margins the cells keep)
// and as high as a line of that font.
#include "results/ui/gridview.h"

#include <QFontMetrics>
#include <QStyle>
#include <gtest/gtest.h>

namespace vyntest {

// The cells whose text does not show whole, as "row,col 'text'" (empty when every one does).
inline QStringList clippedCells(vyn::GridView* view) {
  QStringList out;
  auto* model = view->tableModel();
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  for (int r = 0; r < model->rowCount(); ++r)
    for (int c = 0; c < model->columnCount(); ++c) {
      const QModelIndex index = model->index(r, c);
      const QString text = model->data(index).toString();
      if (text.isEmpty()) continue;
      const QVariant cellFont = model->data(index, Qt::FontRole);
      const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : view->font());
      const QRect rect = view->visualRect(index);
      const bool across = metrics.elidedText(text, Qt::ElideRight, rect.width() - 2 * margin) == text;
      const bool down = metrics.height() <= rect.height();
      if (!across || !down) out << QStringLiteral("%1,%2 '%3'%4").arg(r).arg(c).arg(text).arg(across ? " (height)" : "");
    }
  return out;
}

}  // namespace vyntest
