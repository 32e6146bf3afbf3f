// The summary and lap reports: their texts byte for byte, the printed summary and lap list on the
// recording printer (columns, fonts, when the job is sent), a failing printer, and the summary
// appended to the race text file.
#include "reportfixture.h"

#include "common/ansi.h"
#include "common/textfile.h"
#include "results/heatfiles.h"
#include "results/textreports.h"
#include "settings/modfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vyn;
using namespace vyntest;

namespace {

const QString kRaceHeader = QStringLiteral(
    " Pos        Lane   Total Total      Lag   Lag    Best   Best  Avg   \r\n"
    " Name       Color  Laps  Time       First Behind MPH    Lap   Time  Med   Crash %\r\n");

class Reports : public ReportTest {
protected:
  // A printer wide enough for the landscape summary (its last column is 107).
  void usePrinter() { services().setPrinter(&printer); }
  RecordingPrinter printer{150, 60};
};

}  // namespace

TEST_F(Reports, RaceSummaryTextHasItsFixedWidthRowsByPlace) {
  race::SaveSummaryToText();
  EXPECT_EQ(SummaryTextHeader, kRaceHeader);
  // Place 1: name cut to 10, every field at its width; place 2 has fewer than 2 laps; the
  // disabled lane 3 has no row.
  EXPECT_EQ(SummaryTextBody,
            QStringLiteral("1 BartholomeWhite   5    1:05.432   -     -      50.0   5.000 6.19  6.00    1   20\r\n"
                           "Al         Insufficent data to display summary\r\n"));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());

  // Races beginning with lap 0: Al's one lap gets a row with blank speed and best, and the average
  // last computed for the lane (none: "0.00"); lane 2 averages all five laps, 30.75 / 5 = 6.15.
  g.FirstLapMinus1 = -1;
  race::SaveSummaryToText();
  EXPECT_EQ(SummaryTextBody,
            QStringLiteral("1 BartholomeWhite   5    1:05.432   -     -      50.0   5.000 6.15  6.00    1   20\r\n"
                           "2 Al        Red     1    0:07.500   4 L   4 L                 0.00  7.50    0   0\r\n"));
  // Built afresh each time.
  const QString first = SummaryTextBody;
  race::SaveSummaryToText();
  EXPECT_EQ(SummaryTextBody, first);
}

TEST_F(Reports, SummaryTextBeforeAnyRankingSaysSoAndPracticeHasItsOwnLayout) {
  g.LaneByPosition.fill(0);
  race::SaveSummaryToText();
  EXPECT_EQ(SummaryTextHeader, kRaceHeader);
  EXPECT_TRUE(SummaryTextBody.isEmpty());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Insufficent data to display summary");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Summary");
  EXPECT_EQ(seams.prompts.messages()[0].icon, MsgIcon::Information);

  // Practice: rows by lane whatever the places; best lap with two decimals.
  g.IsPractice = -1;
  race::SaveSummaryToText();
  EXPECT_EQ(SummaryTextHeader, QStringLiteral("Racer     Lane   Total Best   Best   Ave    \r\n"
                                              "Name      Color  Laps  MPH    Lap    Time   Med   Crash  %\r\n"));
  EXPECT_EQ(SummaryTextBody, QStringLiteral("Al        Insufficent data to display summary\r\n"
                                            "BartholomeWhite   5    50.0   5.00   6.19   6.00   1     20\r\n"));
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

