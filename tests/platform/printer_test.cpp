#include "common/apperror.h"
#include "platform/services.h"

#include <gtest/gtest.h>

using namespace vyn;

TEST(RecordingPrinter, TabsWrapAndPagesPlaceTextWhereThePrintingCodeExpects) {
  RecordingPrinter p(20, 3);
  p.print("Pos", false);
  p.tab(6);
  p.print("Bob", false);
  p.tab(4);  // left of the current position: the next line, at column 4
  // Three blanks lead up to column 4 and the number brings its own sign blank, so the line starts
  // with four; -3.5 then follows directly, its minus filling the sign position.
  p.printNumber(12, false);
  p.printNumber(-3.5);
  p.print("abcdefghijklmnopqrstuvwxyz");  // 26 characters on a 20-column line: wraps onto page 2
  p.printLine();
  p.print("last");
  const auto& d = p.current();
  EXPECT_EQ(RecordingPrinter::pageLines(d, 1), (QStringList{"Pos  Bob", "    12-3.5", "abcdefghijklmnopqrst"}));
  EXPECT_EQ(RecordingPrinter::pageLines(d, 2), (QStringList{"uvwxyz", "", "last"}));
  EXPECT_EQ(p.page(), 3);  // "last" ended the third line of page 2
  EXPECT_TRUE(p.documents().isEmpty());
  p.endDoc();
  ASSERT_EQ(p.documents().size(), 1);
  // Page 3 counts although no text reached it, because the full page 2 had already moved the
  // position on.
  EXPECT_EQ(p.documents()[0].pages, 3);
  EXPECT_EQ(p.page(), 1);
}

TEST(RecordingPrinter, AJobStaysOpenUntilEndedAndAnEmptyOneSendsNothing) {
  RecordingPrinter p;
  p.endDoc();
  // Settings alone do not make a job, yet they outlast endDoc: the third text below still carries
  // size 14 and landscape.
  p.setFontSize(14);
  p.setOrientation(PageOrientation::Landscape);
  p.endDoc();
  EXPECT_TRUE(p.documents().isEmpty());
  p.print("first printout");
  p.print("second printout");
  p.newPage();
  p.print("third");
  p.endDoc();
  ASSERT_EQ(p.documents().size(), 1);
  const auto& texts = p.documents()[0].texts;
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[2].page, 2);
  EXPECT_EQ(texts[2].fontSize, 14);
  EXPECT_EQ(texts[2].orientation, PageOrientation::Landscape);
}

TEST(PrintJob, NumbersGetABlankForTheSign) {
  EXPECT_EQ(PrintJob::numberText(5), " 5");
  EXPECT_EQ(PrintJob::numberText(0), " 0");
  EXPECT_EQ(PrintJob::numberText(-2), "-2");
  EXPECT_EQ(PrintJob::numberText(12.25), " 12.25");
}

TEST(PrintJob, WithoutAPrinterOutputFailsAndAnEmptyEndIsHarmless) {
  services().reset();
  PrintJob& p = services().printer();
  EXPECT_NO_THROW(p.endDoc());
  try {
    p.print("x");
    FAIL() << "printed without a printer";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), kPrinterError);
    EXPECT_EQ(errorReport(e, "PrintResultsSlip", ObjectKind::Form, "frmVynResults"),
              "Error 482 (Printer error) in procedure PrintResultsSlip of Form frmVynResults");
  }
  RecordingPrinter failing;
  failing.setFailing(true);
  // Even a tab, which carries no text, raises the printer error.
  EXPECT_THROW(failing.tab(3), AppError);
  EXPECT_NO_THROW(failing.endDoc());
  EXPECT_TRUE(failing.documents().isEmpty());
}

TEST(Shell, TestsRecordWhatWouldBeOpenedAndTheBuiltInShellOpensNothing) {
  services().reset();
  EXPECT_FALSE(services().shell().openDocument("/tmp/report.txt"));
  ScopedTestServices seams;
  EXPECT_TRUE(services().shell().openDocument("/data/Summary.txt"));
  EXPECT_TRUE(services().shell().startProgram("tool", {"--flag"}));
  EXPECT_EQ(seams.shell.documents(), QStringList{"/data/Summary.txt"});
  // Both calls land in one request list in call order, so the program is entry 1, while
  // documents() holds only the opened path.
  ASSERT_EQ(seams.shell.requests.size(), 2);
  EXPECT_EQ(seams.shell.requests[1].program, "tool");
  EXPECT_EQ(seams.shell.requests[1].arguments, QStringList{"--flag"});
  EXPECT_EQ(&services().printer(), &seams.printer);
}
