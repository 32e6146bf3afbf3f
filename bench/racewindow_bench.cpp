// The main window's redraw tick at eight lanes, offscreen: one race loop tick on which the lane
// rows are ranked and rewritten, then drawn into the window's labels (and, in the second figure,
// painted as well). The argument is the number of lanes that completed a lap since the last redraw.
#include "engine/programstate.h"
#include "engine/raceengine.h"
#include "engine/ui/frmvyntimer.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"

#include <QApplication>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vyn;

namespace {

// Eight lanes of a long timed race, every lane on the move.
void eightLaneRace() {
  ResetProgramState();
  g.NumLanes = 8;
  g.FirstLapMinus1 = -1;
  g.RaceFormat.RaceType = RaceTypes::TimedRace;
  g.RaceFormat.RaceEndBy = QString::fromLatin1(kRaceEndByMinutes);
  g.RaceFormat.RaceMinutes = 600;
  modRotation::CurHeat = 1;
  modRotation::NumRacers = 8;
  for (int lane = 1; lane <= 8; ++lane) {
    const size_t l = size_t(lane);
    modRotation::RacerByLaneHeat(lane, 1) = int16_t(lane);
    modRotation::RunByRacerHeat(lane, 1) = 1;
    g.RacerNameByLane[l] = QStringLiteral("Racer %1").arg(lane);
    g.RowColorByLane[l] = 0x202020 * lane;
    g.SpeedMultiplierByLane[l] = 20.5f;
    g.BestLapMsByLane[l] = kNoBestLapMs;
    g.FinishLapByLane[l] = kFinishLapNotAssigned;
    g.PositionByLane[l] = int16_t(lane);
    g.LaneByPosition[l] = int16_t(lane);
  }
  g.RaceEndMs = kNoDeadlineMs;
  raceScreen.lblLag = LagColumn::LagBehind;
  raceScreen.lblBestLap = BestColumn::BestLap;
  raceScreen.cmdStartState = StartButton::Pause;
}

// Between two redraws `lanes` lanes complete a lap (8: every row's texts change; in a real race
// about one lane in three laps between two redraws 180 ms apart).
void nextLaps(int64_t n, int lanes) {
  g.HwTimeMs += 180;
  for (int k = 0; k < lanes; ++k) {
    const int lane = int((n * lanes + k) % 8) + 1;
    const size_t l = size_t(lane);
    const int32_t lap = 3900 + int32_t((n * 37 + lane * 101) % 900);
    g.LapCountByLane[l] = int16_t(1 + (n + lane) % 2000);
    g.LapEndMsByLane[l] = g.HwTimeMs - lane * 17;
    g.ShownLapTimeMsByLane[l] = lap;
    g.LapHoldUntilMsByLane[l] = g.HwTimeMs + ((n + lane) % 2 == 0 ? 1000 : -1);
    if (lap < g.BestLapMsByLane[l]) g.BestLapMsByLane[l] = lap;
  }
}

void redrawTick(benchmark::State& state, bool paint) {
  const int lanes = int(state.range(0));
  eightLaneRace();
  frmVynTimer window;
  window.ShowLaneRows(8);
  window.show();
  QApplication::processEvents();
  int64_t n = 0;
  for (auto _ : state) {
    nextLaps(++n, lanes);
    g.ScreenDivider = 1;  // this tick redraws
    // One event of race control's race loop timer: the tick, then the main window draws.
    race::Timer1_Timer(30);
    window.ShowRaceScreen();
    if (paint) QApplication::processEvents();  // the changed labels are painted
  }
  benchmark::DoNotOptimize(g.PositionByLane);
}

void BM_MainWindowRedrawTick(benchmark::State& state) { redrawTick(state, false); }
BENCHMARK(BM_MainWindowRedrawTick)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_MainWindowRedrawTickPainted(benchmark::State& state) { redrawTick(state, true); }
BENCHMARK(BM_MainWindowRedrawTickPainted)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform says on every layout change that it keeps no size hints.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints"))) fprintf(stderr, "%s\n", qPrintable(message));
  });
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
