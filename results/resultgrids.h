#pragma once
// The tables of the result windows, held in the core: the race results, the summary, the lap
// times, the live laps, the best laps and the qualifiers. The builders fill them from the race
// data; the windows show them through a GridView and say here whether they are visible, so that
// the race loop's redraw tick refreshes exactly the visible ones.
//
// A refresh does only what changed: each table remembers what it was built from (the lap counts,
// the positions, the racers' laps and points ...) and rebuilds when that changed, and then writes
// only the cells whose text or colour differs. The live lap table grows by the laps counted; the
// best-lap table writes the best laps and positions that changed.
#include "common/hookslots.h"
#include "model/gridmodel.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace vyn {

struct ResultGrids {
  GridModel grdRR{2, 9};         // frmVynResults
  GridModel grdSum{10, 13};      // frmVynSummary
  GridModel grdLaps{12, 9};      // frmVynViewLaps
  GridModel liveLaps{2, 9};      // FrmViewlaps2
  GridModel grdBestLaps{10, 9};  // frmBestLaps
  GridModel QualifyGrid{2, 3};   // frmQualify

  bool resultsVisible = false;
  bool summaryVisible = false;
  bool lapsVisible = false;
  bool liveLapsVisible = false;
  bool bestLapsVisible = false;
  bool qualifyVisible = false;

  // Lanes of the summary on show when it came from a data file (0: built from the race, the
  // program's lanes). Saving it again keeps the file's lane count, so every place it holds is read
  // back; printing it prints the file's rows.
  int summaryFileLanes = 0;
  // The lap table on show when it came from a data file: its lanes (0: built from the race) and
  // its title line. Printing it prints the file's laps and names.
  int lapsFileLanes = 0;
  QString lapsFileTitle;

  // The captions of the windows: set by the builders, or to the file's name by File > Open.
  QString resultsCaption = QStringLiteral("Race Results");
  QString summaryCaption = QStringLiteral("View Summary");
  QString lapsCaption = QStringLiteral("View Lap Times");
  QString bestLapsCaption;

  // The summary is built from the race again: no file's lanes, the window's own caption.
  void summaryFromRace() {
    summaryFileLanes = 0;
    summaryCaption = QStringLiteral("View Summary");
  }

  ResultGrids();
};

extern ResultGrids resultGrids;

// What the core and the main window ask of the result windows. The wiring sets these while the
// windows live; unset, nothing is asked.
#define VYN_RESULT_WINDOW_SLOTS(SLOT)                                                             \
  /* Told after a redraw tick rebuilt a table, so that the windows show the captions that go with \
     what they now hold. */                                                                       \
  SLOT(void(), tablesRefreshed)                                                                   \
  /* Closes every result window (the main window's end). */                                       \
  SLOT(void(), UnloadResultWindows)
struct ResultWindowCalls {
  VYN_HOOK_SLOTS(VYN_RESULT_WINDOW_SLOTS)
};
ResultWindowCalls& resultWindowCalls();

namespace results {
// The race loop's redraw tick: rebuilds the visible results, lap times and summary tables (the
// results table not in practice) and brings the visible best-lap table up to date.
void RefreshResultWindows();
// The best-lap table brought up to date with the race: laid out again when the field, the lanes
// or the runs changed, otherwise only its positions, best laps and holder marks that changed are
// written; its caption names the race title. True when the table was laid out again or its caption
// changed.
bool RefreshBestLaps();
}  // namespace results

}  // namespace vyn
