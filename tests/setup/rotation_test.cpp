// The heat rotation: the heat tables of straight, European and custom sequences (expected tables
// from rotation_expected.py, worked out from the rotation rules alone), the capacity limits, the
// totals and points over the heats, the lane names of a heat and the on-deck label.
#include "setup/rotation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/enginefixture.h"
#include "engine/ranking.h"
#include "setup/raceformatdialog.h"

using namespace vyn;
using namespace vyn::modRotation;

namespace {

std::vector<int> numbers(const char* text) {
  std::vector<int> out;
  for (const QString& part : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    out.push_back(part.toInt());
  }
  return out;
}

// The field as the racer selection numbers it: racers 1..u on the lanes of the sequence in
// ascending lane order, then the waiting racers, the k-th on sit-out slot (k - 1) x repeat + 1.
void defineField(int racers) {
  int racer = 0;
  for (int lane = 1; lane <= g.NumLanes && racer < racers; ++lane) {
    if (!LaneSequence.contains(QChar(u'0' + char16_t(lane)))) continue;
    ++racer;
    Racers(racer).Name = QStringLiteral("Lane racer %1").arg(racer);
    Racers(racer).StartLane = int16_t(lane);
    Racers(racer).StartSitOutSlot = 0;
  }
  for (int k = 1; racer < racers; ++k) {
    ++racer;
    Racers(racer).Name = QStringLiteral("Waiting racer %1").arg(racer);
    Racers(racer).StartLane = 0;
    Racers(racer).StartSitOutSlot = int16_t((k - 1) * g.RaceFormat.NumRepeat + 1);
  }
  NumRacers = int16_t(racers);
}

class Rotation : public ::testing::Test {
 protected:
  void SetUp() override {
    vyntest::clearEngine();
    g.NumLanes = 4;
    g.RaceFormat.NumRepeat = 1;
    g.RaceFormat.NumRotations = 1;
    g.RaceFormat.HeatRace = -1;
  }
  void TearDown() override { vyntest::clearEngine(); }

  // Builds the rotation of a sequence for a field of racers; true when it was built.
  bool build(const QString& sequence, int lanes, int repeat, int rotations, int racers) {
    g.NumLanes = int16_t(lanes);
    g.RaceFormat.NumRepeat = int16_t(repeat);
    g.RaceFormat.NumRotations = int16_t(rotations);
    LaneSequence = sequence;
    defineField(std::min(racers, kMaxRacers));
    return BuildRotation(racers, sequence);
  }

