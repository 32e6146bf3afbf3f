#include "common/textfile.h"
#include "setup/pointsystem.h"
#include "results/ui/gridview.h"
#include "setup/field.h"
#include "setup/lateracer.h"
#include "setup/rotation.h"
#include "engine/finishrules.h"
#include "engine/mainmenus.h"
#include "engine/racecontrol.h"
#include "engine/ui/frmvyntimer.h"
#include "settings/formplacement.h"
#include "settings/modfiles.h"
#include "settings/ui/formsettings.h"
#include "settings/ui/frmvynoptions.h"
#include "setup/ui/frmabort.h"
#include "setup/ui/frmnextheat.h"
#include "setup/ui/frmselectracers.h"
#include "setup/ui/frmvynlateracer.h"
#include "setup/ui/frmvynaddracer.h"
#include "setup/ui/frmvynchampionshippoints.h"
#include "setup/ui/frmvynraceformat.h"
#include "setupfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

using namespace vyn;

namespace {

class SetupWindowsTest : public vyntest::SetupTest {};

TEST_F(SetupWindowsTest, RaceFormatDialogSavesTheChosenFormat) {
  frmVynRaceFormatWindow dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "  Race Format");
  EXPECT_EQ(dialog.cmbRaceFormat->count(), 11);
  EXPECT_EQ(dialog.cmbTime->count(), 150);
  EXPECT_EQ(dialog.cmbQualifyLane->count(), 4);
  dialog.cmbRaceFormat->setCurrentIndex(RaceTypes::RoundRobinLapHeats);
  emit dialog.cmbRaceFormat->activated(RaceTypes::RoundRobinLapHeats);
  EXPECT_EQ(dialog.lblLapOrTimeFormat->text(), "Number of Laps");
  EXPECT_FALSE(dialog.cmbTime->isVisible());
  EXPECT_TRUE(dialog.fraRotation->isEnabled());
  dialog.optSeq[2]->click();
  EXPECT_TRUE(dialog.txtSequence->isEnabled());
  dialog.txtSequence->setText("9");
  emit dialog.txtSequence->textEdited("9");
  dialog.cmdOk->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].title, "Custom Sequence");
  EXPECT_EQ(dialog.txtSequence->selectedText(), "9");
  dialog.txtSequence->setText("1204");
  emit dialog.txtSequence->textEdited("1204");
  dialog.cmbNumRepeat->setCurrentText("2");
  dialog.cmdOk->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  RaceFormatRecord stored;
  readRaceFormatImage(vyntest::readFile(settingsPath("VynRaceFormatSettings.dat")), stored);
  EXPECT_EQ(stored.RaceType, RaceTypes::RoundRobinLapHeats);
  EXPECT_EQ(stored.Sequence[2], "1204");
  EXPECT_EQ(stored.NumRepeat, 2);
  EXPECT_EQ(modRotation::LaneSequence, "1204");
}

TEST_F(SetupWindowsTest, RaceFormatSetsTheOptionBoxesAndTheTotalLapsHeader) {
  frmVynTimer window;
  window.Form_Load();
  optionBoxesEnabled = {};
  frmVynRaceFormatWindow dialog;
  dialog.show();
  dialog.cmbRaceFormat->setCurrentIndex(RaceTypes::RoundRobinTimeTrials);
  emit dialog.cmbRaceFormat->activated(RaceTypes::RoundRobinTimeTrials);
  dialog.cmdOk->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  {
    // Time trials have no automatic delay: the box and the delay lists it governs are off.
    frmVynOptions options;
    EXPECT_FALSE(options.chkAutoDelay->isEnabled());
    EXPECT_FALSE(options.cmbDelayView->isEnabled());
    EXPECT_FALSE(options.cmbDelayRotate->isEnabled());
    EXPECT_TRUE(options.chkAutoPrint->isEnabled());
  }
  frmVynRaceFormatWindow qualifying;
  qualifying.show();
  qualifying.cmbRaceFormat->setCurrentIndex(RaceTypes::QualifyTimed);
  emit qualifying.cmbRaceFormat->activated(RaceTypes::QualifyTimed);
  qualifying.cmdOk->click();
  ASSERT_EQ(qualifying.result(), QDialog::Accepted);
  window.ShowRaceScreen();
  EXPECT_EQ(window.lblTlap->text(), "POS");
  frmVynOptions options;
  EXPECT_TRUE(options.chkAutoDelay->isEnabled());
  optionBoxesEnabled = {};
}

