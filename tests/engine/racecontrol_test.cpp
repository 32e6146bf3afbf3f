/*
 * Presses the start and abort buttons of race control by calling their click handlers, then reads
 * the outcome from the shared engine state: the button's state, the race timer, the flag, the
 * menus and the unsaved marks. One handler serves Start, Pause, Continue, Rotate and Reset, so
 * what a press does depends on the state the steps before it left. Replies to questions are queued
 * before the press that asks them, and time moves when a test advances the program clock. Hooks
 * that would open windows are replaced by small lambdas that record the call. Loops over cases set
 * their state anew each round, since the globals carry over from one round to the next.
 */
#include "engine/racecontrol.h"

#include "platform/clocktimer.h"
#include "platform/racetimer.h"
#include "engine/startsequence.h"
#include "enginefixture.h"

using namespace vyn;
using vyntest::clearEngine;

namespace {

class RaceControl : public vyntest::DemoRaceTest {};

}  // namespace

TEST_F(RaceControl, StartPauseContinueInDemoMode) {
  appSettings().options.FirstLapIndex = 1;  // races begin with lap 1
  // A leftover count, so that the 0 expected after the press can come only from the start clearing
  // the lane.
  g.LapCountByLane[1] = 7;
  race::cmdStart_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_TRUE(timer.isEnabled());
  EXPECT_EQ(g.FirstLapMinus1, 0);
  EXPECT_EQ(g.LapCountByLane[1], 0);
  EXPECT_EQ(sounds(), QStringList{"Go.wav"});

  ModSound::RaceSoundOn[8] = -1;
  // A coast of 1500 ms, of which 500 do not count. The pause has to wait the full 1500 on the
  // program clock, while the race start moves from 0 to 500, so the race time loses just the
  // uncounted part.
  g.CoastTimeMs = 1500;
  g.CoastUncountedMs = 500;
  g.RaceStartMs = 0;
  race::cmdStart_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
  EXPECT_FALSE(timer.isEnabled());
  EXPECT_TRUE(raceScreen.lblRaceOverVisible);
  EXPECT_TRUE(raceScreen.cmdAbortEnabled);
  EXPECT_TRUE(raceScreen.cmdStartEnabled);
  EXPECT_EQ(g.TrackCallActive, -1);
  EXPECT_EQ(seams.clock.waits(), QVector<int32_t>{1500});
  EXPECT_EQ(g.RaceStartMs, 500);
  EXPECT_EQ(sounds().last(), "Yellow Flag.wav");

  race::cmdStart_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_TRUE(timer.isEnabled());
  EXPECT_EQ(g.TrackCallActive, 0);
  EXPECT_FALSE(raceScreen.cmdAbortEnabled);
  EXPECT_EQ(g.LapCountByLane[1], 0);  // continuing keeps the race

  // Other captions do nothing.
  raceScreen.cmdStartState = StartButton::AutoDelay;
  race::cmdStart_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Auto Delay");
}

TEST_F(RaceControl, AbortAsksWhileRunningAndNotWhileCoasting) {
  race::cmdStart_Click();
  // With a lap counted there is something to lose, and the lane's count has to go back once the
  // abort is confirmed.
  race::CountLap(1, 1000);
  seams.prompts.answerMessage(MsgResult::No);
  race::cmdAbort_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Are you sure you want to abort?\r\nAll Data will be lost");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Abort");

  seams.prompts.answerMessage(MsgResult::Yes);
  race::cmdAbort_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_FALSE(timer.isEnabled());
  // The lane is back at -1, not at the 0 that a start with FirstLapIndex 1 gives in the test
  // before.
  EXPECT_EQ(g.LapCountByLane[1], -1);

  // A race that is over is left for Reset: the abort press changes nothing and asks nothing.
  g.RaceOverState = RaceOver::Over;
  raceScreen.cmdStartState = StartButton::Reset;
  race::cmdAbort_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Reset");

  // While the cars coast, the button still says Reset from the step before, yet the abort goes
  // through at once and brings back Start.
  g.RaceOverState = RaceOver::Coasting;
  race::cmdAbort_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_EQ(g.RaceOverState, RaceOver::Running);
  // Still the two questions answered No and Yes above; neither the press after the end nor the one
  // while coasting added a third.
  EXPECT_EQ(seams.prompts.messages().size(), 2);
}

