// The result windows' save commands without their windows: the text report or the data file by
// the name chosen, "saved" and the not-saved flag only once the file is written, the spreadsheet
// exports, and the end of a heat's lap export filled from the race.
#include "reportfixture.h"

#include "common/ansi.h"
#include "common/textfile.h"
#include "results/datafiles.h"
#include "results/resultgrids.h"
#include "results/savecommands.h"
#include "results/textreports.h"
#include "results/viewlaps.h"
#include "settings/modfiles.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vyn;
using namespace vyntest;

namespace {

class SaveCommands : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    DataFolder = dir.path() + QStringLiteral("/");
    g.DateStamp = QStringLiteral("261217-0905");
    g.SummaryNotSaved = -1;
    g.LapsNotSaved = -1;
    resultGrids.grdSum.clear();
    resultGrids.grdLaps.clear();
    resultGrids.grdLaps.setRows(12);
    resultGrids.grdLaps.setCols(4);
    MarkResultsChanged();
  }
  void TearDown() override {
    DataFolder.clear();
    ReportTest::TearDown();
  }
  QString path(const QString& name) const { return dir.path() + QStringLiteral("/") + name; }
  QStringList messages() const { return seams.prompts.messageTexts(); }

  QTemporaryDir dir;
};

// A double as it stands in a spreadsheet NUMBER record: IEEE 754, little-endian.
QByteArray numberBytes(const char* hexBigEndian) {
  QByteArray b = QByteArray::fromHex(hexBigEndian);
  std::reverse(b.begin(), b.end());
  return b;
}

}  // namespace

TEST_F(SaveCommands, SummaryGoesToTextOrDataFileByTheNameAndSaysSavedOnceWritten) {
  resultGrids.grdSum.setTextMatrix(2, 1, QStringLiteral("Bartholomew"));
  struct Case {
    const char* name;
    bool report;  // the summary text; else the summary data file
  };
  // ".txt" anywhere, as typed, chooses the text report.
  for (const Case c : {Case{"club.txt", true}, Case{"club.TXT", false}, Case{"club", false}, Case{"a.txt.old", true}}) {
    seams.prompts.clear();
    g.SummaryNotSaved = -1;
    const QString file = path(QString::fromLatin1(c.name));
    seams.prompts.answerFile(file);
    EXPECT_TRUE(resultCommands::SummarySaveToTextFile()) << c.name;
    const QByteArray bytes = readFileBytes(file);
    if (c.report) {
      EXPECT_TRUE(bytes.startsWith(" Pos        Lane   Total")) << c.name;
      EXPECT_TRUE(bytes.endsWith("Al         Insufficent data to display summary\r\n\r\n")) << c.name;
    } else {
      // Lane count, title line, then row 0's thirteen cells and row 2's name in column 1.
      const QStringList lines = fromAnsi(bytes).split(QStringLiteral("\r\n"));
      ASSERT_GE(lines.size(), 2 + 3 * 13) << c.name;
      EXPECT_EQ(lines[0], " 3 ");
      EXPECT_EQ(lines[2 + 2 * 13 + 1], "Bartholomew");
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral("File %1 has been saved").arg(file)}) << c.name;
    EXPECT_EQ(seams.prompts.messages().last().title, "File Saved");
    EXPECT_EQ(seams.prompts.messages().last().icon, MsgIcon::Information);
    EXPECT_EQ(g.SummaryNotSaved, 0) << c.name;
  }
  const FileDialogRequest& request = seams.prompts.fileDialogs().last();
  EXPECT_EQ(request.title, "Save Summary File");
  EXPECT_EQ(request.fileName, DataFolder + "Summary 261217-0905");

  // Cancelled: nothing written, nothing said, still not saved. Without a race's date stamp the
  // proposed name ends in ".txt".
  seams.prompts.clear();
  g.SummaryNotSaved = -1;
  g.DateStamp.clear();
  seams.prompts.answerFile(std::nullopt);
  EXPECT_FALSE(resultCommands::SummarySaveToTextFile());
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(g.SummaryNotSaved, -1);
  EXPECT_EQ(seams.prompts.fileDialogs().last().fileName, DataFolder + "Summary 261217-0905.txt");

  // A folder that is not there: the error is told, no "saved", the flag stays, for both kinds.
  for (const char* name : {"missing/club.txt", "missing/club"}) {
    seams.prompts.clear();
    seams.prompts.answerFile(path(QString::fromLatin1(name)));
    EXPECT_FALSE(resultCommands::SummarySaveToTextFile());
    ASSERT_EQ(messages().size(), 1) << name;
    EXPECT_TRUE(messages()[0].startsWith("Error ")) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].endsWith(") in procedure mnuSaveToTextFile_Click of Form frmVynSummary"));
    EXPECT_EQ(g.SummaryNotSaved, -1);
  }
}

