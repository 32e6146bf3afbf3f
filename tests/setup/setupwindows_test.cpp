/*
 * Works the set-up windows the way a user would and checks what is left in the widgets, the
 * settings files and the program's globals. A test puts files and globals in place, opens a
 * window, clicks through it and compares the results, with message boxes and input boxes answered
 * by the fixture's prompts seam. Where a click runs a window that blocks, the code that answers it
 * is queued on a zero-delay timer beforehand. The globals outlive a window, so the order of
 * set-up, opening and reading matters, and several tests put back by hand what they changed. The
 * second fixture also sends window placements to the test's own folder, for the windows used while
 * an event runs.
 */
#include "support/programwindows.h"
#include "common/textfile.h"
#include "setup/pointsystem.h"
#include "results/ui/gridview.h"
#include "setup/field.h"
#include "setup/lateracer.h"
#include "setup/rotation.h"
#include "settings/captions.h"
#include "engine/finishrules.h"
#include "model/mainmenus.h"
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
#include "rotationtablecheck.h"
#include "setupfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QFontMetrics>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <cmath>
#include <functional>

using namespace vyn;
using vyntest::button;
using vyntest::control;

namespace {

class SetupWindowsTest : public vyntest::SetupTest {};

// Takes one dialog through a refused sequence and then an accepted one, and reads the format back
// from the file, so that the test covers what was stored and not only what the dialog holds.
TEST_F(SetupWindowsTest, RaceFormatDialogSavesTheChosenFormat) {
  frmVynRaceFormatWindow dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "  Race Format");
  EXPECT_EQ(dialog.cmbRaceFormat->count(), 11);
  EXPECT_EQ(dialog.cmbTime->count(), 150);
  EXPECT_EQ(dialog.cmbQualifyLane->count(), 4);
  dialog.cmbRaceFormat->setCurrentIndex(RaceTypes::RoundRobinLapHeats);
  // Setting the index from code does not send activated, which Qt keeps for a choice by the user,
  // so the test sends it by hand. Without it the labels and boxes that depend on the format would
  // not follow.
  emit dialog.cmbRaceFormat->activated(RaceTypes::RoundRobinLapHeats);
  EXPECT_EQ(dialog.lblLapOrTimeFormat->text(), "Number of Laps");
  EXPECT_FALSE(dialog.cmbTime->isVisible());
  EXPECT_TRUE(dialog.fraRotation->isEnabled());
  dialog.optSeq[2]->click();
  EXPECT_TRUE(dialog.txtSequence->isEnabled());
  dialog.txtSequence->setText("9");
  // setText does not send textEdited either, so an edit by the user takes both calls.
  emit dialog.txtSequence->textEdited("9");
  // With four lanes a 9 names no lane: OK gives a message, leaves the dialog open and selects the
  // text, ready to be typed over.
  dialog.cmdOk->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].title, "Custom Sequence");
  EXPECT_EQ(dialog.txtSequence->selectedText(), "9");
  // A 0 is accepted as a digit, and lane 3 need not appear in the sequence at all.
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

// Accepting a format changes state that other windows read later: the options window takes its
// enabled boxes from optionBoxesEnabled, and the race screen its column header. Two formats are
// accepted in turn to see the delay box go off and come on again.
TEST_F(SetupWindowsTest, RaceFormatSetsTheOptionBoxesAndTheTotalLapsHeader) {
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  window.Form_Load();
  // Cleared after Form_Load, so that the boxes checked below owe their state to the OK of the
  // dialog. It is a global, hence the same line at the end of the test.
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
  // The header label is read after ShowRaceScreen, which brings the window up to date with the
  // race screen's state.
  window.ShowRaceScreen();
  EXPECT_EQ(control(window, "lblTlap")->text(), "POS");
  frmVynOptions options;
  EXPECT_TRUE(options.chkAutoDelay->isEnabled());
  optionBoxesEnabled = {};
}

TEST_F(SetupWindowsTest, PointSystemWindowSavesWhenClosed) {
  // The line holds eight list positions, then the eight points, then the flag for adding laps. The
  // list runs from 16 down to -16, 33 entries, so a position is 16 minus the points: 8 points are
  // at 8, 7 at 9 and 1 at 15.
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
  // Place 2 goes from 7 to -16 points, so its position in the saved line becomes 16 + 16 = 32 and
  // its points -16. The last value turns to 1 for the checked box.
  window->cmbPoints[2]->setCurrentText("-16");
  window->chkAddLapsToPoints->setChecked(true);
  window->mnuSaveExit_Click();
  EXPECT_EQ(vyntest::readFile(settingsPath("VynPointSystem.dat")), "8,32,10,11,12,13,14,15,8,-16,6,5,4,3,2,1,1\r\n");
  EXPECT_EQ(modRotation::PointsByPlace(2), -16);
}