TEST_F(SetupWindowsTest, PointSystemWindowSavesWhenClosed) {
  vyntest::writeFile(settingsPath("VynPointSystem.dat"), "8,9,10,11,12,13,14,15,8,7,6,5,4,3,2,1,0\r\n");
  frmVynChampionshipPoints* window = ShowChampionshipPoints(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Championship Point System");
  EXPECT_EQ(window->cmbPoints[1]->count(), 33);
  EXPECT_EQ(window->cmbPoints[1]->currentText(), "8");
  EXPECT_EQ(window->cmbPoints[8]->currentText(), "1");
  EXPECT_FALSE(window->chkAddLapsToPoints->isChecked());
  // Loading again does not add the entries twice.
  window->LoadPointSystem();
  EXPECT_EQ(window->cmbPoints[1]->count(), 33);
  window->cmbPoints[2]->setCurrentText("-16");
  window->chkAddLapsToPoints->setChecked(true);
  window->mnuSaveExit_Click();
  EXPECT_EQ(vyntest::readFile(settingsPath("VynPointSystem.dat")), "8,32,10,11,12,13,14,15,8,-16,6,5,4,3,2,1,1\r\n");
  EXPECT_EQ(modRotation::PointsByPlace(2), -16);
}

TEST_F(SetupWindowsTest, RosterWindowAddsAName) {
  writeRoster({"Ann"});
  frmVynAddRacerWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle(), "  Quorvel - Racers");
  EXPECT_EQ(window.lblQty->text(), "Total number of Racers: 1");
  seams.prompts.answerInput(QString("zed"));
  window.cmdAdd->click();
  ASSERT_EQ(window.lstRacers->count(), 2);
  EXPECT_EQ(window.lstRacers->item(1)->text(), "Zed");
  EXPECT_EQ(window.lblQty->text(), "Total number of Racers: 2");
  window.lstRacers->item(0)->setSelected(true);
  window.cmdDelete->click();
  EXPECT_EQ(window.lstRacers->count(), 1);
  EXPECT_EQ(vyntest::readFile(rosterPath()), "Zed\r\n");
}

TEST_F(SetupWindowsTest, RacerSelectionPlacesAndAcceptsAField) {
  writeRoster({"Ann", "Bob", "Cy", "Dee", "Eve"});
  heatFormat(RaceTypes::RoundRobinTimedHeats);
  frmSelectRacersWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle(), "Select Racers for Round Robin Timed Heats");
  EXPECT_EQ(window.cmdClear->text(), "Clear all Racers && Sit-Outs");
  window.cmdAddAll->click();
  EXPECT_EQ(window.lstRace->count(), 5);
  EXPECT_EQ(window.lstRacers->count(), 0);
  // Four lanes from the top of the list, the fifth name into sit-out slot 1.
  for (int lane = 1; lane <= 4; ++lane) {
    window.lstRace->setCurrentRow(0);
    window.cmdOK[size_t(lane)]->click();
    EXPECT_EQ(window.cmdOK[size_t(lane)]->text(), QString("< %1").arg(lane));
  }
  EXPECT_TRUE(window.cmdSitOut[1]->isEnabled());
  EXPECT_FALSE(window.cmdSitOut[2]->isEnabled());
  window.lstRace->setCurrentRow(0);
  window.cmdSitOut[1]->click();
  EXPECT_EQ(window.lblNameSitOut[1]->text(), "Ann");
  window.CommandOK->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(modRotation::NumRacers, 5);
  EXPECT_EQ(modRotation::Racers(1).Name, "Eve");
  EXPECT_EQ(modRotation::Racers(5).Name, "Ann");
  EXPECT_EQ(vyntest::readFile(settingsPath("RoundRobinChamp.dat")), "Eve\r\nDee\r\nCy\r\nBob\r\nAnn\r\n");
}

}  // namespace

namespace {

class EventWindowsTest : public vyntest::SetupTest {
protected:
  // Window placements go to the test's own settings folder.
  void SetUp() override {
    SetupTest::SetUp();
    modFormSettings::SetFormSettingsFolder(SettingsFolder);
  }
  void TearDown() override { modFormSettings::SetFormSettingsFolder(""); }
  void straightField(int waiting) { field("1234", waiting); }
};

TEST_F(EventWindowsTest, LateRacerWindowAddsTheChosenName) {
  writeRoster({"Ann", "Bob"});
  straightField(2);
  frmVynLateRacerWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle(), "Add Late Racer");
  window.cmdOK->click();  // nothing chosen yet
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({frmVynLateRacer::noNameMessage()}));
  window.lstRacers->setCurrentRow(1);
  EXPECT_EQ(window.txtLateRacer->text(), "Bob");
  window.cmdOK->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(modRotation::NumRacers, 7);
  EXPECT_EQ(modRotation::Racers(7).Name, "Bob");
}

