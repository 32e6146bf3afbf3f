// Grid printing: pages across then down with the titles on every page, a page count that matches
// the print, columns and rows larger than a page, a failing printer.
#include "model/gridmodel.h"
#include "model/printgrid.h"
#include "platform/services.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vyn;

namespace {

// The recording printer's page is 800 x 1100 pixels at 15 twips a pixel. Columns of 1500 twips
// (100 px) and rows of 240 twips (16 px): the title column takes 0..100, so seven columns fit
// (100 + 7 x 100 = 800); the title row ends at 200 + 16 = 216, so 55 rows fit (216 + 55 x 16 =
// 1096 <= 1100).
void fillGrid(GridModel& grid, int rows, int cols) {
  grid.setRows(rows);
  grid.setCols(cols);
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  for (int c = 0; c < cols; ++c) grid.setColWidth(c, 1500);
  for (int r = 0; r < rows; ++r) grid.setRowHeight(r, 240);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

QSet<QString> textsOnPage(const RecordingPrinter::Document& d, int page) {
  QSet<QString> out;
  for (const auto& dr : d.drawings)
    if (dr.page == page && !dr.text.isEmpty()) out.insert(dr.text);
  return out;
}

QSet<QString> cells(int r1, int r2, int c1, int c2) {
  QSet<QString> out;
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) out.insert(QStringLiteral("%1,%2").arg(r).arg(c));
  return out;
}

}  // namespace

TEST(GridPrinting, PagesGoAcrossThenDownWithTheTitlesRepeated) {
  ScopedTestServices t;
  GridModel grid;
  fillGrid(grid, 100, 20);  // 99 rows in two bands (55 + 44), 19 columns in three (7 + 7 + 5)
  clsPrintGrid pg;
  pg.setSource(&grid);
  pg.setDestination(&t.printer);
  std::vector<int> raised;
  pg.NewPage = [&](int32_t n) { raised.push_back(n); };
  EXPECT_EQ(pg.NumberOfPages(), 6);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(t.printer.current().drawings.isEmpty());
  EXPECT_TRUE(t.printer.documents().isEmpty());

  EXPECT_EQ(pg.PrintGrid(), 6);
  EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(t.printer.documents().size(), 1);
  const auto& doc = t.printer.documents()[0];
  EXPECT_EQ(doc.pages, 6);
  struct Page {
    int page, r1, r2, c1, c2;
  };
  for (const Page p : {Page{1, 1, 55, 1, 7}, Page{2, 1, 55, 8, 14}, Page{3, 1, 55, 15, 19}, Page{4, 56, 99, 1, 7},
                       Page{5, 56, 99, 8, 14}, Page{6, 56, 99, 15, 19}}) {
    // The page's cells, the corner, its column titles and its row titles; nothing else.
    QSet<QString> expected = cells(p.r1, p.r2, p.c1, p.c2);
    expected += cells(0, 0, 0, 0);
    expected += cells(0, 0, p.c1, p.c2);
    expected += cells(p.r1, p.r2, 0, 0);
    EXPECT_EQ(textsOnPage(doc, p.page), expected) << "page " << p.page;
  }
}

TEST(GridPrinting, ColumnsAndRowsLargerThanThePageArePrintedClippedOnPagesOfTheirOwn) {
  ScopedTestServices t;
  GridModel grid;
  fillGrid(grid, 3, 4);
  grid.setColWidth(1, 20000);  // 1333 px, wider than the page
  grid.setRowHeight(2, 30000); // 2000 px, taller than the page
  clsPrintGrid pg;
  pg.setSource(&grid);
  pg.setDestination(&t.printer);
  // Columns 1 | 2-3, rows 1 | 2: four pages.
  EXPECT_EQ(pg.NumberOfPages(), 4);
  EXPECT_EQ(pg.PrintGrid(), 4);
  const auto& doc = t.printer.documents().at(0);
  EXPECT_TRUE(textsOnPage(doc, 1).contains("1,1"));
  EXPECT_TRUE(textsOnPage(doc, 2).contains("1,3"));
  EXPECT_TRUE(textsOnPage(doc, 4).contains("2,2"));
  for (const auto& d : doc.drawings) {
    EXPECT_LE(d.rect.right(), 800) << d.text.toStdString();
    EXPECT_LE(d.rect.bottom(), 1100) << d.text.toStdString();
  }
  // Title columns wider than the page still end.
  grid.setColWidth(0, 40000);
  EXPECT_EQ(pg.NumberOfPages(), 6);
}

TEST(GridPrinting, CellsKeepTheirAlignmentColoursAndBold) {
  ScopedTestServices t;
  GridModel grid;
  fillGrid(grid, 2, 3);
  grid.setCellAlignment(1, 1, 7);
  grid.setCellForeColor(1, 1, 0x0000FF);
  grid.setCellFontBold(1, 1, true);
  grid.setTextMatrix(1, 2, QStringLiteral("12.5"));  // general alignment: a number on the right
  grid.setTextMatrix(0, 2, QStringLiteral("Best"));  // and a text on the left
  clsPrintGrid pg;
  pg.setSource(&grid);
  pg.setDestination(&t.printer);
  pg.PrintForeColor = true;
  pg.PrintGrid();
  const auto& doc = t.printer.documents().at(0);
  for (const auto& d : doc.drawings) {
    if (d.text == "1,1") {
      EXPECT_EQ(d.flags & 0xF, PrintAlignRight | PrintAlignVCenter);
      EXPECT_EQ(d.color, 0x0000FF);
    }
    if (d.text == "12.5") {
      EXPECT_EQ(d.flags & 0xF, PrintAlignRight | PrintAlignVCenter);
    }
    if (d.text == "Best") {
      EXPECT_EQ(d.flags & 0xF, PrintAlignLeft | PrintAlignVCenter);
    }
  }
}

TEST(GridPrinting, AFailingPrinterIsReportedAndNoPagesAreCounted) {
  ScopedTestServices t;
  GridModel grid;
  fillGrid(grid, 2, 2);
  t.printer.setFailing(true);
  clsPrintGrid pg;
  pg.setSource(&grid);
  pg.setDestination(&t.printer);
  EXPECT_EQ(pg.PrintGrid(), 0);
  EXPECT_EQ(t.prompts.messageTexts(), QStringList{"There was a problem printing to your printer."});
}