// The window shows the points the championship scores: the shipped points when the file is
// missing (and closing it saves them), the file's points where a damaged file holds them.
TEST_F(SetupWindowsTest, PointSystemWindowShowsThePointsTheChampionshipScores) {
  // One state of the points file with what must follow from it. shown has an unused entry 0, so
  // that places 1 to 8 index it directly.
  struct Case {
    const char* content;  // nullptr: no file
    std::array<const char*, 9> shown;
    QByteArray saved;
    int messages;
  };
  // The second row tells the two halves of the file apart: its positions are all 0, which would be
  // 16 points, but its points are 0. The points win, and closing writes the matching position 16
  // for each place.
  const Case cases[] = {
      {nullptr, {"", "8", "7", "6", "5", "4", "3", "2", "1"}, "8,9,10,11,12,13,14,15,8,7,6,5,4,3,2,1,0\r\n", 1},
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n", {"", "0", "0", "0", "0", "0", "0", "0", "0"},
       "16,16,16,16,16,16,16,16,0,0,0,0,0,0,0,0,0\r\n", 1},
      {"\x01\x02junk", {"", "8", "7", "6", "5", "4", "3", "2", "1"}, "8,9,10,11,12,13,14,15,8,7,6,5,4,3,2,1,0\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(no file)");
    if (c.content) {
      vyntest::writeFile(settingsPath("VynPointSystem.dat"), c.content);
    } else {
      QFile::remove(settingsPath("VynPointSystem.dat"));
    }
    modRotation::ClearAll();
    seams.prompts.clear();
    frmVynChampionshipPoints* window = ShowChampionshipPoints(nullptr);
    ASSERT_NE(window, nullptr);
    for (int place = 1; place <= 8; ++place) {
      EXPECT_EQ(window->cmbPoints[size_t(place)]->currentText(), c.shown[size_t(place)]) << place;
      // The combo box and the scoring are compared with the same expected text, so the window
      // cannot show one value while the championship counts another.
      EXPECT_EQ(QString::number(modRotation::PointsByPlace(place)), c.shown[size_t(place)]) << place;
    }
    EXPECT_EQ(seams.prompts.messages().size(), c.messages);
    window->close();
    // A deferred deletion is carried out here by asking for that event type, so that the next case
    // starts with a new window and not with the one just closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(vyntest::readFile(settingsPath("VynPointSystem.dat")), c.saved);
  }
}

// Adds a name through the input box and deletes another, then checks the list, the count and the
// file. The typed "zed" is stored as "Zed".
TEST_F(SetupWindowsTest, RosterWindowAddsAName) {
  writeRoster({"Ann"});
  frmVynAddRacerWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle(), "  Quorvel - Racers");
  EXPECT_EQ(window.lblQty->text(), "Total number of Racers: 1");
  // The answer is queued before the click, because the click itself asks for the name and uses the
  // reply before it returns.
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

