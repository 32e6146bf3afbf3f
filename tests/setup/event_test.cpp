// Late racers, the abort dialog and the rotation table on events whose heat tables are worked out
// by hand from the rotation rules: the rotation string s (the sequence, each digit repeated, padded
// with sit-out zeros to racers x repeats, written once per track repeat), lane racers starting on
// their lane's digit, the k-th waiting racer on the zero of the mirrored racer's slot, everyone
// moving one position per heat.
#include "engine/finishrules.h"
#include "engine/racecontrol.h"
#include "platform/racetimer.h"
#include "model/mainmenus.h"
#include "engine/abortdialog.h"
#include "setup/field.h"
#include "setup/lateracer.h"
#include "setup/rotation.h"
#include "setup/rotationtable.h"
#include "setupfixture.h"

#include <vector>

using namespace vyn;

namespace {

class EventTest : public vyntest::SetupTest {
protected:
  // Racer numbers of lanes 1..4 in each heat, 0 = empty.
  static std::vector<std::array<int, 4>> lanesByHeat() {
    std::vector<std::array<int, 4>> heats;
    for (int heat = 1; heat <= modRotation::NumHeats; ++heat) {
      std::array<int, 4> row{};
      for (int lane = 1; lane <= 4; ++lane) row[size_t(lane - 1)] = modRotation::RacerByLaneHeat(lane, heat);
      heats.push_back(row);
    }
    return heats;
  }
};

TEST_F(EventTest, LateRacerJoinsWhileTheHeatsRunStayAsTheyWere) {
  // 1234 with racers 5 and 6 waiting: s = 123400; heat 4 is 4-6-5-1.
  field("1234", 2);
  modRotation::CurHeat = 3;
  ASSERT_TRUE(frmVynLateRacer::AddLateRacer("X"));
  // Seven racers: s = 1234000. Heats 1-3 as before, then the new racer 7 takes lane 1 in heat 4.
  const std::vector<std::array<int, 4>> expected = {
      {1, 2, 3, 4}, {5, 1, 2, 3}, {6, 5, 1, 2}, {7, 6, 5, 1}, {4, 7, 6, 5}, {3, 4, 7, 6}, {2, 3, 4, 7}};
  EXPECT_EQ(lanesByHeat(), expected);
  EXPECT_EQ(modRotation::NumRacers, 7);
  EXPECT_EQ(modRotation::Racers(7).Name, "X");
  for (int racer = 5; racer <= 7; ++racer) {
    EXPECT_EQ(modRotation::Racers(racer).StartSitOutSlot, racer - 4);
    EXPECT_EQ(modRotation::Racers(racer).StartLane, 0);
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(EventTest, LateRacerIsRefusedWhenAHeatRunWouldChange) {
  // Heat 4 would change from 4-6-5-1 to 7-6-5-1: with one track repeat and with two (where the
  // heat count alone would still let a racer in up to heat 8).
  for (int16_t rotations : {1, 2}) {
    field("1234", 2, 1, rotations);
    modRotation::CurHeat = 4;
    auto before = std::make_unique<EventTables>();
    before->keep();
    EXPECT_FALSE(frmVynLateRacer::LateRacerKeepsHeatsRun());
    seams.prompts.clear();
    EXPECT_FALSE(frmVynLateRacer::AddLateRacer("X"));
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList({frmVynLateRacer::tooLateMessage()}));
    EXPECT_EQ(modRotation::NumRacers, 6);
    EXPECT_EQ(modRotation::NumHeats, 6 * rotations);
    EXPECT_TRUE(before->sameHeats(modRotation::NumHeats));
  }
  // A custom sequence with a sit-out position: 1204 with racer 4 waiting, s = 1204, and a fifth
  // racer makes s = 12040 so heat 2 would change.
  field("1204", 1);
  modRotation::CurHeat = 2;
  EXPECT_FALSE(frmVynLateRacer::LateRacerKeepsHeatsRun());
  modRotation::CurHeat = 1;
  EXPECT_TRUE(frmVynLateRacer::LateRacerKeepsHeatsRun());
}

// The Late Racer command's checks change nothing: a full event is told why; a racer who would miss
// a heat in a lane, or would change a heat already run, is too late; otherwise the racer may come.
TEST_F(EventTest, LateRacerCommandAllowsARacerOnlyWhoFitsAndIsNotTooLate) {
  const struct {
    const char* sequence;
    int lanes;
    int waiting;
    int16_t rotations;
    int16_t curHeat;
    QString message;  // empty: allowed
  } cases[] = {
      // 200 racers: the event is full.
      {"12345678", 8, 192, 1, 1, modRotation::tooManyRacersMessage()},
      // s = 123400, 6 heats: from heat 3 a racer added now misses a lane (3 > 6 - 4).
      {"1234", 4, 2, 1, 3, "Too Late to add racer"},
      // Two track repeats, 12 heats: heat 4 still leaves every lane (4 <= 12 - 4), but heat 4 would
      // change from 4-6-5-1 to 7-6-5-1.
      {"1234", 4, 2, 2, 4, "Too Late to add racer"},
      {"1234", 4, 2, 1, 2, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sequence) + " heat " + std::to_string(c.curHeat));
    g.NumLanes = int16_t(c.lanes);
    field(c.sequence, c.waiting, 1, c.rotations);
    modRotation::CurHeat = c.curHeat;
    const auto before = lanesByHeat();
    seams.prompts.clear();
    EXPECT_EQ(race::LateRacerAllowed(), c.message.isEmpty());
    EXPECT_EQ(seams.prompts.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(modRotation::NumRacers, c.lanes + c.waiting);
    EXPECT_EQ(lanesByHeat(), before);
  }
}

TEST_F(EventTest, LateRacerGetsTheNextSlotAndNeedsANameAndRoom) {
  field("1234", 2, 2);
  ASSERT_TRUE(frmVynLateRacer::AddLateRacer("X"));
  EXPECT_EQ(modRotation::Racers(5).StartSitOutSlot, 1);
  EXPECT_EQ(modRotation::Racers(6).StartSitOutSlot, 3);
  EXPECT_EQ(modRotation::Racers(7).StartSitOutSlot, 5);

  seams.prompts.clear();
  EXPECT_FALSE(frmVynLateRacer::AddLateRacer("  "));
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({frmVynLateRacer::noNameMessage()}));
  EXPECT_EQ(modRotation::NumRacers, 7);

  // 200 racers: a 201st does not fit.
  modRotation::NumRacers = 200;
  seams.prompts.clear();
  EXPECT_FALSE(frmVynLateRacer::AddLateRacer("Y"));
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({modRotation::tooManyRacersMessage()}));
  EXPECT_EQ(modRotation::NumRacers, 200);
}

