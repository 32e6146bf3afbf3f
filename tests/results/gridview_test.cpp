#include "results/ui/gridview.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>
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

namespace {
// The colour the view shows at a point of its inside.
QColor shownAt(GridView& view, QPoint inside) {
  return view.grab().toImage().pixelColor(inside + view.viewport()->pos());
}
// A point in the middle of a row's height, a few pixels into a column, as the view shows it now.
QPoint inRow(GridView& view, int y, int col) { return QPoint(view.columnViewportPosition(col) + 4, y); }
}  // namespace

// The title rows stay at the top of the view however far it is scrolled, and the model's top row
// is the first row shown right below them: a press there names the title cell, not the row that
// scrolled beneath it.
TEST(GridView, TheTitleRowsStayInViewWhateverTheScroll) {
  GridModel g(100, 3);
  g.setFixedRows(2);
  g.setFixedCols(1);
  for (int c = 0; c < 3; ++c) {
    g.setCellBackColor(0, c, 0x0000FF);  // red
    g.setCellBackColor(1, c, 0x00FF00);  // green
  }
  for (int r = 2; r < 100; ++r) g.setTextMatrix(r, 1, QString::number(r));
  GridView view(g);
  view.resize(300, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const int first = view.rowHeight(0) / 2;
  const int second = view.rowHeight(0) + view.rowHeight(1) / 2;
  const int below = view.rowHeight(0) + view.rowHeight(1) + view.rowHeight(2) / 2;
  const QColor red(255, 0, 0), green(0, 255, 0);
  const auto titlesShown = [&] {
    EXPECT_EQ(shownAt(view, inRow(view, first, 1)), red);
    EXPECT_EQ(shownAt(view, inRow(view, second, 1)), green);
    EXPECT_EQ(shownAt(view, inRow(view, second, 2)), green);
  };
  // Opened: the titles, then the first row of the table.
  titlesShown();
  EXPECT_EQ(view.indexAt(inRow(view, below, 1)).row(), 2);
  // The model's top row is shown right below the titles.
  g.setTopRow(50);
  titlesShown();
  EXPECT_EQ(view.indexAt(inRow(view, below, 1)).row(), 50);
  // Scrolled to the end: the titles, and the last row at the bottom.
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  titlesShown();
  EXPECT_EQ(view.indexAt(QPoint(view.columnViewportPosition(1) + 4, view.viewport()->height() - 2)).row(), 99);
  // A press on the first title names it, and the current cell stays.
  g.setRow(60);
  g.setCol(1);
  QSignalSpy down(&view, &GridView::gridMouseDown);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, inRow(view, first, 2));
  ASSERT_EQ(down.count(), 1);
  EXPECT_EQ(g.mouseRow(), 0);
  EXPECT_EQ(g.mouseCol(), 2);
  EXPECT_EQ(g.row(), 60);
  EXPECT_FALSE(view.selectionModel()->hasSelection());
}

// A view that shares its width out between its columns, with more rows than its height shows: the
// vertical scroll bar takes its room, and the columns are fitted into the width it leaves, from
// the fit that follows the rows on (before the bar is drawn), so no horizontal bar comes and the
// last column shows whole.
TEST(GridView, ASharedWidthIsTheWidthTheVerticalScrollBarLeaves) {
  GridModel g(4, 13);
  for (int c = 0; c < 13; ++c) {
    g.setColWidth(c, 1000);
    g.setTextMatrix(0, c, QStringLiteral("Title %1").arg(c));
  }
  g.setTextMatrix(1, 1, QStringLiteral("Maximilian Oberstein"));
  GridView view(g);
  view.setTextFit(GridView::TextFit::Shrink);
  view.resize(700, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QCoreApplication::processEvents();
  ASSERT_FALSE(view.verticalScrollBar()->isVisible()) << "four rows fit";
  const auto columns = [&view] {
    int sum = 0;
    for (int c = 0; c < 13; ++c) sum += view.columnWidth(c);
    return sum;
  };
  const int room = view.maximumViewportSize().width() - view.verticalScrollBar()->sizeHint().width();
  {
    GridBatch batch(g);
    g.setRows(60);
    for (int r = 4; r < 60; ++r) g.setTextMatrix(r, 3, QString::number(r));
  }
  EXPECT_LE(columns(), room) << "the fit after the rows came";
  QCoreApplication::processEvents();
  EXPECT_TRUE(view.verticalScrollBar()->isVisible());
  EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
  EXPECT_LE(view.columnViewportPosition(12) + view.columnWidth(12), view.viewport()->width());
  EXPECT_LE(columns(), room);
  EXPECT_GT(columns(), room - 13) << "the width left is shared out";
}