// Fills four lanes and one sit-out slot by hand and accepts. The accepted order is lanes first,
// then sit-outs, both in modRotation and in the saved field, so the racer in slot 1 becomes racer
// 5.
TEST_F(SetupWindowsTest, RacerSelectionPlacesAndAcceptsAField) {
  writeRoster({"Ann", "Bob", "Cy", "Dee", "Eve"});
  heatFormat(RaceTypes::RoundRobinTimedHeats);
  frmSelectRacersWindow window;
  window.show();
  EXPECT_EQ(window.windowTitle(), "Select Racers for Round Robin Timed Heats");
  // A button shows a double ampersand as a single one; a lone ampersand would mark a shortcut key.
  EXPECT_EQ(window.cmdClear->text(), "Clear all Racers && Sit-Outs");
  // The names arrive in reverse roster order: Eve, Dee, Cy, Bob, Ann. That is why Eve ends up on
  // lane 1 and Ann in the sit-out slot.
  window.cmdAddAll->click();
  EXPECT_EQ(window.lstRace->count(), 5);
  EXPECT_EQ(window.lstRacers->count(), 0);
  // Four lanes from the top of the list, the fifth name into sit-out slot 1.
  for (int lane = 1; lane <= 4; ++lane) {
    // Row 0 is right on each pass, since a placed name leaves the list and the next one moves up.
    window.lstRace->setCurrentRow(0);
    window.cmdOK[size_t(lane)]->click();
    EXPECT_EQ(window.cmdOK[size_t(lane)]->text(), QString("< %1").arg(lane));
  }
  // Sit-out slots open one after another: slot 2 stays off while slot 1 is empty, which keeps the
  // waiting order free of gaps.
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

// Tries the same sequence under two formats. The round robin refuses it and must leave the file
// and the rotation's globals as they were; the rotation format accepts it.
TEST_F(SetupWindowsTest, RaceFormatRefusesASequenceThatWouldPutTwoRacersOnOneLane) {
  // The field of the last event: five racers. "1122" puts racers 3, 4 and 5 on one position
  // (s = 11220), and in heat 2 on lane 1 beside racer 1.
  modRotation::NumRacers = 5;
  // Kept as raw bytes, so that a rewrite of the file with any difference would show after the
  // refusal.
  const QByteArray before = vyntest::readFile(settingsPath("VynRaceFormatSettings.dat"));
  frmVynRaceFormatWindow dialog;
  dialog.show();
  const QString sequenceBefore = modRotation::LaneSequence;
  dialog.cmbRaceFormat->setCurrentIndex(RaceTypes::RoundRobinTimedHeats);
  emit dialog.cmbRaceFormat->activated(RaceTypes::RoundRobinTimedHeats);
  dialog.optSeq[2]->click();
  dialog.txtSequence->setText("1122");
  emit dialog.txtSequence->textEdited("1122");
  // Drops earlier messages, so that the comparison below sees those of this OK alone.
  seams.prompts.clear();
  dialog.cmdOk->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList({"This lane sequence names a lane more than once: with 5 racers it puts two racers on lane 1 "
                         "in heat 2, and 2 racers would never race.\r\nChange the sequence or the number of racers."}));
  EXPECT_EQ(vyntest::readFile(settingsPath("VynRaceFormatSettings.dat")), before);
  EXPECT_EQ(modRotation::NumRacers, 5);
  EXPECT_EQ(modRotation::LaneSequence, sequenceBefore);

  // A rotation format runs the two lanes of the sequence only: racers on positions 1 and 3 of
  // 1122 never meet.
  dialog.cmbRaceFormat->setCurrentIndex(RaceTypes::RotationTimedHeats);
  // The dialog is still open with 1122 in its box, so only the format differs from the refused
  // attempt.
  emit dialog.cmbRaceFormat->activated(RaceTypes::RotationTimedHeats);
  seams.prompts.clear();
  dialog.cmdOk->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_EQ(modRotation::LaneSequence, "1122");
  // Accepting replaces the five racers of the earlier event with the two lanes that 1122 uses.
  EXPECT_EQ(modRotation::NumRacers, 2);
  RaceFormatRecord stored;
  readRaceFormatImage(vyntest::readFile(settingsPath("VynRaceFormatSettings.dat")), stored);
  EXPECT_EQ(stored.Sequence[2], "1122");
}

