// What the column headers choose, and the cells that depend on the choice.
#include "engine/columnheaders.h"

#include "settings/appsettings.h"
#include "settings/captions.h"
#include "enginefixture.h"
#include "settings/racescreen.h"

#include <QDir>

using namespace vyn;
using vyntest::EngineTest;

namespace {

class ColumnHeaders : public EngineTest {
protected:
  // The captions a header shows after each of n clicks, from the one that shows first.
  template <typename Header>
  static QStringList clicks(Header& header, const QString& first, void (*click)(), int n) {
    header = Header::fromCaption(first);
    QStringList out;
    for (int k = 0; k < n; ++k) {
      click();
      out << header.caption();
    }
    return out;
  }
};

}  // namespace

TEST_F(ColumnHeaders, HeadersCycleThroughTheirCaptions) {
  struct Case {
    int16_t practice;
    int16_t selling;
    bool lag;  // the lag header, else the best header
    const char* first;
    QStringList next;
  };
  const Case cases[] = {
      {0, 0, false, "Best Lap", {"MPH", "Median", "T-Laps", "Best Lap"}},
      {0, 1, false, "Best Lap", {"MPH", "Median", "T-Laps", "Time Left", "Best Lap"}},
      {0, 0, false, "Anything", {"Anything"}},
      {-1, 0, false, "Best Lap", {"MPH", "Best Lap"}},
      {-1, 1, false, "Median", {"Best Lap", "MPH", "Time Left", "Best Lap"}},
      {0, 0, true, "Lag Behind", {"Lag First", "Median", "Lag Behind"}},
      {0, 0, true, "Best Lap", {"Lag Behind"}},
      {-1, 0, true, "Lag First", {"Median", "Best Lap", "Median"}},
  };
  for (const Case& c : cases) {
    g.IsPractice = c.practice;
    appSettings().installation.SellTimeEnabled = c.selling;
    const QStringList shown = c.lag ? clicks(raceScreen.lblLag, c.first, race::lblLag_Click, int(c.next.size()))
                                    : clicks(raceScreen.lblBestLap, c.first, race::lblBestLap_Click, int(c.next.size()));
    EXPECT_EQ(shown, c.next)
        << "practice " << c.practice << ", selling " << c.selling << ", from " << c.first;
  }
}

TEST_F(ColumnHeaders, LapHeaderSwitchesOnlyInTheTimedAndLapHeats) {
  for (int16_t type = 0; type <= 10; ++type) {
    g.RaceFormat.RaceType = type;
    raceScreen.lblLapNumber = LapColumn::Lap;
    race::lblLapNumber_Click();
    EXPECT_EQ(raceScreen.lblLapNumber.caption(), type >= 5 && type <= 8 ? "T-Laps" : "Lap") << type;
  }
  race::lblLapNumber_Click();
  EXPECT_EQ(raceScreen.lblLapNumber.caption(), "Lap");
}

TEST_F(ColumnHeaders, ChoicesAreSavedDuringARaceAndAtTheEnd) {
  const QString file = SettingsFolder + "RaceLag.dat";
  g.TimeIncrementIndex = 4;
  raceScreen.lblLag = LagColumn::LagBehind;
  raceScreen.lblBestLap = BestColumn::BestLap;
  // During a race the best header is saved at once.
  raceScreen.cmdStartState = StartButton::Pause;
  race::lblBestLap_Click();
  EXPECT_EQ(vyntest::readFile(file), "\"Lag Behind\",\"MPH\",4\r\n");
  // At the end of the program empty captions become the usual ones.
  raceScreen.lblLag = LagHeader::fromCaption(QString());
  raceScreen.lblBestLap = BestHeader::fromCaption(QString());
  race::SaveColumnChoices();
  EXPECT_EQ(vyntest::readFile(file), "\"Lag First\",\"Best Lap\",4\r\n");
  // A settings folder that cannot be written is told, and the choice stays on the screen.
  QDir(SettingsFolder).removeRecursively();
  race::lblLag_Click();
  EXPECT_EQ(raceScreen.lblLag.caption(), "Lag Behind");
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_TRUE(seams.prompts.messages()[0].text.endsWith(") in procedure lblLag_Click of Form frmVynTimer"));
}

TEST_F(ColumnHeaders, BestColumnCellsNeverDivideByAMissingLapTime) {
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  g.SpeedMultiplierByLane[1] = 50.0f;
  raceScreen.lblBestLap = BestColumn::Mph;
  g.LapCountByLane[1] = 5;  // laps added by hand: no lap time shown yet
  g.ShownLapTimeMsByLane[1] = 0;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[1])].Caption, "");
  g.ShownLapTimeMsByLane[1] = 4000;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[1])].Caption, "12.5 ");

  // "T-Laps" leaves the cell of a lane without a crossing empty; "Time Left" never goes below 00:00.
  raceScreen.lblBestLap = BestColumn::TotalLaps;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[2])].Caption, "");
  raceScreen.lblBestLap = BestColumn::TimeLeft;
  g.SellRemainingByLane[2] = -5;
  g.SellRemainingByLane[1] = 125;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[2])].Caption, "00:00");
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[1])].Caption, "02:05");
}

// The column choices keep their bytes from the start of the program to its end: every pair of
// captions the headers show is read from RaceLag.dat, drawn, and written back as it was read; a
// header given a text of its own (a caption in other letters, one with letters beyond ASCII) shows
// it and saves it unchanged, and an empty one is saved as the usual caption.
TEST_F(ColumnHeaders, ChoicesKeepTheirBytesFromTheStartToTheEnd) {
  const QString file = SettingsFolder + "RaceLag.dat";
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  for (const char* lag : {"Lag Behind", "Lag First", "Median", "Best Lap"}) {
    for (const char* best : {"Best Lap", "MPH", "Median", "T-Laps", "Time Left"}) {
      const QByteArray bytes = QByteArray("\"") + lag + "\",\"" + best + "\",3\r\n";
      vyntest::writeFile(file, bytes);
      modVynTimer::UpdateCaptions();
      EXPECT_EQ(raceScreen.lblLag.caption(), lag);
      EXPECT_EQ(raceScreen.lblBestLap.caption(), best);
      race::SaveColumnChoices();
      EXPECT_EQ(vyntest::readFile(file), bytes) << lag << " / " << best;
    }
  }

  struct Own {
    QString lag;
    QString best;
    QByteArray saved;
  };
  const Own own[] = {
      {"best lap", "MPH ", "\"best lap\",\"MPH \",3\r\n"},
      {QString::fromUtf8("\xC3\x89" "cart"), QString::fromUtf8("Vitesse \xE2\x82\xAC"),
       "\"\xC9" "cart\",\"Vitesse \x80\",3\r\n"},
      {"", "", "\"Lag First\",\"Best Lap\",3\r\n"},
  };
  for (const Own& c : own) {
    raceScreen.lblLag = LagHeader::fromCaption(c.lag);
    raceScreen.lblBestLap = BestHeader::fromCaption(c.best);
    EXPECT_EQ(raceScreen.lblLag.mode, LagColumn::Other);
    EXPECT_EQ(raceScreen.lblBestLap.mode, BestColumn::Other);
    EXPECT_EQ(raceScreen.lblLag.caption(), c.lag);
    EXPECT_EQ(raceScreen.lblBestLap.caption(), c.best);
    race::SaveColumnChoices();
    EXPECT_EQ(vyntest::readFile(file), c.saved) << c.saved.toStdString();
  }
}
