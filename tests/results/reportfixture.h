#pragma once
// A finished three-lane race for the summary and lap reports, worked out by hand.
//
// Races begin with lap 1 (FirstLapMinus1 = 0). Places: 1 = lane 2, 2 = lane 1, 3 = lane 3.
// - Lane 2 "Bartholomew", White: laps 6.0 5.0 5.25 5.5 9.0, best 5.000, speed factor 250, last
//   crossing 65432 ms ("1:05.432"). Average of laps 2..5 = 24.75 / 4 = 6.1875 ("6.19"); sorted
//   5.0 5.25 5.5 6.0 9.0, median entry 4 (3.5 to even) = "6.00"; speed 250 / 5.0 = "50.0".
//   Crash laps: text report above 1.2 x 5.0 = 6.0 -> 9.0 only (6.0 is not above): 1, 20 %;
//   printed summary above 1.2 x 5.0 + 1.0 = 7.0 -> 9.0: 1, 20 %.
// - Lane 1 "Al", Red: one lap of 7.5 (the first crossing sets no best lap), last crossing 7500.
// - Lane 3 "Cy", Blue: disabled.
#include "common/textformat.h"
#include "engine/programstate.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "model/lapstats.h"
#include "settings/appsettings.h"

#include <gtest/gtest.h>
#include <memory>

namespace vyntest {

class ReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    using namespace vyn;
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    ResetProgramState();
    modRotation::NumRacers = 3;
    seams.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    g.NumLanes = 3;
    g.IsPractice = 0;
    g.FirstLapMinus1 = 0;
    appSettings().installation.TrackName = QStringLiteral("Basement Oval");
    g.RaceTitle = QStringLiteral("Heat 2 of 5");
    InstallationControls& c = appSettings().installationControls;
    // Colour list: Yellow, Green, Blue, White, Purple, Orange, Red, Grey.
    c.LaneColorIndex[1] = 6;
    c.LaneColorIndex[2] = 3;
    c.LaneColorIndex[3] = 2;
    c.Disable[3] = 1;
    g.LaneByPosition[1] = 2;
    g.LaneByPosition[2] = 1;
    g.LaneByPosition[3] = 3;
    g.RacerNameByLane[1] = QStringLiteral("Al");
    g.RacerNameByLane[2] = QStringLiteral("Bartholomew");
    g.RacerNameByLane[3] = QStringLiteral("Cy");
    const float laps2[] = {6.0f, 5.0f, 5.25f, 5.5f, 9.0f};
    for (int k = 1; k <= 5; ++k) g.LapTimes[2][size_t(k)] = g.SortedLapTimes[2][size_t(k)] = laps2[k - 1];
    g.LapCountByLane[2] = 5;
    g.BestLapMsByLane[2] = 5000;
    g.SpeedMultiplierByLane[2] = 250;
    g.LapEndMsByLane[2] = 65432;
    g.LagFirstTextByLane[2] = QStringLiteral("-");
    g.LagBehindTextByLane[2] = QStringLiteral("-");
    g.LapTimes[1][1] = g.SortedLapTimes[1][1] = 7.5f;
    g.LapCountByLane[1] = 1;
    g.BestLapMsByLane[1] = kNoBestLapMs;
    g.SpeedMultiplierByLane[1] = 250;
    g.LapEndMsByLane[1] = 7500;
    g.LagFirstTextByLane[1] = QStringLiteral("4 L");
    g.LagBehindTextByLane[1] = QStringLiteral("4 L");
    g.BestLapMsByLane[3] = kNoBestLapMs;
  }
  void TearDown() override { vyn::ResetProgramState(); }

  vyn::ScopedTestServices seams;
};

// A line of printed texts placed at their columns (1-based), blanks between.
inline QString placed(std::initializer_list<std::pair<int, QString>> texts) {
  QString line;
  for (const auto& [column, text] : texts) {
    line = line.leftJustified(column - 1, QLatin1Char(' '), true);
    line += text;
  }
  return line;
}

}  // namespace vyntest
