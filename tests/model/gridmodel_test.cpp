#include "common/textformat.h"
#include "model/gridmodel.h"

#include <gtest/gtest.h>

using namespace vyn;

namespace {
// Records what a view would be told to redraw.
struct Listener : GridListener {
  std::vector<std::vector<std::pair<int, int>>> cellCalls;
  int layouts = 0;
  void gridCellsChanged(const std::vector<std::pair<int, int>>& cells) override { cellCalls.push_back(cells); }
  void gridLayoutChanged() override { ++layouts; }
};

QString column(const GridModel& g, int col) {
  QString out;
  for (int r = 0; r < g.rows(); ++r) out += g.textMatrix(r, col) + (r + 1 < g.rows() ? "," : "");
  return out;
}

// One title row and five racers: ID, a first key and a second key.
void fillRacers(GridModel& g) {
  g.setRows(6);
  g.setCols(3);
  g.setFixedRows(1);
  g.setFixedCols(0);
  const char* rows[6][3] = {{"ID", "K1", "K2"}, {"A", "10", "b"}, {"B", "9", "a"},
                            {"C", "10", "a"}, {"D", "x", "c"}, {"E", "9", "a"}};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, rows[r][c]);
}
}  // namespace

TEST(GridModel, SortCodesOrderWholeRowsByTheSelectedColumnsAndKeepTies) {
  setDisplayLocale(QLocale::c());
  // Worked out by hand from the rows above, keys K1 then K2:
  //   numeric: "x" and the letters count 0; generic: numbers as numbers, words as text.
  struct Case {
    GridSort code;
    const char* ids;
  } cases[] = {
      {GridSort::NumericAscending, "ID,D,B,E,A,C"},
      {GridSort::NumericDescending, "ID,A,C,B,E,D"},
      {GridSort::GenericAscending, "ID,B,E,C,A,D"},
      {GridSort::GenericDescending, "ID,D,A,C,B,E"},
  };
  for (const Case& c : cases) {
    GridModel g;
    fillRacers(g);
    g.setCellBackColor(4, 0, 0x00FF00);  // D's ID cell is green and must move with D
    g.setCellFontBold(4, 2, true);
    // The selection starts on the title row: the title stays where it is.
    g.setRow(0);
    g.setRowSel(5);
    g.setCol(1);
    g.setColSel(2);
    g.sort(c.code);
    EXPECT_EQ(column(g, 0), c.ids) << int(c.code);
    for (int r = 1; r < 6; ++r) {
      const bool isD = g.textMatrix(r, 0) == "D";
      EXPECT_EQ(g.cell(r, 0).backColor, isD ? 0x00FF00 : 0) << int(c.code) << " row " << r;
      EXPECT_EQ(g.cell(r, 2).bold, isD) << int(c.code) << " row " << r;
    }
  }
}

TEST(GridModel, SortMovesOnlyTheSelectedRowsAndKeysOnTheSelectedColumnsOnly) {
  GridModel g;
  fillRacers(g);
  // Rows 2..4 (B, C, D), selected from the bottom up, by K2 alone, descending: D(c), B(a), C(a).
  g.setRow(4);
  g.setRowSel(2);
  g.setCol(2);
  g.sort(GridSort::GenericDescending);
  EXPECT_EQ(column(g, 0), "ID,A,D,B,C,E");
  // One row selected: nothing to sort.
  g.setRow(3);
  g.sort(GridSort::GenericAscending);
  EXPECT_EQ(column(g, 0), "ID,A,D,B,C,E");
}

TEST(GridModel, SortReadsNumbersByTheDisplayLocale) {
  setDisplayLocale(QLocale(QLocale::German, QLocale::Germany));
  GridModel g(4, 1);
  g.setFixedCols(0);
  g.setTextMatrix(1, 0, "10,5");
  g.setTextMatrix(2, 0, "9,75");
  g.setTextMatrix(3, 0, "10,25");
  g.setRow(1);
  g.setRowSel(3);
  g.setCol(0);
  g.sort(GridSort::NumericAscending);
  EXPECT_EQ(column(g, 0), ",9,75,10,25,10,5");
  setDisplayLocale(QLocale::c());
}

TEST(GridModel, CellsKeepTheirFormatsAcrossTextWritesAndResizes) {
  GridModel g(3, 3);
  g.setTextMatrix(1, 1, "old");
  g.setRow(1);
  g.setCol(1);
  g.setCellBackColor(0xC0FFFF);
  g.setCellForeColor(0x0000FF);
  g.setCellAlignment(kAlignCenterCenter);
  g.setCellFontBold(true);
  g.setText("new");
  EXPECT_EQ(g.cell(1, 1), (GridCell{"new", 0xC0FFFF, 0x0000FF, 4, true}));
  // Out of range: read as empty, written nowhere; a bad alignment code changes nothing.
  g.setTextMatrix(3, 0, "x");
  g.setTextMatrix(-1, 0, "x");
  g.setCellAlignment(10);
  EXPECT_EQ(g.textMatrix(3, 0), "");
  EXPECT_EQ(g.cellAlignment(), 4);
  // Growing keeps the cells; shrinking drops those past the end and keeps the current cell inside.
  g.setRows(10);
  g.setCols(5);
  EXPECT_EQ(g.textMatrix(1, 1), "new");
  EXPECT_TRUE(g.cell(1, 1).bold);
  EXPECT_EQ(g.textMatrix(9, 4), "");
  g.setRow(9);
  g.setCol(4);
  g.setText("far");
  g.setRows(2);
  g.setCols(2);
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 1);
  EXPECT_EQ(g.text(), "new");
  g.setRows(10);
  g.setCols(5);
  EXPECT_EQ(g.textMatrix(9, 4), "");
  // Clearing empties texts and formats but keeps counts and widths.
  g.setColWidth(1, 2000);
  g.clear();
  EXPECT_EQ(g.cell(1, 1), GridCell{});
  EXPECT_EQ(g.rows(), 10);
  EXPECT_EQ(g.colWidth(1), 2000);
  EXPECT_EQ(g.colWidth(2), GridModel::kDefaultColWidth);
}