TEST_F(Reports, LapTextFollowsTheLeadersLapsInARaceAndAnyLaneInPractice) {
  // Races beginning with lap 0: the leader (lane 2) has laps 0..2, lane 1 laps 0..1; the disabled
  // lane 3 is left out although it has times.
  g.FirstLapMinus1 = -1;
  g.LapTimes[2].fill(0);
  g.LapTimes[1].fill(0);
  const float leader[] = {1.5f, 4.25f, 4.125f};
  for (int k = 0; k < 3; ++k) g.LapTimes[2][size_t(k)] = leader[k];
  g.LapTimes[1][0] = 1.75f;
  g.LapTimes[1][1] = 4.5f;
  g.LapTimes[3][0] = 2.0f;
  g.LapTimes[3][3] = 3.0f;
  g.LapCountByLane[2] = 2;
  g.LapCountByLane[1] = 1;
  race::SaveLapTimesToText();
  EXPECT_EQ(LapTextHeader, QStringLiteral("Heat 2 of 5\r\n"
                                          "Lap     White       Red         \r\n"
                                          " No     Bartholomew Al          \r\n"));
  const QString raceBody = QStringLiteral(" 0      1.500       1.750       \r\n"
                                          " 1      4.250       4.500       \r\n"
                                          " 2      4.125       0.000       \r\n");
  EXPECT_EQ(LapTextBody, raceBody);
  race::SaveLapTimesToText();
  EXPECT_EQ(LapTextBody, raceBody);

  // Practice: every lane by lane number, named by its lane label; rows go on while any of the
  // eight lanes has a time (lane 3's lap 3 here), after lane 1 and lane 2 ran out.
  g.IsPractice = -1;
  g.NumLanes = 2;
  raceScreen.lblName[1].Caption = QStringLiteral("Al");
  raceScreen.lblName[2].Caption = QStringLiteral("Bart");
  race::SaveLapTimesToText();
  EXPECT_EQ(LapTextHeader, QStringLiteral("Heat 2 of 5\r\n"
                                          "Lap     Red         White       \r\n"
                                          " No    Al          Bart        \r\n"));
  EXPECT_EQ(LapTextBody, QStringLiteral(" 0      1.750       1.500       \r\n"
                                        " 1      4.500       4.250       \r\n"
                                        " 2      0.000       4.125       \r\n"
                                        " 3      0.000       0.000       \r\n"));

  // Before any ranking a race has the header and no rows.
  g.IsPractice = 0;
  g.NumLanes = 3;
  g.LaneByPosition.fill(0);
  race::SaveLapTimesToText();
  EXPECT_EQ(LapTextHeader, QStringLiteral("Heat 2 of 5\r\nLap     \r\n No     \r\n"));
  EXPECT_TRUE(LapTextBody.isEmpty());
}

TEST_F(Reports, PrintedSummaryPlacesEveryFieldAtItsColumnAndSendsTheJobAsAsked) {
  usePrinter();
  race::PrintSummary(true);
  ASSERT_EQ(printer.documents().size(), 1);
  const auto& doc = printer.documents()[0];
  const QStringList lines = RecordingPrinter::pageLines(doc, 1);
  ASSERT_GE(lines.size(), 12);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].isEmpty());
  EXPECT_EQ(lines[3], placed({{10, "Basement Oval"}}));
  EXPECT_EQ(lines[4], placed({{10, "Summary,  Heat 2 of 5"}}));
  EXPECT_EQ(lines[5], placed({{17, "Dec-17, 9:05"}}));
  EXPECT_TRUE(lines[6].isEmpty());
  EXPECT_EQ(lines[7], placed({{6, "Pos"}, {23, "Lane"}, {31, "Total"}, {39, "Total"}, {53, "Lag"}, {61, "Lag"},
                              {69, "Best"}, {77, "Best"}, {84, "Avg"}}));
  EXPECT_EQ(lines[8], placed({{8, "Name"}, {23, "Color"}, {31, "Laps"}, {39, "Time"}, {53, "First"}, {61, "Behind"},
                              {69, "MPH"}, {77, "Lap"}, {84, "Time"}, {92, "Med"}, {99, "Crash"}, {107, "%"}}));
  // Numbers print with a sign blank; the average is the two-decimal value. Crash laps by the
  // grid's rule (above 7.0 s): 9.0 only.
  EXPECT_EQ(lines[9], placed({{6, "1 Bartholomew"}, {23, "White"}, {31, " 5"}, {39, "1:05.432"}, {53, "-"},
                              {61, "-"}, {69, "50.0"}, {77, "5.000"}, {84, " 6.19"}, {92, "6.00"}, {99, " 1"},
                              {107, " 20"}}));
  // One lap is enough for a printed row; no best lap: speed and best stay empty.
  EXPECT_EQ(lines[10], placed({{6, "2 Al"}, {23, "Red"}, {31, " 1"}, {39, "0:07.500"}, {53, "4 L"}, {61, "4 L"},
                               {84, " 0"}, {92, "7.50"}, {99, " 0"}, {107, " 0"}}));
  EXPECT_EQ(lines[11], placed({{6, "3 Disabled"}, {23, "Blue"}}));
  EXPECT_EQ(lines.size(), 12);
  EXPECT_FLOAT_EQ(lapStats.AvgLapSecByLane[2], 6.19f);
  for (const auto& t : doc.texts) EXPECT_EQ(t.orientation, PageOrientation::Landscape);
  const auto sizeOf = [&doc](const QString& text) {
    for (const auto& t : doc.texts)
      if (t.text == text) return t.fontSize;
    return 0.0;
  };
  EXPECT_EQ(sizeOf("Basement Oval"), 20);
  EXPECT_EQ(sizeOf("Dec-17, 9:05"), 12);
  EXPECT_EQ(sizeOf("White"), 12);

  // Without the flag the job stays open for up to ten racers, and is sent above ten.
  race::PrintSummary(false);
  EXPECT_EQ(printer.documents().size(), 1);
  EXPECT_FALSE(printer.current().texts.isEmpty());
  printer.endDoc();
  modRotation::NumRacers = 11;
  race::PrintSummary(false);
  EXPECT_EQ(printer.documents().size(), 3);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(Reports, PracticePrintKeepsItsOwnColumnsAndAFailingPrinterIsReported) {
  usePrinter();
  g.IsPractice = -1;
  race::PrintSummary(true);
  ASSERT_EQ(printer.documents().size(), 1);
  const QStringList lines = RecordingPrinter::pageLines(printer.documents()[0], 1);
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[7], placed({{23, "Lane"}, {31, "Total"}, {39, "Total"}, {53, "Best"}, {61, "Best"}, {69, "Avg"}}));
  EXPECT_EQ(lines[8], placed({{6, "Name"}, {23, "Color"}, {31, "Laps"}, {39, "Time"}, {53, "MPH"}, {61, "Lap"},
                              {69, "Time"}, {77, "Med"}, {84, "Crash"}, {92, "%"}}));
  // Practice needs FirstLapMinus1 + 2 laps for a row; crash laps above 1.2 x best = 6.0 s: 9.0.
  EXPECT_EQ(lines[9], placed({{6, "Al"}, {23, "Red"}, {31, " Insufficent data to display summary"}}));
  EXPECT_EQ(lines[10], placed({{6, "Bartholomew"}, {23, "White"}, {31, " 5"}, {39, "1:05.432"}, {53, "50.0"},
                               {61, "5.00"}, {69, " 6.19"}, {77, "6.00"}, {84, " 1"}, {92, " 20"}}));
  EXPECT_EQ(lines[11], placed({{6, " Disabled"}, {23, "Blue"}}));

  for (auto print : {+[] { race::PrintSummary(true); }, +[] { race::PrintLaps(); }}) {
    seams.prompts.clear();
    printer.setFailing(true);
    print();
    printer.setFailing(false);
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList{"There was a problem printing to your printer."});
  }
  EXPECT_EQ(printer.documents().size(), 1);
}

