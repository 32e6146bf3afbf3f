// The File menus of the result windows reach their save, export and print commands.
#include "reportfixture.h"

#include "common/textfile.h"
#include "results/datafiles.h"
#include "results/resultgrids.h"
#include "results/ui/resultwindows.h"
#include "settings/modfiles.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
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
    DataFileTitle.clear();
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
  // The lap window's load brought the race title up to date for the race format.
  EXPECT_TRUE(readFileBytes(lapText).startsWith(g.RaceTitle.toLatin1() + "\r\nLap     White"));
  EXPECT_EQ(g.LapsNotSaved, 0);
  fileItem(laps, "&Print")->trigger();
  EXPECT_EQ(seams.printer.documents().size(), 2);

  frmVynResults* results = windows.results();
  const QString xls = dir.path() + QStringLiteral("/results.xls");
  seams.prompts.answerFile(xls);
  fileItem(results, "&Save to Excel")->trigger();
  EXPECT_TRUE(QFile::exists(xls));
}

namespace {

bool pointerBusy() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Notes, at each save dialog and message, whether the busy pointer is up; cancels every dialog.
class PointerPrompts final : public Prompts {
public:
  MsgResult message(const MessageRequest&) override { return seen(MsgResult::Ok); }
  std::optional<QString> input(const InputRequest&) override { return cancelled(); }
  std::optional<QString> openFile(const FileDialogRequest&) override { return cancelled(); }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return cancelled(); }
  QVector<bool> busy;

private:
  template <typename T>
  T seen(T answer) {
    busy << pointerBusy();
    return answer;
  }
  std::optional<QString> cancelled() {
    busy << pointerBusy();
    return std::nullopt;
  }
};

// Prints into a recording printer and notes, at each text and at the end of each job, whether
// the busy pointer is up.
class PointerPrinter final : public PrintJob {
public:
  void print(const QString& text, bool lineEnd) override {
    busy << pointerBusy();
    paper.print(text, lineEnd);
  }
  void tab(int column) override { paper.tab(column); }
  void setFontSize(double points) override { paper.setFontSize(points); }
  double fontSize() const override { return paper.fontSize(); }
  void setFontBold(bool bold) override { paper.setFontBold(bold); }
  void setOrientation(PageOrientation o) override { paper.setOrientation(o); }
  PageOrientation orientation() const override { return paper.orientation(); }
  void newPage() override { paper.newPage(); }
  int page() const override { return paper.page(); }
  void endDoc() override {
    busy << pointerBusy();
    paper.endDoc();
  }
  int pageWidthPx() const override { return paper.pageWidthPx(); }
  int pageHeightPx() const override { return paper.pageHeightPx(); }
  double twipsPerPixelX() const override { return paper.twipsPerPixelX(); }
  double twipsPerPixelY() const override { return paper.twipsPerPixelY(); }
  void drawRect(const QRect& r, int32_t pen, int32_t fill, int radius) override { paper.drawRect(r, pen, fill, radius); }
  void drawText(const QRect& r, const QString& text, int flags, int32_t color, const PrintFont& font) override {
    busy << pointerBusy();
    paper.drawText(r, text, flags, color, font);
  }
  RecordingPrinter paper;
  QVector<bool> busy;
};

}  // namespace

