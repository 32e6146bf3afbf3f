// The printed summary and a printed grid through the real print job into a PDF file, read back
// with pdftotext: the texts are on the page, the report's columns line up, and a grid too wide
// for one page goes on to further pages with its title column on each. Without a printer the
// result windows' prints go into named PDF files of the data folder.
#include "reportfixture.h"

#include "engine/raceover.h"
#include "model/gridmodel.h"
#include "model/printgrid.h"
#include "platform/ui/qtprinter.h"
#include "results/textreports.h"
#include "results/ui/resultwindows.h"
#include "settings/modfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace vyn;
using namespace vyntest;

namespace {

// The pages of a PDF file as pdftotext lays them out.
QStringList pdfPages(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

QString lineWith(const QString& page, const QString& text) {
  for (const QString& line : page.split(QLatin1Char('\n')))
    if (line.contains(text)) return line;
  return QString();
}

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

using PrintedPdf = ReportTest;

}  // namespace

TEST_F(PrintedPdf, SummaryReadsBackWithItsRowsUnderTheirTitles) {
  ASSERT_TRUE(havePdfToText()) << "pdftotext (poppler-utils, scripts/install-deps.sh) is needed";
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/summary.pdf");
  {
    QtPrintJob job(file);
    services().setPrinter(&job);
    race::PrintSummary(true);
    services().setPrinter(&seams.printer);
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  const QStringList pages = pdfPages(file);
  ASSERT_EQ(pages.size(), 1);
  const QString& page = pages[0];
  EXPECT_TRUE(page.contains(QStringLiteral("Basement Oval")));
  EXPECT_TRUE(page.contains(QStringLiteral("Summary,  Heat 2 of 5")) || page.contains(QStringLiteral("Summary, Heat 2 of 5")));
  EXPECT_TRUE(page.contains(QStringLiteral("Dec-17, 9:05")));
  const QString titles = lineWith(page, QStringLiteral("Behind"));
  const QString first = lineWith(page, QStringLiteral("1 Bartholomew"));
  const QString disabled = lineWith(page, QStringLiteral("3 Disabled"));
  ASSERT_FALSE(titles.isEmpty());
  ASSERT_FALSE(first.isEmpty());
  ASSERT_FALSE(disabled.isEmpty());
  // Titles at 23 ("Color"), 53 ("First"), 92 ("Med") and the row's values at the same columns.
  EXPECT_EQ(first.indexOf(QStringLiteral("White")), titles.indexOf(QStringLiteral("Color"))) << first.toStdString();
  EXPECT_EQ(first.indexOf(QStringLiteral("1:05.432")), titles.indexOf(QStringLiteral("Time")));
  EXPECT_EQ(first.indexOf(QStringLiteral("6.00")), titles.indexOf(QStringLiteral("Med")));
  EXPECT_EQ(disabled.indexOf(QStringLiteral("Blue")), titles.indexOf(QStringLiteral("Color")));
  EXPECT_TRUE(first.contains(QStringLiteral("50.0")));
  EXPECT_TRUE(first.contains(QStringLiteral("6.19")));
  // One lap is enough for a printed race row.
  EXPECT_FALSE(lineWith(page, QStringLiteral("2 Al")).isEmpty());
  EXPECT_FALSE(page.contains(QStringLiteral("Insufficent")));
}

TEST_F(PrintedPdf, WideGridGoesOnToFurtherPagesWithItsTitleColumn) {
  ASSERT_TRUE(havePdfToText()) << "pdftotext (poppler-utils, scripts/install-deps.sh) is needed";
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/grid.pdf");
  GridModel grid(3, 30);
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  grid.setTextMatrix(0, 0, QStringLiteral("Racer"));
  for (int c = 1; c < 30; ++c) {
    grid.setColWidth(c, 1440);  // an inch a column: 29 inches take several pages
    grid.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
    grid.setTextMatrix(1, c, QStringLiteral("V%1").arg(c));
  }
  grid.setTextMatrix(1, 0, QStringLiteral("Alice"));
  int pages = 0;
  {
    QtPrintJob job(file);
    clsPrintGrid pg;
    pg.setSource(&grid);
    pg.setDestination(&job);
    pages = pg.PrintGrid();
  }
  ASSERT_GE(pages, 2);
  const QStringList texts = pdfPages(file);
  ASSERT_EQ(texts.size(), pages);
  for (const QString& page : texts) {
    EXPECT_TRUE(page.contains(QStringLiteral("Racer")));
    EXPECT_TRUE(page.contains(QStringLiteral("Alice")));
  }
  EXPECT_TRUE(texts[0].contains(QStringLiteral("H1")) && texts[0].contains(QStringLiteral("V1")));
  EXPECT_FALSE(texts[0].contains(QStringLiteral("V29")));
  EXPECT_TRUE(texts.last().contains(QStringLiteral("V29")));
  // Every column printed once, on one page.
  for (int c = 1; c < 30; ++c) {
    int seen = 0;
    for (const QString& page : texts) {
      const QString v = QStringLiteral("V%1").arg(c);
      for (const QString& word : page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (word == v) ++seen;
    }
    EXPECT_EQ(seen, 1) << c;
  }
}

namespace {

// The program's print job on a machine without a printer, the data folder a folder of the test's.
class Printouts : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    ASSERT_TRUE(havePdfToText()) << "pdftotext (poppler-utils, scripts/install-deps.sh) is needed";
    DataFolder = dir.path() + QStringLiteral("/");
    job.setSystemPrintersIgnored(true);
    services().setPrinter(&job);
  }
  void TearDown() override {
    services().setPrinter(&seams.printer);
    race::raceOverCalls() = {};
    DataFolder.clear();
    ReportTest::TearDown();
  }
  QString printout(const QString& name) const { return DataFolder + QStringLiteral("Printouts/") + name; }
  QStringList printouts() const { return QDir(DataFolder + QStringLiteral("Printouts")).entryList(QDir::Files); }

  QTemporaryDir dir;
  QtPrintJob job{[] { return DataFolder + QLatin1String(kPrintoutsFolderName); }};
};

}  // namespace

// Printing on a machine without a printer: what the result windows print goes into PDF files of
// the data folder's "Printouts" folder, named by what was printed and the time, and the operator is
// told where.
TEST_F(Printouts, ThePrintCommandsOfTheResultWindowsSaveAPdfFileAndNameIt) {
  ResultWindows windows(nullptr);
  const struct {
    std::function<void()> print;  // the window's File > Print
    const char* file;
    const char* text;  // read back from the file
  } cases[] = {
      {[&windows] { windows.summary()->mnuPrint->trigger(); }, "Summary 2026-12-17 09-05-00.pdf", "Bartholomew"},
      {[&windows] { windows.laps()->mnuPrint->trigger(); }, "Laps 2026-12-17 09-05-00.pdf", "Bartholomew"},
      {[&windows] { windows.results()->mnuPrint_Click(); }, "Results 2026-12-17 09-05-00.pdf", "Basement Oval"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    seams.prompts.clear();
    c.print();
    ASSERT_TRUE(QFile::exists(printout(c.file))) << printouts().join(" | ").toStdString();
    EXPECT_TRUE(pdfPages(printout(c.file)).join('\f').contains(QLatin1String(c.text)));
    ASSERT_EQ(seams.prompts.messages().size(), 1) << seams.prompts.messageTexts().join('\n').toStdString();
    EXPECT_EQ(seams.prompts.messages()[0].text, printoutSavedText({printout(c.file)}));
    EXPECT_EQ(seams.prompts.messages()[0].text,
              "There is no printer: the printout was saved as a PDF file:\r\n" + printout(c.file));
  }
  EXPECT_EQ(printouts().size(), 3);
}

// The end of a heat that prints by itself: the summary and the results slip, each a file of its
// own, and one notice that names both and waits for no answer.
TEST_F(Printouts, TheAutomaticPrintsOfAHeatAreToldInOneNotice) {
  ResultWindows windows(nullptr);
  race::raceOverCalls().AutoPrintSummary = [&windows](bool flag) { windows.AutoPrintSummary(flag); };
  race::raceOverCalls().AutoPrintResults = [&windows](bool flag) { windows.AutoPrintResults(flag); };
  g.RaceFormat.AutoPrint = 1;
  race::RaceOrHeatOver();
  const QString summary = printout("Summary 2026-12-17 09-05-00.pdf");
  const QString results = printout("Results 2026-12-17 09-05-00.pdf");
  ASSERT_EQ(printouts().size(), 2) << printouts().join(" | ").toStdString();
  const QString summaryText = pdfPages(summary).join('\f');
  EXPECT_TRUE(summaryText.contains(QStringLiteral("Summary,  Heat 2 of 5")) ||
              summaryText.contains(QStringLiteral("Summary, Heat 2 of 5")));
  EXPECT_TRUE(pdfPages(results).join('\f').contains(QStringLiteral("Basement Oval")));
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  ASSERT_EQ(seams.prompts.notices().size(), 1);
  EXPECT_EQ(seams.prompts.notices()[0].text,
            "There is no printer: the printouts were saved as PDF files:\r\n" + summary + "\r\n" + results);
}
