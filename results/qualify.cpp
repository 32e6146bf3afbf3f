/*
 * Ranks the racers by best lap and delivers that ranking as a table, a text file and a printout.
 * The sort fills a shared order array and each racer's position; the table and the file are both
 * built by walking that array, so a sort has to come first. The periodic refresh does its own sort
 * and rewrites the table only on a change, while printing reads just the cells of the grid it is
 * given.
 */
#include "results/qualify.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "common/textformat.h"
#include "model/racers.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/modfiles.h"

#include <algorithm>
#include <vector>

namespace vyn::modQualify {

std::array<int16_t, 201> QualifyOrder{};

namespace {
// Clamped so that the loops and the sort range below never go past kMaxRacers or take a negative
// count.
int racers() { return std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers); }
}  // namespace

void SortQualifyOrder() {
  const int n = racers();
  // Starting again from racer order makes ties fall by racer number, not by the previous ranking.
  // Best laps of 5200, 4900 and 5200 give the order 2, 1, 3.
  for (int p = 1; p <= n; ++p) QualifyOrder[size_t(p)] = int16_t(p);
  std::stable_sort(QualifyOrder.begin() + 1, QualifyOrder.begin() + 1 + n, [](int16_t a, int16_t b) {
    return modRotation::Racers(a).BestLap < modRotation::Racers(b).BestLap;
  });
  for (int p = 1; p <= n; ++p) modRotation::Racers(QualifyOrder[size_t(p)]).Position = int16_t(p);
}

void QualifyBestLapDisplay(GridModel& grid) {
  try {
    const int n = racers();
    GridBatch batch(grid);
    grid.setCols(3);
    grid.setRows(n + 1);
    grid.setTextMatrix(0, 0, QStringLiteral("Pos"));
    grid.setTextMatrix(0, 1, QStringLiteral("Name"));
    grid.setTextMatrix(0, 2, QStringLiteral("Best"));
    for (int p = 1; p <= n; ++p) {
      const RacerRecord& rec = modRotation::Racers(QualifyOrder[size_t(p)]);
      grid.setTextMatrix(p, 0, QString::number(p));
      grid.setTextMatrix(p, 1, rec.Name);
      grid.setTextMatrix(p, 2, formatNumber(double(rec.BestLap) / 1000.0, QStringLiteral("0.000")));
    }
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("QualifyBestLapDisplay"), ObjectKind::Module, QStringLiteral("modQualify")));
  }
}

void RefreshQualifyDisplay(GridModel& grid) {
  SortQualifyOrder();
  // What the table was last written from.
  struct Shown {
    const GridModel* grid = nullptr;
    std::vector<int32_t> bestLaps;
    QStringList names;
    bool operator==(const Shown&) const = default;
  };
  // One memory serves all callers, so a call with a different grid counts as a change and writes
  // the table.
  static Shown last;
  Shown now{&grid, {}, {}};
  const int n = racers();
  now.bestLaps.reserve(size_t(n));
  for (int p = 1; p <= n; ++p) {
    const RacerRecord& rec = modRotation::Racers(QualifyOrder[size_t(p)]);
    now.bestLaps.push_back(rec.BestLap);
    now.names << rec.Name;
  }
  // The row count is checked too, so a grid resized elsewhere is filled again even when the
  // ranking is unchanged.
  if (now == last && grid.rows() == n + 1) return;
  QualifyBestLapDisplay(grid);
  last = std::move(now);
}

QualifyLayout QualifyLayoutFor(int windowWidth, int windowHeight) {
  QualifyLayout out;
  out.gridWidth = windowWidth - 600;
  out.gridHeight = windowHeight - 1200;
  // Leaves ok false, with the computed sizes still in the result.
  if (out.gridWidth <= 0 || out.gridHeight <= 0) return out;
  out.ok = true;
  out.fontSize = double(out.gridWidth) / 360.0;
  const double shares[3] = {0.1, 0.4, 0.3};
  // A window width of 4250 gives a grid width of 3650 and columns of 360, 1440 and 1080; a fifth
  // of the shared width stays free.
  for (int c = 0; c < 3; ++c) out.colWidth[c] = int(roundHalfEven(double(out.gridWidth - 50) * shares[c]));
  return out;
}

void SaveQualifyResults() {
  // The name goes down to the minute, so a second save within the same minute adds to the same
  // file.
  const QString file =
      QualifiersFolder + QStringLiteral("Qualify") + formatDate(services().clock().now(), QStringLiteral("yymmdd-hhmm")) +
      QStringLiteral(".txt");
  QString text;
  for (int p = 1; p <= racers(); ++p) {
    const RacerRecord& rec = modRotation::Racers(QualifyOrder[size_t(p)]);
    text += PadString(QString::number(p), 3) + PadString(rec.Name, 20) +
            formatNumber(double(rec.BestLap) / 1000.0, QStringLiteral("0.000")) + QStringLiteral("\r\n");
  }
  writeAnsiFile(resolveCase(file), text, WriteMode::Append);
}

void PrintMSFlexGrid(const GridModel& grid) {
  PrintJob& printer = services().printer();
  printer.setDocumentName(QStringLiteral("Qualifiers"));
  try {
    printer.setFontSize(14);
    printer.printLine();
    printer.print(displayLocale().toString(services().clock().now(), QLocale::ShortFormat));
    printer.printLine();
    for (int r = 0; r < grid.rows(); ++r) {
      for (int c = 0; c < grid.cols(); ++c) {
        printer.print(grid.textMatrix(r, c), false);
        // The stop depends on the column alone: 20 after the first cell, 40 after the second.
        printer.tab(20 * (c + 1));
      }
      printer.printLine();
    }
    printer.print(QStringLiteral("End"));
    printer.endDoc();
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("PrintMSFlexGrid"), ObjectKind::Module, QStringLiteral("modQualify")));
  }
}

}  // namespace vyn::modQualify
