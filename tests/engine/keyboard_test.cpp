// The main window's keyboard, driven through the window offscreen: lap corrections, best-lap
// resets, track power, the start button, column headers and font sizes; and the label clicks,
// name lists, pointers and tips of the race screen.
#include "engine/finishrules.h"
#include "engine/labelcommands.h"
#include "lanevalues.h"
#include "mainwindowfixture.h"
#include "model/mainmenus.h"
#include "recordingprotocol.h"
#include "settings/appsettings.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTest>
#include <memory>

using namespace vyn;
using vyntest::button;
using vyntest::control;
using vyntest::nameList;
using vyntest::rowCell;

namespace {

// Sends key presses, clicks and pointer moves to a main window and checks what they leave in the
// global race state, the labels and the calls to the track interface. openWindow puts a recording
// in the global Protocol and keeps a raw pointer to it, so a test can still read the calls after
// ownership has moved. lanesUnderWay sets known lane values, key presses one key, and the digit
// table compares whole lane arrays with those built by bests and counts. Labels uses the same
// set-up for the mouse.
class Keyboard : public vyntest::MainWindowTest {
protected:
  // The order matters: the window goes first, while Protocol still exists, and the base fixture
  // cleans up last. The member protocol points at the object Protocol owns, so it must not be used
  // after the second step.
  void TearDown() override {
    window.reset();
    Protocol.reset();
    MainWindowTest::TearDown();
  }
  // A test may call this again for another lane count; each call installs a new recording with an
  // empty call list and drops the one before.
  void openWindow(int lanes) override {
    MainWindowTest::openWindow(lanes);
    auto recording = std::make_unique<vyntest::RecordingProtocol>();
    // Taken before the move, which leaves recording null.
    protocol = recording.get();
    Protocol = std::move(recording);
    g.DemoMode = 0;
  }
  // Every lane with a best lap of 5 s, 5 laps and its lap times silent.
  void lanesUnderWay(int16_t raceType) {
    g.RaceFormat.RaceType = raceType;
    // Types 0 and 1 are practice and set the flag to -1; a lap race, type 2, sets 0.
    g.IsPractice = raceType <= 1 ? -1 : 0;
    g.FirstLapMinus1 = 0;  // races begin with lap 1
    // The reset comes before the loop, so that the values written below are the ones the key
    // finds.
    race::StartReset();
    // All eight lanes are filled however many the race has, because a plain 7 with four lanes
    // still changes lane 7. Slot 0 is not written: bests and counts leave it at 0, and whole
    // arrays are compared.
    for (int lane = 1; lane <= 8; ++lane) {
      g.BestLapMsByLane[size_t(lane)] = 5000;
      g.LapCountByLane[size_t(lane)] = 5;
      g.AnnounceByLane[size_t(lane)] = 0;
    }
  }
  // keyClick sends press and release and returns when both are handled, so the result can be
  // checked on the next line.
  void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.get(), Qt::Key(qtKey), modifiers);
  }

  // Not owned. Valid until TearDown or the next openWindow.
  vyntest::RecordingProtocol* protocol = nullptr;
};

using vyntest::bests;
using vyntest::counts;

// One key with its modifiers and the complete arrays expected after it, so that a change in a lane
// the key should have left alone fails too.
struct KeyCase {
  const char* what;
  int lanes;
  int16_t raceType;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  LaneArray<int32_t> best;
  LaneArray<int16_t> laps;
  LaneArray<int16_t> announce;
};

