// The summary and lap data files: their bytes, the round trip, old nine-row files, damaged files
// and lane counts, and what File > Open hands to the desktop.
#include "model/gridmodel.h"
#include "platform/services.h"
#include "results/datafiles.h"
#include "settings/filedamage.h"
#include "settings/modfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/tempfolder.h"

using namespace vyn;
using namespace vyn::datafiles;

namespace {


class DataFiles : public ::testing::Test {
protected:
  void SetUp() override {
    DataFolder = dir.path() + QStringLiteral("/");
    DataFileTitle.clear();
  }
  void TearDown() override {
    DataFolder.clear();
    DataFileTitle.clear();
  }
  QString path(const char* name) const { return dir.path() + QStringLiteral("/") + QLatin1String(name); }
  QTemporaryDir dir;
  ScopedTestServices t;
};

// A lap grid of two lanes: titles, names (one with a comma), times and an empty cell.
void fillLaps(GridModel& grid) {
  grid.setRows(4);
  grid.setCols(3);
  grid.setFixedRows(2);
  const QStringList cells = {"Lap", "Red", "Blue",        //
                             "Heat 1", "Smith, J", QString::fromUtf8("Zoë"),
                             "1", "5.123", "6.001",       //
                             "2", "5.050", ""};
  for (int i = 0; i < cells.size(); ++i) grid.setTextMatrix(i / 3, i % 3, cells[i]);
}

}  // namespace

TEST_F(DataFiles, LapFileHoldsOneCellALineAndComesBackTheSame) {
  GridModel grid;
  fillLaps(grid);
  SaveLapDataFile(path("race.lap"), grid, 2);
  EXPECT_EQ(vyntest::readFile(path("race.lap")),
            QByteArray(" 2 \r\n\r\nLap\r\nRed\r\nBlue\r\nHeat 1\r\nSmith, J\r\nZo\xEB\r\n"
                       "1\r\n5.123\r\n6.001\r\n2\r\n5.050\r\n\r\n"));

  GridModel shown(30, 9);  // a bigger grid holding another race
  shown.setTextMatrix(20, 5, QStringLiteral("old"));
  const DataFile file = ParseLapDataFile(vyntest::readFile(path("race.lap")));
  EXPECT_EQ(file.lanes, 2);
  ApplyLaps(file, shown);
  EXPECT_EQ(shown.rows(), 4);
  EXPECT_EQ(shown.cols(), 3);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(shown.textMatrix(r, c), grid.textMatrix(r, c)) << r << "," << c;
  EXPECT_EQ(shown.cell(1, 1).alignment, 1);
  EXPECT_EQ(shown.cell(2, 1).alignment, kAlignCenterCenter);
}

TEST_F(DataFiles, SummaryFileKeepsAllEightPlacesAndOldNineRowFilesStillLoad) {
  GridModel grid(10, 13);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 13; ++c) grid.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
  grid.setTextMatrix(3, 2, QStringLiteral("Insufficent"));
  grid.setTextMatrix(3, 3, QStringLiteral("Data"));
  DataFileTitle = QStringLiteral("Club night");
  SaveSummaryDataFile(path("sum"), grid, 8);
  const QList<QByteArray> lines = vyntest::readFile(path("sum")).split('\n');
  ASSERT_EQ(lines.size(), 2 + 130 + 1);
  EXPECT_EQ(lines[0], " 8 \r");
  EXPECT_EQ(lines[1], "Club night\r");
  EXPECT_EQ(lines[2 + 129], "9.12\r");

  // Eight lanes fill rows 0..9; a file of a 4-lane race rows 0..5 and the rest stays.
  GridModel shown(10, 13);
  shown.setTextMatrix(6, 0, QStringLiteral("kept"));
  ApplySummary(ParseSummaryDataFile(vyntest::readFile(path("sum"))), shown);
  EXPECT_EQ(shown.textMatrix(9, 12), QStringLiteral("9.12"));
  EXPECT_EQ(shown.cell(3, 2).foreColor, 0x0000FF);
  EXPECT_EQ(shown.cell(3, 3).foreColor, 0x0000FF);
  EXPECT_EQ(shown.cell(3, 4).foreColor, 0);
  EXPECT_EQ(shown.colWidth(4), 950);

  QByteArray four = " 4 \r\n\r\n";
  for (int i = 0; i < 9 * 13; ++i) four += "n" + QByteArray::number(i) + "\r\n";  // a nine-row file
  const DataFile f4 = ParseSummaryDataFile(four);
  ASSERT_EQ(f4.rows.size(), 6u);
  ApplySummary(f4, shown);
  EXPECT_EQ(shown.textMatrix(5, 12), QStringLiteral("n77"));
  EXPECT_EQ(shown.textMatrix(6, 0), QStringLiteral("6.0"));

  QByteArray eightOld = " 8 \r\n\r\n";
  for (int i = 0; i < 9 * 13; ++i) eightOld += "n\r\n";
  EXPECT_EQ(ParseSummaryDataFile(eightOld).rows.size(), 9u);
}