namespace {

// A race of the given type ready to start: four named lanes.
void raceOf(int16_t type) {
  g.RaceFormat.RaceType = type;
  // Flags hold -1 for true and 0 for false. The types numbered up to PracticeRoundRobin count as
  // practice.
  g.IsPractice = type <= RaceTypes::PracticeRoundRobin ? -1 : 0;
  g.RaceFormat.HeatRace = isHeatRaceType(type) ? -1 : 0;
  // Four different names, so a start meets neither the missing name refusal nor the question about
  // same names. The button's state is not touched here; a case that needs another one sets it
  // itself.
  for (int lane = 1; lane <= 4; ++lane) raceScreen.lblName[size_t(lane)].Caption = QStringLiteral(" Racer %1").arg(lane);
}

// Captions count from 0 and lanes from 1, so captions[0] goes to lane 1. Lanes past the end of the
// list keep their caption. Call it after raceOf, which would overwrite these names.
void names(const QStringList& captions) {
  for (int lane = 1; lane <= captions.size(); ++lane) raceScreen.lblName[size_t(lane)].Caption = captions[lane - 1];
}

}  // namespace

TEST_F(RaceControl, AStartRefusedForALaneWithoutANameLeavesNothingToSave) {
  // Kept as a list rather than a last value, so the check at the end sees that the pointer went on
  // once and then off once.
  QVector<bool> pointer;
  race::raceControlCalls().BusyPointer = [&pointer](bool on) { pointer << on; };
  raceOf(RaceTypes::LapRace);
  // Lanes 3 and 4 both lack a name, one with blanks around the placeholder and one without. The
  // message names the first of them, lane 3, and no second message follows.
  names({" Racer 1", " Racer 2", " Select Name ", "Select Name"});
  race::cmdStart_Click();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Please select name for Lane 3");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Select Name");
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_FALSE(timer.isEnabled());
  // The refusal comes before the race is marked as unsaved and before the menus are switched off,
  // so the operator can go on as if Start had not been pressed.
  EXPECT_EQ(g.SummaryNotSaved, 0);
  EXPECT_EQ(g.LapsNotSaved, 0);
  EXPECT_TRUE(mainMenus.mnuFile);
  EXPECT_EQ(pointer, (QVector<bool>{true, false}));  // the busy pointer is back
}

