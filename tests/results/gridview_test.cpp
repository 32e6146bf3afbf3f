#include "results/ui/gridview.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vyn;

TEST(GridView, OnlyTheChangedCellsAreToldToRepaint) {
  GridModel g(50, 10);
  GridView view(g);
  QSignalSpy spy(view.tableModel(), &QAbstractItemModel::dataChanged);
  {
    GridBatch batch(g);
    g.setTextMatrix(3, 4, "a");
    g.setTextMatrix(3, 5, "b");   // beside it: one range
    g.setTextMatrix(40, 1, "c");
    g.setTextMatrix(40, 1, "d");  // the same cell twice: once
  }
  ASSERT_EQ(spy.count(), 2);
  QSet<QString> ranges;
  for (const auto& args : spy) {
    const auto from = args.at(0).value<QModelIndex>();
    const auto to = args.at(1).value<QModelIndex>();
    ranges.insert(QStringLiteral("%1,%2-%3,%4").arg(from.row()).arg(from.column()).arg(to.row()).arg(to.column()));
  }
  EXPECT_EQ(ranges, (QSet<QString>{"3,4-3,5", "40,1-40,1"}));
  spy.clear();
  g.setTextMatrix(40, 1, "d");
  EXPECT_EQ(spy.count(), 0);
}

TEST(GridView, CellsShowTheModelsTextsColoursAlignmentAndSizes) {
  GridModel g(4, 3);
  GridView view(g);
  auto* m = view.tableModel();
  g.setTextMatrix(1, 1, "12.5");
  g.setTextMatrix(1, 2, "Bob");
  g.setCellBackColor(1, 2, 0x0000FF);  // &H00BBGGRR: red
  g.setCellForeColor(1, 2, 0xFF0000);  // blue
  g.setCellAlignment(2, 2, kAlignCenterCenter);
  g.setCellFontBold(1, 2, true);
  EXPECT_EQ(m->data(m->index(1, 2)).toString(), "Bob");
  EXPECT_EQ(m->data(m->index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(m->data(m->index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  EXPECT_TRUE(m->data(m->index(1, 2), Qt::FontRole).value<QFont>().bold());
  // Title cells without a colour of their own are button-coloured, the others the base colour.
  EXPECT_EQ(m->data(m->index(0, 2), Qt::BackgroundRole).value<QColor>(), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(m->data(m->index(2, 1), Qt::BackgroundRole).value<QColor>(), QApplication::palette().color(QPalette::Base));
  // General alignment: numbers right, words left; code 4 centred.
  const auto align = [&](int r, int c) { return m->data(m->index(r, c), Qt::TextAlignmentRole).value<Qt::Alignment>(); };
  EXPECT_EQ(align(1, 1), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(align(1, 2), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(align(2, 2), Qt::AlignCenter);
  // A new size reaches the view; widths in twips become pixels.
  g.setRows(20);
  g.setColWidth(2, 1440);
  EXPECT_EQ(m->rowCount(), 20);
  EXPECT_EQ(view.columnWidth(2), view.logicalDpiX());
  g.setVisible(false);
  EXPECT_TRUE(view.isHidden());
}

TEST(GridView, AMousePressNamesTheCellUnderThePointer) {
  GridModel g(6, 4);
  GridView view(g);
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QSignalSpy down(&view, &GridView::gridMouseDown);
  QSignalSpy dbl(&view, &GridView::gridDoubleClick);
  const QPoint at = view.visualRect(view.tableModel()->index(3, 2)).center();
  QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::ShiftModifier, at);
  ASSERT_EQ(down.count(), 1);
  EXPECT_EQ(down.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(g.mouseRow(), 3);
  EXPECT_EQ(g.mouseCol(), 2);
  EXPECT_EQ(g.row(), 3);
  EXPECT_EQ(g.col(), 2);
  // A title cell is named too, but does not become the current cell.
  const QPoint title = view.visualRect(view.tableModel()->index(0, 1)).center();
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, title);
  EXPECT_EQ(dbl.count(), 1);
  EXPECT_EQ(g.mouseRow(), 0);
  EXPECT_EQ(g.mouseCol(), 1);
  EXPECT_EQ(g.row(), 3);
}
