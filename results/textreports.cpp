#include "results/textreports.h"

#include "common/apperror.h"
#include "common/textformat.h"
#include "model/gridmodel.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/printer.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "model/lapstats.h"
#include "settings/appsettings.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vyn {

QString SummaryTextHeader;
QString SummaryTextBody;
QString LapTextHeader;
QString LapTextBody;

namespace race {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kInsufficient = QStringLiteral(" Insufficent data to display summary");

int laneCount() { return std::clamp<int>(g.NumLanes, 0, kMaxLanes); }
QString pad(const QString& s, int width) { return PadString(s, int16_t(width)); }
int lapsOf(int lane) { return g.LapCountByLane[size_t(lane)]; }
bool disabled(int lane) { return appSettings().laneDisabled(lane); }
QString colourName(int lane) { return appSettings().laneColorName(lane); }

// m:ss.mmm of the lane's last crossing.
QString totalTime(int lane) {
  const int64_t ms = std::max<int64_t>(0, g.LapEndMsByLane[size_t(lane)]);
  return QStringLiteral("%1:%2.%3")
      .arg(ms / 60000)
      .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
      .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

bool hasBest(int lane) {
  const int32_t best = g.BestLapMsByLane[size_t(lane)];
  return best > 0 && best != kNoBestLapMs;
}
// Speed from the lane's best lap, once the lane has more than one lap and a best lap.
QString mph(int lane) {
  if (lapsOf(lane) <= 1 || !hasBest(lane)) return QString();
  return formatNumber(g.SpeedMultiplierByLane[size_t(lane)] / (g.BestLapMsByLane[size_t(lane)] / 1000.0),
                      QStringLiteral("0.0"));
}
QString best(int lane, const char* pattern) {
  if (!hasBest(lane)) return QString();
  return formatNumber(g.BestLapMsByLane[size_t(lane)] / 1000.0, QString::fromLatin1(pattern));
}

// True while lap k is one the lane counted (laps FirstLapMinus1 + 1 up to its count).
bool counted(int lane, int k) { return k > g.FirstLapMinus1 && k <= lapsOf(lane); }

// A lap time of the lap lists: "-" for a lap the lane counted without a time.
QString lapTime(int lane, int k) {
  const float t = g.LapTimes[size_t(lane)][size_t(k)];
  if (!lapstats::HasLapTime(t) && counted(lane, k)) return QStringLiteral("-");
  return formatNumber(t, QStringLiteral("0.000"));
}

// True while lap k of the lane is in the lap lists: it has a time or the lane counted it.
bool listed(int lane, int k) { return g.LapTimes[size_t(lane)][size_t(k)] != 0 || counted(lane, k); }

// The text report's crash laps: slower than 1.2 x the best lap, in races and practice alike; the
// share is of the laps with a time.
void textCrashes(int lane) {
  const size_t l = size_t(lane);
  const int n = lapstats::CountedLaps(lane);
  const double limit = 1.2 * g.BestLapMsByLane[l] / 1000.0;
  int32_t count = 0;
  int timed = 0;
  for (int k = 1; k <= n; ++k) {
    const float t = g.LapTimes[l][size_t(k)];
    if (lapstats::HasLapTime(t)) ++timed;
    if (t > limit) ++count;
  }
  lapStats.CrashCountByLane[l] = count;
  lapStats.CrashPercentByLane[l] = timed > 0 ? int32_t(roundHalfEven(count * 100.0 / timed)) : 0;
}

QString averageText(int lane) {
  lapstats::UpdateAverage(lane);
  return formatNumber(lapStats.AvgLapSecByLane[size_t(lane)], QStringLiteral("0.00"));
}

// Texts at print columns, then the line end.
using Columns = std::vector<std::pair<int, const char*>>;
void printAt(PrintJob& pr, int column, const QString& text) {
  pr.tab(column);
  pr.print(text, false);
}
void printNumberAt(PrintJob& pr, int column, double value) {
  pr.tab(column);
  pr.printNumber(value, false);
}
void printLine(PrintJob& pr, const Columns& columns) {
  for (const auto& [column, text] : columns) printAt(pr, column, QString::fromLatin1(text));
  pr.printLine();
}

void reportPrinterProblem() { MsgBox(QStringLiteral("There was a problem printing to your printer.")); }

}  // namespace

void SaveSummaryToText() {
  const bool practice = g.IsPractice != 0;
  SummaryTextBody.clear();
  if (!practice) {
    SummaryTextHeader = pad(" Pos", 12) + pad("Lane", 7) + pad("Total", 6) + pad("Total", 11) + pad("Lag", 6) +
                        pad("Lag", 7) + pad("Best", 7) + pad("Best", 6) + pad("Avg", 6) + kCrLf + pad(" Name", 12) +
                        pad("Color", 7) + pad("Laps", 6) + pad("Time", 11) + pad("First", 6) + pad("Behind", 7) +
                        pad("MPH", 7) + pad("Lap", 6) + pad("Time", 6) + pad("Med", 6) + pad("Crash", 5) + " %" + kCrLf;
    if (g.LaneByPosition[1] == 0) {
      MsgBox(QStringLiteral("Insufficent data to display summary"), MsgButtons::Ok, MsgIcon::Information,
             QStringLiteral("Summary"));
      return;
    }
  } else {
    SummaryTextHeader = pad("Racer", 10) + pad("Lane", 7) + pad("Total", 6) + pad("Best", 7) + pad("Best", 7) +
                        pad("Ave", 7) + kCrLf + pad("Name", 10) + pad("Color", 7) + pad("Laps", 6) + pad("MPH", 7) +
                        pad("Lap", 7) + pad("Time", 7) + pad("Med", 6) + pad("Crash", 6) + " %" + kCrLf;
  }
  subSortLapTimes();
  const int minLaps = g.FirstLapMinus1 + 2;
  for (int p = 1; p <= laneCount(); ++p) {
    const int lane = practice ? p : g.LaneByPosition[size_t(p)];
    if (!isLane(lane) || disabled(lane)) continue;
    const QString name = g.RacerNameByLane[size_t(lane)];
    if (lapsOf(lane) < minLaps) {
      SummaryTextBody += pad(name, practice ? 9 : 10) + kInsufficient + kCrLf;
      continue;
    }
    textCrashes(lane);
    const QString crashes = QString::number(lapStats.CrashCountByLane[size_t(lane)]);
    const QString percent = QString::number(lapStats.CrashPercentByLane[size_t(lane)]);
    const QString median = lapStats.MedianLapTextByLane[size_t(lane)];
    const QString laps = QString::number(lapsOf(lane));
    if (!practice) {
      SummaryTextBody += QString::number(p) + " " + pad(name, 10) + pad(colourName(lane), 8) + pad(laps, 5) +
                         pad(totalTime(lane), 11) + pad(g.LagFirstTextByLane[size_t(lane)], 6) +
                         pad(g.LagBehindTextByLane[size_t(lane)], 7) + pad(mph(lane), 7) +
                         pad(best(lane, "0.000"), 6) + pad(averageText(lane), 6) + pad(median, 8) + pad(crashes, 4) +
                         percent + kCrLf;
    } else {
      SummaryTextBody += pad(name, 10) + pad(colourName(lane), 8) + pad(laps, 5) + pad(mph(lane), 7) +
                         pad(best(lane, "0.00"), 7) + pad(averageText(lane), 7) + pad(median, 7) + pad(crashes, 6) +
                         percent + kCrLf;
    }
  }
}

QString SummaryText() {
  SaveSummaryToText();
  return SummaryTextHeader + kCrLf + SummaryTextBody + kCrLf;
}

namespace {

// The printed summary's page head and its two title lines, race or practice layout.
void printSummaryHead(PrintJob& pr, bool practice, const QString& title) {
  pr.setOrientation(PageOrientation::Landscape);
  for (int i = 0; i < 3; ++i) pr.printLine();
  pr.setFontSize(20);
  printAt(pr, 10, appSettings().installation.TrackName);
  pr.printLine();
  printAt(pr, 10, QStringLiteral("Summary,  ") + title);
  pr.printLine();
  pr.setFontSize(12);
  printAt(pr, 17, formatDate(services().clock().now(), QStringLiteral("MMM-DD, H:MM")));
  pr.printLine();
  pr.printLine();
  if (!practice) {
    printLine(pr, {{6, "Pos"}, {23, "Lane"}, {31, "Total"}, {39, "Total"}, {53, "Lag"}, {61, "Lag"}, {69, "Best"},
                   {77, "Best"}, {84, "Avg"}});
    printLine(pr, {{8, "Name"}, {23, "Color"}, {31, "Laps"}, {39, "Time"}, {53, "First"}, {61, "Behind"},
                   {69, "MPH"}, {77, "Lap"}, {84, "Time"}, {92, "Med"}, {99, "Crash"}, {107, "%"}});
  } else {
    printLine(pr, {{23, "Lane"}, {31, "Total"}, {39, "Total"}, {53, "Best"}, {61, "Best"}, {69, "Avg"}});
    printLine(pr, {{6, "Name"}, {23, "Color"}, {31, "Laps"}, {39, "Time"}, {53, "MPH"}, {61, "Lap"},
                   {69, "Time"}, {77, "Med"}, {84, "Crash"}, {92, "%"}});
  }
}

// The print columns of the summary table's columns 2..12 (0 and 1 go together at column 6); the
// practice layout leaves the lag columns out.
constexpr int kRaceColumns[13] = {6, 6, 23, 31, 39, 53, 61, 69, 77, 84, 92, 99, 107};
constexpr int kPracticeColumns[13] = {6, 6, 23, 31, 39, 0, 0, 53, 61, 69, 77, 84, 92};

}  // namespace

void PrintSummary(bool endJob) {
  PrintJob& pr = services().printer();
  pr.setDocumentName(QStringLiteral("Summary"));
  const bool practice = g.IsPractice != 0;
  try {
    printSummaryHead(pr, practice, g.RaceTitle);
    subSortLapTimes();
    for (int p = 1; p <= laneCount(); ++p) {
      const int lane = practice ? p : g.LaneByPosition[size_t(p)];
      if (!isLane(lane)) continue;  // before any ranking there is no lane to print
      const size_t l = size_t(lane);
      const QString name = g.RacerNameByLane[l];
      const QString lead = practice ? name : QString::number(p) + QStringLiteral(" ") + name;
      if (disabled(lane)) {
        printAt(pr, 6, practice ? QStringLiteral(" Disabled") : QString::number(p) + QStringLiteral(" Disabled"));
        printAt(pr, 23, colourName(lane));
        pr.printLine();
        continue;
      }
      const int minLaps = practice ? g.FirstLapMinus1 + 2 : g.FirstLapMinus1 + 1;
      if (lapsOf(lane) < minLaps) {
        printAt(pr, 6, lead);
        printAt(pr, 23, colourName(lane));
        printAt(pr, 31, kInsufficient);
        pr.printLine();
        continue;
      }
      // The printed average is kept as printed (two decimals); crash laps by the summary grid's rule.
      lapstats::UpdateAverage(lane);
      const QString avgText = formatNumber(lapStats.AvgLapSecByLane[l], QStringLiteral("0.00"));
      const double avg = displayLocale().toDouble(avgText);
      lapStats.AvgLapSecByLane[l] = float(avg);
      lapstats::UpdateCrashes(lane, practice);
      printAt(pr, 6, lead);
      printAt(pr, 23, colourName(lane));
      printNumberAt(pr, 31, lapsOf(lane));
      printAt(pr, 39, totalTime(lane));
      int column = 53;
      if (practice) {
        printAt(pr, 53, mph(lane));
        printAt(pr, 61, best(lane, "0.00"));
        column = 69;
      } else {
        printAt(pr, 53, g.LagFirstTextByLane[l]);
        printAt(pr, 61, g.LagBehindTextByLane[l]);
        printAt(pr, 69, mph(lane));
        printAt(pr, 77, best(lane, "0.000"));
        column = 84;
      }
      // Average, median, crashes and percentage follow at 8, 8 and 7 columns' distance (practice
      // 69, 77, 84, 92; races 84, 92, 99, 107).
      printNumberAt(pr, column, avg);
      printAt(pr, column + 8, lapStats.MedianLapTextByLane[l]);
      printNumberAt(pr, column + 15, lapStats.CrashCountByLane[l]);
      printNumberAt(pr, column + 23, lapStats.CrashPercentByLane[l]);
      pr.printLine();
    }
    if (endJob || modRotation::NumRacers > 10) pr.endDoc();
  } catch (const AppError&) {
    reportPrinterProblem();
  }
}

void PrintSummaryTable(const GridModel& grdSum, int lanes, const QString& title, bool endJob) {
  PrintJob& pr = services().printer();
  pr.setDocumentName(QStringLiteral("Summary"));
  // The table says its layout: practice heads its first column "Lane ".
  const bool practice = grdSum.textMatrix(1, 0).trimmed() == QLatin1String("Lane");
  const int* columns = practice ? kPracticeColumns : kRaceColumns;
  try {
    printSummaryHead(pr, practice, title);
    const int lastRow = std::min(std::clamp(lanes, 0, kMaxLanes) + 1, grdSum.rows() - 1);
    for (int row = 2; row <= lastRow; ++row) {
      bool any = false;
      for (int c = 0; c < 13; ++c) any = any || !grdSum.textMatrix(row, c).isEmpty();
      if (!any) continue;
      const QString name = grdSum.textMatrix(row, 1);
      printAt(pr, 6, practice ? name : grdSum.textMatrix(row, 0) + QStringLiteral(" ") + name);
      for (int c = 2; c < 13; ++c)
        if (columns[c] != 0) printAt(pr, columns[c], grdSum.textMatrix(row, c));
      pr.printLine();
    }
    if (endJob || modRotation::NumRacers > 10) pr.endDoc();
  } catch (const AppError&) {
    reportPrinterProblem();
  }
}

void SaveLapTimesToText() {
  const bool practice = g.IsPractice != 0;
  const int lanes = laneCount();
  LapTextHeader = g.RaceTitle + kCrLf;
  LapTextBody.clear();
  const int first = std::max(0, g.FirstLapMinus1 + 1);
  // The lanes of the columns, left to right.
  std::vector<int> shown;
  QString colours = pad("Lap", 8);
  QString names;
  if (!practice) {
    names = pad(" No", 8);
    for (int p = 1; p <= lanes; ++p) {
      const int lane = g.LaneByPosition[size_t(p)];
      if (!isLane(lane) || disabled(lane)) continue;
      shown.push_back(lane);
      colours += pad(colourName(lane), 12);
      names += pad(g.RacerNameByLane[size_t(lane)], 12);
    }
  } else {
    names = pad(" No", 7);
    for (int lane = 1; lane <= lanes; ++lane) {
      shown.push_back(lane);
      colours += pad(colourName(lane), 12);
      names += pad(raceScreen.lblName[size_t(lane)].Caption, 12);
    }
  }
  LapTextHeader += colours + kCrLf + names + kCrLf;
  // A race runs to the leader's last lap; practice while any of the eight lanes has a time or a
  // lane counted the lap.
  const int leader = g.LaneByPosition[1];
  if (!practice && !isLane(leader)) return;
  const auto more = [practice, leader, lanes](int k) {
    if (!practice) return listed(leader, k);
    for (int lane = 1; lane <= kMaxLanes; ++lane)
      if (g.LapTimes[size_t(lane)][size_t(k)] != 0 || (lane <= lanes && counted(lane, k))) return true;
    return false;
  };
  for (int k = first; k <= kLastLap && more(k); ++k) {
    LapTextBody += pad(QStringLiteral(" ") + QString::number(k), 8);
    for (int lane : shown) LapTextBody += pad(lapTime(lane, k), 12);
    LapTextBody += kCrLf;
  }
}

namespace {

// The printed lap list's column of place p.
int lapColumn(int p) { return 11 * p + 1; }

// The printed lap list's page head: track and title, then (for a race) the place words of its
// columns.
void printLapsHead(PrintJob& pr, const QString& title, bool placeWords, int lanes) {
  pr.setFontSize(20);
  pr.printLine();
  pr.printLine();
  printAt(pr, 9, appSettings().installation.TrackName);
  pr.printLine();
  printAt(pr, 9, title);
  pr.printLine();
  pr.setFontSize(12);
  pr.printLine();
  if (placeWords) {
    static const char* const words[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth"};
    for (int p = 1; p <= lanes; ++p) printAt(pr, lapColumn(p), QString::fromLatin1(words[p - 1]));
    pr.printLine();
  }
}

}  // namespace

void PrintLaps() {
  PrintJob& pr = services().printer();
  pr.setDocumentName(QStringLiteral("Laps"));
  const bool practice = g.IsPractice != 0;
  const int lanes = laneCount();
  // The lane of each printed column (0: none yet) and its name; a disabled lane is printed as
  // " Disabled" without changing the racer's name.
  LaneArray<int> laneAt{};
  LaneArray<QString> names;
  for (int p = 1; p <= lanes; ++p) {
    const int lane = practice ? p : g.LaneByPosition[size_t(p)];
    if (!isLane(lane)) continue;
    laneAt[size_t(p)] = lane;
    names[size_t(p)] = disabled(lane) ? QStringLiteral(" Disabled") : g.RacerNameByLane[size_t(lane)];
  }
  const auto anyLap = [&](int k) {
    for (int p = 1; p <= lanes; ++p)
      if (laneAt[size_t(p)] && listed(laneAt[size_t(p)], k)) return true;
    return false;
  };
  try {
    printLapsHead(pr, g.RaceTitle, !practice, lanes);
    for (int p = 1; p <= lanes; ++p)
      if (laneAt[size_t(p)]) printAt(pr, lapColumn(p), colourName(laneAt[size_t(p)]));
    pr.printLine();
    for (int p = 1; p <= lanes; ++p)
      if (laneAt[size_t(p)]) printAt(pr, lapColumn(p), names[size_t(p)]);
    pr.printLine();
    // The first lap line is printed even without laps; the next while any column has a time.
    for (int k = std::max(0, g.FirstLapMinus1 + 1); k <= kLastLap; ++k) {
      printNumberAt(pr, 5, k);
      for (int p = 1; p <= lanes; ++p)
        if (laneAt[size_t(p)]) printAt(pr, lapColumn(p), lapTime(laneAt[size_t(p)], k));
      pr.printLine();
      if (k == kLastLap || !anyLap(k + 1)) break;
    }
    pr.endDoc();
  } catch (const AppError&) {
    reportPrinterProblem();
  }
}

void PrintLapsTable(const GridModel& grdLaps, int lanes, const QString& title) {
  PrintJob& pr = services().printer();
  pr.setDocumentName(QStringLiteral("Laps"));
  lanes = std::min(std::clamp(lanes, 0, kMaxLanes), grdLaps.cols() - 1);
  // A race's table labels its first lap row "0"; practice starts at "RT" or "1".
  const bool race = grdLaps.textMatrix(2, 0) == QLatin1String("0");
  const auto printRow = [&](int row, int labelColumn) {
    if (labelColumn != 0) printAt(pr, labelColumn, grdLaps.textMatrix(row, 0));
    for (int p = 1; p <= lanes; ++p) {
      const QString text = grdLaps.textMatrix(row, p);
      if (!text.isEmpty()) printAt(pr, lapColumn(p), text);
    }
    pr.printLine();
  };
  // The rows after the laps are empty.
  int lastRow = 2;
  for (int row = 3; row < grdLaps.rows(); ++row)
    for (int c = 0; c <= lanes; ++c)
      if (!grdLaps.textMatrix(row, c).isEmpty()) lastRow = row;
  try {
    printLapsHead(pr, title, race, lanes);
    printRow(0, 0);
    printRow(1, 0);
    // The first lap line is printed even without laps, as the race's list has it.
    for (int row = 2; row <= lastRow; ++row) printRow(row, 5);
    pr.endDoc();
  } catch (const AppError&) {
    reportPrinterProblem();
  }
}

}  // namespace race
}  // namespace vyn
