// The File menus of the result windows reach their save, export and print commands.
#include "reportfixture.h"

#include "common/textfile.h"
#include "results/resultgrids.h"
#include "results/ui/resultwindows.h"
#include "settings/modfiles.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

using namespace vyn;
using namespace vyntest;

namespace {

QAction* fileItem(QMainWindow* w, const QString& text) {
  const QList<QAction*> menus = w->menuBar()->actions();
  if (menus.isEmpty() || !menus[0]->menu()) return nullptr;
  for (QAction* a : menus[0]->menu()->actions())
    if (a->text() == text) return a;
  return nullptr;
}

class ResultMenus : public ReportTest {
protected:
  void SetUp() override {
    ReportTest::SetUp();
    DataFolder = dir.path() + QStringLiteral("/");
  }
  void TearDown() override {
    DataFolder.clear();
    ReportTest::TearDown();
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(ResultMenus, SummaryAndLapWindowsSaveExportAndPrint) {
  ResultWindows windows(nullptr);
  frmVynSummary* sum = windows.summary();
  ASSERT_NE(fileItem(sum, "Open"), nullptr);
  EXPECT_FALSE(fileItem(sum, "Open")->isEnabled());
  EXPECT_EQ(fileItem(sum, "&Save to Excel")->shortcut(), QKeySequence("Ctrl+S"));

  g.SummaryNotSaved = -1;
  const QString text = dir.path() + QStringLiteral("/sum.txt");
  seams.prompts.answerFile(text);
  fileItem(sum, "Save To TextFile")->trigger();
  EXPECT_TRUE(readFileBytes(text).contains("1 BartholomeWhite"));
  EXPECT_EQ(g.SummaryNotSaved, 0);
  fileItem(sum, "&Print")->trigger();
  ASSERT_EQ(seams.printer.documents().size(), 1);

  frmVynViewLaps* laps = windows.laps();
  int opened = 0;
  laps->openFile = [&opened] { ++opened; };
  fileItem(laps, "&Open")->trigger();
  EXPECT_EQ(opened, 1);
  g.LapsNotSaved = -1;
  seams.prompts.answerFile(std::nullopt);
  fileItem(laps, "&Save to Excel")->trigger();
  EXPECT_EQ(seams.prompts.fileDialogs().last().title, "Save Race Data");
  EXPECT_EQ(g.LapsNotSaved, -1);
  const QString lapText = dir.path() + QStringLiteral("/laps.txt");
  seams.prompts.answerFile(lapText);
  fileItem(laps, "Save To TextFile")->trigger();
  EXPECT_TRUE(readFileBytes(lapText).startsWith("Heat 2 of 5\r\n"));
  EXPECT_EQ(g.LapsNotSaved, 0);
  fileItem(laps, "&Print")->trigger();
  EXPECT_EQ(seams.printer.documents().size(), 2);

  frmVynResults* results = windows.results();
  const QString xls = dir.path() + QStringLiteral("/results.xls");
  seams.prompts.answerFile(xls);
  fileItem(results, "&Save to Excel")->trigger();
  EXPECT_TRUE(QFile::exists(xls));
}

TEST_F(ResultMenus, AutomaticPrintsOpenAClosedWindowForThePrintAndCloseItAgain) {
  ResultWindows windows(nullptr);
  // The summary's job stays open (three racers); the results slip's header sends it, and the
  // slip is sent at its end.
  windows.AutoPrintSummary(false);
  EXPECT_FALSE(windows.summary()->isVisible());
  EXPECT_TRUE(seams.printer.documents().isEmpty());
  EXPECT_FALSE(seams.printer.current().texts.isEmpty());
  windows.AutoPrintResults(true);
  EXPECT_FALSE(windows.results()->isVisible());
  ASSERT_EQ(seams.printer.documents().size(), 2);
  const auto has = [](const RecordingPrinter::Document& d, const QString& text) {
    for (const auto& t : d.texts)
      if (t.text.contains(text)) return true;
    return false;
  };
  EXPECT_TRUE(has(seams.printer.documents()[0], "Summary,  Heat 2 of 5"));
  EXPECT_TRUE(has(seams.printer.documents()[1], "Race Results"));

  // Windows already open stay open.
  windows.mnuSummary_Click();
  windows.mnuRaceResults_Click();
  windows.AutoPrintSummary(true);
  windows.AutoPrintResults(true);
  EXPECT_TRUE(windows.summary()->isVisible());
  EXPECT_TRUE(windows.results()->isVisible());
  EXPECT_EQ(seams.printer.documents().size(), 4);
}
