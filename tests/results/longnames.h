#pragma once
// An eight-lane heat of racers with names of 20 characters, well into the race (lap counts of four
// digits, total times of nearly an hour), and every result window opened on it at its default
// size: what a window must show whole.
#include "engine/enginefixture.h"
#include "results/qualify.h"
#include "results/resultgrids.h"
#include "results/ui/resultwindows.h"

#include <utility>
#include <vector>

namespace vyntest {

// Fills the heat on an engine at rest (EngineTest), redrawn once; the next redraw rebuilds every
// shown table.
inline void longNamedHeat() {
  using namespace vyn;
  g.IsPractice = 0;
  g.NumLanes = 8;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
  heatOne(4, QStringLiteral("12345678"));
  const char* names[] = {"", "Maximilian Oberstein", "Bartholomew Quincey", "Wilhelmina Forsythe", "Christopher Lambert",
                         "Anastasia Whitfield", "Montgomery Ashworth", "Gwendolyn Blackwood", "Alexander Hamiltons"};
  for (int lane = 1; lane <= 8; ++lane) {
    appSettings().installationControls.LaneColorIndex[size_t(lane)] = int16_t(lane - 1);
    RacerRecord& rec = modRotation::Racers(lane);
    rec.Name = QString::fromLatin1(names[lane]);
    rec.Position = int16_t(lane);
    rec.LapsByRun(1, lane) = int16_t(2990 + lane);
    rec.TotalTime = 3599999 - lane * 1000;
    rec.BestLap = 3456 + lane;
    rec.BestLapByLane(lane) = rec.BestLap;
    rec.BestLapByRun(1, lane) = rec.BestLap;
    g.RacerNameByLane[size_t(lane)] = rec.Name;
    // Laps of 3.4 to 4.2 s, lane by lane.
    for (int k = 0; k < 6; ++k) race::CountLap(int16_t(lane), 1000 + lane * 37 + k * (3400 + lane * 100));
  }
  g.ScreenDivider = 0;
  race::UpdateRaceScreen();
  for (int lane = 1; lane <= 8; ++lane) {
    g.LapCountByLane[size_t(lane)] = int16_t(2990 + lane);
    g.LapEndMsByLane[size_t(lane)] = 3599999 - lane * 1000;
  }
  modQualify::SortQualifyOrder();
  MarkResultsChanged();
}

// Opens every result window through its command, then a redraw tick fills them; the windows by
// name.
inline std::vector<std::pair<const char*, vyn::ResultWindow*>> openEveryResultWindow(vyn::ResultWindows& windows) {
  using namespace vyn;
  windows.mnuSummary_Click();
  windows.mnuRaceResults_Click();
  windows.laps()->show();
  windows.mnuLapTimes_Click();
  windows.mnuBestLaps2_Click();
  windows.mnuQualifyResults_Click();
  g.ScreenDivider = 0;
  race::UpdateRaceScreen();
  return {{"summary", windows.summary()},    {"results", windows.results()},      {"lap times", windows.laps()},
          {"live laps", windows.liveLaps()}, {"best laps", windows.bestLaps()}, {"qualifiers", windows.qualify()}};
}

}  // namespace vyntest