// Pairs are asked about in the order 1-2, 1-3, 2-3, and the first No ends both the questions and
// the start.
TEST_F(RaceControl, SameNamesAreAskedAboutOncePerPairOfLanes) {
  const QString q12 = "Warning, names in Lanes 1 and 2 are the same\r\nDo you want to continue race?";
  const QString q13 = "Warning, names in Lanes 1 and 3 are the same\r\nDo you want to continue race?";
  const QString q23 = "Warning, names in Lanes 2 and 3 are the same\r\nDo you want to continue race?";
  struct Case {
    int16_t type;
    QStringList captions;
    // Replies in the order of the questions. An empty list leaves the question to its default
    // answer.
    QVector<MsgResult> answers;
    // The questions expected, compared as a whole list, so a missing, extra or swapped one fails
    // the case.
    QStringList questions;
    bool starts;
  };
  // Three lanes named Al make three pairs; with Yes then No the question for lanes 2 and 3 is not
  // reached. Disabled, Empty and blank captions stand for no racer and make no pair, and practice
  // does not ask even when names repeat.
  const Case cases[] = {
      // The blank the label writers add before or after a name does not hide a pair.
      {RaceTypes::LapRace, {" Bob", "Bob ", " Ann", " Cy"}, {MsgResult::Yes}, {q12}, true},
      // No is the default answer: the lanes are reset and nothing starts.
      {RaceTypes::LapRace, {" Bob", " Bob", " Ann", " Cy"}, {}, {q12}, false},
      {RaceTypes::LapRace, {" Al", " Al", " Al", " Bo"}, {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes},
       {q12, q13, q23}, true},
      {RaceTypes::LapRace, {" Al", " Al", " Al", " Bo"}, {MsgResult::Yes, MsgResult::No}, {q12, q13}, false},
      {RaceTypes::LapRace, {" Disabled", " Disabled", " Empty", "Empty "}, {}, {}, true},
      {RaceTypes::LapRace, {"", " ", " Al", " Bo"}, {}, {}, true},
      {RaceTypes::Practice, {" Al", " Al", " Al", " Bo"}, {}, {}, true},
  };
  for (const Case& c : cases) {
    // Clear first, then set: the demo mode and the lane count below must come after the clearing,
    // or it could undo them.
    clearEngine();
    // A case that starts leaves the race timer on, and a refused case after it checks that the
    // timer is off.
    timer.setEnabled(false);
    g.DemoMode = 1;
    g.NumLanes = 4;
    seams.prompts.clear();
    raceOf(c.type);
    names(c.captions);
    race::tmrDelayRotate().setEnabled(true);  // the count-down before a heat pressed Start
    // The press asks its questions before it returns, so every reply has to be waiting by then.
    for (MsgResult a : c.answers) seams.prompts.answerMessage(a);
    race::cmdStart_Click();
    const QString what = c.captions.join('|');
    ASSERT_EQ(seams.prompts.messageTexts(), c.questions) << what.toStdString();
    for (const MessageRequest& m : seams.prompts.messages()) {
      EXPECT_EQ(m.title, "Same Names");
      EXPECT_EQ(m.buttons, MsgButtons::YesNo);
      EXPECT_EQ(m.icon, MsgIcon::Question);
    }
    EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), c.starts ? "Pause" : "Start") << what.toStdString();
    EXPECT_EQ(timer.isEnabled(), c.starts);
    // A race that has started counts as unsaved from the start on, before any lap is in.
    EXPECT_EQ(g.SummaryNotSaved != 0, c.starts);
    if (!c.starts) {
      // The count-down is stopped with the refusal; left on, it could press Start again without
      // the operator.
      EXPECT_FALSE(race::tmrDelayRotate().isEnabled());
      EXPECT_EQ(raceScreen.lblName[1].Caption, " Racer 1");  // the lanes' names loaded again
    }
  }
}

TEST_F(RaceControl, TheStartMethodFollowsTheRaceTypeTheCaptionAndTheOptions) {
  QStringList shown;
  // The hooks write down a word and return at once, so StartMethod runs on to its next step within
  // the same call.
  race::raceControlCalls().ShowCountdown = [&shown] { shown << "countdown"; };
  race::raceControlCalls().ShowDragRacing = [&shown] { shown << "drag"; };
  race::raceControlCalls().ShowFormula1 = [&shown] { shown << "lights"; };
  struct Case {
    int16_t type;
    StartButton state;
    int16_t startDelay;
    int16_t trackCallActive;
    int16_t instantRestart;
    // Index into StartMethodOption of the one option switched on; None leaves them all off.
    int16_t method;  // StartMethods
    QStringList expected;
  };
  // Practice goes green at once despite a delay of 5. A delay of 3 shows the count-down before the
  // method chosen, a delay of 0 leaves it out, and so does an active track call. On Continue there
  // is no count-down even with a delay of 3: the instant restart goes straight to green, otherwise
  // the lights are shown.
  const Case cases[] = {
      {RaceTypes::Practice, StartButton::Start, 5, 0, 0, StartMethods::Formula1, {"green"}},
      {RaceTypes::LapRace, StartButton::Start, 3, 0, 0, StartMethods::Instant, {"countdown", "green"}},
      {RaceTypes::LapRace, StartButton::Start, 3, 0, 0, StartMethods::Formula1, {"countdown", "lights"}},
      {RaceTypes::LapRace, StartButton::Start, 0, 0, 0, StartMethods::Drag, {"drag"}},
      {RaceTypes::LapRace, StartButton::Start, 3, -1, 0, StartMethods::Instant, {"green"}},
      {RaceTypes::TimedRace, StartButton::Continue, 3, 0, 1, StartMethods::Formula1, {"green"}},
      {RaceTypes::TimedRace, StartButton::Continue, 3, 0, 0, StartMethods::Formula1, {"lights"}},
      {RaceTypes::TimedRace, StartButton::Start, 0, 0, 0, StartMethods::None, {"green"}},
  };
  for (const Case& c : cases) {
    shown.clear();
    seams.sounds.plays.clear();
    g.RaceFormat.RaceType = c.type;
    raceScreen.cmdStartState = c.state;
    g.StartDelaySec = c.startDelay;
    g.TrackCallActive = c.trackCallActive;
    g.RaceFormat.TrackCallInstant = c.instantRestart;
    appSettings().options.StartMethodOption = {0, 0, 0};
    if (c.method != StartMethods::None) appSettings().options.StartMethodOption[size_t(c.method)] = -1;
    race::StartMethod();
    // The green start has no hook here and is known by its sound. It is added after the call, so
    // the table proves that it happened, not its place among the windows.
    if (sounds().contains("Go.wav")) shown << "green";
    EXPECT_EQ(shown, c.expected) << startButtonCaption(c.state).toStdString() << " type " << c.type << " method "
                                 << c.method;
  }
}

