// The main window's keys as the race sees them, without a window: lap corrections, best-lap
// resets, announcement switches, track power, the start button, the column headers, the lap race
// of the L key, and what each key asks of the window; the name lists' rules.
#include "engine/keys.h"

#include "enginefixture.h"
#include "lanevalues.h"
#include "recordingprotocol.h"

#include <QStringList>
#include <memory>

using namespace vyn;

namespace {

// Calls race::KeyDown with key codes and shift bits and checks the global race state and the
// KeyResult, which tells the window whether the key is swallowed, whether to redraw and which way
// to step the font. The key helper hands over two callbacks in place of the window: one notes a
// start press and carries it out, the other notes the header captions when the name lists are to
// close. The strings in steps therefore show which callbacks ran, in what order and in what state.
class Keys : public vyntest::EngineTest {
protected:
  // Protocol is global, so a recording left in it would reach the next test.
  void TearDown() override {
    Protocol.reset();
    EngineTest::TearDown();
  }
  // Every lane with a best lap of 5 s, 5 laps and its lap times silent.
  static void lanesUnderWay(int lanes, int16_t raceType) {
    // The lane count limits the Shift and Ctrl digits: Ctrl+5 is swallowed with 4 lanes, while
    // Shift+8 counts with 8.
    g.NumLanes = int16_t(lanes);
    vyntest::raceFormat(raceType, 10);
    race::StartReset();
    // Lanes above NumLanes are filled too, since a plain 7 resets lane 7 even with four lanes.
    for (int lane = 1; lane <= 8; ++lane) {
      g.BestLapMsByLane[size_t(lane)] = 5000;
      g.LapCountByLane[size_t(lane)] = 5;
      g.AnnounceByLane[size_t(lane)] = 0;
    }
  }
  // A key with the window's steps recorded in order.
  race::KeyResult key(int code, int shift = 0) {
    // The callbacks go by position: the start press first, closing the name lists second.
    return race::KeyDown(code, shift,
                         {[this] {
                            steps << QStringLiteral("start pressed");
                            // The real click runs as well, so tests can follow the button from
                            // "Start" to "Pause" to "Continue".
                            race::cmdStart_Click();
                          },
                          [this] {
                            // The captions are read when the callback runs, which shows whether
                            // the headers had moved by then.
                            steps << "name lists closed with lag " + raceScreen.lblLag.caption() + ", best " +
                                         raceScreen.lblBestLap.caption();
                          }});
  }