  ScopedTestServices seams;
};

struct RotationCase {
  const char* sequence;
  int lanes, repeat, rotations, racers;
  int heats, heatColumns;
  std::vector<const char*> racerByLane;  // per heat: the racer of lanes 1..lanes
  std::vector<const char*> laneByHeat;   // per racer: its lane in heats 1..heats
  std::vector<const char*> runByHeat;    // per racer: its run in heats 1..heats
};

// Printed by rotation_expected.py.
const std::vector<RotationCase> kCases = {
    {"1234",
     4,
     1,
     1,
     6,
     6,
     4,
     {"1 2 3 4", "5 1 2 3", "6 5 1 2", "4 6 5 1", "3 4 6 5", "2 3 4 6"},
     {"1 2 3 4 0 0", "2 3 4 0 0 1", "3 4 0 0 1 2", "4 0 0 1 2 3", "0 1 2 3 4 0", "0 0 1 2 3 4"},
     {"1 1 1 1 0 0", "1 1 1 0 0 1", "1 1 0 0 1 1", "1 0 0 1 1 1", "0 1 1 1 1 0", "0 0 1 1 1 1"}},
    {"1234",
     4,
     1,
     2,
     4,
     8,
     8,
     {"1 2 3 4", "4 1 2 3", "3 4 1 2", "2 3 4 1", "1 2 3 4", "4 1 2 3", "3 4 1 2", "2 3 4 1"},
     {"1 2 3 4 1 2 3 4", "2 3 4 1 2 3 4 1", "3 4 1 2 3 4 1 2", "4 1 2 3 4 1 2 3"},
     {"1 1 1 1 2 2 2 2", "1 1 1 1 2 2 2 2", "1 1 1 1 2 2 2 2", "1 1 1 1 2 2 2 2"}},
    {"1234",
     4,
     2,
     1,
     5,
     10,
     8,
     {"1 2 3 4", "1 2 3 4", "5 1 2 3", "5 1 2 3", "4 5 1 2", "4 5 1 2", "3 4 5 1", "3 4 5 1", "2 3 4 5", "2 3 4 5"},
     {"1 1 2 2 3 3 4 4 0 0", "2 2 3 3 4 4 0 0 1 1", "3 3 4 4 0 0 1 1 2 2", "4 4 0 0 1 1 2 2 3 3",
      "0 0 1 1 2 2 3 3 4 4"},
     {"1 2 1 2 1 2 1 2 0 0", "1 2 1 2 1 2 0 0 1 2", "1 2 1 2 0 0 1 2 1 2", "1 2 0 0 1 2 1 2 1 2",
      "0 0 1 2 1 2 1 2 1 2"}},
    {"1342",
     4,
     1,
     1,
     5,
     5,
     4,
     {"1 2 3 4", "5 4 1 3", "2 3 5 1", "4 1 2 5", "3 5 4 2"},
     {"1 3 4 2 0", "2 0 1 3 4", "3 4 2 0 1", "4 2 0 1 3", "0 1 3 4 2"},
     {"1 1 1 1 0", "1 0 1 1 1", "1 1 1 0 1", "1 1 0 1 1", "0 1 1 1 1"}},
    // A sequence longer than the field: lanes 3 and 4 start empty.
    {"1234",
     4,
     1,
     1,
     2,
     4,
     4,
     {"1 2 0 0", "0 1 2 0", "0 0 1 2", "2 0 0 1"},
     {"1 2 3 4", "2 3 4 1"},
     {"1 1 1 1", "1 1 1 1"}},
    // A sit-out in the sequence, run twice: every racer drives each of its lanes twice.
    {"1204",
     4,
     1,
     2,
     3,
     8,
     6,
     {"1 2 0 3", "3 1 0 0", "0 3 0 2", "2 0 0 1", "1 2 0 3", "3 1 0 0", "0 3 0 2", "2 0 0 1"},
     {"1 2 0 4 1 2 0 4", "2 0 4 1 2 0 4 1", "4 1 2 0 4 1 2 0"},
     {"1 1 0 1 2 2 0 2", "1 0 1 1 2 0 2 2", "1 1 1 0 2 2 2 0"}},
    // A repeated lane: of two racers in one lane the higher-numbered one holds it.
    {"1122",
     4,
     1,
     1,
     3,
     4,
     2,
     {"1 3 0 0", "3 2 0 0", "3 1 0 0", "2 3 0 0"},
     {"1 1 2 2", "2 2 1 1", "2 1 1 2"},
     {"1 2 1 2", "1 2 1 2", "1 1 2 2"}},
    // No lane at all: every racer sits out every heat.
    {"", 4, 1, 1, 3, 3, 0, {"0 0 0 0", "0 0 0 0", "0 0 0 0"}, {"0 0 0", "0 0 0", "0 0 0"}, {"0 0 0", "0 0 0", "0 0 0"}},
    // European on eight lanes, each lane twice in a row, two waiting racers.
    {"13578642",
     8,
     2,
     1,
     10,
     20,
     16,
     {"1 2 3 4 5 6 7 8",  "1 2 3 4 5 6 7 8",  "9 4 1 6 3 8 5 7",  "9 4 1 6 3 8 5 7",  "10 6 9 8 1 7 3 5",
      "10 6 9 8 1 7 3 5", "2 8 10 7 9 5 1 3", "2 8 10 7 9 5 1 3", "4 7 2 5 10 3 9 1", "4 7 2 5 10 3 9 1",
      "6 5 4 3 2 1 10 9", "6 5 4 3 2 1 10 9", "8 3 6 1 4 9 2 10", "8 3 6 1 4 9 2 10", "7 1 8 9 6 10 4 2",
      "7 1 8 9 6 10 4 2", "5 9 7 10 8 2 6 4", "5 9 7 10 8 2 6 4", "3 10 5 2 7 4 8 6", "3 10 5 2 7 4 8 6"},
     {"1 1 3 3 5 5 7 7 8 8 6 6 4 4 2 2 0 0 0 0", "2 2 0 0 0 0 1 1 3 3 5 5 7 7 8 8 6 6 4 4",
      "3 3 5 5 7 7 8 8 6 6 4 4 2 2 0 0 0 0 1 1", "4 4 2 2 0 0 0 0 1 1 3 3 5 5 7 7 8 8 6 6",
      "5 5 7 7 8 8 6 6 4 4 2 2 0 0 0 0 1 1 3 3", "6 6 4 4 2 2 0 0 0 0 1 1 3 3 5 5 7 7 8 8",
      "7 7 8 8 6 6 4 4 2 2 0 0 0 0 1 1 3 3 5 5", "8 8 6 6 4 4 2 2 0 0 0 0 1 1 3 3 5 5 7 7",
      "0 0 1 1 3 3 5 5 7 7 8 8 6 6 4 4 2 2 0 0", "0 0 0 0 1 1 3 3 5 5 7 7 8 8 6 6 4 4 2 2"},
     {"1 2 1 2 1 2 1 2 1 2 1 2 1 2 1 2 0 0 0 0", "1 2 0 0 0 0 1 2 1 2 1 2 1 2 1 2 1 2 1 2",
      "1 2 1 2 1 2 1 2 1 2 1 2 1 2 0 0 0 0 1 2", "1 2 1 2 0 0 0 0 1 2 1 2 1 2 1 2 1 2 1 2",
      "1 2 1 2 1 2 1 2 1 2 1 2 0 0 0 0 1 2 1 2", "1 2 1 2 1 2 0 0 0 0 1 2 1 2 1 2 1 2 1 2",
      "1 2 1 2 1 2 1 2 1 2 0 0 0 0 1 2 1 2 1 2", "1 2 1 2 1 2 1 2 0 0 0 0 1 2 1 2 1 2 1 2",
      "0 0 1 2 1 2 1 2 1 2 1 2 1 2 1 2 1 2 0 0", "0 0 0 0 1 2 1 2 1 2 1 2 1 2 1 2 1 2 1 2"}},
    // A custom sequence with a sit-out, lane repeat and track repeat, lane 4 left out.
    {"3102",
     4,
     2,
     2,
     5,
     20,
     12,
     {"1 2 3 0", "1 2 3 0", "3 5 4 0", "3 5 4 0", "4 1 2 0", "4 1 2 0", "2 3 5 0", "2 3 5 0", "5 4 1 0", "5 4 1 0",
      "1 2 3 0", "1 2 3 0", "3 5 4 0", "3 5 4 0", "4 1 2 0", "4 1 2 0", "2 3 5 0", "2 3 5 0", "5 4 1 0", "5 4 1 0"},
     {"1 1 0 0 2 2 0 0 3 3 1 1 0 0 2 2 0 0 3 3", "2 2 0 0 3 3 1 1 0 0 2 2 0 0 3 3 1 1 0 0",
      "3 3 1 1 0 0 2 2 0 0 3 3 1 1 0 0 2 2 0 0", "0 0 3 3 1 1 0 0 2 2 0 0 3 3 1 1 0 0 2 2",
      "0 0 2 2 0 0 3 3 1 1 0 0 2 2 0 0 3 3 1 1"},
     {"1 2 0 0 1 2 0 0 1 2 3 4 0 0 3 4 0 0 3 4", "1 2 0 0 1 2 1 2 0 0 3 4 0 0 3 4 3 4 0 0",
      "1 2 1 2 0 0 1 2 0 0 3 4 3 4 0 0 3 4 0 0", "0 0 1 2 1 2 0 0 1 2 0 0 3 4 3 4 0 0 3 4",
      "0 0 1 2 0 0 1 2 1 2 0 0 3 4 0 0 3 4 3 4"}},
};

}  // namespace