TEST_F(DataFiles, OpenHandsOnlyTextNamesToTheDesktopAndLoadsNothingFromABadFile) {
  vyntest::writeFile(path("report.txt"), "x");
  vyntest::writeFile(path("report.TXT"), " 1 \r\n\r\n");           // read as a summary file: it ends at once
  vyntest::writeFile(path("odd.txt.desktop"), "[Desktop Entry]\r\n");
  vyntest::writeFile(path("nine.lap"), " 9 \r\nT\r\n");
  vyntest::writeFile(path("cut.lap"), " 2 \r\nT\r\na\r\nb\r\n");   // ends inside a row
  vyntest::writeFile(path("good.lap"), " 1 \r\nMy title\r\nLap\r\nRed\r\n");

  struct Case {
    const char* name;
    OpenChoice::Kind kind;
    QString message;
  };
  const QVector<Case> cases = {
      {"report.txt", OpenChoice::Shell, {}},
      {"report.TXT", OpenChoice::Nothing,
       "Error 62 (Input past end of file) in procedure mnuOpen_Click of Form frmVynTimer"},
      {"odd.txt.desktop", OpenChoice::TextView, {}},
      {"nine.lap", OpenChoice::Nothing, "lanes"},
      {"cut.lap", OpenChoice::Laps, "is damaged"},  // the cells it holds, one message
      {"good.lap", OpenChoice::Laps, {}},
  };
  for (const Case& c : cases) {
    t.prompts.clear();
    t.shell.requests.clear();
    t.prompts.answerFile(path(c.name));
    const OpenChoice choice = mnuOpen_Click();
    EXPECT_EQ(choice.kind, c.kind) << c.name;
    EXPECT_EQ(t.shell.documents(), c.kind == OpenChoice::Shell ? QStringList{path(c.name)} : QStringList{})
        << c.name;
    if (c.message.isEmpty()) {
      EXPECT_TRUE(t.prompts.messages().isEmpty()) << c.name;
    } else {
      ASSERT_EQ(t.prompts.messages().size(), 1) << c.name;
      EXPECT_TRUE(t.prompts.messageTexts()[0].contains(c.message)) << t.prompts.messageTexts()[0].toStdString();
    }
  }
  EXPECT_EQ(DataFileTitle, QStringLiteral("My title"));
  // Cancel changes nothing.
  t.prompts.clear();
  EXPECT_EQ(mnuOpen_Click().kind, OpenChoice::Nothing);
  EXPECT_EQ(t.prompts.fileDialogs().at(0).folder, DataFolder);
}

// A data file cut short, holding what no cell holds, or longer than any grid: File > Open shows
// what can be read (empty cells for the rest, nothing unreadable) and names the file once.
TEST_F(DataFiles, DamagedDataFilesShowWhatCanBeReadWithOneMessage) {
  GridModel grid;
  fillLaps(grid);
  SaveLapDataFile(path("saved.lap"), grid, 2);
  const QByteArray lap = vyntest::readFile(path("saved.lap"));
  QByteArray summary = " 4 \r\nClub night\r\n";
  for (int i = 0; i < 10 * 13; ++i) summary += "s" + QByteArray::number(i) + "\r\n";
  QByteArray longLaps = " 1 \r\nT\r\n";
  for (int r = 0; r < kMostLapRows + 5; ++r) longLaps += QByteArray::number(r) + "\r\n5.000\r\n";

  struct Case {
    const char* name;
    QByteArray content;
    bool damaged;
    int rows;                // rows read
    int row, col;            // a cell to look at
    const char* text;        // its text
  };
  const Case cases[] = {
      // Cut inside the last lap time: the cut time is not shown, nor is a half-written cell.
      {"cut.lap", lap.left(lap.indexOf("5.050") + 3), true, 4, 3, 1, ""},
      {"cut.lap", lap.left(lap.indexOf("5.050") + 3), true, 4, 3, 0, "2"},
      {"cut2.lap", lap.left(lap.indexOf("6.001")), true, 3, 2, 2, ""},
      // Cut inside the last cell of a row: every row looks whole, but the last line has no end.
      {"cut3.lap", lap.left(lap.indexOf("6.001") + 3), true, 3, 2, 2, ""},
      {"cut3.lap", lap.left(lap.indexOf("6.001") + 3), true, 3, 2, 1, "5.123"},
      {"ctrl.lap", QByteArray(lap).replace("5.123", "5.\x01\x02"), true, 4, 2, 1, ""},
      {"long.lap", longLaps, true, kMostLapRows, kMostLapRows - 1, 1, "5.000"},
      {"saved.lap", lap, false, 4, 3, 1, "5.050"},
      // A summary cut in row 4: what it holds, then empty cells up to the last lane's row.
      {"cut.sum", summary.left(summary.indexOf("s57\r\n")), true, 6, 4, 4, "s56"},
      {"cut.sum", summary.left(summary.indexOf("s57\r\n")), true, 6, 4, 5, ""},
      {"more.sum", summary + "extra\r\n", true, 6, 5, 12, "s77"},
      {"whole.sum", summary, false, 6, 5, 12, "s77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.row) + "," + std::to_string(c.col));
    vyntest::writeFile(path(c.name), c.content);
    t.prompts.clear();
    t.prompts.answerFile(path(c.name));
    const OpenChoice choice = mnuOpen_Click();
    ASSERT_EQ(choice.kind, QByteArray(c.name).endsWith(".lap") ? OpenChoice::Laps : OpenChoice::Summary);
    ASSERT_EQ(int(choice.file.rows.size()), c.rows);
    for (const QStringList& row : choice.file.rows) {
      for (const QString& cell : row) EXPECT_FALSE(holdsControlCharacter(cell));
    }
    EXPECT_EQ(choice.file.rows[size_t(c.row)].value(c.col, "(none)"), c.text);
    EXPECT_EQ(t.prompts.messageTexts(), c.damaged ? QStringList{damagedFileMessage(path(c.name))} : QStringList{});
  }
}