TEST_F(RaceControl, APauseShowsTheYellowFlagAndTheInstantRestartBringsBackTheFlagThatWasOut) {
  raceOf(RaceTypes::LapRace);
  // With the instant restart, Continue goes straight back to racing without any start window in
  // between.
  g.RaceFormat.TrackCallInstant = 1;
  race::cmdStart_Click();
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Green);
  flagDisplay.Picture = flagDisplay.FlagState = FlagPicture::White;  // the leader's last lap

  race::cmdStart_Click();
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Yellow);
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Paused");
  EXPECT_EQ(flagDisplay.RaceOverForeColor, 0x00FFFF);
  EXPECT_FALSE(mainMenus.mnuFile);
  race::cmdStart_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::White);
  // Bringing the flag back also empties the stored one, so a later pause cannot bring the same
  // flag out again.
  EXPECT_EQ(flagDisplay.FlagState, FlagPicture::None);

  // One pause and one continue. The white flag was used up by the restart before, so green is
  // shown.
  race::cmdStart_Click();
  race::cmdStart_Click();
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Green);  // no flag was out before this pause
}

TEST_F(RaceControl, ARaceThatEndsDuringThePauseCoastKeepsItsEnd) {
  raceOf(RaceTypes::TimedRace);
  race::cmdStart_Click();
  // An ordinary pause would move the race start by the uncounted 1000 ms. Here the race ends
  // during the wait, and the start has to stay at 0.
  g.CoastTimeMs = 2000;
  g.CoastUncountedMs = 1000;
  g.RaceStartMs = 0;
  int ignored = 0;
  // Runs inside the clock's wait, so in the middle of the outer press of the start button, which
  // goes on when this returns.
  seams.clock.onWait([&ignored](int32_t) {
    // A press during the wait is ignored; then the race loop reaches the end of the race.
    race::cmdStart_Click();
    // Continue shown on a disabled button is the state of a pause still coasting. Counting it
    // proves both that the wait was reached in that state and that the inner press changed
    // nothing.
    if (startButtonCaption(raceScreen.cmdStartState) == "Continue" && !raceScreen.cmdStartEnabled) ++ignored;
    g.RaceOverState = RaceOver::Over;
    race::RaceOrHeatOver();
  });
  race::cmdStart_Click();
  EXPECT_EQ(ignored, 1);
  // The end of the race set Reset during the wait; the rest of the outer press must not put
  // Continue back over it.
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Reset");
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Race Over");
  EXPECT_FALSE(raceScreen.cmdAbortEnabled);  // an ended race is not aborted
  EXPECT_TRUE(raceScreen.cmdStartEnabled);
  EXPECT_EQ(g.RaceStartMs, 0);
}