TEST_F(Keyboard, DigitsWithAndWithoutShiftKeys) {
  constexpr int32_t none = kNoBestLapMs;
  // Reading a row: counts(5, {{2, 6}}) is 5 laps in lanes 1 to 8 except 6 in lane 2. In practice
  // the plain 3 takes lane 3 back to 0 laps, because lanesUnderWay sets FirstLapMinus1 to 0.
  const KeyCase cases[] = {
      {"3 in practice: best lap forgotten, lane starts again", 4, 0, Qt::Key_3, Qt::NoModifier, bests({{3, none}}),
       counts(5, {{3, 0}}), counts(0, {})},
      {"3 in a lap race: only the best lap", 4, 2, Qt::Key_3, Qt::NoModifier, bests({{3, none}}), counts(5, {}),
       counts(0, {})},
      {"7 above the lane count still names lane 7", 4, 2, Qt::Key_7, Qt::NoModifier, bests({{7, none}}),
       counts(5, {}), counts(0, {})},
      {"9 and 0 name no lane", 4, 0, Qt::Key_9, Qt::NoModifier, bests({}), counts(5, {}), counts(0, {})},
      {"keypad 3 in practice: only the best lap", 4, 0, Qt::Key_3, Qt::KeypadModifier, bests({{3, none}}),
       counts(5, {}), counts(0, {})},
      {"Shift+2: a lap more", 4, 2, Qt::Key_2, Qt::ShiftModifier, bests({}), counts(5, {{2, 6}}), counts(0, {})},
      {"Ctrl+2: a lap less", 4, 2, Qt::Key_2, Qt::ControlModifier, bests({}), counts(5, {{2, 4}}), counts(0, {})},
      {"Ctrl+5 with 4 lanes: swallowed", 4, 2, Qt::Key_5, Qt::ControlModifier, bests({}), counts(5, {}),
       counts(0, {})},
      {"Shift+9 with 8 lanes: swallowed", 8, 2, Qt::Key_9, Qt::ShiftModifier, bests({}), counts(5, {}),
       counts(0, {})},
      {"Shift+8 with 8 lanes: a lap more", 8, 2, Qt::Key_8, Qt::ShiftModifier, bests({}), counts(5, {{8, 6}}),
       counts(0, {})},
      {"Shift+letter: swallowed", 4, 2, Qt::Key_B, Qt::ShiftModifier, bests({}), counts(5, {}), counts(0, {})},
      {"Ctrl+Shift+2: no combination matches", 4, 2, Qt::Key_2, Qt::ShiftModifier | Qt::ControlModifier, bests({}),
       counts(5, {}), counts(0, {})},
      {"Alt+3: lane 3 spoken", 4, 2, Qt::Key_3, Qt::AltModifier, bests({}), counts(5, {}), counts(0, {{3, 1}})},
  };
  // The window is reopened only when a row needs another lane count: once for the two rows with 8
  // lanes and once to go back to 4.
  int lanesOpen = 4;
  for (const KeyCase& c : cases) {
    if (c.lanes != lanesOpen) {
      openWindow(c.lanes);
      lanesOpen = c.lanes;
    }
    // Each row starts from fresh values, so the rows do not depend on their order.
    lanesUnderWay(c.raceType);
    key(c.qtKey, c.modifiers);
    EXPECT_EQ(g.BestLapMsByLane, c.best) << c.what;
    EXPECT_EQ(g.LapCountByLane, c.laps) << c.what;
    EXPECT_EQ(g.AnnounceByLane, c.announce) << c.what;
  }
}

// With Shift held the key code may be a symbol instead of a digit, so the lane has to come from
// the key number or, failing that, from the symbol.
TEST_F(Keyboard, ShiftDigitIsReadFromThePhysicalKey) {
  lanesUnderWay(2);
  // X11 reports Shift+"2" as "@" on key number 11.
  QKeyEvent at(QEvent::KeyPress, Qt::Key_At, Qt::ShiftModifier, 11, 0, 0, QStringLiteral("@"));
  // sendEvent delivers the event before it returns and does not take ownership, which is why the
  // event can live on the stack.
  QCoreApplication::sendEvent(window.get(), &at);
  // X11 numbers the digit keys from 10 for "1", so 11 is "2" and lane 2 goes from 5 to 6.
  EXPECT_EQ(g.LapCountByLane[2], 6);
  // Without key numbers, the shifted symbol of the common layout.
  QKeyEvent bang(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 0, 0, 0, QStringLiteral("!"));
  QCoreApplication::sendEvent(window.get(), &bang);
  // "!" is Shift+1 on the common layout, so lane 1 goes from 5 to 6.
  EXPECT_EQ(g.LapCountByLane[1], 6);
}