TEST_F(EventTest, RotationTableShowsEveryHeatAndColoursTheHeatsRun) {
  field("1204", 1);  // s = 1204: lane 3 never has a racer.
  RotationTable table;
  frmNextHeat::Form_Load(table);
  const GridModel& grid = table.grid;
  EXPECT_EQ(grid.cols(), 5);
  EXPECT_EQ(grid.rows(), 6);
  EXPECT_EQ(grid.textMatrix(0, 0), "Print Grid");
  EXPECT_EQ(grid.textMatrix(0, 2), "Lane 2");
  EXPECT_EQ(grid.textMatrix(3, 0), "Heat 2");
  // Racers 1, 2, 3 start on lanes 1, 2, 4 (named after their lanes), racer 4 on the zero; in
  // heat 2 racer 3 has moved round to lane 1 and racer 4 onto lane 4.
  const QStringList heat1 = {"R1", "R2", "Empty", "R4"};
  const QStringList heat2 = {"R4", "R1", "Empty", "W1"};
  for (int lane = 1; lane <= 4; ++lane) {
    EXPECT_EQ(grid.textMatrix(2, lane), heat1[lane - 1]) << lane;
    EXPECT_EQ(grid.textMatrix(3, lane), heat2[lane - 1]) << lane;
  }
  EXPECT_EQ(table.Caption, "  Rotation Sequence");
  EXPECT_EQ(table.WidthTwips, 5000 + 150);
  EXPECT_EQ(table.HeightTwips, 275 * 6 + 500);
  EXPECT_EQ(grid.cell(2, 1).backColor, kHighlightYellow);
  EXPECT_NE(grid.cell(3, 1).backColor, kHighlightYellow);
  setRotationTable(nullptr);
}