TEST_F(Rotation, BuildsTheHeatTablesOfEverySequence) {
  for (const RotationCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.sequence << "\" repeat " << c.repeat << " rotations " << c.rotations
                                      << " racers " << c.racers);
    vyntest::clearEngine();
    ASSERT_TRUE(build(QString::fromLatin1(c.sequence), c.lanes, c.repeat, c.rotations, c.racers));
    EXPECT_EQ(NumHeats, c.heats);
    EXPECT_EQ(NumHeatColumns, c.heatColumns);
    for (int h = 1; h <= c.heats; ++h) {
      const std::vector<int> racers = numbers(c.racerByLane[size_t(h - 1)]);
      for (int lane = 1; lane <= c.lanes; ++lane) {
        EXPECT_EQ(RacerByLaneHeat(lane, h), racers[size_t(lane - 1)]) << "heat " << h << " lane " << lane;
      }
    }
    for (int r = 1; r <= c.racers; ++r) {
      const std::vector<int> lanes = numbers(c.laneByHeat[size_t(r - 1)]);
      const std::vector<int> runs = numbers(c.runByHeat[size_t(r - 1)]);
      for (int h = 1; h <= c.heats; ++h) {
        EXPECT_EQ(LaneByRacerHeat(r, h), lanes[size_t(h - 1)]) << "racer " << r << " heat " << h;
        EXPECT_EQ(RunByRacerHeat(r, h), runs[size_t(h - 1)]) << "racer " << r << " heat " << h;
      }
      // Nothing is written past the event's heats.
      EXPECT_EQ(LaneByRacerHeat(r, c.heats + 1), 0);
    }
    EXPECT_TRUE(seams.prompts.messages().isEmpty());
  }
}

