#pragma once
// What the rotation table window shows, checked with the font it draws with.

#include "model/gridmodel.h"
#include "results/ui/gridview.h"
#include "setup/ui/frmnextheat.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>

namespace vyntest {

// Every cell of the rotation table shows its text whole: as wide and as high as the cell's font
// needs it, within the room the cells keep around a text; and the table needs no sideways scroll.
inline void expectRotationTextsWhole(vyn::frmNextHeatWindow* window) {
  vyn::GridView* view = window->grdgrid;
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const vyn::GridModel& grid = window->table().grid;
  for (int row = 0; row < grid.rows(); ++row) {
    for (int col = 0; col < grid.cols(); ++col) {
      QFont font = view->font();
      font.setBold(grid.cell(row, col).bold);
      const QFontMetrics metrics(font);
      const QString text = grid.textMatrix(row, col);
      EXPECT_LE(metrics.horizontalAdvance(text) + 2 * margin, view->columnWidth(col) - 1)
          << text.toStdString() << " at " << font.pointSizeF() << " points";
      EXPECT_LE(metrics.height(), view->rowHeight(row) - 1) << row;
    }
  }
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

}  // namespace vyntest