TEST_F(EventTest, RotationTableTallerThanTheScreenStopsTwelveHundredTwipsShortOfIt) {
  // On a screen 9000 twips high: the table is 275 twips a row (heats + 2 rows), the window 500
  // more, held at 9000 - 1200 once the whole table would make it as tall as the screen.
  struct Case {
    int waiting;  // besides the four lane racers; one heat per racer
    int32_t grid, window;
  } cases[] = {
      {2, 275 * 8, 275 * 8 + 500},
      {25, 275 * 31, 7800},   // the table fits, the window with it would not
      {36, 9000 - 2000, 7800},  // 42 rows: taller than the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waiting);
    field("1234", c.waiting);
    RotationTable table;
    table.ScreenHeightTwips = 9000;
    frmNextHeat::Form_Load(table);
    EXPECT_EQ(table.GridHeightTwips, c.grid);
    EXPECT_EQ(table.HeightTwips, c.window);
    setRotationTable(nullptr);
  }
}

TEST_F(EventTest, RotationTableNeverRewritesTheEventsHeats) {
  field("1234", 2);
  auto before = std::make_unique<EventTables>();
  before->keep();
  // A field changed without a rebuild (one racer more in the table only).
  modRotation::NumRacers = 7;
  modRotation::Racers(7).Name = "Z";
  RotationTable table;
  frmNextHeat::Form_Load(table);
  EXPECT_EQ(modRotation::NumHeats, 6);
  EXPECT_TRUE(before->sameHeats(6));
  setRotationTable(nullptr);
}

TEST_F(EventTest, RotateRefreshesAnOpenRotationTable) {
  field("1234", 2);
  RotationTable table;
  frmNextHeat::Form_Load(table);
  modRotation::Racers(5).Name = "Wes";  // renamed while the window is open
  raceScreen.cmdStartState = StartButton::Rotate;
  race::cmdStart_Click();
  EXPECT_EQ(modRotation::CurHeat, 2);
  // Heat 2: racers 5, 1, 2, 3 on lanes 1-4.
  EXPECT_EQ(table.grid.textMatrix(3, 1), "Wes");
  EXPECT_EQ(raceScreen.lblName[1].Caption, " Wes");
  setRotationTable(nullptr);
}

TEST_F(EventTest, PrintCellPrintsTheTableWithAnEmptyCorner) {
  field("1234", 0);  // four racers, heats 1-4 with everyone moving one lane on
  RotationTable table;
  frmNextHeat::Form_Load(table);
  EXPECT_TRUE(frmNextHeat::grdgrid_MouseDown(table, 0, 0));
  ASSERT_EQ(seams.printer.documents().size(), 1);
  QStringList printed;
  for (const auto& d : seams.printer.documents()[0].drawings) {
    if (!d.text.isEmpty()) printed << d.text;
  }
  for (const char* text : {"Lane 1", "Lane 4", "Heat 1", "Heat 4", "R1", "R4"}) {
    EXPECT_TRUE(printed.contains(QString::fromLatin1(text))) << text;
  }
  EXPECT_FALSE(printed.contains("Print Grid"));
  EXPECT_FALSE(printed.contains("Printing"));
  EXPECT_EQ(table.grid.textMatrix(0, 0), "Printing");
  EXPECT_EQ(table.grid.cell(0, 0).foreColor, 0);
  frmNextHeat::PrintCellBack(table);
  EXPECT_EQ(table.grid.textMatrix(0, 0), "Print Grid");
  EXPECT_EQ(table.grid.cell(0, 0).foreColor, kPrintCellRed);

  // A printer that fails: the operator is told, and the cell offers printing again at once.
  seams.printer.setFailing(true);
  EXPECT_FALSE(frmNextHeat::grdgrid_MouseDown(table, 0, 0));
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({"There was a problem printing to your printer."}));
  EXPECT_EQ(table.grid.textMatrix(0, 0), "Print Grid");
  EXPECT_EQ(table.grid.cell(0, 0).foreColor, kPrintCellRed);
  setRotationTable(nullptr);
}