TEST_F(RaceControl, RotateMovesToTheNextHeatAndPracticeWithRoundRobinWrapsToHeatOne) {
  struct Case {
    int16_t type;
    int16_t curHeat;
    int16_t numHeats;
    int16_t expectedHeat;
    const char* expectedCaption;
  };
  // Heat 2 of 5 moves to 3, and practice at heat 3 of 3 starts over at 1. A race at heat 5 of 5
  // has nowhere to go, so both the heat and the button stay.
  const Case cases[] = {
      {RaceTypes::RoundRobinLapHeats, 2, 5, 3, "Start"},
      {RaceTypes::PracticeRoundRobin, 3, 3, 1, "Start"},
      {RaceTypes::RoundRobinLapHeats, 5, 5, 5, "Rotate"},  // no heat after the last
  };
  for (const Case& c : cases) {
    raceOf(c.type);
    modRotation::LaneSequence = "1234";
    modRotation::CurHeat = c.curHeat;
    modRotation::NumHeats = c.numHeats;
    raceScreen.cmdStartState = StartButton::Rotate;
    raceScreen.lblRaceOverVisible = true;
    g.RaceOverState = RaceOver::Over;
    race::cmdStart_Click();
    EXPECT_EQ(modRotation::CurHeat, c.expectedHeat) << c.type;
    EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), c.expectedCaption) << c.type;
    // Left out for the last heat, where nothing moved and the end of the race stays on show.
    if (c.expectedHeat != c.curHeat) {
      EXPECT_FALSE(raceScreen.lblRaceOverVisible);
      EXPECT_EQ(g.RaceOverState, RaceOver::Running);
    }
  }
}

TEST_F(RaceControl, ResetAsksAboutUnsavedFilesAndClearsTheEvent) {
  struct Case {
    int16_t summary;
    int16_t laps;
    // Null stands for nothing unsaved, where Reset asks no question.
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {-1, -1, "Summary & Lap files have not be saved.\r\nDo you want to Reset?", "Files not saved"},
      {-1, 0, "Summary file has not be saved.\r\nDo you want to Reset?", "Summary not saved"},
      {0, -1, "Lap file has not be saved.\r\nDo you want to Reset?", "Laps not saved"},
      {0, 0, nullptr, nullptr},
  };
  int unloads = 0;
  race::raceControlCalls().UnloadNextHeat = [&unloads] { ++unloads; };
  for (const Case& c : cases) {
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
      // Without a question there is no No to give, so that case runs once, with Yes.
      if (!c.text && answer == MsgResult::No) continue;
      raceOf(RaceTypes::RoundRobinLapHeats);
      // Puts the menus in the state of a race under way, so that finding them on after the reset
      // shows a real change.
      race::DisableMenus();
      modRotation::NumRacers = 4;
      modRotation::NumHeats = 4;
      modRotation::CurHeat = 4;
      // Laps and points of a past heat: No has to keep the 12 and the 5, Yes has to bring both to
      // 0.
      modRotation::Racers(1).TotalLaps = 12;
      modRotation::Racers(1).PointsByRun(1, 1) = 5;
      raceScreen.cmdStartState = StartButton::Reset;
      g.SummaryNotSaved = c.summary;
      g.LapsNotSaved = c.laps;
      flagDisplay.Picture = FlagPicture::Checkered;
      seams.prompts.clear();
      unloads = 0;
      seams.prompts.answerMessage(answer);
      race::cmdStart_Click();
      if (c.text) {
        ASSERT_EQ(seams.prompts.messages().size(), 1);
        EXPECT_EQ(seams.prompts.messages()[0].text, c.text);
        EXPECT_EQ(seams.prompts.messages()[0].title, c.title);
        EXPECT_EQ(seams.prompts.messages()[0].icon, MsgIcon::Exclamation);
      } else {
        EXPECT_TRUE(seams.prompts.messages().isEmpty());
      }
      // No leaves the event whole: heat, totals and points stay, the menus remain off and the next
      // heat window is not unloaded.
      if (answer == MsgResult::No) {
        EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Reset");
        EXPECT_EQ(modRotation::CurHeat, 4);
        EXPECT_EQ(modRotation::Racers(1).TotalLaps, 12);
        EXPECT_EQ(modRotation::Racers(1).PointsByRun(1, 1), 5);
        EXPECT_FALSE(mainMenus.mnuRaceFormat);
        EXPECT_EQ(unloads, 0);
        continue;
      }
      EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
      EXPECT_EQ(modRotation::CurHeat, 1);
      EXPECT_EQ(modRotation::Racers(1).TotalLaps, 0);
      EXPECT_EQ(modRotation::Racers(1).PointsByRun(1, 1), 0);
      EXPECT_EQ(g.SummaryNotSaved, 0);
      EXPECT_EQ(g.LapsNotSaved, 0);
      EXPECT_TRUE(mainMenus.mnuRaceFormat);
      EXPECT_EQ(flagDisplay.Picture, FlagPicture::Idle);
      EXPECT_EQ(unloads, 1);
    }
  }
}

