#include "common/textfile.h"
#include "setup/pointsystem.h"
#include "results/ui/gridview.h"
#include "setup/field.h"
#include "setup/lateracer.h"
#include "setup/rotation.h"
#include "setup/ui/frmnextheat.h"
#include "setup/ui/frmselectracers.h"
#include "setup/ui/frmvynlateracer.h"
#include "setup/ui/frmvynaddracer.h"
#include "setup/ui/frmvynchampionshippoints.h"
#include "setup/ui/frmvynraceformat.h"
#include "setupfixture.h"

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

}  // namespace
