#include "results/savecommands.h"

#include "common/apperror.h"
#include "common/textfile.h"
#include "common/textformat.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "results/datafiles.h"
#include "results/excelfile.h"
#include "results/heatfiles.h"
#include "results/resultgrids.h"
#include "results/textreports.h"
#include "results/viewlaps.h"
#include "settings/modfiles.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace vyn::resultCommands {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void report(const AppError& e, const char* procedure, const char* form) {
  MsgBox(errorReport(e, QString::fromLatin1(procedure), ObjectKind::Form, QString::fromLatin1(form)));
}

// A spreadsheet export of a table; the date stamp of later default names becomes the export's.
bool exportGrid(const GridModel& grid, const std::function<QString()>& defaultName, const char* form) {
  try {
    g.DateStamp = modFlexGrid::ExcelDateStamp();
    return modFlexGrid::SaveFlexGridToExcel(grid, defaultName());
  } catch (const AppError& e) {
    report(e, "mnuSaveToExcel_Click", form);
    return false;
  }
}

// The save dialog of a Save To TextFile command; then the text report for a name holding ".txt"
// (case as typed), the data file for any other. "File ... has been saved" only once written.
struct TextFileSave {
  QString title;
  QString filter;
  QString defaultName;
  std::function<QString()> report;  // the text report, header and body each with a line end
  std::function<void(const QString&)> saveData;
  const char* form;
};

bool saveTextOrData(const TextFileSave& s) {
  FileDialogRequest request;
  request.title = s.title;
  request.fileName = s.defaultName;
  request.filter = s.filter;
  const std::optional<QString> chosen = services().prompts().saveFile(request);
  if (!chosen || chosen->trimmed().isEmpty()) return false;
  const QString name = *chosen;
  try {
    if (name.contains(QLatin1String(".txt"))) {
      writeAnsiFile(name, s.report());
    } else {
      s.saveData(name);
    }
  } catch (const AppError& e) {
    report(e, "mnuSaveToTextFile_Click", s.form);
    return false;
  }
  MsgBox(QStringLiteral("File ") + name + QStringLiteral(" has been saved"), MsgButtons::Ok, MsgIcon::Information,
         QStringLiteral("File Saved"));
  return true;
}

// The lane columns of the lap table (a table loaded from a file keeps the file's lanes).
int lapColumns() { return std::clamp(resultGrids.grdLaps.cols() - 1, 1, kMaxLanes); }

}  // namespace

bool ResultsSaveToExcel() {
  return exportGrid(resultGrids.grdRR, modFlexGrid::ResultsExportName, "frmVynResults");
}

bool SummarySaveToTextFile() {
  if (g.DateStamp.isEmpty()) g.DateStamp = formatDate(services().clock().now(), QStringLiteral("yymmdd-hhmm.txt"));
  TextFileSave s;
  s.title = QStringLiteral("Save Summary File");
  s.filter = QStringLiteral("Text File(*.txt)");
  s.defaultName = DataFolder + QStringLiteral("Summary ") + g.DateStamp;
  s.report = race::SummaryText;
  s.saveData = [](const QString& path) {
    const int lanes = resultGrids.summaryFileLanes != 0 ? resultGrids.summaryFileLanes : g.NumLanes;
    datafiles::SaveSummaryDataFile(path, resultGrids.grdSum, std::clamp<int>(lanes, 1, kMaxLanes));
  };
  s.form = "frmVynSummary";
  if (!saveTextOrData(s)) return false;
  g.SummaryNotSaved = 0;
  return true;
}

bool SummarySaveToExcel() {
  if (!exportGrid(resultGrids.grdSum, modFlexGrid::ResultsExportName, "frmVynSummary")) return false;
  g.SummaryNotSaved = 0;
  return true;
}

void SummaryPrint() {
  // A summary opened from a data file prints the rows it shows; otherwise the race's summary.
  if (resultGrids.summaryFileLanes != 0) {
    const QString title = DataFileTitle.isEmpty() ? QFileInfo(resultGrids.summaryCaption).fileName() : DataFileTitle;
    race::PrintSummaryTable(resultGrids.grdSum, resultGrids.summaryFileLanes, title, true);
    return;
  }
  race::PrintSummary(true);
}

bool LapsSaveToTextFile() {
  if (g.DateStamp.isEmpty()) g.DateStamp = formatDate(services().clock().now(), QStringLiteral("MMM-DD, H-MM"));
  TextFileSave s;
  s.title = QStringLiteral("Save Laps File");
  s.filter = QStringLiteral("Lap Files (*.lap);;Text Files(*.txt)");
  s.defaultName = DataFolder + QStringLiteral("Laps ") + g.DateStamp;
  s.report = [] {
    race::SaveLapTimesToText();
    // The header's lines end with their own line ends: lap 1 follows the names line at once.
    return LapTextHeader + LapTextBody + kCrLf;
  };
  s.saveData = [](const QString& path) { datafiles::SaveLapDataFile(path, resultGrids.grdLaps, lapColumns()); };
  s.form = "frmVynViewLaps";
  if (!saveTextOrData(s)) return false;
  g.LapsNotSaved = 0;
  return true;
}

bool LapsSaveToExcel() {
  if (!exportGrid(resultGrids.grdLaps, modFlexGrid::LapsExportName, "frmVynViewLaps")) return false;
  g.LapsNotSaved = 0;
  return true;
}

void LapsPrint() {
  // A lap table opened from a data file prints the laps and names it shows; otherwise the race's.
  if (resultGrids.lapsFileLanes != 0) {
    const QString& title = resultGrids.lapsFileTitle;
    race::PrintLapsTable(resultGrids.grdLaps, resultGrids.lapsFileLanes,
                         title.isEmpty() ? QFileInfo(resultGrids.lapsCaption).fileName() : title);
    return;
  }
  race::PrintLaps();
}

bool SaveLapsToExcel() {
  modViewLaps::ViewLaps(resultGrids.grdLaps);
  return LapsSaveToExcel();
}

}  // namespace vyn::resultCommands