TEST_F(Keyboard, AltDigitTwiceGivesTheFirstStateBack) {
  lanesUnderWay(2);
  // Starts from 1, not the 0 of lanesUnderWay, so that the two presses cover switching off and
  // switching on.
  g.AnnounceByLane[3] = 1;
  key(Qt::Key_3, Qt::AltModifier);
  EXPECT_EQ(g.AnnounceByLane[3], 0);
  key(Qt::Key_3, Qt::AltModifier);
  EXPECT_EQ(g.AnnounceByLane[3], 1);
}

TEST_F(Keyboard, TrackPowerDemoLabelAndColumnHeaders) {
  key(Qt::Key_O);
  key(Qt::Key_P);
  // The whole list is compared, so one call for each key and their order are checked together.
  EXPECT_EQ(protocol->calls, QStringList({"relay off", "relay on"}));

  // Shown first, or the check after F12 would pass without the key doing anything.
  control(*window, "lblDemo")->show();
  key(Qt::Key_F12);
  EXPECT_FALSE(control(*window, "lblDemo")->isVisible());

  // Practice offers other choices under the lag header, so the race headers need the flag off.
  g.IsPractice = 0;
  raceScreen.lblBestLap = BestColumn::BestLap;
  raceScreen.lblLag = LagColumn::LagBehind;
  key(Qt::Key_F5);
  EXPECT_EQ(control(*window, "lblBestLap")->text(), "MPH");
  key(Qt::Key_F4);
  EXPECT_EQ(control(*window, "lblLag")->text(), "Lag First");
}

TEST_F(Keyboard, SPressesTheStartButtonEvenWhenItIsDisabledAndSpaceOnlyWhenEnabled) {
  g.DemoMode = 1;
  g.RaceFormat.RaceType = 0;
  g.IsPractice = -1;
  // Changes to raceScreen are only data; ShowRaceScreen below carries them to the widgets.
  raceScreen.cmdStartEnabled = false;
  window->ShowRaceScreen();
  key(Qt::Key_Space);
  // The caption and the race timer are both checked, since a press would have changed the two of
  // them.
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_FALSE(race::Timer1().isEnabled());
  key(Qt::Key_S);
  EXPECT_TRUE(race::Timer1().isEnabled()) << "S starts practice at once";
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");

  // Space with the focus on the enabled start button presses it once, not twice.
  raceScreen.cmdStartEnabled = true;
  window->ShowRaceScreen();
  // A focused Qt button also reacts to Space by itself, so the key could count twice: once for the
  // window and once for the button. That is why the click below goes to the button and not through
  // key.
  button(*window, "cmdStart")->setFocus();
  QTest::keyClick(button(*window, "cmdStart"), Qt::Key_Space);
  // S left the caption at "Pause", so a single press gives "Continue".
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
}

TEST_F(Keyboard, LGivesALapRaceOnlyWhileNoRaceIsUnderWay) {
  g.RaceFormat.RaceType = 0;
  mainMenus.mnuRaceFormat = false;  // a race under way
  // Brings the changed menu flag to the window's menus before the key is pressed.
  window->ShowMenus();
  key(Qt::Key_L);
  EXPECT_EQ(g.RaceFormat.RaceType, 0);
  mainMenus.mnuRaceFormat = true;
  window->ShowMenus();
  key(Qt::Key_L);
  // On failure the texts of the prompts raised are printed, to show whether a message came up.
  EXPECT_EQ(g.RaceFormat.RaceType, 2) << seams.prompts.messageTexts().join("|").toStdString();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
}