// The selection window makes the same check as the format dialog, but with the number of racers
// actually placed. A refusal keeps the window open and writes neither the rotation nor the field
// file.
TEST_F(SetupWindowsTest, RacerSelectionRefusesAFieldThatWouldPutTwoRacersOnOneLane) {
  // "261233" on six lanes with ten racers: s = 2612330000, the four lane racers on positions 3,
  // 1, 5, 2, the six waiting racers on positions 8, 7, 10, 9, 8, 7; racers 5 and 6 would share
  // the lanes of racers 9 and 10 in every heat, and in heat 2 racers 1 and 7 meet on lane 2.
  g.NumLanes = 6;
  writeRoster({"Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo"});
  heatFormat(RaceTypes::RoundRobinTimedHeats, 2, "261233");
  const QByteArray fieldBefore = vyntest::readFile(settingsPath("RoundRobinChamp.dat"));
  frmSelectRacersWindow window;
  window.show();
  window.cmdAddAll->click();
  // The digits of 261233 name lanes 1, 2, 3 and 6, so only these take a racer. Four of the ten
  // names go here and six are left for the sit-out slots.
  for (int lane : {1, 2, 3, 6}) {
    window.lstRace->setCurrentRow(0);
    window.cmdOK[size_t(lane)]->click();
  }
  for (int slot = 1; slot <= 6; ++slot) {
    // Asserted before the click, because a click on a disabled button does nothing and the name
    // would stay in the list.
    ASSERT_TRUE(window.cmdSitOut[size_t(slot)]->isEnabled()) << slot;
    window.lstRace->setCurrentRow(0);
    window.cmdSitOut[size_t(slot)]->click();
  }
  // With all ten names placed, the refusal can only come from the sequence and not from a name
  // left over.
  ASSERT_EQ(window.lstRace->count(), 0);
  seams.prompts.clear();
  window.CommandOK->click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_NE(window.result(), QDialog::Accepted);
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList({"This lane sequence names a lane more than once: with 10 racers it puts two racers on lane 2 "
                         "in heat 2, and 2 racers would never race.\r\nChange the sequence or the number of racers."}));
  // Both counts are still 0: no part of the refused rotation was kept.
  EXPECT_EQ(modRotation::NumRacers, 0);
  EXPECT_EQ(modRotation::NumHeats, 0);
  EXPECT_EQ(vyntest::readFile(settingsPath("RoundRobinChamp.dat")), fieldBefore);
}

// Opens the window for 2, 4 and 8 lanes in turn and checks that it shows and leaves room for that
// many places, while the file keeps the points of all eight.
TEST_F(SetupWindowsTest, PointSystemWindowShowsOnePlacePerLane) {
  vyntest::writeFile(settingsPath("VynPointSystem.dat"), "8,9,10,11,12,13,14,15,8,7,6,5,4,3,2,1,0\r\n");
  // A window closed earlier is gone first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (int lanes : {2, 4, 8}) {
    SCOPED_TRACE(lanes);
    // Set before the window is opened, which takes its number of places from it.
    g.NumLanes = int16_t(lanes);
    frmVynChampionshipPoints* window = ShowChampionshipPoints(nullptr);
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    for (int place = 1; place <= 8; ++place) {
      // isVisible is also false for a child of a hidden window, so the places expected to be
      // visible prove that the window itself is up.
      EXPECT_EQ(window->lblPlacment[size_t(place)]->isVisible(), place <= lanes) << place;
      EXPECT_EQ(window->cmbPoints[size_t(place)]->isVisible(), place <= lanes) << place;
    }
    const double t = modFormSettings::TwipsPerPixel(window);
    // Each place takes 432 twips and the rest of the window 1550. At 15 twips per pixel, 4 lanes
    // give 3278 twips, which is 218.5 pixels and rounds to 219.
    EXPECT_EQ(window->height(), std::lround((lanes * 432 + 1550) / t));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The hidden places keep their points.
  EXPECT_EQ(vyntest::readFile(settingsPath("VynPointSystem.dat")), "8,9,10,11,12,13,14,15,8,7,6,5,4,3,2,1,0\r\n");
}

// Names already on a lane, in a sit-out slot or in the chosen list must stay out of the roster
// list, also after the roster window has changed the roster and the list is filled again.
TEST_F(SetupWindowsTest, RacerSelectionListsEachRosterNameOnceAfterTheRosterWindow) {
  writeRoster({"Racer 1", "Racer 2", "Racer 3", "Racer 4", "Racer 5", "Racer 6", "Racer 7", "Racer 8"});
  // The lane captions carry a leading blank, yet these four racers are left out of the list, so
  // names have to be matched without it.
  for (int lane = 1; lane <= 4; ++lane) raceScreen.lblName[size_t(lane)].Caption = QString(" Racer %1").arg(lane);
  heatFormat(RaceTypes::RoundRobinTimedHeats);
  frmSelectRacersWindow window;
  window.show();
  // Reads the list afresh on each call, so the same lambda serves before and after the roster
  // window.
  const auto listed = [&window] {
    QStringList names;
    for (int row = 0; row < window.lstRacers->count(); ++row) names << window.lstRacers->item(row)->text();
    return names;
  };
  ASSERT_EQ(listed(), QStringList({"Racer 5", "Racer 6", "Racer 7", "Racer 8"}));
  // Racer 5 waits in slot 1, Racer 6 is chosen.
  window.lstRacers->item(0)->setSelected(true);
  window.cmdAdd->click();
  window.lstRace->setCurrentRow(0);
  window.cmdSitOut[1]->click();
  window.lstRacers->item(0)->setSelected(true);
  window.cmdAdd->click();
  ASSERT_EQ(listed(), QStringList({"Racer 7", "Racer 8"}));

  bool added = false;
  // The click on cmdAddRacer does not return until the roster window is closed, so the steps
  // inside it are queued first and run from that window's own event loop. The captured locals are
  // still alive then.
  QTimer::singleShot(0, &window, [&] {
    auto* roster = window.findChild<frmVynAddRacerWindow*>();
    if (!roster) return;
    seams.prompts.answerInput(QString("zed"));
    roster->cmdAdd->click();
    roster->cmdOk->click();
    added = true;
  });
  window.cmdAddRacer->click();
  // Stays false if the timer found no roster window, which tells that case apart from a wrong
  // list.
  ASSERT_TRUE(added);
  EXPECT_EQ(listed(), QStringList({"Racer 7", "Racer 8", "Zed"}));
}

}  // namespace