// The abort dialog on "1234" with racers 5 and 6 waiting (s = 123400, see above):
//   heat 1: lanes 1-4 = racers 1, 2, 3, 4
//   heat 2: lanes 1-4 = racers 5, 1, 2, 3
//   heat 3: lanes 1-4 = racers 6, 5, 1, 2
// every run is the racer's first in its lane. Heats 1 and 2 are over; heat 3 was under way.
class AbortTest : public EventTest {
protected:
  void SetUp() override {
    EventTest::SetUp();
    field("1234", 2);
    // The names the lanes get from the racer name list.
    vyntest::writeFile(folders.dataFolder() + "racers/racers.txt", "\"Ann\"\r\n\"Bob\"\r\n\"Cy\"\r\n\"Di\"\r\n");
    struct Run {
      int racer, lane;
      int16_t laps;
      int32_t time, best;
      int16_t points;
    };
    // Heats 1 and 2, then the attempt at heat 3 (points as a heat's end would have given them).
    const Run runs[] = {{1, 1, 10, 60000, 5500, 4}, {2, 2, 9, 59000, 5800, 3}, {3, 3, 8, 58000, 6000, 2},
                        {4, 4, 7, 57000, 6200, 1},  {5, 1, 9, 61000, 5900, 3}, {1, 2, 11, 62000, 5400, 4},
                        {2, 3, 8, 60500, 6100, 2},  {3, 4, 6, 59500, 6300, 1}, {6, 1, 3, 15000, 5000, 4},
                        {5, 2, 2, 14000, 5300, 3},  {1, 3, 2, 13000, 5200, 2}, {2, 4, 1, 12000, 0, 1}};
    for (const Run& r : runs) {
      RacerRecord& rec = modRotation::Racers(r.racer);
      rec.LapsByRun(1, r.lane) = r.laps;
      rec.TimeByRun(1, r.lane) = r.time;
      rec.BestLapByRun(1, r.lane) = r.best;
      rec.PointsByRun(1, r.lane) = r.points;
      rec.LapsByLane(r.lane) = r.laps;
      if (r.best != 0) rec.BestLapByLane(r.lane) = r.best;
    }
    // Best laps as the lap counter leaves them, the aborted attempt's included.
    const int32_t bestLaps[] = {0, 5200, 5800, 6000, 6200, 5300, 5000};
    for (int r = 1; r <= 6; ++r) modRotation::Racers(r).BestLap = bestLaps[r];
    modRotation::Racers(2).BestLapByLane(4) = kNoBestLapMs;
    modRotation::Racers(6).BestLapByLane(2) = kNoBestLapMs;
    modRotation::CurHeat = 3;
    modRotation::ComputeTotalLaps();
    modRotation::ComputeTotalTime();
    modRotation::ComputeTotalPoints();
    // The attempt, paused: the loop runs, a white flag waits, the race is coasting.
    timer.setEnabled(true);
    flagDisplay.FlagState = FlagPicture::White;
    flagDisplay.Picture = FlagPicture::Yellow;
    g.RaceOverState = RaceOver::Coasting;
    raceScreen.cmdStartState = StartButton::Continue;
    raceScreen.lblOnDeckVisible = true;
    race::DisableMenus();
  }
  void TearDown() override {
    race::raceControlCalls() = {};
    flagDisplay = {};
    mainMenus = MainMenus{};
    EventTest::TearDown();
  }
  static QStringList laneNames() {
    QStringList names;
    for (int lane = 1; lane <= 4; ++lane) names << raceScreen.lblName[size_t(lane)].Caption;
    return names;
  }
  // Race control's race loop timer.
  RaceTimer& timer = race::Timer1();
};