TEST_F(Keyboard, FontSizeOfTheLaneRowsStaysWithin16And59) {
  // The starting size has a fraction, so the first step has to round before it subtracts.
  EXPECT_DOUBLE_EQ(rowCell(*window, "lblName", 1)->font().pointSizeF(), 21.75);
  key(Qt::Key_F8);  // 21.75 -> 22 - 1
  EXPECT_EQ(rowCell(*window, "lblName", 1)->font().pointSize(), 21);
  // Another column and another lane are looked at, as one key press resizes the rows together.
  EXPECT_EQ(rowCell(*window, "lblBest", 4)->font().pointSize(), 21);
  // From 21, five presses reach 16; the other five must change nothing.
  for (int k = 0; k < 10; ++k) key(Qt::Key_F8);
  EXPECT_EQ(rowCell(*window, "lblName", 1)->font().pointSize(), 16) << "F8 from 16: no change";
  // From 16, 43 presses reach 59; the other seven must change nothing.
  for (int k = 0; k < 50; ++k) key(Qt::Key_F9);
  EXPECT_EQ(rowCell(*window, "lblLapTime", 2)->font().pointSize(), 59) << "F9 from 59: no change";
  // A size below the range (as a scaled window can give): F8 leaves it alone.
  EXPECT_EQ(modVynTimer::StepFontSize(15.0, -1), std::nullopt);
  // A step up from 12 would give 13, still below the range, so no new size is returned.
  EXPECT_EQ(modVynTimer::StepFontSize(12.0, +1), std::nullopt);
  // 16.4 rounds to 16, which is inside the range, and one step up gives 17.
  EXPECT_EQ(modVynTimer::StepFontSize(16.4, +1), 17);
}

// Takes over the window, the recording and the lane values of Keyboard and adds the mouse.
class Labels : public Keyboard {
protected:
  void click(QWidget* label) { QTest::mouseClick(label, Qt::LeftButton); }
};

TEST_F(Labels, BestCellClickForgetsTheBestLapOfTheLaneOnThatRow) {
  lanesUnderWay(2);
  // Indexed by row, with slot 0 unused: row 1 shows lane 3, row 2 lane 1 and row 3 lane 2. Rows
  // and lanes differ on purpose, so that a click taking the row number for the lane would be
  // caught.
  g.LaneByPosition = {0, 3, 1, 2, 4, 5, 6, 7, 8};
  raceScreen.lblBestLap = BestColumn::BestLap;
  click(rowCell(*window, "lblBest", 1));
  EXPECT_EQ(g.BestLapMsByLane, bests({})) << "race timer stopped: nothing";

  race::Timer1().setEnabled(true);
  click(rowCell(*window, "lblBest", 1));
  EXPECT_EQ(g.BestLapMsByLane, bests({{3, kNoBestLapMs}})) << "row 1 holds lane 3";
  // A click on the lag cell resets too: row 2 holds lane 1. Lane 3 stays reset from the click
  // before.
  click(rowCell(*window, "lblLagTime", 2));
  EXPECT_EQ(g.BestLapMsByLane, bests({{3, kNoBestLapMs}, {1, kNoBestLapMs}}));

  lanesUnderWay(2);
  // The timer runs here, so only the Median column can be what keeps the best lap.
  race::Timer1().setEnabled(true);
  raceScreen.lblBestLap = BestColumn::Median;
  click(rowCell(*window, "lblBest", 1));
  EXPECT_EQ(g.BestLapMsByLane, bests({})) << "the best column shows medians";
  race::Timer1().setEnabled(false);

  // Practice rows are lanes: the lane starts again even while stopped.
  lanesUnderWay(0);
  click(rowCell(*window, "lblBest", 2));
  EXPECT_EQ(g.BestLapMsByLane, bests({{2, kNoBestLapMs}}));
  // FirstLapMinus1 is 0 here, so the lane's count falls from 5 to 0.
  EXPECT_EQ(g.LapCountByLane[2], g.FirstLapMinus1);
}