TEST_F(RaceControl, MenusOffDuringARaceWithTheLateRacerInEventsWithWaitingRacers) {
  for (int16_t type = 0; type <= RaceTypes::Last; ++type) {
    for (int16_t heatRace : {int16_t(0), int16_t(-1)}) {
      // Fresh menus for each combination, so nothing switched by the round before can pass a
      // check.
      mainMenus = MainMenus{};
      g.RaceFormat.RaceType = type;
      g.RaceFormat.HeatRace = heatRace;
      race::DisableMenus();
      // A reference to the live menus, not a copy: the checks after EnableMenu read the new values
      // through it.
      const MainMenus& m = mainMenus;
      EXPECT_FALSE(m.mnuFile || m.mnuRaceFormat || m.mnuRaceSetting || m.mnuInstallation || m.mnuDiagnostic ||
                   m.mnuSelectRacers || m.mnuAddRacer || m.mnuHelp);
      // The types are written out here instead of being asked of the engine, so a change of the
      // engine's own list shows up as a failure.
      const bool late = heatRace != 0 && (type == 1 || type == 4 || type == 5 || type == 7 || type == 9 || type == 10);
      EXPECT_EQ(m.mnuLateRacer, late) << type << " " << heatRace;
      race::EnableMenu();
      EXPECT_TRUE(m.mnuFile && m.mnuRaceFormat && m.mnuRaceSetting && m.mnuInstallation && m.mnuDiagnostic &&
                  m.mnuSelectRacers && m.mnuAddRacer && m.mnuHelp);
      EXPECT_FALSE(m.mnuLateRacer);
    }
  }
  // A late racer still gets every heat while the heats left cover every lane of the sequence.
  struct Case {
    const char* sequence;
    int16_t curHeat;
    bool can;
  };
  // With 6 heats, heat 2 leaves 4, enough for the four lanes of 1234, while heat 3 leaves 3, too
  // few. A 0 in the sequence is no lane, so 1204 needs three: heat 3 leaves 3 and passes, heat 4
  // leaves 2 and fails.
  modRotation::NumHeats = 6;
  for (const Case& c : {Case{"1234", 2, true}, Case{"1234", 3, false}, Case{"1204", 3, true}, Case{"1204", 4, false}}) {
    modRotation::LaneSequence = c.sequence;
    modRotation::CurHeat = c.curHeat;
    EXPECT_EQ(race::CanAddLateRacer(), c.can) << c.sequence << " heat " << c.curHeat;
  }
}

TEST_F(RaceControl, AbortOfAHeatRaceOpensTheAbortDialogOnly) {
  int dialogs = 0;
  race::raceControlCalls().ShowAbortDialog = [&dialogs] { ++dialogs; };
  raceOf(RaceTypes::RoundRobinLapHeats);
  race::cmdStart_Click();
  race::cmdStart_Click();  // paused
  race::cmdAbort_Click();
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  // Opening the dialog decides nothing yet, so the race stays paused.
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");

  // Without the dialog the heat race is aborted as a race without heats, and the menus come back.
  race::raceControlCalls().ShowAbortDialog = nullptr;
  // A flag waiting to be brought back, which the abort must drop together with the race.
  flagDisplay.FlagState = FlagPicture::White;
  seams.prompts.answerMessage(MsgResult::Yes);
  race::cmdAbort_Click();
  // The one question of this second abort; the one through the dialog asked none.
  EXPECT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Idle);
  EXPECT_EQ(flagDisplay.FlagState, FlagPicture::None);
  EXPECT_TRUE(mainMenus.mnuFile);
}