TEST_F(EventWindowsTest, RotationWindowShowsTheTable) {
  straightField(2);
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "  Rotation Sequence");
  EXPECT_EQ(window->grdgrid->model()->rowCount(), 8);
  EXPECT_EQ(window->grdgrid->model()->columnCount(), 5);
  EXPECT_EQ(window->grdgrid->model()->index(3, 1).data().toString(), "W1");
  UnloadNextHeat();
  QCoreApplication::processEvents();
  EXPECT_EQ(rotationTable(), nullptr);
}

TEST_F(EventWindowsTest, RotationWindowOpensAtItsLastPlaceWithTheTablesSize) {
  straightField(2);
  // Saved: left 3000 twips and a width the table does not have.
  modFormSettings::WritePlacement("frmNextHeat", {1500, 3000, 9000, 4000});
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  const double t = modFormSettings::TwipsPerPixel(window);
  EXPECT_EQ(window->x(), std::lround(3000 / t));
  EXPECT_EQ(window->width(), window->table().WidthTwips / 15 + 10);
  window->move(300, window->y());
  UnloadNextHeat();
  QCoreApplication::processEvents();
  FormPlacement saved;
  ASSERT_TRUE(modFormSettings::ReadPlacement("frmNextHeat", &saved));
  EXPECT_EQ(saved.Left, modFormSettings::ToStored(300 * t));

  // Closed while maximized: the place saved before stays.
  window = ShowNextHeat(nullptr);
  window->move(600, window->y());
  window->setWindowState(Qt::WindowMaximized);
  UnloadNextHeat();
  QCoreApplication::processEvents();
  ASSERT_TRUE(modFormSettings::ReadPlacement("frmNextHeat", &saved));
  EXPECT_EQ(saved.Left, modFormSettings::ToStored(300 * t));
}

TEST_F(EventWindowsTest, AbortDialogCancelsOrRestartsTheHeat) {
  straightField(2);
  modRotation::CurHeat = 2;
  flagDisplay.Picture = FlagPicture::Yellow;
  frmAbortWindow dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Abort");
  EXPECT_EQ(dialog.cmdCancel->text(), "&Cancel");
  EXPECT_EQ(dialog.cmdStartHeat->text(), "&Restart Heat");
  EXPECT_EQ(dialog.cmdAbortRace->text(), "&Abort Race");
  EXPECT_TRUE(dialog.isModal());
  dialog.cmdCancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(modRotation::CurHeat, 2);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Yellow);

  dialog.show();
  dialog.cmdStartHeat->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(modRotation::CurHeat, 2);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Red);
  // Heat 2 of 1234 with two waiting: racers 5, 1, 2, 3 on lanes 1-4.
  EXPECT_EQ(raceScreen.lblName[1].Caption, " W1");
  EXPECT_EQ(raceScreen.lblName[2].Caption, " R1");
  flagDisplay = {};
}

TEST_F(EventWindowsTest, LateRacerCommandNeedsHeatsLeftForTheNewRacer) {
  frmVynTimer window;
  window.Form_Load();
  writeRoster({"Ann"});
  straightField(2);
  race::DisableMenus();
  window.ShowMenus();
  ASSERT_TRUE(window.mnuLateRacer->isEnabled());
  // Heat 3 of 6 on four lanes: the heats run would stay as they are, but a racer added now
  // would not get a heat in every lane (3 > 6 - 4).
  modRotation::CurHeat = 3;
  ASSERT_TRUE(frmVynLateRacer::LateRacerKeepsHeatsRun());
  seams.prompts.clear();
  window.mnuLateRacer->trigger();
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({"Too Late to add racer"}));
  EXPECT_EQ(window.findChild<frmVynLateRacerWindow*>(), nullptr);
  modRotation::CurHeat = 2;
  seams.prompts.clear();
  window.mnuLateRacer->trigger();
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_NE(window.findChild<frmVynLateRacerWindow*>(), nullptr);
  mainMenus = MainMenus{};
}

TEST_F(EventWindowsTest, MainWindowsAbortOfAHeatRaceAsksWithTheDialog) {
  frmVynTimer window;
  window.Form_Load();
  straightField(2);
  modRotation::CurHeat = 3;
  ASSERT_NE(ShowNextHeat(&window), nullptr);
  ASSERT_NE(rotationTable(), nullptr);
  bool asked = false;
  QTimer::singleShot(0, &window, [&asked] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<frmAbortWindow*>(w);
      if (dialog && dialog->isVisible()) {
        asked = true;
        dialog->cmdAbortRace->click();
      }
    }
  });
  window.cmdAbort_Click();
  EXPECT_TRUE(asked);
  EXPECT_EQ(modRotation::CurHeat, 1);
  EXPECT_EQ(rotationTable(), nullptr);  // the rotation window closed
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Idle);
  EXPECT_EQ(window.cmdStart->text(), "Start");
  flagDisplay = {};
}

}  // namespace
