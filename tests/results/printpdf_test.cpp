// The printed summary and a printed grid through the real print job into a PDF file, read back
// with pdftotext: the texts are on the page, the report's columns line up, and a grid too wide
// for one page goes on to further pages with its title column on each.
#include "reportfixture.h"

#include "platform/ui/qtprinter.h"
#include "results/gridmodel.h"
#include "results/printgrid.h"
#include "results/textreports.h"

#include <QProcess>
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