TEST(RaceTimerTest, HandsOnTheTimeElapsedOnTheProgramClock) {
  // Declared before the timer, so the test clock is in place when the timer is made and outlives
  // it.
  ScopedTestServices seams;
  RaceTimer timer;
  std::vector<int32_t> elapsed;
  timer.setHandler([&elapsed](int32_t ms) { elapsed.push_back(ms); });
  EXPECT_EQ(timer.interval(), 30);
  timer.fire();  // switched off: no event
  // These 5000 ms pass before the timer is switched on and must not show up in the first elapsed
  // time.
  seams.clock.advance(5000);
  timer.setEnabled(true);
  seams.clock.advance(31);
  timer.fire();
  // Less than the interval of 30, yet handed on as 29: a fire reports the time since the one
  // before, not a fixed step.
  seams.clock.advance(29);
  timer.fire();
  timer.setEnabled(false);
  // Time passed while switched off is neither reported by the fire below nor carried into the next
  // start.
  seams.clock.advance(1000);
  timer.fire();
  timer.setEnabled(true);  // a new start counts afresh
  seams.clock.advance(30);
  timer.fire();
  EXPECT_EQ(elapsed, (std::vector<int32_t>{31, 29, 30}));
}

// A track call while racing presses the start button after the penalty delay on the program's
// clock, once; a later track call starts the delay again; a pause by hand during the delay is the
// only pause.
TEST_F(RaceControl, ATrackCallPausesAfterThePenaltyDelayOnce) {
  // Counts redraws of the main window, which tell a pause made by the delay from one made by hand.
  int redraws = 0;
  startseq::mainWindowCalls().redraw = [&redraws] { ++redraws; };
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  ClockTimer& delay = race::tmrPenaltyDelay();
  struct Case {
    float delay;
    int interval;
  };
  // Seconds become whole milliseconds: 1.5 gives 1500, 2.0005 gives 2000, and 0 gives 1 rather
  // than 0. Each call replaces the delay before it, so the last one, 2000, is what runs below.
  for (const Case& c : {Case{0.0f, 1}, Case{1.5f, 1500}, Case{2.0005f, 2000}}) {
    race::PauseButton(c.delay);
    EXPECT_TRUE(delay.isEnabled()) << c.delay;
    EXPECT_EQ(delay.interval(), c.interval) << c.delay;
  }
  // Past the 1 and the 1500 of the earlier calls but 1 ms short of 2000, so a press here would
  // mean an earlier delay was still alive.
  seams.clock.advance(1999);
  delay.poll();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");  // nothing before the delay is over
  seams.clock.advance(1);
  delay.poll();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
  EXPECT_FALSE(delay.isEnabled());
  EXPECT_NE(g.TrackCallActive, 0);
  EXPECT_EQ(redraws, 1);

  // A pause by hand during the delay: one pause, the delayed one is dropped.
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  race::PauseButton(3.0f);
  race::cmdStart_Click();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
  EXPECT_FALSE(delay.isEnabled());
  // The full 3 s pass. A delay still pending would press the button once more and turn Continue
  // back into a running race.
  seams.clock.advance(3000);
  delay.poll();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
  // Still the single redraw of the delayed pause; the pause by hand added none.
  EXPECT_EQ(redraws, 1);
  // A disabled button is not pressed when the delay is over.
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  race::PauseButton(1.0f);
  // The delay runs out all the same and its timer goes off, but the press is dropped and the race
  // runs on.
  raceScreen.cmdStartEnabled = false;
  seams.clock.advance(1000);
  delay.poll();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_FALSE(delay.isEnabled());
  // The hook holds a reference to the local counter, so it has to go before the test returns.
  startseq::mainWindowCalls() = {};
}