namespace {

// Set-up for the windows used while an event runs. It adds a folder for window placements and a
// short way to a plain four-lane field.
class EventWindowsTest : public vyntest::SetupTest {
protected:
  // Window placements go to the test's own settings folder.
  void SetUp() override {
    // The base comes first: it resets the program's state and prepares the data folder, and only
    // then is the placement folder set.
    SetupTest::SetUp();
    modFormSettings::SetFormSettingsFolder(SettingsFolder);
  }
  // The placement folder is a setting of the whole program, so it is changed back before another
  // test can write to this test's folder.
  void TearDown() override { modFormSettings::SetFormSettingsFolder(""); }
  // Racer n starts on lane n, and there is one heat for each racer: with two waiting, six racers
  // and six heats.
  void straightField(int waiting) { field("1234", waiting); }
};

// Presses OK once with no name, which gives a message and leaves the window in use, and once with
// a name picked from the list. The field has 4 + 2 racers, so the late one becomes racer 7.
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

// Checks the size of the table and one cell of it, and that unloading the window also clears the
// pointer that rotationTable returns.
TEST_F(EventWindowsTest, RotationWindowShowsTheTable) {
  straightField(2);
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "  Rotation Sequence");
  // Two heading rows and six heats give 8 rows; the first column and four lanes give 5 columns.
  EXPECT_EQ(window->grdgrid->model()->rowCount(), 8);
  EXPECT_EQ(window->grdgrid->model()->columnCount(), 5);
  // Row 3 is heat 2, after the two heading rows and heat 1. By then the first waiting racer has
  // moved to lane 1.
  EXPECT_EQ(window->grdgrid->model()->index(3, 1).data().toString(), "W1");
  UnloadNextHeat();
  QCoreApplication::processEvents();
  EXPECT_EQ(rotationTable(), nullptr);
}

// The saved place decides where the window opens, but the width comes from the table. Closing
// stores the new place, except when the window is maximized.
TEST_F(EventWindowsTest, RotationWindowOpensAtItsLastPlaceWithTheTablesSize) {
  straightField(2);
  // Saved: left 3000 twips and a width the table does not have.
  modFormSettings::WritePlacement("frmNextHeat", {1500, 3000, 9000, 4000});
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  const double t = modFormSettings::TwipsPerPixel(window);
  EXPECT_EQ(window->x(), std::lround(3000 / t));
  // The saved 9000 is ignored: the width is the table's, at 15 twips per pixel, plus 10 pixels.
  EXPECT_EQ(window->width(), window->table().WidthTwips / 15 + 10);
  window->move(300, window->y());
  UnloadNextHeat();
  QCoreApplication::processEvents();
  FormPlacement saved;
  ASSERT_TRUE(modFormSettings::ReadPlacement("frmNextHeat", &saved));
  EXPECT_EQ(saved.Left, modFormSettings::ToStored(300 * t));

  // Closed while maximized: the place saved before stays.
  window = ShowNextHeat(nullptr);
  // Moved to 600 first, so that a save of the maximized window's place, or of the one just before
  // it, would differ from the 300 expected below.
  window->move(600, window->y());
  window->setWindowState(Qt::WindowMaximized);
  UnloadNextHeat();
  QCoreApplication::processEvents();
  ASSERT_TRUE(modFormSettings::ReadPlacement("frmNextHeat", &saved));
  EXPECT_EQ(saved.Left, modFormSettings::ToStored(300 * t));
}