TEST_F(Rotation, ANewRotationClearsTheTablesOfTheOldOne) {
  ASSERT_TRUE(build("1234", 4, 1, 1, 6));
  ASSERT_TRUE(build("12", 4, 1, 1, 2));
  EXPECT_EQ(NumHeats, 2);
  EXPECT_EQ(RacerByLaneHeat(3, 1), 0);
  EXPECT_EQ(LaneByRacerHeat(5, 2), 0);
  EXPECT_EQ(RunByRacerHeat(6, 6), 0);
  EXPECT_EQ(RacerByLaneHeat(1, 6), 0);
}

TEST_F(Rotation, AFieldOrRotationBeyondTheTablesIsRefusedAndTheOldOneStays) {
  struct Case {
    const char* sequence;
    int lanes, repeat, rotations, racers;
    bool fits;
    const char* message;  // start of the message shown
  } cases[] = {
      {"12345678", 8, 1, 1, 200, true, ""},  // 200 heats
      {"12345678", 8, 1, 1, 201, false, "No more than 200 racers"},
      {"12345678", 8, 2, 1, 101, false, "This rotation needs 202 heats"},
      {"1234", 4, 5, 4, 4, false, "This rotation puts a racer 20 times in one lane"},
      {"1111111111111111", 4, 1, 1, 4, true, ""},  // 16 runs of lane 1
      {"11111111111111111", 4, 1, 1, 4, false, "This rotation puts a racer 17 times"},
      {"1234", 4, 4, 4, 4, true, ""},  // 16 runs per lane
      {"1235", 4, 1, 1, 4, false, "Enter numbers that corrrespond to Lane numbers only."},
      {"12a4", 4, 1, 1, 4, false, "Enter numbers that corrrespond to Lane numbers only."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    vyntest::clearEngine();
    ASSERT_TRUE(build("1234", 4, 1, 1, 6));
    seams.prompts.clear();
    EXPECT_EQ(build(QString::fromLatin1(c.sequence), c.lanes, c.repeat, c.rotations, c.racers), c.fits);
    if (c.fits) {
      EXPECT_TRUE(seams.prompts.messages().isEmpty());
      continue;
    }
    ASSERT_EQ(seams.prompts.messages().size(), 1);
    EXPECT_TRUE(seams.prompts.messages()[0].text.startsWith(QString::fromLatin1(c.message)))
        << seams.prompts.messages()[0].text.toStdString();
    // The rotation of the six racers is untouched.
    EXPECT_EQ(NumHeats, 6);
    EXPECT_EQ(NumHeatColumns, 4);
    EXPECT_EQ(RacerByLaneHeat(1, 2), 5);
    EXPECT_EQ(LaneByRacerHeat(6, 6), 4);
    EXPECT_EQ(RunByRacerHeat(6, 6), 1);
  }
}

TEST_F(Rotation, TheLargestFieldFillsEveryHeatOfTheTables) {
  // 200 racers on 8 lanes: 200 heats.
  ASSERT_TRUE(build("12345678", 8, 1, 1, 200));
  EXPECT_EQ(NumHeats, 200);
  // Racer 9 (first waiting) starts on position 200 and takes lane 1 in heat 2.
  EXPECT_EQ(RacerByLaneHeat(1, 2), 9);
  // Each racer drives every lane exactly once.
  for (int r = 1; r <= 200; r += 37) {
    int driven = 0;
    for (int h = 1; h <= 200; ++h) driven += LaneByRacerHeat(r, h) != 0 ? 1 : 0;
    EXPECT_EQ(driven, 8) << r;
  }
}

TEST_F(Rotation, StartPositionOfLaneAndSitOutRacers) {
  struct Case {
    int lane, slot;
    const char* s;
    int position;
  } cases[] = {
      {3, 0, "1234", 3},
      {3, 5, "1234", 3},
      {2, 0, "1342", 4},
      {5, 0, "1234", 0},
      {0, 1, "120400", 3},
      {0, 2, "120400", 5},
      {0, 3, "120400", 6},
      {0, 4, "120400", 3},  // fewer zeros than the slot: counted again from
                            // the first
      {0, 7, "120400", 0},  // beyond the length of s
      {0, 0, "120400", 0},
      {0, 1, "1234", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartPosition(c.lane, c.slot, QString::fromLatin1(c.s)), c.position)
        << c.lane << " " << c.slot << " " << c.s;
  }
  g.RaceFormat.NumRepeat = 3;
  EXPECT_EQ(ExpandSequence("1302"), "111333000222");
  EXPECT_EQ(ExpandSequence(""), "");
}

TEST_F(Rotation, UsedLanesAndTheSequenceLabels) {
  g.NumLanes = 4;
  struct Used {
    const char* sequence;
    int used;
  } used[] = {{"1234", 4}, {"1204", 3}, {"1122", 2}, {"", 0}, {"0000", 0}, {"12345678", 4}};
  for (const Used& c : used) {
    LaneSequence = QString::fromLatin1(c.sequence);
    EXPECT_EQ(UsedLanes(), c.used) << c.sequence;
  }

  // The straight and European sequences go to the loaded race-format dialog's labels.
  ShowLaneSequences();  // no dialog: nothing to write
  frmVynRaceFormat::RaceFormatDialog dialog;
  frmVynRaceFormat::loadedDialog = &dialog;
  for (int lanes : {3, 8}) {
    g.NumLanes = int16_t(lanes);
    ShowLaneSequences();
    EXPECT_EQ(dialog.c.lblSequence[0], lanes == 3 ? "123" : "12345678");
    EXPECT_EQ(dialog.c.lblSequence[1], lanes == 3 ? "132" : "13578642");
  }
}

// Six racers on four lanes (the first table above), three heats run.
class RotationTotals : public Rotation {
 protected:
  void SetUp() override {
    Rotation::SetUp();
    ASSERT_TRUE(build("1234", 4, 1, 1, 6));
    // Heat by heat: racer 1 drives lanes 1, 2, 3; racer 5 waits, then lanes 1 and 2.
    // Laps and last-crossing times of each run, by racer and lane (all run 1).
    struct Run {
      int racer, lane, laps, time;
    } runs[] = {
        {1, 1, 10, 60000}, {2, 2, 9, 61000},  {3, 3, 11, 59000}, {4, 4, 8, 62000},  // heat 1
        {5, 1, 12, 58000}, {1, 2, 7, 63000},  {2, 3, 10, 60500}, {3, 4, 9, 61500},  // heat 2
        {6, 1, 10, 60200}, {5, 2, 11, 59500}, {1, 3, 6, 64000},  {2, 4, 5, 65000},  // heat 3
        {4, 1, 99, 1000},                                                           // heat 4 is not run yet
    };
    for (const Run& r : runs) {
      Racers(r.racer).LapsByRun(1, r.lane) = int16_t(r.laps);
      Racers(r.racer).TimeByRun(1, r.lane) = r.time;
    }
    CurHeat = 3;
  }
};

TEST_F(RotationTotals, LapsAndTimeAddUpTheHeatsRunSoFar) {
  ComputeTotalLaps();
  ComputeTotalTime();
  struct Total {
    int racer, laps, time;
  } totals[] = {
      {1, 23, 187000}, {2, 24, 186500}, {3, 20, 120500}, {4, 8, 62000}, {5, 23, 117500}, {6, 10, 60200},
  };
  for (const Total& t : totals) {
    EXPECT_EQ(Racers(t.racer).TotalLaps, t.laps) << t.racer;
    EXPECT_EQ(Racers(t.racer).TotalTime, t.time) << t.racer;
  }
  EXPECT_EQ(Racers(0).TotalLaps, 0);
}

TEST_F(RotationTotals, TheLapRankingUsesTheFreshTotalTime) {
  // Racers 1 and 5 both have 23 laps; racer 5 took less time.
  ComputeTotalLaps();
  Racers(1).TotalTime = 0;  // stale values are replaced before ranking
  modLapCount::RankByLapsThenTime();
  EXPECT_EQ(Racers(2).Position, 1);
  EXPECT_EQ(Racers(5).Position, 2);
  EXPECT_EQ(Racers(1).Position, 3);
  EXPECT_EQ(Racers(3).Position, 4);
}

TEST_F(RotationTotals, PointsOfTheCurrentHeatFollowItsPlacesAndAddUp) {
  // 10, 8, 6, 5 points for places 1..4; earlier heats' points as they were recorded.
  const int16_t places[] = {0, 10, 8, 6, 5};
  for (int p = 0; p <= 4; ++p) PointsByPlace(p) = places[p];
  Racers(1).PointsByRun(1, 1) = 8;   // heat 1
  Racers(1).PointsByRun(1, 2) = 5;   // heat 2
  Racers(5).PointsByRun(1, 1) = 10;  // heat 2
  Racers(4).PointsByRun(1, 1) = 77;  // heat 4, not run yet: not counted
  // Heat 3: lane 2 (racer 5) first, lane 1 (racer 6) second, lane 3 (racer 1) third, lane 4 (racer 2) fourth.
  g.PositionByLane = {0, 2, 1, 3, 4, 0, 0, 0, 0};
  ComputePoints();
  EXPECT_EQ(Racers(5).PointsByRun(1, 2), 10);
  EXPECT_EQ(Racers(6).PointsByRun(1, 1), 8);
  EXPECT_EQ(Racers(1).PointsByRun(1, 3), 6);
  EXPECT_EQ(Racers(2).PointsByRun(1, 4), 5);
  EXPECT_EQ(Racers(1).TotalPoints, 8 + 5 + 6);
  EXPECT_EQ(Racers(5).TotalPoints, 10 + 10);
  EXPECT_EQ(Racers(4).TotalPoints, 0);

  // With the laps added, the current heat's laps join its place points; a place 0 gives the laps.
  AddLapsToPoints = 1;
  g.PositionByLane[2] = 0;
  ComputePoints();
  EXPECT_EQ(Racers(5).PointsByRun(1, 2), 11);
  EXPECT_EQ(Racers(6).PointsByRun(1, 1), 8 + 10);
  EXPECT_EQ(Racers(5).TotalPoints, 10 + 11);
}

TEST_F(Rotation, ARacerWhoseLaneAnotherHoldsGetsNoPoints) {
  // "1122" with three racers: in heat 1 racers 2 and 3 both fall on lane 2, racer 3 holds it.
  ASSERT_TRUE(build("1122", 4, 1, 1, 3));
  ASSERT_EQ(RacerByLaneHeat(1, 1), 1);
  ASSERT_EQ(LaneByRacerHeat(2, 1), 2);
  ASSERT_EQ(LaneByRacerHeat(3, 1), 2);
  ASSERT_EQ(RacerByLaneHeat(2, 1), 3);
  PointsByPlace(1) = 10;
  PointsByPlace(2) = 8;
  CurHeat = 1;
  g.PositionByLane = {0, 1, 2, 3, 4, 0, 0, 0, 0};
  ComputePoints();
  EXPECT_EQ(Racers(1).TotalPoints, 10);
  EXPECT_EQ(Racers(3).TotalPoints, 8);
  EXPECT_EQ(Racers(2).TotalPoints, 0);
  EXPECT_EQ(Racers(2).PointsByRun(1, 1), 0);
}

TEST_F(Rotation, ASequenceThatNamesALaneTwiceMayPutTwoRacersOnOneLane) {
  // Worked out from the rotation string s and the start positions: lane racers on their lane's
  // first digit, waiting racer i on the zero of the slot of racer n - i + u + 1 (the first waiting
  // racer on the last zero, counting on from the first zero again when there are too few).
  struct Case {
    const char* sequence;
    int lanes, repeat, rotations, racers;
    int heat, lane, neverRacing;
  } cases[] = {
      // s = 11220: racers 1 and 2 on positions 1 and 3, racers 3, 4 and 5 all on position 5 (one
      // zero for three waiting racers). In heat 2 racers 3-5 (position 1) meet racer 1 (position
      // 2) on lane 1; racers 3 and 4 share racer 5's lane in every heat.
      {"1122", 4, 1, 1, 5, 2, 1, 2},
      // s = 2612330000: racers 1-4 (lanes 1, 2, 3, 6) on positions 3, 1, 5, 2; waiting racers 5-10
      // on the zeros of slots 6, 5, 4, 3, 2, 1 = positions 8, 7, 10, 9, 8, 7, so racers 5 and 9,
      // and 6 and 10, move together. In heat 2 racer 1 (position 4) and racer 7 (position 1) are
      // both on lane 2.
      {"261233", 6, 1, 1, 10, 2, 2, 2},
      // s = 1221: positions 2 and 3 in heat 2; both racers have a lane to themselves in heat 1.
      {"1221", 2, 1, 1, 2, 2, 2, 0},
      // s = 1122 without a zero: the waiting racer starts on position 4, beside racer 2.
      {"1122", 4, 1, 1, 3, 1, 2, 0},
      // s = 1212, the waiting racer on position 4: two places behind racer 2, on its lane in every
      // heat.
      {"1212", 2, 1, 1, 3, 1, 2, 1},
      // Lanes named twice where the racers never meet: positions 1 and 3 of 1122, 1 and 2 of
      // 1212, 1 and 5 of 11112222.
      {"1122", 4, 1, 1, 2, 0, 0, 0},
      {"1212", 2, 1, 1, 2, 0, 0, 0},
      {"1122", 4, 2, 1, 2, 0, 0, 0},
      // No lane named twice.
      {"1234", 4, 1, 1, 6, 0, 0, 0},
      {"1204", 4, 1, 2, 3, 0, 0, 0},
      {"", 4, 1, 1, 3, 0, 0, 0},
      {"13578642", 8, 2, 1, 10, 0, 0, 0},
      {"3102", 4, 2, 2, 5, 0, 0, 0},
      {"12345678", 8, 1, 1, 200, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.sequence << "\" repeat " << c.repeat << " racers " << c.racers);
    const SharedLane shared = FindSharedLane(c.sequence, c.lanes, c.racers, c.repeat, c.rotations);
    EXPECT_EQ(shared.heat, c.heat);
    EXPECT_EQ(shared.lane, c.lane);
    EXPECT_EQ(shared.neverRacing, c.neverRacing);
    g.NumLanes = int16_t(c.lanes);
    seams.prompts.clear();
    EXPECT_EQ(CheckNoSharedLane(c.sequence, c.racers, c.repeat, c.rotations), c.heat == 0);
    if (c.heat == 0) {
      EXPECT_TRUE(seams.prompts.messages().isEmpty());
    } else {
      ASSERT_EQ(seams.prompts.messages().size(), 1);
      EXPECT_EQ(seams.prompts.messages()[0].text, sharedLaneMessage(shared, c.racers));
      EXPECT_EQ(seams.prompts.messages()[0].title, "Custom Sequence");
    }
  }
  EXPECT_EQ(sharedLaneMessage({2, 1, 2}, 5),
            "This lane sequence names a lane more than once: with 5 racers it puts two racers on lane 1 in heat 2, "
            "and 2 racers would never race.\r\nChange the sequence or the number of racers.");
  EXPECT_EQ(sharedLaneMessage({1, 2, 1}, 3),
            "This lane sequence names a lane more than once: with 3 racers it puts two racers on lane 2 in heat 1, "
            "and one racer would never race.\r\nChange the sequence or the number of racers.");
  EXPECT_EQ(sharedLaneMessage({2, 2, 0}, 2),
            "This lane sequence names a lane more than once: with 2 racers it puts two racers on lane 2 in heat 2."
            "\r\nChange the sequence or the number of racers.");
}

TEST_F(Rotation, TotalsBeyondTheRangeOfTheRecordsStopAtTheirLargestValue) {
  ASSERT_TRUE(build("1234", 4, 4, 4, 4));  // 64 heats, each lane 16 times
  for (int run = 1; run <= 16; ++run) {
    for (int lane = 1; lane <= 4; ++lane) {
      Racers(1).LapsByRun(run, lane) = 3000;
      Racers(1).TimeByRun(run, lane) = 2000000000;
      Racers(1).PointsByRun(run, lane) = 30000;
    }
  }
  CurHeat = 64;
  PointsByPlace(1) = 30000;
  AddLapsToPoints = 1;
  g.PositionByLane = {0, 1, 1, 1, 1, 0, 0, 0, 0};
  ComputeTotalLaps();
  ComputeTotalTime();
  ComputePoints();
  EXPECT_EQ(Racers(1).TotalLaps, 32767);
  EXPECT_EQ(Racers(1).TotalTime, 2147483647);
  EXPECT_EQ(Racers(1).TotalPoints, 32767);
  EXPECT_EQ(Racers(1).PointsByRun(16, LaneByRacerHeat(1, 64)), 32767);
}

TEST_F(Rotation, LoadHeatNamesPutsTheRacersOfTheHeatOnTheirLanes) {
  ASSERT_TRUE(build("1204", 4, 1, 1, 3));  // heat 2: lane 1 racer 3, lane 2 racer 1, lane 4 empty
  g.RacerNameByLane[3] = "Lane three keeps";
  raceScreen.lblName[3].Caption = " Lane three keeps";
  g.RacerNameByLane[4] = "Old name";
  raceScreen.lblName[4].Caption = " Old name";
  CurHeat = 2;
  LoadHeatNames();
  EXPECT_EQ(g.RacerNameByLane[1], "Lane racer 3");
  EXPECT_EQ(raceScreen.lblName[1].Caption, " Lane racer 3");
  EXPECT_EQ(g.RacerNameByLane[2], "Lane racer 1");
  EXPECT_EQ(raceScreen.lblName[2].Caption, " Lane racer 1");
  EXPECT_EQ(raceScreen.lblName[3].Caption, " Lane three keeps");  // not in the sequence
  EXPECT_EQ(g.RacerNameByLane[4], "");
  EXPECT_EQ(raceScreen.lblName[4].Caption, " ");
}

TEST_F(Rotation, OnDeckNamesTheRacerWhoEntersTheNextHeat) {
  g.RaceFormat.SequenceOption = 0;
  g.RaceFormat.Sequence = {"1234", "1342", "4321"};
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;

  // Every racer has a lane: the label keeps its state.
  ASSERT_TRUE(build("1234", 4, 1, 1, 4));
  raceScreen.lblOnDeck = "kept";
  ShowOnDeck();
  EXPECT_FALSE(raceScreen.lblOnDeckVisible);
  EXPECT_EQ(raceScreen.lblOnDeck, "kept");

  ASSERT_TRUE(build("1234", 4, 1, 1, 6));
  CurHeat = 1;
  ShowOnDeck();
  EXPECT_TRUE(raceScreen.lblOnDeckVisible);
  EXPECT_EQ(raceScreen.lblOnDeck, " On Deck: Waiting racer 5");
  CurHeat = 2;
  ShowOnDeck();
  EXPECT_EQ(raceScreen.lblOnDeck, " On Deck: Waiting racer 6");

  // The last heat of a round robin: nobody is next.
  CurHeat = 6;
  ShowOnDeck();
  EXPECT_EQ(raceScreen.lblOnDeck, "");

  // Practice with round robin starts over with heat 1.
  g.RaceFormat.RaceType = RaceTypes::PracticeRoundRobin;
  ShowOnDeck();
  EXPECT_EQ(raceScreen.lblOnDeck, " On Deck: Lane racer 1");

  // The European sequence enters on its first lane; the qualify format on the qualify lane.
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
  g.RaceFormat.SequenceOption = 1;
  g.RaceFormat.Sequence[1] = "3124";
  CurHeat = 3;
  ShowOnDeck();
  EXPECT_EQ(raceScreen.lblOnDeck, " On Deck: Waiting racer 5");  // lane 3 in heat 4
  g.RaceFormat.RaceType = RaceTypes::QualifyTimed;
  g.RaceFormat.QualifyLane = 2;
  ShowOnDeck();
  EXPECT_EQ(raceScreen.lblOnDeck, " On Deck: Waiting racer 6");  // lane 2 in heat 4

  // An empty or sit-out-first stored sequence names nobody and does not fail.
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
  g.RaceFormat.SequenceOption = 2;
  for (const char* stored : {"", "0123"}) {
    g.RaceFormat.Sequence[2] = stored;
    raceScreen.lblOnDeck = "x";
    ShowOnDeck();
    EXPECT_EQ(raceScreen.lblOnDeck, "") << stored;
  }
}

TEST_F(Rotation, OnDeckAfterTheLastHeatOfAFullTableNamesNobody) {
  ASSERT_TRUE(build("12345678", 8, 1, 1, 200));
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
  g.RaceFormat.Sequence[0] = "12345678";
  CurHeat = 200;
  ShowOnDeck();
  EXPECT_EQ(raceScreen.lblOnDeck, "");
}

// The rotation in a running heat: crossings go to the racer of the lane in the current heat, and
// the championship's race screen gives the current heat's points by the live order.
class RotationInARace : public vyntest::EngineTest {};

TEST_F(RotationInARace, LapsGoToTheRacerOfTheLaneAndTheScreenGivesItsPoints) {
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  g.RaceFormat.HeatRace = -1;
  g.RaceFormat.RaceType = RaceTypes::Championship;
  g.RaceFormat.NumLaps = 20;
  g.RaceFormat.RaceEndBy = kRaceEndByLaps;
  g.IsPractice = 0;
  LaneSequence = "1234";
  defineField(6);
  ASSERT_TRUE(BuildRotation(6, LaneSequence));
  const int16_t places[] = {0, 10, 8, 6, 5};
  for (int p = 0; p <= 4; ++p) PointsByPlace(p) = places[p];
  Racers(5).PointsByRun(1, 1) = 4;   // racer 5 waited in heat 1: not counted
  Racers(1).PointsByRun(1, 1) = 10;  // racer 1's heat 1 in lane 1
  CurHeat = 2;                       // lanes 1..4: racers 5, 1, 2, 3
  race::StartReset();

  // Lane 3 (racer 2) three laps, lane 1 (racer 5) two, lane 2 (racer 1) one, lane 4 (racer 3) none.
  for (int32_t t : {1000, 4000, 7000, 10000}) cross(3, t);
  for (int32_t t : {1100, 4100, 7100}) cross(1, t);
  for (int32_t t : {1200, 4200}) cross(2, t);
  EXPECT_EQ(Racers(2).LapsByRun(1, 3), 3);
  EXPECT_EQ(Racers(2).TimeByRun(1, 3), 10000);
  EXPECT_EQ(Racers(5).LapsByRun(1, 1), 2);
  EXPECT_EQ(Racers(1).LapsByRun(1, 2), 1);
  EXPECT_EQ(Racers(0).LapsByRun(1, 1), 0);

  race::UpdateRaceScreen();
  EXPECT_EQ(Racers(2).PointsByRun(1, 3), 10);
  EXPECT_EQ(Racers(5).PointsByRun(1, 1), 8);
  EXPECT_EQ(Racers(1).PointsByRun(1, 2), 6);
  EXPECT_EQ(Racers(3).PointsByRun(1, 4), 5);
  EXPECT_EQ(Racers(1).TotalPoints, 16);
  EXPECT_EQ(Racers(5).TotalPoints, 8);
  EXPECT_EQ(Racers(1).Position, 1);
  EXPECT_EQ(Racers(2).Position, 2);
}