  // Grows over all key calls of a test; clear it before checking a later key by itself.
  QStringList steps;
};

using vyntest::bests;
using vyntest::counts;

// The bits add up: Shift with Ctrl is 3, which equals none of the single values, so that digit
// changes no lane.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int32_t kNone = kNoBestLapMs;

TEST_F(Keys, DigitsCorrectLapsForgetBestLapsAndSwitchAnnouncements) {
  // The arrays are compared whole, as in the window test, together with what the key asks of the
  // window. In this table a swallowed key asks for no redraw and a key passed on asks for one.
  struct Case {
    const char* what;
    int lanes;
    int16_t raceType;
    int code, shift;
    LaneArray<int32_t> best;
    LaneArray<int16_t> laps, announce;
    bool swallowed, redraw;
  };
  // In practice a lane starts again at "no crossing" (-1 here: races begin with lap 0).
  const Case cases[] = {
      {"3 in practice: best lap forgotten, lane starts again", 4, 0, '3', 0, bests({{3, kNone}}),
       counts(5, {{3, -1}}), counts(0, {}), false, true},
      {"3 in a lap race: only the best lap", 4, 2, '3', 0, bests({{3, kNone}}), counts(5, {}), counts(0, {}), false,
       true},
      {"7 above the lane count still names lane 7", 4, 2, '7', 0, bests({{7, kNone}}), counts(5, {}), counts(0, {}),
       false, true},
      {"9 names no lane", 4, 0, '9', 0, bests({}), counts(5, {}), counts(0, {}), false, true},
      {"0 names no lane", 4, 0, '0', 0, bests({}), counts(5, {}), counts(0, {}), false, true},
      {"keypad 3 in practice: only the best lap", 4, 0, race::kKeyNumpad0 + 3, 0, bests({{3, kNone}}), counts(5, {}),
       counts(0, {}), false, true},
      {"Shift+2: a lap more", 4, 2, '2', kShift, bests({}), counts(5, {{2, 6}}), counts(0, {}), false, true},
      {"Ctrl+2: a lap less", 4, 2, '2', kCtrl, bests({}), counts(5, {{2, 4}}), counts(0, {}), false, true},
      {"Ctrl+5 with 4 lanes: swallowed, not drawn", 4, 2, '5', kCtrl, bests({}), counts(5, {}), counts(0, {}), true,
       false},
      {"Shift+9 with 8 lanes: swallowed", 8, 2, '9', kShift, bests({}), counts(5, {}), counts(0, {}), true, false},
      {"Shift+8 with 8 lanes: a lap more", 8, 2, '8', kShift, bests({}), counts(5, {{8, 6}}), counts(0, {}), false,
       true},
      {"Shift+letter: swallowed", 4, 2, 'B', kShift, bests({}), counts(5, {}), counts(0, {}), true, false},
      {"Shift+0: no lane, passed on", 4, 2, '0', kShift, bests({}), counts(5, {}), counts(0, {}), false, true},
      {"Ctrl+Shift+2: no combination matches", 4, 2, '2', kShift + kCtrl, bests({}), counts(5, {}), counts(0, {}),
       false, true},
      {"Alt+3: lane 3 spoken", 4, 2, '3', kAlt, bests({}), counts(5, {}), counts(0, {{3, 1}}), false, true},
      {"Alt+keypad 3: nothing", 4, 2, race::kKeyNumpad0 + 3, kAlt, bests({}), counts(5, {}), counts(0, {}), false,
       true},
  };
  for (const Case& c : cases) {
    lanesUnderWay(c.lanes, c.raceType);
    // Set for every row, so that a digit hiding the demo label would be noticed.
    raceScreen.lblDemoVisible = true;
    const race::KeyResult result = key(c.code, c.shift);
    EXPECT_EQ(g.BestLapMsByLane, c.best) << c.what;
    EXPECT_EQ(g.LapCountByLane, c.laps) << c.what;
    EXPECT_EQ(g.AnnounceByLane, c.announce) << c.what;
    EXPECT_EQ(result.swallowed, c.swallowed) << c.what;
    EXPECT_EQ(result.redraw, c.redraw) << c.what;
    EXPECT_EQ(result.fontStep, 0) << c.what;
    EXPECT_TRUE(raceScreen.lblDemoVisible) << c.what;
    // No row may press start or close the name lists; steps is never cleared here, so one stray
    // call would fail the later rows too.
    EXPECT_TRUE(steps.isEmpty()) << c.what;
  }

  // Alt twice gives the first state back.
  lanesUnderWay(4, 2);
  // Starts from 1 to cover switching off first: 1, 0, 1.
  g.AnnounceByLane[3] = 1;
  key('3', kAlt);
  EXPECT_EQ(g.AnnounceByLane[3], 0);
  key('3', kAlt);
  EXPECT_EQ(g.AnnounceByLane[3], 1);
}

TEST_F(Keys, UnderTheYellowFlagEveryKeyBringsTheRaceScreenUpToDate) {
  lanesUnderWay(4, 2);
  for (const bool yellow : {false, true}) {
    flagDisplay.Picture = yellow ? FlagPicture::Yellow : FlagPicture::Green;
    // Written anew in each pass; only an update of the race screen replaces it, so the caption
    // tells whether one took place.
    raceScreen.lblName[1].Caption = QStringLiteral("stale");
    const race::KeyResult result = key('5', kCtrl);  // a lane the race does not have
    EXPECT_TRUE(result.swallowed);
    // The same key asks for no redraw under green. Under yellow it is still swallowed but asks for
    // one.
    EXPECT_EQ(result.redraw, yellow);
    EXPECT_EQ(raceScreen.lblName[1].Caption != "stale", yellow);
  }
}

TEST_F(Keys, TrackPowerFontSizeAndDemoLabel) {
  // Protocol is empty at this point, so the key must cope without a track interface.
  EXPECT_FALSE(key('O').swallowed) << "no interface: nothing to switch";
  auto recording = std::make_unique<vyntest::RecordingProtocol>();
  vyntest::RecordingProtocol* protocol = recording.get();
  Protocol = std::move(recording);
  key('O');
  key('P');
  // Shift+P must add no call: the list below has two entries for three presses.
  key('P', kShift);
  EXPECT_EQ(protocol->calls, QStringList({"relay off", "relay on"}));

  // Function keys count up from F1, so F1 + 7 is F8 and F1 + 11 is F12. The result only carries
  // the direction; no font is changed here.
  EXPECT_EQ(key(race::kKeyF1 + 7).fontStep, -1) << "F8";
  EXPECT_EQ(key(race::kKeyF1 + 8).fontStep, +1) << "F9";
  EXPECT_EQ(key(race::kKeyF1 + 8, kCtrl).fontStep, 0) << "Ctrl+F9";
  raceScreen.lblDemoVisible = true;
  key(race::kKeyF1 + 11);
  EXPECT_FALSE(raceScreen.lblDemoVisible) << "F12";
  EXPECT_TRUE(steps.isEmpty());
}

TEST_F(Keys, F4AndF5CloseTheNameListsThenMoveTheHeaders) {
  g.IsPractice = 0;
  raceScreen.lblBestLap = BestColumn::BestLap;
  raceScreen.lblLag = LagColumn::LagBehind;
  key(race::kKeyF1 + 4);  // F5
  EXPECT_EQ(raceScreen.lblBestLap.caption(), "MPH");
  key(race::kKeyF1 + 3);  // F4
  EXPECT_EQ(raceScreen.lblLag.caption(), "Lag First");
  // Each entry holds the captions from before its own key took effect: F5 still sees "Best Lap",
  // and F4 sees the "MPH" that F5 left, but still "Lag Behind".
  EXPECT_EQ(steps, QStringList({"name lists closed with lag Lag Behind, best Best Lap",
                                "name lists closed with lag Lag Behind, best MPH"}));
  steps.clear();
  key(race::kKeyF1 + 3, kShift);
  EXPECT_EQ(raceScreen.lblLag.caption(), "Lag First") << "Shift+F4: nothing";
  EXPECT_TRUE(steps.isEmpty());
}

TEST_F(Keys, SPressesTheStartButtonEvenWhenItIsDisabledAndSpaceOnlyWhenEnabled) {
  vyntest::raceFormat(0, 0);  // practice starts at once
  g.DemoMode = 1;
  // S must get past this flag and Space must not.
  raceScreen.cmdStartEnabled = false;
  race::KeyResult result = key(race::kKeySpace);
  EXPECT_TRUE(result.swallowed) << "Space never reaches the control with the focus";
  EXPECT_TRUE(steps.isEmpty());
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");

  result = key('S');
  // S is passed on although it pressed the button, whereas Space is swallowed whether it presses
  // or not.
  EXPECT_FALSE(result.swallowed);
  EXPECT_EQ(steps, QStringList({"start pressed"}));
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");

  // Drops the press of S, so that the next checks see only their own keys.
  steps.clear();
  key('S', kCtrl);
  EXPECT_TRUE(steps.isEmpty()) << "Ctrl+S: no press";
  raceScreen.cmdStartEnabled = true;
  result = key(race::kKeySpace);
  EXPECT_TRUE(result.swallowed);
  EXPECT_EQ(steps, QStringList({"start pressed"}));
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
}

TEST_F(Keys, LGivesALapRaceOnlyWhileTheRaceFormatMenuIsUsable) {
  vyntest::raceFormat(0, 0);
  mainMenus.mnuRaceFormat = false;  // a race under way
  key('L');
  EXPECT_EQ(g.RaceFormat.RaceType, 0);
  // Shift does not get round the closed menu either.
  key('L', kShift);
  EXPECT_EQ(g.RaceFormat.RaceType, 0);
  mainMenus.mnuRaceFormat = true;
  key('L');
  EXPECT_EQ(g.RaceFormat.RaceType, RaceTypes::LapRace) << seams.prompts.messageTexts().join("|").toStdString();
  // L sets up a whole lap race, not just its type: the name, the way it ends and the end of
  // practice.
  EXPECT_EQ(g.RaceFormat.RaceFormatName, "Lap Race");
  EXPECT_EQ(g.RaceFormat.RaceEndBy, kRaceEndByLaps);
  EXPECT_EQ(g.IsPractice, 0);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  // L goes through neither callback; the button shows "Start" without having been pressed.
  EXPECT_TRUE(steps.isEmpty());
}

TEST_F(Keys, NameListsOnlyInFormatsWithoutHeatsWithNoRaceUnderWayAndForEnabledLanes) {
  g.RaceFormat.HeatRace = 0;
  EXPECT_TRUE(race::NameListsUsed());
  g.RaceFormat.HeatRace = -1;
  EXPECT_FALSE(race::NameListsUsed()) << "names come from the rotation";

  // HeatRace is still -1 here, so this check does not look at the heat format; a caller has to ask
  // NameListsUsed as well.
  EXPECT_TRUE(race::NameListAllowed(2));
  raceScreen.cmdStartState = StartButton::Pause;
  EXPECT_FALSE(race::NameListAllowed(2));
  raceScreen.cmdStartState = StartButton::Start;
  // A refusal because of the button's state raises no message, unlike the one for a disabled lane.
  EXPECT_TRUE(seams.prompts.messages().isEmpty());

  appSettings().installationControls.Disable[3] = 1;
  // The question itself raises the message, so it is asked just once before the messages are
  // counted.
  EXPECT_FALSE(race::NameListAllowed(3));
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "This lane is disabled.\r\nGo to Settings to enable it.");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Lane Disabled");
  EXPECT_EQ(seams.prompts.messages()[0].buttons, MsgButtons::Ok);
}

}  // namespace