TEST_F(Reports, PrintedLapListHasAColumnPerPlaceAndLeavesTheRacersNamesAlone) {
  usePrinter();
  g.LapTimes[2][0] = 9.0f;  // lap 0 is not printed when races begin with lap 1
  g.LapTimes[1][2] = 6.5f;  // lane 1 has a time at lap 2 as well
  race::PrintLaps();
  ASSERT_EQ(printer.documents().size(), 1);
  const QStringList lines = RecordingPrinter::pageLines(printer.documents()[0], 1);
  EXPECT_TRUE(lines[0].isEmpty());
  EXPECT_TRUE(lines[1].isEmpty());
  EXPECT_EQ(lines[2], placed({{9, "Basement Oval"}}));
  EXPECT_EQ(lines[3], placed({{9, "Heat 2 of 5"}}));
  EXPECT_TRUE(lines[4].isEmpty());
  EXPECT_EQ(lines[5], placed({{12, "First"}, {23, "Second"}, {34, "Third"}}));
  EXPECT_EQ(lines[6], placed({{12, "White"}, {23, "Red"}, {34, "Blue"}}));
  EXPECT_EQ(lines[7], placed({{12, "Bartholomew"}, {23, "Al"}, {34, " Disabled"}}));
  const char* const expected[][3] = {{"6.000", "7.500", "0.000"}, {"5.000", "6.500", "0.000"},
                                     {"5.250", "0.000", "0.000"}, {"5.500", "0.000", "0.000"},
                                     {"9.000", "0.000", "0.000"}};
  ASSERT_EQ(lines.size(), 8 + 5);
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(lines[7 + k], placed({{5, QStringLiteral(" %1").arg(k)},
                                    {12, expected[k - 1][0]},
                                    {23, expected[k - 1][1]},
                                    {34, expected[k - 1][2]}}))
        << k;
  EXPECT_EQ(g.RacerNameByLane[3], "Cy");

  // Practice: no place words; with no lap at all the first lap line is still printed.
  for (auto& lane : g.LapTimes) lane.fill(0);
  g.LapCountByLane.fill(0);
  g.IsPractice = -1;
  race::PrintLaps();
  ASSERT_EQ(printer.documents().size(), 2);
  const QStringList practice = RecordingPrinter::pageLines(printer.documents()[1], 1);
  ASSERT_EQ(practice.size(), 8);
  EXPECT_EQ(practice[5], placed({{12, "Red"}, {23, "White"}, {34, "Blue"}}));
  EXPECT_EQ(practice[6], placed({{12, "Al"}, {23, "Bartholomew"}, {34, " Disabled"}}));
  EXPECT_EQ(practice[7], placed({{5, " 1"}, {12, "0.000"}, {23, "0.000"}, {34, "0.000"}}));
}

