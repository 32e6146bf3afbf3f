// The way out of the program: File > Exit with its questions about unsaved results, the window
// manager's close button, and what the end of the program keeps; the help commands.
#include "support/programwindows.h"
#include "model/mainmenus.h"
#include "engine/ui/frmvyntimer.h"
#include "results/ui/resultwindows.h"
#include "enginefixture.h"
#include "settings/defaults.h"
#include "settings/racescreen.h"

#include <QDir>
#include <QFile>
#include <memory>

using namespace vyn;

namespace {

class Shutdown : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    modFiles::FileMkDir();
    window = std::make_unique<frmVynTimer>();
    results = vyntest::wireProgram(*window);
    ASSERT_TRUE(window->Form_Load());
    window->show();
    seams.prompts.clear();
  }
  void TearDown() override {
    results.reset();
    window.reset();
    vyntest::clearEngine();
  }
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  std::unique_ptr<frmVynTimer> window;
  std::unique_ptr<ResultWindows> results;
};

QString savedLagChoice() {
  RaceLagFile file;
  readRaceLagFile(file);
  return file.LagColumnCaption;
}

struct UnsavedCase {
  int16_t summary, laps;
  const char* text;
  const char* title;
};

TEST_F(Shutdown, ExitAsksAboutUnsavedResultsAndNoKeepsTheProgramRunning) {
  const UnsavedCase cases[] = {
      {-1, -1, "Summary & Lap files have not been saved.\r\nDo you want to exit?", "Files not saved"},
      {-1, 0, "Summary file has not been saved.\r\nDo you want to exit?", "Summary not saved"},
      {0, -1, "Lap file has not been saved.\r\nDo you want to exit?", "Laps not saved"},
  };
  g.IsPractice = 0;
  for (const UnsavedCase& c : cases) {
    g.SummaryNotSaved = c.summary;
    g.LapsNotSaved = c.laps;
    seams.prompts.clear();
    seams.prompts.answerMessage(MsgResult::No);
    window->menuAction(MainMenuItem::mnuExit)->trigger();
    ASSERT_EQ(seams.prompts.messages().size(), 1) << c.title;
    EXPECT_EQ(seams.prompts.messages()[0].text, c.text);
    EXPECT_EQ(seams.prompts.messages()[0].title, c.title);
    EXPECT_EQ(seams.prompts.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(window->isVisible()) << "No: the program runs on";
  }
  EXPECT_NE(savedLagChoice(), "Median");

  seams.prompts.clear();
  seams.prompts.answerMessage(MsgResult::Yes);
  raceScreen.lblLag = LagColumn::Median;
  window->ShowRaceScreen();
  window->menuAction(MainMenuItem::mnuExit)->trigger();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(savedLagChoice(), "Median") << "the column choices are kept at the end";
}

TEST_F(Shutdown, ExitInPracticeAsksNothing) {
  g.IsPractice = -1;
  g.SummaryNotSaved = g.LapsNotSaved = -1;
  window->menuAction(MainMenuItem::mnuExit)->trigger();
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(Shutdown, CloseButtonAsksAsExitAndIsIgnoredDuringARace) {
  g.IsPractice = 0;
  g.SummaryNotSaved = -1;
  // A race under way: File is greyed and the close button does nothing.
  mainMenus.mnuFile = false;
  window->ShowMenus();
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(seams.prompts.messages().isEmpty());

  mainMenus.mnuFile = true;
  window->ShowMenus();
  seams.prompts.answerMessage(MsgResult::No);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].title, "Summary not saved");

  seams.prompts.answerMessage(MsgResult::Yes);
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->isVisible());
}

// The end of the program closes the summary, lap-times, results and qualifying windows; a column
// choice that cannot be written is told by its description, and the end goes on.
TEST_F(Shutdown, TheEndClosesTheResultWindowsAndTellsAFailedColumnChoiceFile) {
  ResultWindows& windows = *results;
  const QList<ResultWindow*> shown = {windows.summary(), windows.laps(), windows.results(), windows.qualify()};
  for (ResultWindow* w : shown) {
    w->Load();
    w->show();
  }
  g.IsPractice = -1;
  QDir(SettingsFolder).removeRecursively();
  window->menuAction(MainMenuItem::mnuExit)->trigger();
  EXPECT_FALSE(window->isVisible());
  for (ResultWindow* w : shown) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  ASSERT_EQ(seams.prompts.messages().size(), 1) << seams.prompts.messageTexts().join('\n').toStdString();
  EXPECT_EQ(seams.prompts.messages()[0].text, "Path not found");
  EXPECT_EQ(seams.prompts.messages()[0].buttons, MsgButtons::Ok);
}

// Help > User Manual (F1) opens the manual the installation ships; when nothing on the computer
// can open it, or it is not there, a message says so and names the file.
TEST_F(Shutdown, UserManualOpensTheShippedManualOrSaysWhyNot) {
  const QString manual = ManualsFolder + "VynTimer961-Manual.html";
  ASSERT_TRUE(QFile::exists(manual));
  window->menuAction(MainMenuItem::mnuHelpContent)->trigger();
  EXPECT_EQ(seams.shell.documents(), QStringList({manual}));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_EQ(window->menuAction(MainMenuItem::mnuHelpContent)->shortcut(), QKeySequence(Qt::Key_F1));

  seams.shell.setResult(false);  // no program for it on this computer
  window->menuAction(MainMenuItem::mnuHelpContent)->trigger();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text,
            "No program on this computer could open the user manual:\r\n" + manual + "\r\n\r\nOpen it in a web browser.");
  EXPECT_EQ(seams.prompts.messages()[0].title, "User Manual");

  seams.prompts.clear();
  seams.shell.requests.clear();
  ASSERT_TRUE(QFile::remove(manual));
  window->menuAction(MainMenuItem::mnuHelpContent)->trigger();
  EXPECT_TRUE(seams.shell.requests.isEmpty());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "The user manual was not found:\r\n" + manual);
  seams.prompts.clear();
  seams.shell.setResult(true);

  // Device Manager shows the USB-serial information window of the track tools.
  window->menuAction(MainMenuItem::deviceManager)->trigger();
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_TRUE(seams.shell.requests.isEmpty()) << "no system tool is started";
}

}  // namespace