TEST_F(ResultMenus, SaveExportAndPrintCommandsRunUnderTheBusyPointerAndLeaveNoneBehind) {
  PointerPrompts prompts;
  PointerPrinter printer;
  services().setPrompts(&prompts);
  services().setPrinter(&printer);
  struct Restore {
    ScopedTestServices& seams;
    ~Restore() {
      services().setPrompts(&seams.prompts);
      services().setPrinter(&seams.printer);
    }
  } restore{seams};
  ResultWindows windows(nullptr);
  struct Item {
    QMainWindow* window;
    const char* text;
    bool prints;  // false: a save or export, which asks for a file name
  };
  const Item items[] = {
      {windows.summary(), "Save To TextFile", false}, {windows.summary(), "&Save to Excel", false},
      {windows.summary(), "&Print", true},            {windows.laps(), "Save To TextFile", false},
      {windows.laps(), "&Save to Excel", false},      {windows.laps(), "&Print", true},
      {windows.results(), "&Save to Excel", false},   {windows.results(), "&Print", true},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.text);
    SCOPED_TRACE(item.window->objectName().toStdString());
    prompts.busy.clear();
    printer.busy.clear();
    QAction* action = fileItem(item.window, item.text);
    ASSERT_NE(action, nullptr);
    action->trigger();
    const QVector<bool>& seen = item.prints ? printer.busy : prompts.busy;
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_FALSE(seen.contains(false));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(ResultMenus, SwitchingFromOneResultWindowToAnotherShowsTheBusyPointerUntilTheOtherIsUp) {
  ResultWindows windows(nullptr);
  const auto viewItem = [](QMainWindow* w, const QString& text) -> QAction* {
    for (QAction* menu : w->menuBar()->actions())
      if (menu->text() == QLatin1String("&View") && menu->menu())
        for (QAction* a : menu->menu()->actions())
          if (a->text() == text) return a;
    return nullptr;
  };
  std::vector<bool> busy;
  const auto target = [&busy] {
    const QCursor* c = QApplication::overrideCursor();
    busy.push_back(c != nullptr && c->shape() == Qt::WaitCursor);
  };
  windows.results()->showLaps = target;
  windows.summary()->showResults = target;
  windows.summary()->showLaps = target;
  windows.laps()->showResults = target;
  windows.summary()->mnuViewHeats->setEnabled(true);
  const std::pair<QMainWindow*, const char*> items[] = {
      {windows.results(), "Laps"}, {windows.summary(), "&Race Results"}, {windows.summary(), "&Laps"},
      {windows.laps(), "&Race Results"}};
  for (const auto& [window, text] : items) {
    SCOPED_TRACE(text);
    window->show();
    QAction* item = viewItem(window, QString::fromLatin1(text));
    ASSERT_NE(item, nullptr);
    busy.clear();
    item->trigger();
    EXPECT_EQ(busy, std::vector<bool>{true});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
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

namespace {
// A data file as the saves write it: lane count, title, then one cell a line.
QByteArray dataFile(int lanes, const QString& title, const std::vector<QStringList>& rows) {
  QString text = QStringLiteral(" %1 \r\n").arg(lanes) + title + QStringLiteral("\r\n");
  for (const QStringList& row : rows)
    for (const QString& cell : row) text += cell + QStringLiteral("\r\n");
  return text.toLatin1();
}
QStringList summaryRow(int r) {
  QStringList row;
  for (int c = 0; c < 13; ++c) row << QStringLiteral("s%1.%2").arg(r).arg(c);
  return row;
}
}  // namespace

TEST_F(ResultMenus, FileOpenFillsTheSummaryOrLapWindowAndHandsOnlyTextNamesToTheDesktop) {
  ResultWindows windows(nullptr);
  for (int r = 0; r < 10; ++r) resultGrids.grdSum.setTextMatrix(r, 0, QStringLiteral("before %1").arg(r));

  // A 4-lane summary (the program runs 3 lanes): rows 0..5 come from the file, rows 6..9 stay.
  std::vector<QStringList> rows;
  for (int r = 0; r <= 5; ++r) rows.push_back(summaryRow(r));
  rows[5][1] = QStringLiteral("Insufficent");
  rows[5][2] = QStringLiteral("Data");
  const QString sum = dir.path() + QStringLiteral("/club");
  writeFileBytes(sum, dataFile(4, QStringLiteral("Club Night"), rows));
  seams.prompts.answerFile(sum);
  windows.mnuOpen_Click();
  ASSERT_TRUE(windows.summary()->isVisible());
  EXPECT_EQ(windows.summary()->windowTitle(), sum);
  GridModel& grdSum = resultGrids.grdSum;
  EXPECT_EQ(grdSum.textMatrix(0, 0), "s0.0");
  EXPECT_EQ(grdSum.textMatrix(5, 12), "s5.12");
  EXPECT_EQ(grdSum.textMatrix(6, 0), "before 6");
  EXPECT_EQ(grdSum.cell(5, 1).foreColor, 0x0000FF);
  EXPECT_EQ(grdSum.cell(5, 2).foreColor, 0x0000FF);
  EXPECT_EQ(grdSum.cell(5, 3).foreColor, 0);
  EXPECT_EQ(g.NumLanes, 3);
  EXPECT_EQ(DataFileTitle, "Club Night");

  // Saved again, it stays a 4-lane summary: all its places are read back; a summary built from
  // the race is saved with the program's 3 lanes.
  const QString again = dir.path() + QStringLiteral("/club again");
  seams.prompts.answerFile(again);
  fileItem(windows.summary(), "Save To TextFile")->trigger();
  const datafiles::DataFile reread = datafiles::ParseSummaryDataFile(readFileBytes(again));
  EXPECT_EQ(reread.lanes, 4);
  ASSERT_EQ(reread.rows.size(), 6u);
  EXPECT_EQ(reread.rows[5][12], "s5.12");
  windows.mnuSummary_Click();
  const QString built = dir.path() + QStringLiteral("/built");
  seams.prompts.answerFile(built);
  fileItem(windows.summary(), "Save To TextFile")->trigger();
  EXPECT_EQ(datafiles::ParseSummaryDataFile(readFileBytes(built)).lanes, 3);

  // A lap file (through the lap window's own Open) closes the shown summary; an empty cell comes
  // back empty.
  const QString lap = dir.path() + QStringLiteral("/heat.lap");
  writeFileBytes(lap, dataFile(2, QStringLiteral("Club Night"),
                               {{"Lap", "Red", "White"}, {"Heat 1", "Al", "Bo"}, {"1", "4.250", ""}, {"2", "4.125", "5.000"}}));
  seams.prompts.answerFile(lap);
  windows.laps()->mnuOpen->trigger();
  EXPECT_FALSE(windows.summary()->isVisible());
  ASSERT_TRUE(windows.laps()->isVisible());
  EXPECT_EQ(windows.laps()->windowTitle(), lap);
  EXPECT_FALSE(windows.laps()->mnuSort->isEnabled());
  const GridModel& grdLaps = resultGrids.grdLaps;
  EXPECT_EQ(grdLaps.cols(), 3);
  EXPECT_EQ(grdLaps.textMatrix(1, 2), "Bo");
  EXPECT_EQ(grdLaps.textMatrix(2, 1), "4.250");
  EXPECT_EQ(grdLaps.textMatrix(2, 2), "");
  EXPECT_EQ(grdLaps.textMatrix(3, 2), "5.000");
  // Resizing the window sizes the lane columns but keeps the file's lanes.
  windows.laps()->resize(700, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(grdLaps.cols(), 3);
  EXPECT_GT(grdLaps.colWidth(1), 0);
  EXPECT_EQ(grdLaps.colWidth(1), grdLaps.colWidth(2));

  // Text: a name ending in ".txt" goes to the desktop; one that only holds ".txt" is shown here,
  // read-only; nothing else reaches the desktop.
  const QString report = dir.path() + QStringLiteral("/report.txt");
  writeFileBytes(report, "Summary\r\n");
  seams.prompts.answerFile(report);
  windows.mnuOpen_Click();
  EXPECT_EQ(seams.shell.documents(), QStringList{report});
  const QString odd = dir.path() + QStringLiteral("/report.txt.desktop");
  writeFileBytes(odd, "[Desktop Entry]\r\nExec=anything\r\n");
  seams.prompts.answerFile(odd);
  windows.mnuOpen_Click();
  EXPECT_EQ(seams.shell.requests.size(), 1);
  QPlainTextEdit* view = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && t->isVisible()) view = t;
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isReadOnly());
  EXPECT_TRUE(view->toPlainText().contains("Exec=anything"));
  EXPECT_EQ(view->windowTitle(), odd);

  // Cancelled: nothing changes.
  seams.prompts.answerFile(std::nullopt);
  windows.mnuOpen_Click();
  EXPECT_EQ(grdLaps.textMatrix(2, 1), "4.250");
  EXPECT_EQ(seams.shell.requests.size(), 1);
}

TEST_F(ResultMenus, ATableBuiltFromTheRaceAgainLosesTheCaptionOfTheFileShownBefore) {
  ResultWindows windows(nullptr);
  // A redraw tick that rebuilt a table tells the windows, as the wiring joins them.
  resultWindowCalls().tablesRefreshed = [&windows] { windows.ShowCaptions(); };
  std::vector<QStringList> rows;
  for (int r = 0; r <= 4; ++r) rows.push_back(summaryRow(r));
  const QString sum = dir.path() + QStringLiteral("/club");
  writeFileBytes(sum, dataFile(3, QStringLiteral("Club Night"), rows));

  // The Summary command shows the race again, under the window's own caption.
  seams.prompts.answerFile(sum);
  windows.mnuOpen_Click();
  ASSERT_EQ(windows.summary()->windowTitle(), sum);
  windows.mnuSummary_Click();
  EXPECT_EQ(windows.summary()->windowTitle(), "View Summary");
  EXPECT_EQ(resultGrids.grdSum.textMatrix(2, 1), "Bartholomew");

  // So does a redraw tick of a running race while the file is shown.
  seams.prompts.answerFile(sum);
  windows.mnuOpen_Click();
  ASSERT_EQ(windows.summary()->windowTitle(), sum);
  results::RefreshResultWindows();
  EXPECT_EQ(resultGrids.grdSum.textMatrix(2, 1), "Bartholomew");
  EXPECT_EQ(windows.summary()->windowTitle(), "View Summary");

  // The lap window: the file's name, then the caption of the race's lap table.
  const QString lap = dir.path() + QStringLiteral("/heat.lap");
  writeFileBytes(lap, dataFile(2, QStringLiteral("Club Night"), {{"Lap", "Red", "White"}, {"", "Al", "Bo"}, {"1", "4.250", ""}}));
  seams.prompts.answerFile(lap);
  windows.mnuOpen_Click();
  ASSERT_EQ(windows.laps()->windowTitle(), lap);
  results::RefreshResultWindows();
  EXPECT_EQ(windows.laps()->windowTitle(), "Laps   " + g.RaceTitle + "    Sorted by Lap number");
}

TEST_F(ResultMenus, PrintingASummaryOpenedFromAFilePrintsTheRowsItShows) {
  // No race has been ranked: the rows come from the file alone.
  g.LaneByPosition.fill(0);
  RecordingPrinter wide{150, 60};
  services().setPrinter(&wide);
  struct Restore {
    ScopedTestServices& seams;
    ~Restore() { services().setPrinter(&seams.printer); }
  } restore{seams};
  const QStringList titles0 = {"", "", "Lane", "Total", "Total", "Lag", "Lag", "Best", "Best", "Avg", "", "", ""};
  const QStringList titles1 = {"Pos ", "Name", "Color", "Laps", "Time", "First", "Behind", "MPH", "Lap", "Time", "Med", "Crash", "Crh %"};
  const QStringList first = {"1", "Zed", "Red", "12", "1:01.250", "-", "-", "50.0", "5.000", "5.10", "5.05", "1", "8"};
  const QStringList second = {"2", "Amy", "Blue", "11", "1:00.900", "1 L", "1 L", "48.1", "5.200", "5.50", "5.40", "0", "0"};
  const QString sum = dir.path() + QStringLiteral("/club");
  writeFileBytes(sum, dataFile(2, QStringLiteral("Club Night"), {titles0, titles1, first, second}));
  ResultWindows windows(nullptr);
  seams.prompts.answerFile(sum);
  windows.mnuOpen_Click();
  ASSERT_TRUE(windows.summary()->isVisible());
  fileItem(windows.summary(), "&Print")->trigger();
  ASSERT_EQ(wide.documents().size(), 1);
  // Named as every summary printout is (a printout saved without a printer takes its name).
  EXPECT_EQ(wide.documents()[0].name, "Summary");
  const QStringList lines = RecordingPrinter::pageLines(wide.documents()[0], 1);
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[4], placed({{10, "Summary,  Club Night"}}));
  EXPECT_EQ(lines[8], placed({{8, "Name"}, {23, "Color"}, {31, "Laps"}, {39, "Time"}, {53, "First"}, {61, "Behind"},
                              {69, "MPH"}, {77, "Lap"}, {84, "Time"}, {92, "Med"}, {99, "Crash"}, {107, "%"}}));
  EXPECT_EQ(lines[9], placed({{6, "1 Zed"}, {23, "Red"}, {31, "12"}, {39, "1:01.250"}, {53, "-"}, {61, "-"}, {69, "50.0"},
                              {77, "5.000"}, {84, "5.10"}, {92, "5.05"}, {99, "1"}, {107, "8"}}));
  EXPECT_EQ(lines[10], placed({{6, "2 Amy"}, {23, "Blue"}, {31, "11"}, {39, "1:00.900"}, {53, "1 L"}, {61, "1 L"},
                               {69, "48.1"}, {77, "5.200"}, {84, "5.50"}, {92, "5.40"}, {99, "0"}, {107, "0"}}));

  // Once the summary shows the race again, Print prints the race's summary.
  windows.mnuSummary_Click();
  fileItem(windows.summary(), "&Print")->trigger();
  ASSERT_EQ(wide.documents().size(), 2);
  EXPECT_EQ(RecordingPrinter::pageLines(wide.documents()[1], 1)[4], placed({{10, "Summary,  Heat 2 of 5"}}));
}

TEST_F(ResultMenus, PrintingALapFileShownInTheLapWindowPrintsItsLapsAndNames) {
  // The race of the fixture is ranked and has laps of its own (Bartholomew, Al): none of them may
  // reach the printout of a file.
  const QStringList padding = {"", "", "", ""};
  struct Case {
    const char* file;
    QByteArray bytes;
    QStringList expected;  // the page's lines
  };
  const Case cases[] = {
      // A race's table (laps from lap 0; the saves keep at least 12 rows): place words, the
      // colours and names of its columns as they show, each lap row; an empty cell prints nothing,
      // the empty rows after the laps are left out.
      {"heat.lap",
       dataFile(3, QStringLiteral("Club Night"),
                {{"Lap", "Green", "Yellow", "Purple"},
                 {"Heat 1", "Zed", "Amy", "Disabled"},
                 {"0", "1.250", "1.500", ""},
                 {"1", "4.250", "4.500", ""},
                 {"2", "4.125", "", ""},
                 padding, padding, padding, padding, padding, padding, padding}),
       {"", "", placed({{9, "Basement Oval"}}), placed({{9, "Club Night"}}), "",
        placed({{12, "First"}, {23, "Second"}, {34, "Third"}}),
        placed({{12, "Green"}, {23, "Yellow"}, {34, "Purple"}}),
        placed({{12, "Zed"}, {23, "Amy"}, {34, "Disabled"}}),
        placed({{5, "0"}, {12, "1.250"}, {23, "1.500"}}),
        placed({{5, "1"}, {12, "4.250"}, {23, "4.500"}}),
        placed({{5, "2"}, {12, "4.125"}})}},
      // Practice (its first row "RT"): no place words; a file without a title line is titled by
      // its name.
      {"practice.lap",
       dataFile(2, QString(), {{"Lap", "Red", "White"}, {"", "Al", "Bo"}, {"RT", "2.000", "2.500"}, {"1", "5.000", ""}}),
       {"", "", placed({{9, "Basement Oval"}}), placed({{9, "practice.lap"}}), "",
        placed({{12, "Red"}, {23, "White"}}),
        placed({{12, "Al"}, {23, "Bo"}}),
        placed({{5, "RT"}, {12, "2.000"}, {23, "2.500"}}),
        placed({{5, "1"}, {12, "5.000"}})}},
  };
  ResultWindows windows(nullptr);
  for (const Case& c : cases) {
    const QString path = dir.path() + QStringLiteral("/") + QString::fromLatin1(c.file);
    writeFileBytes(path, c.bytes);
    seams.prompts.answerFile(path);
    windows.mnuOpen_Click();
    ASSERT_TRUE(windows.laps()->isVisible()) << c.file;
    const qsizetype before = seams.printer.documents().size();
    fileItem(windows.laps(), "&Print")->trigger();
    ASSERT_EQ(seams.printer.documents().size(), before + 1) << c.file;
    const RecordingPrinter::Document& doc = seams.printer.documents().last();
    EXPECT_EQ(doc.name, "Laps") << c.file;
    EXPECT_EQ(RecordingPrinter::pageLines(doc, 1), c.expected) << c.file;
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());

  // Once a race tick has shown the race's laps again, Print prints the race's lap list.
  results::RefreshResultWindows();
  fileItem(windows.laps(), "&Print")->trigger();
  const QStringList race = RecordingPrinter::pageLines(seams.printer.documents().last(), 1);
  ASSERT_GE(race.size(), 8);
  // (Loading the lap window updated the captions, and with them the race's title.)
  EXPECT_EQ(race[3], placed({{9, g.RaceTitle}}));
  EXPECT_EQ(race[7], placed({{12, "Bartholomew"}, {23, "Al"}, {34, " Disabled"}}));
}