// Uses one dialog twice: Cancel must leave heat and flag untouched, and Restart must keep the
// heat, show the red flag and put that heat's racers on the lanes again.
TEST_F(EventWindowsTest, AbortDialogCancelsOrRestartsTheHeat) {
  straightField(2);
  // Heat 2 and not 1, so that a wrong jump back to the first heat would be noticed.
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
  // The flag is a global and would otherwise stay red for the tests that follow.
  flagDisplay = {};
}

// The menu item stays enabled while heats are left, so it is the command that refuses a racer who
// comes too late. One heat either side of the limit is tried.
TEST_F(EventWindowsTest, LateRacerCommandNeedsHeatsLeftForTheNewRacer) {
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  window.Form_Load();
  writeRoster({"Ann"});
  straightField(2);
  // The menu state is worked out first and then copied to the window by ShowMenus; the actions
  // checked below belong to the window.
  race::DisableMenus();
  window.ShowMenus();
  ASSERT_TRUE(window.menuAction(MainMenuItem::mnuLateRacer)->isEnabled());
  // Heat 3 of 6 on four lanes: the heats run would stay as they are, but a racer added now
  // would not get a heat in every lane (3 > 6 - 4).
  modRotation::CurHeat = 3;
  // Shows that the other condition holds at this heat, so the refusal must come from the number of
  // heats left.
  ASSERT_TRUE(frmVynLateRacer::LateRacerKeepsHeatsRun());
  seams.prompts.clear();
  window.menuAction(MainMenuItem::mnuLateRacer)->trigger();
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({"Too Late to add racer"}));
  EXPECT_EQ(window.findChild<frmVynLateRacerWindow*>(), nullptr);
  // The last heat that is allowed: 2 > 6 - 4 is false, so the command opens the window and gives
  // no message.
  modRotation::CurHeat = 2;
  seams.prompts.clear();
  window.menuAction(MainMenuItem::mnuLateRacer)->trigger();
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_NE(window.findChild<frmVynLateRacerWindow*>(), nullptr);
  mainMenus = MainMenus{};
}