TEST_F(SaveCommands, LapsGoToTextOrDataFileAndTheirExportClearsTheFlagOnlyWhenWritten) {
  g.FirstLapMinus1 = -1;
  g.LapTimes[2][0] = 1.5f;
  g.LapTimes[1][0] = 1.75f;
  resultGrids.grdLaps.setTextMatrix(0, 0, QStringLiteral("Lap"));
  resultGrids.grdLaps.setTextMatrix(2, 3, QStringLiteral("4.125"));

  seams.prompts.answerFile(path("heat.txt"));
  EXPECT_TRUE(resultCommands::LapsSaveToTextFile());
  // The names line is followed by lap 0 at once, with no blank line between.
  EXPECT_TRUE(readFileBytes(path("heat.txt")).startsWith("Heat 2 of 5\r\nLap     White       Red         \r\n"
                                                         " No     Bartholomew Al          \r\n"
                                                         " 0      1.500       1.750       \r\n"))
      << readFileBytes(path("heat.txt")).left(200).toStdString();
  EXPECT_EQ(g.LapsNotSaved, 0);
  EXPECT_EQ(seams.prompts.fileDialogs().last().title, "Save Laps File");
  EXPECT_EQ(seams.prompts.fileDialogs().last().fileName, DataFolder + "Laps 261217-0905");

  // The data file holds every column of the table: 12 rows of 4 cells after the two header lines.
  g.LapsNotSaved = -1;
  seams.prompts.answerFile(path("heat.lap"));
  EXPECT_TRUE(resultCommands::LapsSaveToTextFile());
  const QStringList lines = fromAnsi(readFileBytes(path("heat.lap"))).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 2 + 12 * 4 + 1);
  EXPECT_EQ(lines[0], " 3 ");
  EXPECT_EQ(lines[2], "Lap");
  EXPECT_EQ(lines[2 + 2 * 4 + 3], "4.125");
  EXPECT_EQ(g.LapsNotSaved, 0);

  // Export: cancelled keeps the flag; written clears it; a failed write is told and keeps it.
  seams.prompts.clear();
  g.LapsNotSaved = -1;
  seams.prompts.answerFile(std::nullopt);
  EXPECT_FALSE(resultCommands::LapsSaveToExcel());
  EXPECT_EQ(g.LapsNotSaved, -1);
  EXPECT_EQ(seams.prompts.fileDialogs().last().fileName, DataFolder + "Stats/Laps 2026 12 17, 9-05");
  EXPECT_EQ(g.DateStamp, "2026 12 17, 9-05");
  seams.prompts.answerFile(path("missing/laps.xls"));
  EXPECT_FALSE(resultCommands::LapsSaveToExcel());
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].endsWith(") in procedure mnuSaveToExcel_Click of Form frmVynViewLaps"));
  EXPECT_EQ(g.LapsNotSaved, -1);
  seams.prompts.answerFile(path("laps.xls"));
  EXPECT_TRUE(resultCommands::LapsSaveToExcel());
  EXPECT_TRUE(QFile::exists(path("laps.xls")));
  EXPECT_EQ(g.LapsNotSaved, 0);
}

TEST_F(SaveCommands, SummaryAndResultsExportsProposeTheDataFolderAndTheirStamp) {
  seams.prompts.answerFile(std::nullopt);
  EXPECT_FALSE(resultCommands::SummarySaveToExcel());
  EXPECT_EQ(g.SummaryNotSaved, -1);
  EXPECT_EQ(seams.prompts.fileDialogs().last().fileName, DataFolder + "2026 12 17, 9-05");
  seams.prompts.answerFile(path("sum.xls"));
  EXPECT_TRUE(resultCommands::SummarySaveToExcel());
  EXPECT_EQ(g.SummaryNotSaved, 0);
  EXPECT_TRUE(QFile::exists(path("sum.xls")));

  seams.prompts.answerFile(path("missing/rr.xls"));
  EXPECT_FALSE(resultCommands::ResultsSaveToExcel());
  EXPECT_TRUE(messages().last().endsWith(") in procedure mnuSaveToExcel_Click of Form frmVynResults"));
  seams.prompts.answerFile(path("rr.xls"));
  EXPECT_TRUE(resultCommands::ResultsSaveToExcel());
  EXPECT_TRUE(QFile::exists(path("rr.xls")));
  EXPECT_EQ(g.LapsNotSaved, -1);  // the results export is no lap save
}

TEST_F(SaveCommands, EndOfHeatLapExportIsFilledFromTheRaceEvenWithTheWindowNeverShown) {
  // Places 1 and 2 are lanes 2 and 1; lane 2's lap 3 is 5.25 s, lane 1's lap 1 7.5 s.
  g.MaxLapCount = 5;
  ASSERT_EQ(resultGrids.grdLaps.textMatrix(5, 1), "");
  seams.prompts.answerFile(path("auto.xls"));
  EXPECT_TRUE(resultCommands::SaveLapsToExcel());
  EXPECT_EQ(resultGrids.grdLaps.textMatrix(5, 1), "5.250");
  EXPECT_EQ(resultGrids.grdLaps.textMatrix(3, 2), "7.500");
  const QByteArray xls = readFileBytes(path("auto.xls"));
  EXPECT_TRUE(xls.contains(numberBytes("4015000000000000")));  // 5.25
  EXPECT_TRUE(xls.contains(numberBytes("401E000000000000")));  // 7.5
  EXPECT_EQ(g.LapsNotSaved, 0);
}