TEST_F(Labels, RaceTitleTogglesWithTheTrackName) {
  g.RaceTitle = QStringLiteral("10 Lap Race");
  appSettings().installation.TrackName = QStringLiteral("Basement Raceway");
  // The label begins with the race title, so the first click has to bring the track name and the
  // second the title again.
  windowTitles.lblRaceFormat = g.RaceTitle;
  click(control(*window, "lblRaceFormat"));
  EXPECT_EQ(control(*window, "lblRaceFormat")->text(), "Basement Raceway");
  click(control(*window, "lblRaceFormat"));
  EXPECT_EQ(control(*window, "lblRaceFormat")->text(), "10 Lap Race");
}

TEST_F(Labels, NameListTakesOnlyTheOperatorsChoiceAndWarnsOfADuplicate) {
  g.RaceFormat.HeatRace = 0;
  // The entries of lane 2's list; activated below is given their index, so 1 is "Bob" and 3 is
  // "Empty".
  windowTitles.SelectName[2] = QStringList({"Ann", "Bob", "Cy", "Empty"});
  // Captions carry a space that the list entries lack, so names have to be compared without it: "
  // Cy" selects "Cy", and " Bob" makes "Bob" a duplicate.
  raceScreen.lblName[1].Caption = QStringLiteral(" Bob");
  raceScreen.lblName[2].Caption = QStringLiteral(" Cy");
  raceScreen.lblName[3].Caption = QStringLiteral(" Empty");
  raceScreen.lblName[4].Caption = QStringLiteral(" Disabled");
  // The caption of lane 4 says "Disabled" while its stored name is "Dee"; taking names over from
  // the captions must not overwrite it.
  g.RacerNameByLane[4] = QStringLiteral("Dee");
  window->ShowRaceScreen();
  QComboBox* list = nameList(*window, 2);

  click(rowCell(*window, "lblName", 2));
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->currentText(), "Cy") << "the entry the label shows";
  // setCurrentIndex does not emit activated, the signal Qt sends when the user picks an entry.
  list->setCurrentIndex(0);  // selected from code: no name taken
  EXPECT_EQ(rowCell(*window, "lblName", 2)->text(), " Cy");

  emit list->activated(1);  // the operator chooses "Bob", which lane 1 carries
  // ASSERT, because the next lines read message 0 and need it to exist.
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Warning, name already exists.");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Racer's Name");
  EXPECT_EQ(rowCell(*window, "lblName", 2)->text(), "Bob ") << "taken all the same";
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(g.RacerNameByLane[2], "Bob");
  EXPECT_EQ(g.RacerNameByLane[4], "Dee") << "a disabled lane keeps its name";
  // The file holds the captions with their spaces, one lane a line with CR LF; only the first
  // three lanes are compared.
  EXPECT_TRUE(vyntest::readFile(DataFolder + "racers/Racers.txt").startsWith(" Bob\r\nBob \r\n Empty\r\n"));

  // "Empty" on two lanes is no duplicate.
  seams.prompts.clear();
  // The choice closed the list, so it is opened again first.
  click(rowCell(*window, "lblName", 2));
  // Lane 3 shows "Empty" as well, yet no warning may come.
  emit list->activated(3);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_EQ(rowCell(*window, "lblName", 2)->text(), "Empty ");
}

