// The main window's menu bar: every item's caption, shortcut and place, items greyed until they
// have a command, and the race's menu model greying items and whole menus.
#include "engine/programstate.h"
#include "settings/captions.h"
#include "engine/ui/frmvyntimer.h"
#include "model/mainmenus.h"
#include "model/racescreen.h"
#include "platform/services.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace vyn;

namespace {

// A fixture for tests that build a real frmVynTimer, set the program's global state, and read back
// what its menu actions show. The tests share one pattern: a command is given with SetMenuCommand,
// flags are changed in mainMenus, windowTitles, raceScreen or g, and ShowMenus carries them to the
// actions. Those globals outlive the window, so they are reset before and after each test.
class MenuBar : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    ResetProgramState();
  }
  // As a member, this is built before SetUp and destroyed after TearDown, so both resets run with
  // the test services in place.
  ScopedTestServices seams;
};

// The item named name, its caption, shortcut, and the menu it sits in ("" for the bar itself).
struct ItemCase {
  // The action's Qt object name, which findChild looks up; it also names the row in a failure
  // message.
  const char* name;
  const char* caption;
  // Written in the portable form that QKeySequence::toString gives by default, so the text does
  // not change with platform or language.
  const char* keys;
  const char* menu;
};

// Captions are compared with their & mnemonic marks included. Separators have no row here; the
// test checks them by position.
const ItemCase kItems[] = {
    {"mnuFile", "&File", "", ""},
    {"mnuOpen", "&Open", "Ctrl+O", "mnuFile"},
    {"mnuExit", "E&xit", "Ctrl+Q", "mnuFile"},
    {"mnuRaceFormat", "R&ace Format", "", ""},
    {"mnuRace", "Race Format", "Ctrl+F", "mnuRaceFormat"},
    {"mnuViewData", "&View Data", "", ""},
    {"mnuLapTimes", "Lap Times", "Ctrl+L", "mnuViewData"},
    {"mnuSummary", "Summary", "Ctrl+U", "mnuViewData"},
    {"mnuRaceResults", "Race Results", "Ctrl+H", "mnuViewData"},
    {"mnuBestLaps2", "Best Laps", "", "mnuViewData"},
    {"mnuQualifyResults", "Qualify results", "", "mnuViewData"},
    {"mnuHeatSequence", "Rotation Sequence", "", "mnuViewData"},
    {"mnuRaceR", "&Racers", "", ""},
    {"mnuSelectRacers", "Select Racers", "", "mnuRaceR"},
    {"mnuAddRacer", "Racers Database", "Ctrl+R", "mnuRaceR"},
    {"mnuLateRacer", "Late Racer", "", "mnuRaceR"},
    {"mnuRaceSetting", "&Settings", "", ""},
    {"mnuInstallation", "Installation Settings", "", "mnuRaceSetting"},
    {"mnuOptions", "Options", "", ""},
    {"mnuSound", "S&ound", "", ""},
    {"mnuSellTime", "Sell Time", "F2", ""},
    {"mnuDiagnostic", "Test", "", ""},
    {"mnuHelp", "&Help", "", ""},
    {"mnuHelpContent", "User Manual", "F1", "mnuHelp"},
    {"deviceManager", "Device Manager", "", "mnuHelp"},
    {"mnuInstallDriver", "Install USB to serial driver", "", "mnuHelp"},
    {"mnuSystemInfo", "System Info", "", "mnuHelp"},
    {"mnuAbout", "About Quorvel Vyn Timer...", "", "mnuHelp"},
};

TEST_F(MenuBar, EveryItemHasItsCaptionShortcutAndPlace) {
  frmVynTimer window;
  QStringList barOrder;
  // Collecting the object names lets one comparison check both the order of the bar and that
  // nothing extra sits in it.
  for (QAction* action : window.menuBar()->actions()) barOrder << action->objectName();
  EXPECT_EQ(barOrder, QStringList({"mnuFile", "mnuRaceFormat", "mnuViewData", "mnuRaceR", "mnuRaceSetting",
                                   "mnuOptions", "mnuSound", "mnuSellTime", "mnuDiagnostic", "mnuHelp"}));
  for (const ItemCase& c : kItems) {
    // findChild searches the whole tree under the window, so it finds an item in whichever menu it
    // sits; the place needs its own check below.
    auto* action = window.findChild<QAction*>(QLatin1String(c.name));
    ASSERT_NE(action, nullptr) << c.name;
    EXPECT_EQ(action->text(), QLatin1String(c.caption)) << c.name;
    EXPECT_EQ(action->shortcut().toString(), QLatin1String(c.keys)) << c.name;
    if (*c.menu) {
      // A menu is looked up by the action that opens it, which is why its items are reached
      // through menu->menu().
      auto* menu = window.findChild<QAction*>(QLatin1String(c.menu));
      ASSERT_NE(menu, nullptr);
      EXPECT_TRUE(menu->menu()->actions().contains(action)) << c.name << " in " << c.menu;
    }
  }
  // The separators: before Exit and before About.
  const QList<QAction*> file = window.menuAction(MainMenuItem::mnuFile)->menu()->actions();
  // Open, separator, Exit. The size is asserted first because file[1] is read next.
  ASSERT_EQ(file.size(), 3);
  EXPECT_TRUE(file[1]->isSeparator());
  const QList<QAction*> help = window.menuAction(MainMenuItem::mnuHelp)->menu()->actions();
  // At least two entries are needed, or size() - 2 would be a negative index.
  ASSERT_GE(help.size(), 2);
  EXPECT_TRUE(help[help.size() - 2]->isSeparator());
  EXPECT_EQ(help.last(), window.menuAction(MainMenuItem::mnuAbout));
}

