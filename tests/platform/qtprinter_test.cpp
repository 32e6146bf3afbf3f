#include "common/apperror.h"
#include "platform/ui/qtprinter.h"
#include <QTemporaryDir>

#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace vyn;

namespace {
// The text of a PDF file as pdftotext lays it out; pages are separated by form feeds.
QString pdfText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
  return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

TEST(QtPrintJob, APrintedJobReadsBackWithItsColumnsLinesAndPages) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/job.pdf");
  {
    QtPrintJob job(file);
    job.setFontSize(12);
    job.print(QStringLiteral("Race Results"));
    job.printLine();
    job.print(QStringLiteral("Pos"), false);
    job.tab(10);
    job.print(QStringLiteral("Racer"), false);
    job.tab(30);
    job.print(QStringLiteral("Laps"));
    job.print(QStringLiteral("1"), false);
    job.tab(10);
    job.print(QStringLiteral("Bob"), false);
    job.tab(30);
    job.printNumber(42);
    // Far longer than a line: it goes on on the next line.
    job.print(QString(30, QLatin1Char('A')) + QString(300, QLatin1Char('Z')));
    EXPECT_EQ(job.page(), 1);
    job.newPage();
    EXPECT_EQ(job.page(), 2);
    job.print(QStringLiteral("Second page"));
    job.endDoc();
    EXPECT_EQ(job.page(), 1);
  }
  const QString text = pdfText(file);
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2) << text.toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Race Results")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Second page")));
  // The columns line up: "Racer" and "Bob" start in one column, "Laps" and the number's sign blank too.
  QString header, row;
  for (const QString& line : pages[0].split(QLatin1Char('\n'))) {
    if (line.contains(QStringLiteral("Racer"))) header = line;
    if (line.contains(QStringLiteral("Bob"))) row = line;
  }
  ASSERT_FALSE(header.isEmpty());
  ASSERT_FALSE(row.isEmpty());
  EXPECT_EQ(header.indexOf(QStringLiteral("Racer")) - header.indexOf(QStringLiteral("Pos")), 9) << header.toStdString();
  EXPECT_EQ(row.indexOf(QStringLiteral("Bob")) - row.indexOf(QLatin1Char('1')), 9) << row.toStdString();
  EXPECT_EQ(row.indexOf(QStringLiteral("42")) - header.indexOf(QStringLiteral("Laps")) + header.indexOf(QStringLiteral("Pos")) -
                row.indexOf(QLatin1Char('1')),
            1)
      << row.toStdString();
  // The long text wrapped: no line holds all of it, and all of it is there.
  int zs = 0;
  int longest = 0;
  for (const QString& line : pages[0].split(QLatin1Char('\n'))) {
    const int n = int(line.count(QLatin1Char('Z')));
    zs += n;
    longest = std::max(longest, n);
  }
  EXPECT_EQ(zs, 300);
  EXPECT_LT(longest, 300);
}

TEST(QtPrintJob, TextPastTheBottomStartsANewPage) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/long.pdf");
  {
    QtPrintJob job(file);
    job.setFontSize(20);
    for (int i = 1; i <= 120; ++i) job.print(QStringLiteral("line %1").arg(i));
    EXPECT_GT(job.page(), 1);
  }  // the job is sent when it goes away
  const QStringList pages = pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("line 1\n")));
  EXPECT_TRUE(pages.last().contains(QStringLiteral("line 120")));
}

TEST(QtPrintJob, AnEmptyJobPrintsNothing) {
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/empty.pdf");
  QtPrintJob job(file);
  job.setFontSize(14);
  job.setOrientation(PageOrientation::Landscape);
  job.endDoc();
  EXPECT_FALSE(QFile::exists(file));
}

TEST(QtPrintJob, WithNoDefaultPrinterTheFirstOutputFails) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  QtPrintJob job;
  EXPECT_NO_THROW(job.endDoc());
  try {
    job.print(QStringLiteral("x"));
    FAIL() << "printed without a printer";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), kPrinterError);
  }
}
