#pragma once
// The summary and lap data files: the cells of the summary grid or of the lap grid as plain text,
// so that they can be shown again later by File > Open. Both begin with the lane count as a
// number line (" 4 ") and the data file title, then hold one cell text per line, row by row
// (Windows-1252, CR LF). A file is read whole and checked before anything is shown.
#include <QString>
#include <QStringList>
#include <vector>

namespace vyn {

class GridModel;

// The title line of the data files: the title of the last file opened ("" until one is).
extern QString DataFileTitle;

namespace datafiles {

inline constexpr int kSummaryCols = 13;
// Rows 0..9: the two title rows and the places (or lanes) 1..8.
inline constexpr int kSummaryRows = 10;

// The file texts. The summary carries rows 0..9 of columns 0..12; the lap file every row of
// columns 0..lanes.
QString SummaryDataText(const GridModel& grdSum, int lanes);
QString LapDataText(const GridModel& grdLaps, int lanes);
// Writes them whole (AppError when the file cannot be written; the previous file stays).
void SaveSummaryDataFile(const QString& path, const GridModel& grdSum, int lanes);
void SaveLapDataFile(const QString& path, const GridModel& grdLaps, int lanes);

// The most rows a lap data file holds: the two title rows and laps 0..3000.
inline constexpr int kMostLapRows = 3003;

struct DataFile {
  int lanes = 0;
  QString title;
  std::vector<QStringList> rows;  // cell texts by row, then column
  bool damaged = false;           // the file held what the program does not write
};

// Reads a data file. AppError 62 when it ends before its first cell, 13 when its lane count is not a
// whole number; the lane count is not checked here (see validLanes). A file that holds what the
// program does not write is read as far as it can be and marked damaged: a cell (or title) with a
// control character or longer than any name reads as empty; a file cut short (its last line
// without its line end, a row without all its cells) gives empty cells for what it lacks; a
// summary file of other than nine or ten rows, a lap file of more than kMostLapRows rows (the
// rows after them are not read).
DataFile ParseSummaryDataFile(const QByteArray& bytes);
DataFile ParseLapDataFile(const QByteArray& bytes);
inline bool validLanes(int lanes) { return lanes >= 1 && lanes <= 8; }

// Puts a read file into its grid. The summary: the cells it holds, centred, "Insufficent" and
// "Data" in red, the column widths of the summary; other rows keep what they held. The laps: the
// grid emptied and sized to the file, titles left-centred and times centred.
void ApplySummary(const DataFile& file, GridModel& grdSum);
void ApplyLaps(const DataFile& file, GridModel& grdLaps);

// What File > Open chose.
struct OpenChoice {
  enum Kind { Nothing, Shell, TextView, Laps, Summary } kind = Nothing;
  QString path;
  DataFile file;  // Laps and Summary
  QString text;   // TextView: the file's text
};
// File > Open without its windows: the open dialog in the data folder; a name ending in ".txt"
// is handed to the desktop's program for text (nothing else is), any other name holding ".txt"
// is read as text to be shown; a name holding ".lap" is read as a lap data file, any other as a
// summary data file. A file that cannot be read is reported ("Error n (...) in procedure
// mnuOpen_Click of Form frmVynTimer"), one whose lane count is not 1..8 gets a message; either
// way nothing is loaded. A damaged file is loaded as far as it can be read, with one message
// that names it.
OpenChoice mnuOpen_Click();

}  // namespace datafiles
}  // namespace vyn
