// What the column headers choose, and the cells that depend on the choice.
#include "engine/columnheaders.h"

#include "enginefixture.h"
#include "settings/racescreen.h"

#include <QDir>

using namespace vyn;
using vyntest::EngineTest;

namespace {

class ColumnHeaders : public EngineTest {
protected:
  // The captions a header shows after each of n clicks.
  static QStringList clicks(QString& header, const QString& first, void (*click)(), int n) {
    header = first;
    QStringList out;
    for (int k = 0; k < n; ++k) {
      click();
      out << header;
    }
    return out;
  }
};

}  // namespace

TEST_F(ColumnHeaders, HeadersCycleThroughTheirCaptions) {
  struct Case {
    int16_t practice;
    int16_t selling;
    QString& header;
    void (*click)();
    const char* first;
    QStringList next;
  };
  const Case cases[] = {
      {0, 0, raceScreen.lblBestLap, race::lblBestLap_Click, "Best Lap", {"MPH", "Median", "T-Laps", "Best Lap"}},
      {0, 1, raceScreen.lblBestLap, race::lblBestLap_Click, "Best Lap", {"MPH", "Median", "T-Laps", "Time Left", "Best Lap"}},
      {0, 0, raceScreen.lblBestLap, race::lblBestLap_Click, "Anything", {"Anything"}},
      {-1, 0, raceScreen.lblBestLap, race::lblBestLap_Click, "Best Lap", {"MPH", "Best Lap"}},
      {-1, 1, raceScreen.lblBestLap, race::lblBestLap_Click, "Median", {"Best Lap", "MPH", "Time Left", "Best Lap"}},
      {0, 0, raceScreen.lblLag, race::lblLag_Click, "Lag Behind", {"Lag First", "Median", "Lag Behind"}},
      {0, 0, raceScreen.lblLag, race::lblLag_Click, "Best Lap", {"Lag Behind"}},
      {-1, 0, raceScreen.lblLag, race::lblLag_Click, "Lag First", {"Median", "Best Lap", "Median"}},
  };
  for (const Case& c : cases) {
    g.IsPractice = c.practice;
    g.SellTimeEnabled = c.selling;
    EXPECT_EQ(clicks(c.header, c.first, c.click, int(c.next.size())), c.next)
        << "practice " << c.practice << ", selling " << c.selling << ", from " << c.first;
  }
}

TEST_F(ColumnHeaders, LapHeaderSwitchesOnlyInTheTimedAndLapHeats) {
  for (int16_t type = 0; type <= 10; ++type) {
    g.RaceFormat.RaceType = type;
    raceScreen.lblLapNumber = "Lap";
    race::lblLapNumber_Click();
    EXPECT_EQ(raceScreen.lblLapNumber, type >= 5 && type <= 8 ? "T-Laps" : "Lap") << type;
  }
  race::lblLapNumber_Click();
  EXPECT_EQ(raceScreen.lblLapNumber, "Lap");
}

TEST_F(ColumnHeaders, ChoicesAreSavedDuringARaceAndAtTheEnd) {
  const QString file = SettingsFolder + "RaceLag.dat";
  g.TimeIncrementIndex = 4;
  raceScreen.lblLag = "Lag Behind";
  raceScreen.lblBestLap = "Best Lap";
  // During a race the best header is saved at once.
  raceScreen.cmdStartCaption = "Pause";
  race::lblBestLap_Click();
  EXPECT_EQ(vyntest::readFile(file), "\"Lag Behind\",\"MPH\",4\r\n");
  // At the end of the program empty captions become the usual ones.
  raceScreen.lblLag.clear();
  raceScreen.lblBestLap.clear();
  race::SaveColumnChoices();
  EXPECT_EQ(vyntest::readFile(file), "\"Lag First\",\"Best Lap\",4\r\n");
  // A settings folder that cannot be written is told, and the choice stays on the screen.
  QDir(SettingsFolder).removeRecursively();
  race::lblLag_Click();
  EXPECT_EQ(raceScreen.lblLag, "Lag Behind");
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_TRUE(seams.prompts.messages()[0].text.endsWith(") in procedure lblLag_Click of Form frmVynTimer"));
}

TEST_F(ColumnHeaders, BestColumnCellsNeverDivideByAMissingLapTime) {
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  g.SpeedMultiplierByLane[1] = 50.0f;
  raceScreen.lblBestLap = "MPH";
  g.LapCountByLane[1] = 5;  // laps added by hand: no lap time shown yet
  g.ShownLapTimeMsByLane[1] = 0;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[1])].Caption, "");
  g.ShownLapTimeMsByLane[1] = 4000;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[1])].Caption, "12.5 ");

  // "T-Laps" leaves the cell of a lane without a crossing empty; "Time Left" never goes below 00:00.
  raceScreen.lblBestLap = "T-Laps";
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[2])].Caption, "");
  raceScreen.lblBestLap = "Time Left";
  g.SellRemainingByLane[2] = -5;
  g.SellRemainingByLane[1] = 125;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[2])].Caption, "00:00");
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[1])].Caption, "02:05");
}