TEST_F(MenuBar, AnItemIsUsableOnceItHasACommandAndTheRaceAllowsIt) {
  frmVynTimer window;
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuExit)->isEnabled());
  EXPECT_FALSE(window.menuAction(MainMenuItem::mnuSound)->isEnabled()) << "no command yet";
  int sounds = 0;
  window.SetMenuCommand(MainMenuItem::mnuSound, [&sounds] { ++sounds; });
  // No ShowMenus call comes between, so SetMenuCommand must refresh the item by itself.
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuSound)->isEnabled());
  window.menuAction(MainMenuItem::mnuSound)->trigger();
  EXPECT_EQ(sounds, 1);

  // Late Racer is greyed from the start until the race allows it.
  int late = 0;
  window.SetMenuCommand(MainMenuItem::mnuLateRacer, [&late] { ++late; });
  // The command alone is not enough: the item also waits for its flag in mainMenus.
  EXPECT_FALSE(window.menuAction(MainMenuItem::mnuLateRacer)->isEnabled());
  window.menuAction(MainMenuItem::mnuLateRacer)->trigger();
  EXPECT_EQ(late, 0) << "a greyed item does nothing";
  mainMenus.mnuLateRacer = true;
  // The flag is plain data; ShowMenus brings the window's actions into line with it.
  window.ShowMenus();
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuLateRacer)->isEnabled());
}

TEST_F(MenuBar, ARaceGreysItsItemsAndEveryItemOfAGreyedMenu) {
  frmVynTimer window;
  using enum MainMenuItem;
  // With commands in place, an item found greyed below is greyed by the race's flags and not for
  // want of a command.
  for (MainMenuItem item :
       {mnuInstallation, mnuSelectRacers, mnuAddRacer, mnuHelpContent, mnuDiagnostic, mnuOptions, mnuLapTimes}) {
    window.SetMenuCommand(item, [] {});
  }
  // As at the start of a race: the menus that must not change it are greyed.
  mainMenus.mnuFile = mainMenus.mnuRaceFormat = mainMenus.mnuRaceSetting = mainMenus.mnuInstallation = false;
  mainMenus.mnuDiagnostic = mainMenus.mnuSelectRacers = mainMenus.mnuAddRacer = mainMenus.mnuHelp = false;
  window.ShowMenus();
  // Exit and User Manual have no flag cleared above. They must be greyed through their menus,
  // mnuFile and mnuHelp, while Select Racers is greyed by its own flag.
  for (MainMenuItem item : {mnuFile, mnuExit, mnuRaceSetting, mnuInstallation, mnuSelectRacers, mnuAddRacer, mnuHelp,
                            mnuHelpContent, mnuDiagnostic}) {
    const QAction* action = window.menuAction(item);
    EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
  }
  // View Data and Options stay usable during a race.
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuLapTimes)->isEnabled());
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuOptions)->isEnabled());

  // A fresh MainMenus brings back the start flags. The commands are not set again, so this also
  // shows that greying an item does not drop its command.
  mainMenus = MainMenus{};
  window.ShowMenus();
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuExit)->isEnabled());
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuHelpContent)->isEnabled());
}

TEST_F(MenuBar, RaceFormatOffersTheResultItemsAndSellTimeShowsItsItem) {
  frmVynTimer window;
  g.RaceFormat.HeatRace = -1;  // a heat format, which shows Race Results
  window.SetMenuCommand(MainMenuItem::mnuRaceResults, [] {});
  window.SetMenuCommand(MainMenuItem::mnuHeatSequence, [] {});
  window.ShowMenus();
  // It has a command and the format shows it, yet it stays greyed until windowTitles enables it.
  EXPECT_FALSE(window.menuAction(MainMenuItem::mnuRaceResults)->isEnabled());
  // Sell Time is hidden rather than greyed, and its flag lives in raceScreen instead of mainMenus.
  EXPECT_FALSE(window.menuAction(MainMenuItem::mnuSellTime)->isVisible());
  windowTitles.mnuRaceResultsEnabled = true;
  windowTitles.mnuHeatSequenceEnabled = true;
  raceScreen.mnuSellTimeVisible = true;
  window.ShowMenus();
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuRaceResults)->isEnabled());
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuHeatSequence)->isEnabled());
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuSellTime)->isVisible());
}

TEST_F(MenuBar, RaceResultsIsShownOnlyForHeatFormats) {
  frmVynTimer window;
  g.RaceFormat.HeatRace = 0;
  window.ShowMenus();
  EXPECT_FALSE(window.menuAction(MainMenuItem::mnuRaceResults)->isVisible());
  g.RaceFormat.HeatRace = -1;
  window.ShowMenus();
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuRaceResults)->isVisible());
  // Going back to 0 checks that ShowMenus hides the item again, not only that it can reveal it.
  g.RaceFormat.HeatRace = 0;
  window.ShowMenus();
  EXPECT_FALSE(window.menuAction(MainMenuItem::mnuRaceResults)->isVisible());
}

}  // namespace