TEST(GridModel, FillSelectionFormatsEveryCellOfTheSelection) {
  GridModel g(5, 5);
  g.setFillSelection(true);
  g.setRow(3);
  g.setCol(3);
  g.setRowSel(1);
  g.setColSel(2);
  g.setCellBackColor(0x00FF00);
  int green = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (g.cell(r, c).backColor == 0x00FF00) {
        ++green;
        EXPECT_TRUE(r >= 1 && r <= 3 && c >= 2 && c <= 3) << r << "," << c;
      }
  EXPECT_EQ(green, 6);
  // Without it only the current cell; setting the current cell collapses the selection.
  g.setFillSelection(false);
  g.setRow(4);
  EXPECT_EQ(g.rowSel(), 4);
  g.setCellBackColor(0x0000FF);
  EXPECT_EQ(g.cell(4, 3).backColor, 0x0000FF);
  EXPECT_EQ(g.cell(4, 2).backColor, 0);
}

TEST(GridModel, RedrawOffGathersChangedCellsOnceAndUnchangedWritesAreNotChanges) {
  GridModel g(100, 10);
  Listener l;
  g.setListener(&l);
  g.setTextMatrix(1, 1, "a");
  ASSERT_EQ(l.cellCalls.size(), 1u);
  EXPECT_EQ(l.cellCalls[0], (std::vector<std::pair<int, int>>{{1, 1}}));
  l.cellCalls.clear();
  {
    GridBatch batch(g);
    for (int i = 0; i < 5; ++i) g.setTextMatrix(50, 3, QString::number(i));
    g.setTextMatrix(1, 1, "a");          // same text: no change
    g.setCellBackColor(7, 2, 0x123456);
    g.setCellBackColor(7, 2, 0x123456);  // same colour again
    g.setTextMatrix(99, 9, "z");
    EXPECT_TRUE(l.cellCalls.empty());
  }
  ASSERT_EQ(l.cellCalls.size(), 1u);
  auto cells = l.cellCalls[0];
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{7, 2}, {50, 3}, {99, 9}}));
  EXPECT_EQ(l.layouts, 0);
  // A new size during a batch is one layout, told at its end; cells changed after it are in it.
  l.cellCalls.clear();
  g.setRedraw(false);
  g.setTextMatrix(2, 2, "b");
  g.setRows(200);
  g.setTextMatrix(150, 1, "c");
  g.setColWidth(1, 1440);
  EXPECT_EQ(l.layouts, 0);
  g.setRedraw(true);
  EXPECT_EQ(l.layouts, 1);
  EXPECT_TRUE(l.cellCalls.empty());
  // After the batch, single writes are told at once again.
  g.setTextMatrix(150, 1, "d");
  EXPECT_EQ(l.cellCalls.size(), 1u);
  g.setListener(nullptr);
}

TEST(GridModel, TopRowStaysAmongTheScrollingRows) {
  GridModel g(30, 3);
  g.setFixedRows(2);
  g.setTopRow(0);
  EXPECT_EQ(g.topRow(), 2);
  g.setTopRow(50);
  EXPECT_EQ(g.topRow(), 29);
  g.setTopRow(10);
  g.setRows(5);
  EXPECT_EQ(g.topRow(), 4);
}

TEST(GridModel, TheRevisionMovesWithEveryChangeOfWhatTheTableHoldsAndOnlyThen) {
  GridModel g(4, 3);
  g.setTextMatrix(1, 1, "a");
  uint64_t last = g.revision();
  const auto moved = [&] {
    const bool m = g.revision() != last;
    last = g.revision();
    return m;
  };
  // Writes that change nothing, and moving the current cell or the selection, leave it.
  g.setTextMatrix(1, 1, "a");
  g.setRow(2);
  g.setCol(2);
  g.setRowSel(3);
  g.setColSel(0);
  EXPECT_FALSE(moved());
  {
    GridBatch batch(g);  // with redraw off just the same
    g.setTextMatrix(2, 2, "b");
  }
  EXPECT_TRUE(moved());
  g.setCellBackColor(1, 1, 0x00FF00);
  EXPECT_TRUE(moved());
  g.setColWidth(0, 100);
  EXPECT_TRUE(moved());
  g.setRows(5);
  EXPECT_TRUE(moved());
  g.setTextMatrix(3, 1, "z");
  EXPECT_TRUE(moved());
  g.setRow(1);
  g.setRowSel(4);
  g.setCol(1);
  g.setColSel(1);
  g.sort(GridSort::GenericDescending);  // "z" moves up over "a"
  EXPECT_EQ(g.textMatrix(1, 1), "z");
  EXPECT_TRUE(moved());
  g.sort(GridSort::GenericDescending);  // in order already: nothing moves
  EXPECT_FALSE(moved());
}