// Three fields that are valid as they stand but cannot take one more racer, each for a different
// reason. The command must name the reason and open no window.
TEST_F(EventWindowsTest, LateRacerCommandSaysWhenTheEventIsFull) {
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  window.Form_Load();
  // Eight lanes are needed before the fields are built, as two of the sequences name lanes up to
  // 8.
  g.NumLanes = 8;
  struct Case {
    const char* sequence;
    int waiting;
    int16_t repeat;
    QString message;
  } cases[] = {
      // 200 racers.
      {"12345678", 192, 1, modRotation::tooManyRacersMessage()},
      // 100 racers twice in each lane: 200 heats, one racer more needs 202.
      {"12345678", 92, 2, modRotation::tooManyHeatsMessage(202)},
      // Two racers on 1212: a third starts on position 4, on racer 2's lane in every heat.
      {"1212", 0, 1, modRotation::sharedLaneMessage({1, 2, 1}, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    field(c.sequence, c.waiting, c.repeat);
    race::DisableMenus();
    window.ShowMenus();
    ASSERT_TRUE(window.menuAction(MainMenuItem::mnuLateRacer)->isEnabled());
    // A late racer is still allowed by the stage of the event, so the message that follows is
    // about the size or the lanes of the field.
    ASSERT_TRUE(race::CanAddLateRacer());
    seams.prompts.clear();
    window.menuAction(MainMenuItem::mnuLateRacer)->trigger();
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList({c.message}));
    EXPECT_EQ(window.findChild<frmVynLateRacerWindow*>(), nullptr);
  }
  mainMenus = MainMenus{};
}

// Choosing Select Racers in demo mode changes the race title at once. Two of the formats here add
// their name after "Demo - ", while the practice round robin and the time trials show the prefix
// alone.
TEST_F(EventWindowsTest, SelectRacersInDemoModeNamesTheHeatFormatInTheRaceTitle) {
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  window.Form_Load();
  struct Case {
    int16_t demo;
    int16_t type;
    QString title;
  } cases[] = {
      {1, RaceTypes::RotationTimedHeats, "Demo - Rotation Race"},
      {1, RaceTypes::RoundRobinLapHeats, "Demo - Round Robin Laps"},
      {1, RaceTypes::PracticeRoundRobin, "Demo - "},
      {1, RaceTypes::RoundRobinTimeTrials, "Demo - "},
      // Out of demo mode, or without heats, the title stays.
      {0, RaceTypes::RotationTimedHeats, "Race title"},
      {1, RaceTypes::TimedRace, "Race title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    g.DemoMode = c.demo;
    heatFormat(c.type);
    // A title that no format produces, so that a title left alone can be told from one written
    // again.
    windowTitles.lblRaceFormat = "Race title";
    window.ShowTitles();
    ASSERT_TRUE(window.menuAction(MainMenuItem::mnuSelectRacers)->isEnabled());
    window.menuAction(MainMenuItem::mnuSelectRacers)->trigger();
    EXPECT_EQ(control(window, "lblRaceFormat")->text(), c.title);
    auto* selection = window.findChild<frmSelectRacersWindow*>();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->isVisible());
    selection->reject();
    // Deleted at once, so that findChild in the next case cannot return this window.
    delete selection;
  }
  g.DemoMode = 0;
}

// The demo title lasts only while the selection window is open. Three ways of leaving without OK
// bring back the title of the running event, and OK puts the new field's title there.
TEST_F(EventWindowsTest, ClosingSelectRacersInDemoModeWithoutOkPutsTheRaceTitleBack) {
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  window.Form_Load();
  g.DemoMode = 1;
  struct Case {
    const char* how;
    // Receives the open window and closes it in the way the case names, so that the checks after
    // it are the same for all four.
    std::function<void(frmSelectRacersWindow&)> close;
    QString title;  // the race title afterwards
  } cases[] = {
      {"Cancel", [](frmSelectRacersWindow& w) { w.cmdCancel->click(); }, "Round Robin #1/6"},
      {"Esc",
       [](frmSelectRacersWindow& w) {
         // Sent straight to the window, so the test does not depend on which widget has the focus.
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &esc);
       },
       "Round Robin #1/6"},
      {"the close box", [](frmSelectRacersWindow& w) { w.close(); }, "Round Robin #1/6"},
      // OK: the title of the field accepted, four racers on the four lanes in four heats.
      {"OK", [](frmSelectRacersWindow& w) { w.CommandOK->click(); }, "Round Robin #1/4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Four racers in the lanes and two waiting: six heats.
    straightField(2);
    // UpdateCaptions works out the title from the new field and ShowTitles puts it on the window.
    // In the other order the label would still show the title of the case before.
    modVynTimer::UpdateCaptions();
    window.ShowTitles();
    ASSERT_EQ(control(window, "lblRaceFormat")->text(), "Round Robin #1/6");
    window.menuAction(MainMenuItem::mnuSelectRacers)->trigger();
    ASSERT_EQ(control(window, "lblRaceFormat")->text(), "Demo - Round Robin");
    auto* selection = window.findChild<frmSelectRacersWindow*>();
    ASSERT_NE(selection, nullptr);
    c.close(*selection);
    EXPECT_FALSE(selection->isVisible());
    EXPECT_EQ(control(window, "lblRaceFormat")->text(), c.title);
    // The stored title is checked beside the label, since a later ShowTitles would copy a wrong
    // one back to the window.
    EXPECT_EQ(windowTitles.lblRaceFormat, c.title);
    delete selection;
  }
  g.DemoMode = 0;
}

namespace {

// Every cell of the rotation table shows its text whole: as wide and as high as the cell's font
// needs it, within the room the cells keep around a text, and every column in the width shown.
void expectEveryTextWhole(frmNextHeatWindow* window) {
  // Lets pending resize and layout events run first, so that the widths and fonts measured belong
  // to the window's present size.
  QCoreApplication::processEvents();
  vyntest::expectRotationTextsWhole(window);
  GridView* view = window->grdgrid;
  const GridModel& grid = window->table().grid;
  int columns = 0;
  for (int col = 0; col < grid.cols(); ++col) columns += view->columnWidth(col);
  EXPECT_LE(columns, view->viewport()->width());
}

}  // namespace

// Measures the table at three window sizes. The font must grow and shrink with the window, and no
// text may be cut off at any of them.
TEST_F(EventWindowsTest, RotationWindowShowsEveryNameAndTitleWhole) {
  const QStringList names = {"Anna Bergstrom", "Bartholomew Fitzgerald", "Christina Oyelaran", "Dmitri Vasquez-Holt",
                             "Evangeline Thornbury", "Maximilian Ostrowski"};
  field("1234", 2);
  // The names are put in after the rotation is built and before the window opens, replacing the
  // short R and W names that field gives.
  for (int racer = 1; racer <= 6; ++racer) modRotation::Racers(racer).Name = names[racer - 1];
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  // At its default size, in the window's own font.
  expectEveryTextWhole(window);
  const double shown = window->grdgrid->font().pointSizeF();
  EXPECT_EQ(shown, QApplication::font().pointSizeF());
  // The font follows the window, the texts stay whole.
  window->resize(window->width() * 3 / 2, window->height() * 3 / 2);
  expectEveryTextWhole(window);
  EXPECT_GT(window->grdgrid->font().pointSizeF(), shown);
  // Half of the enlarged size is three quarters of the first one (3/2 times 1/2), so the font must
  // end up smaller than at the start.
  window->resize(window->width() / 2, window->height() / 2);
  expectEveryTextWhole(window);
  EXPECT_LT(window->grdgrid->font().pointSizeF(), shown);
  UnloadNextHeat();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The case where the default font cannot be kept: the limit of the screen's width comes first, and
// the font gives way to it.
TEST_F(EventWindowsTest, RotationWindowOnEightLanesFitsTheScreenWithEveryNameWhole) {
  // Eight lanes of long names are wider than the test screen at the window's font: the window
  // stays on the screen and its font is made smaller until every name fits.
  g.NumLanes = 8;
  field("12345678", 2);
  const QStringList names = {"Anna Bergstrom", "Bart Fitzgerald", "Chris Oyelaran", "Dmitri Vasquez", "Eva Thornbury",
                             "Max Ostrowski", "Wilma Castella", "Jon Abernathy", "Penny Whitmore", "Seb Kowalczyk"};
  for (int racer = 1; racer <= 10; ++racer) modRotation::Racers(racer).Name = names[racer - 1];
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  ASSERT_NE(window, nullptr);
  const QRect screen = window->screen()->geometry();
  EXPECT_LE(window->width(), screen.width());
  expectEveryTextWhole(window);
  // Proves that the names really were too wide at the normal font; otherwise the test would pass
  // without any shrinking.
  EXPECT_LT(window->grdgrid->font().pointSizeF(), QApplication::font().pointSizeF());
  UnloadNextHeat();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A long table is cut to the screen's height less 1200 twips, 80 pixels at 15 twips per pixel, and
// the remaining heats are reached by scrolling.
TEST_F(EventWindowsTest, RotationWindowTallerThanTheScreenStopsTwelveHundredTwipsShortOfIt) {
  // 64 racers: 64 heats, a table taller than the screen.
  field("1234", 60);
  frmNextHeatWindow* window = ShowNextHeat(nullptr);
  const int32_t screen = window->table().ScreenHeightTwips;
  // Guards the premise: 64 heats and two heading rows at 250 twips make 16500, or 1100 pixels,
  // which must exceed the screen for the limit to apply.
  ASSERT_GT(66 * 250, screen);
  EXPECT_EQ(window->table().HeightTwips, screen - 1200);
  EXPECT_EQ(window->height(), (screen - 1200) / 15);
  // The grid scrolls to the last heat.
  EXPECT_GT(window->grdgrid->verticalScrollBar()->maximum(), 0);
  UnloadNextHeat();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Follows an abort from the main window through the dialog to its effects: back to heat 1,
// rotation window closed, flag idle and the start button reading "Start".
TEST_F(EventWindowsTest, MainWindowsAbortOfAHeatRaceAsksWithTheDialog) {
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  window.Form_Load();
  straightField(2);
  // Heat 3, so that the return to heat 1 is a visible change.
  modRotation::CurHeat = 3;
  ASSERT_NE(ShowNextHeat(&window), nullptr);
  ASSERT_NE(rotationTable(), nullptr);
  bool asked = false;
  // cmdAbort_Click waits for the dialog's answer, so the click on its button is queued beforehand.
  // The dialog is looked for among the top-level windows, and only a visible one is answered.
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
  // Without this the heat could have been reset with no question put to the user, and the checks
  // below would still pass.
  EXPECT_TRUE(asked);
  EXPECT_EQ(modRotation::CurHeat, 1);
  EXPECT_EQ(rotationTable(), nullptr);  // the rotation window closed
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Idle);
  EXPECT_EQ(button(window, "cmdStart")->text(), "Start");
  flagDisplay = {};
}

}  // namespace