TEST_F(Labels, NameOfADisabledLaneOrDuringARaceOrInHeats) {
  g.RaceFormat.HeatRace = 0;
  appSettings().installationControls.Disable[3] = 1;
  click(rowCell(*window, "lblName", 3));
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "This lane is disabled.\r\nGo to Settings to enable it.");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Lane Disabled");
  EXPECT_FALSE(nameList(*window, 3)->isVisible());

  raceScreen.cmdStartState = StartButton::Pause;
  click(rowCell(*window, "lblName", 2));
  EXPECT_FALSE(nameList(*window, 2)->isVisible());
  // Back to Start, so that only the heat format can keep the list closed.
  raceScreen.cmdStartState = StartButton::Start;
  g.RaceFormat.HeatRace = -1;
  click(rowCell(*window, "lblName", 2));
  EXPECT_FALSE(nameList(*window, 2)->isVisible()) << "names come from the rotation";

  // A header click closes an open list.
  g.RaceFormat.HeatRace = 0;
  click(rowCell(*window, "lblName", 2));
  // The list has to be open here, or the check after the header click would prove nothing.
  ASSERT_TRUE(nameList(*window, 2)->isVisible());
  click(control(*window, "lblLag"));
  EXPECT_FALSE(nameList(*window, 2)->isVisible());
}

TEST_F(Labels, PointersAndTips) {
  g.IsPractice = 0;
  g.RaceFormat.HeatRace = 0;
  // The handler is called directly instead of moving a pointer; it sets both the tip and the
  // cursor of the label.
  window->Control_MouseMove(control(*window, "lblBestLap"));
  EXPECT_EQ(control(*window, "lblBestLap")->toolTip(), "Click to toggle between \"Best Lap\", \"MPH\" & \"Median\"");
  // The pointers are the shipped pictures, pointing at their top-left corner: the red hand over
  // the headers, the blue car over a name.
  const auto pointerColour = [](const QWidget* control, QPoint at) {
    // One pixel is enough to tell the pictures apart: mostly red in the hand, mostly blue in the
    // car.
    const QCursor pointer = control->cursor();
    EXPECT_EQ(pointer.shape(), Qt::BitmapCursor);
    EXPECT_EQ(pointer.hotSpot(), QPoint(0, 0));
    return pointer.pixmap().toImage().pixelColor(at);
  };
  EXPECT_EQ(pointerColour(control(*window, "lblBestLap"), {2, 2}), QColor(220, 30, 30));
  window->Control_MouseMove(rowCell(*window, "lblName", 1));
  EXPECT_EQ(pointerColour(rowCell(*window, "lblName", 1), {2, 4}), QColor(30, 80, 220));
  // With this setting the header has a fourth choice, "Time Left", and the tip must name it.
  appSettings().installation.SellTimeEnabled = 1;
  window->Control_MouseMove(control(*window, "lblBestLap"));
  EXPECT_EQ(control(*window, "lblBestLap")->toolTip(),
            "Click to toggle between \"Best Lap\", \"MPH\", \"Median\" & \"Time Left\"");
  g.IsPractice = -1;
  appSettings().installation.SellTimeEnabled = 0;
  window->Control_MouseMove(control(*window, "lblLag"));
  EXPECT_EQ(control(*window, "lblLag")->toolTip(), "Click to toggle between \"Best Lap\" & \"Median\"");

  // Best cells: a tip only while the race timer runs and the column shows best laps.
  raceScreen.lblBestLap = BestColumn::BestLap;
  window->Control_MouseMove(rowCell(*window, "lblBest", 1));
  EXPECT_EQ(rowCell(*window, "lblBest", 1)->toolTip(), "");
  race::Timer1().setEnabled(true);
  window->Control_MouseMove(rowCell(*window, "lblBest", 1));
  EXPECT_EQ(rowCell(*window, "lblBest", 1)->toolTip(), "Click to reset \"Best Lap\"");
  race::Timer1().setEnabled(false);

  appSettings().installationControls.Disable[2] = 1;
  // Only lane 2 is disabled, so lane 1 must keep the tip for choosing a name.
  window->Control_MouseMove(rowCell(*window, "lblName", 1));
  EXPECT_EQ(rowCell(*window, "lblName", 1)->toolTip(), "Click to select name, or go to Racers menu to add new names.");
  window->Control_MouseMove(rowCell(*window, "lblName", 2));
  EXPECT_EQ(rowCell(*window, "lblName", 2)->toolTip(), "To enable, go to \"Settings\" menu");
}

}  // namespace