TEST_F(AbortTest, RestartHeatTakesTheAttemptOutOfTheEvent) {
  frmAbort::cmdStartHeat_Click();
  struct Expected {
    int racer;
    int16_t totalLaps;
    int32_t totalTime;
    int16_t totalPoints;
    int32_t bestLap;
  };
  // Sums over heats 1 and 2 only; racer 6 has driven nothing else.
  const Expected table[] = {{1, 21, 122000, 8, 5400},         {2, 17, 119500, 5, 5800},
                            {3, 14, 117500, 3, 6000},         {4, 7, 57000, 1, 6200},
                            {5, 9, 61000, 3, 5900},           {6, 0, 0, 0, kNoBestLapMs}};
  for (const Expected& e : table) {
    const RacerRecord& rec = modRotation::Racers(e.racer);
    EXPECT_EQ(rec.TotalLaps, e.totalLaps) << "racer " << e.racer;
    EXPECT_EQ(rec.TotalTime, e.totalTime) << "racer " << e.racer;
    EXPECT_EQ(rec.TotalPoints, e.totalPoints) << "racer " << e.racer;
    EXPECT_EQ(rec.BestLap, e.bestLap) << "racer " << e.racer;
  }
  // The lanes of the attempt: nothing left in its runs, no best lap there that was never driven
  // before; the lanes of earlier heats keep theirs.
  const RacerRecord& r1 = modRotation::Racers(1);
  EXPECT_EQ(r1.LapsByRun(1, 3), 0);
  EXPECT_EQ(r1.TimeByRun(1, 3), 0);
  EXPECT_EQ(r1.BestLapByRun(1, 3), 0);
  EXPECT_EQ(r1.PointsByRun(1, 3), 0);
  EXPECT_EQ(r1.LapsByLane(3), 0);
  EXPECT_EQ(r1.BestLapByLane(3), kNoBestLapMs);
  EXPECT_EQ(r1.LapsByLane(2), 11);
  EXPECT_EQ(r1.BestLapByLane(2), 5400);
  EXPECT_EQ(modRotation::Racers(5).BestLapByLane(2), kNoBestLapMs);
  EXPECT_EQ(modRotation::Racers(5).BestLapByLane(1), 5900);
  EXPECT_EQ(modRotation::Racers(3).LapsByRun(1, 4), 6);  // waits in heat 3: untouched

  // The race is stopped and idle before heat 3 again, with the heat's racers on the lanes.
  EXPECT_FALSE(timer.isEnabled());
  EXPECT_EQ(flagDisplay.FlagState, FlagPicture::None);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Red);
  EXPECT_EQ(g.RaceOverState, RaceOver::Running);
  EXPECT_EQ(modRotation::CurHeat, 3);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_EQ(laneNames(), QStringList({" W2", " W1", " R1", " R2"}));
  EXPECT_TRUE(raceScreen.lblOnDeckVisible);
  EXPECT_FALSE(mainMenus.mnuFile);  // the event still holds the menus
  EXPECT_EQ(modRotation::NumHeats, 6);
}

TEST_F(AbortTest, RestartOfHeatOneShowsTheIdleFlagAndTheListedNames) {
  modRotation::CurHeat = 1;
  frmAbort::cmdStartHeat_Click();
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Idle);
  EXPECT_FALSE(raceScreen.lblOnDeckVisible);
  EXPECT_EQ(modRotation::CurHeat, 1);
  EXPECT_EQ(laneNames(), QStringList({" Ann", " Bob", " Cy", " Di"}));
  EXPECT_FALSE(timer.isEnabled());
  EXPECT_EQ(g.RaceOverState, RaceOver::Running);
  // Heat 1's runs are gone; heat 2's stay in the records but are not counted yet.
  EXPECT_EQ(modRotation::Racers(1).LapsByRun(1, 1), 0);
  EXPECT_EQ(modRotation::Racers(1).TotalLaps, 0);
  EXPECT_EQ(modRotation::Racers(1).BestLap, kNoBestLapMs);
  EXPECT_EQ(modRotation::Racers(1).LapsByRun(1, 2), 11);
}

TEST_F(AbortTest, AbortRaceGoesBackBeforeHeatOneOfTheSameRotation) {
  int closed = 0;
  race::raceControlCalls().UnloadNextHeat = [&closed] { ++closed; };
  auto before = std::make_unique<EventTables>();
  before->keep();
  frmAbort::cmdAbortRace_Click();
  EXPECT_EQ(modRotation::CurHeat, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Idle);
  EXPECT_EQ(flagDisplay.FlagState, FlagPicture::None);
  EXPECT_FALSE(raceScreen.lblOnDeckVisible);
  EXPECT_FALSE(timer.isEnabled());
  EXPECT_EQ(g.RaceOverState, RaceOver::Running);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_TRUE(mainMenus.mnuFile);
  EXPECT_TRUE(mainMenus.mnuRaceFormat);
  EXPECT_FALSE(mainMenus.mnuLateRacer);
  EXPECT_EQ(modRotation::NumRacers, 6);
  EXPECT_EQ(modRotation::NumHeats, 6);
  EXPECT_TRUE(before->sameHeats(6));
}

}  // namespace