// A lap a lane counted without a time (added by hand, or counted while the race clock could not
// time it) reads "-" in the lap lists, which go on past it; laps past a lane's count stay as ever.
TEST_F(Reports, ALapWithoutATimeReadsAsADashAndTheListsGoOnPastIt) {
  // Races beginning with lap 0: the leader (lane 2) counted laps 0..3, lap 2 without a time; lane 1
  // laps 0..1, lap 1 without a time.
  g.FirstLapMinus1 = -1;
  g.LapTimes[2].fill(0);
  g.LapTimes[1].fill(0);
  const float leader[] = {1.5f, 4.25f, kNoLapTime, 4.0f};
  for (int k = 0; k < 4; ++k) g.LapTimes[2][size_t(k)] = leader[k];
  g.LapCountByLane[2] = 3;
  g.LapTimes[1][0] = 1.75f;
  g.LapCountByLane[1] = 1;
  g.LapCountByLane[3] = -1;  // the disabled lane: no crossing
  race::SaveLapTimesToText();
  EXPECT_EQ(LapTextBody, QStringLiteral(" 0      1.500       1.750       \r\n"
                                        " 1      4.250       -           \r\n"
                                        " 2      -           0.000       \r\n"
                                        " 3      4.000       0.000       \r\n"));

  // The printed list likewise.
  usePrinter();
  race::PrintLaps();
  ASSERT_EQ(printer.documents().size(), 1);
  const QStringList lines = RecordingPrinter::pageLines(printer.documents()[0], 1);
  ASSERT_EQ(lines.size(), 8 + 4);
  EXPECT_EQ(lines[8], placed({{5, " 0"}, {12, "1.500"}, {23, "1.750"}, {34, "0.000"}}));
  EXPECT_EQ(lines[9], placed({{5, " 1"}, {12, "4.250"}, {23, "-"}, {34, "0.000"}}));
  EXPECT_EQ(lines[10], placed({{5, " 2"}, {12, "-"}, {23, "0.000"}, {34, "0.000"}}));
  EXPECT_EQ(lines[11], placed({{5, " 3"}, {12, "4.000"}, {23, "0.000"}, {34, "0.000"}}));

  // The summary's crash share is of the laps with a time: best 4.000 s, laps 1..3 of lane 2 are
  // 4.25, none and 4.0, none above 1.2 x 4.0 = 4.8: 0 of 2; the average of laps 1..3 with a time,
  // (4.25 + 4.0) / 2 = 4.125, "4.13"; their median 4.25.
  g.BestLapMsByLane[2] = 4000;
  race::SaveSummaryToText();
  EXPECT_TRUE(SummaryTextBody.startsWith(QStringLiteral("1 BartholomeWhite   3    1:05.432   -     -      62.5   4.000 "
                                                        "4.13  4.25    0   0\r\n")))
      << SummaryTextBody.toStdString();
}

TEST_F(Reports, RaceTextFileGetsTheSummaryAppendedEachTimeAndAFailedWriteIsReported) {
  QTemporaryDir dir;
  DataFolder = dir.path() + QStringLiteral("/");
  const QString file = QStringLiteral("Club Race261217-0905.txt");
  modSaveData::SaveSummaryLaps(file);
  modSaveData::SaveSummaryLaps(file);
  const QString once = kRaceHeader + QStringLiteral("\r\n") +
                       QStringLiteral("1 BartholomeWhite   5    1:05.432   -     -      50.0   5.000 6.19  6.00    1   20\r\n"
                                      "Al         Insufficent data to display summary\r\n\r\n");
  EXPECT_EQ(readFileBytes(DataFolder + file), toAnsi(once + once));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());

  DataFolder = dir.path() + QStringLiteral("/missing/");
  modSaveData::SaveSummaryLaps(file);
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_TRUE(seams.prompts.messages()[0].text.startsWith("Error 76 ("));
  EXPECT_TRUE(seams.prompts.messages()[0].text.endsWith(") in procedure SaveSummaryLaps of Module modSaveData"));
  DataFolder.clear();
}
