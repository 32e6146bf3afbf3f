#include "common/apperror.h"
#include "platform/services.h"
#include "platform/ui/qtprinter.h"
#include <QTemporaryDir>

#include <QDir>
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

namespace {
// A job as the program makes it on a system without a printer: printouts go to the given folder.
struct PrintoutsFolder {
  QTemporaryDir dir;
  QString folder() const { return dir.path() + QStringLiteral("/Printouts"); }
  QString file(const QString& name) const { return folder() + QLatin1Char('/') + name; }
};
}  // namespace

// Without a printer every job goes into a PDF file of the printout folder (made when missing),
// named by what was printed and the time it began; a message names the file. A name already there
// gets a number, characters no file name may hold are replaced, and a job without a name is a
// "Printout". An empty job writes nothing and says nothing.
TEST(QtPrintJob, WithoutAPrinterEachJobGoesToANamedPdfFileAndTheOperatorIsToldItsName) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  ScopedTestServices seams;
  seams.clock.setNow(QDateTime(QDate(2026, 3, 14), QTime(20, 5, 9)));
  PrintoutsFolder out;
  QtPrintJob job([&out] { return out.folder(); });
  job.setSystemPrintersIgnored(true);

  struct Case {
    QString name;
    QString text;
    QString file;
  } cases[] = {
      {"Summary", "Basement Oval", "Summary 2026-03-14 20-05-09.pdf"},
      {"Summary", "Second copy", "Summary 2026-03-14 20-05-09 (2).pdf"},
      {"Lap/Times: 1", "Slashes", "Lap-Times- 1 2026-03-14 20-05-09.pdf"},
      {"", "No name", "Printout 2026-03-14 20-05-09.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    seams.prompts.clear();
    job.setDocumentName(c.name);
    job.print(c.text);
    job.setDocumentName(QStringLiteral("Ignored"));  // an open job keeps its name
    job.endDoc();
    ASSERT_TRUE(QFile::exists(out.file(c.file))) << QDir(out.folder()).entryList().join(" | ").toStdString();
    EXPECT_TRUE(pdfText(out.file(c.file)).contains(c.text));
    ASSERT_EQ(seams.prompts.messages().size(), 1);
    EXPECT_EQ(seams.prompts.messages()[0].text,
              "There is no printer: the printout was saved as a PDF file:\r\n" + out.file(c.file));
    EXPECT_EQ(seams.prompts.messages()[0].title, "Print");
  }
  EXPECT_EQ(QDir(out.folder()).entryList(QDir::Files).size(), 4);

  seams.prompts.clear();
  job.setDocumentName(QStringLiteral("Nothing"));
  job.endDoc();
  EXPECT_EQ(QDir(out.folder()).entryList(QDir::Files).size(), 4);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

// While a notice hold is in place (the automatic prints at the end of a heat) the files are named
// in one notice when the hold ends: a message that waits for no answer.
TEST(QtPrintJob, PrintoutsSavedDuringAHoldAreNamedInOneNotice) {
  ScopedTestServices seams;
  seams.clock.setNow(QDateTime(QDate(2026, 3, 14), QTime(20, 5, 9)));
  PrintoutsFolder out;
  QtPrintJob job([&out] { return out.folder(); });
  job.setSystemPrintersIgnored(true);
  {
    const PrintoutNoticeHold hold;
    for (const char* name : {"Summary", "Results"}) {
      job.setDocumentName(QLatin1String(name));
      job.print(QLatin1String(name));
      job.endDoc();
    }
    EXPECT_TRUE(seams.prompts.notices().isEmpty());
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  ASSERT_EQ(seams.prompts.notices().size(), 1);
  EXPECT_EQ(seams.prompts.notices()[0].text, "There is no printer: the printouts were saved as PDF files:\r\n" +
                                                 out.file("Summary 2026-03-14 20-05-09.pdf") + "\r\n" +
                                                 out.file("Results 2026-03-14 20-05-09.pdf"));
  EXPECT_EQ(seams.prompts.notices()[0].title, "Print");
  EXPECT_TRUE(QFile::exists(out.file("Summary 2026-03-14 20-05-09.pdf")));
  EXPECT_TRUE(QFile::exists(out.file("Results 2026-03-14 20-05-09.pdf")));
}

// Without a printer and without a folder for printouts the first output fails as a printer that
// is not there does.
TEST(QtPrintJob, WithoutAPrinterOrAPrintoutFolderPrintingFails) {
  ScopedTestServices seams;
  QtPrintJob job([] { return QString(); });
  job.setSystemPrintersIgnored(true);
  try {
    job.print(QStringLiteral("x"));
    FAIL() << "printed";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), kPrinterError);
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}
