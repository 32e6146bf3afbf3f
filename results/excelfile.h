#pragma once
// Spreadsheet files in the Excel 2.x binary form (BIFF2): a BOF record, one record per cell, an
// EOF record, nothing else. Every result grid offers "Save to Excel" through SaveFlexGridToExcel.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vyn {

class GridModel;

// One worksheet file written record by record; the records are gathered and the file is written
// whole by CloseFile (beside, then renamed: a failed write keeps what was there).
class ExcelFileV2 {
public:
  // Asks for the file name (save dialog "Save Race Data", the default name proposed; "" proposes
  // the date and time) and begins the sheet with BOF. False when the dialog was cancelled.
  bool OpenFile(const QString& sFileName);
  // Begins a sheet for the given path without a dialog.
  void OpenPath(const QString& path);
  // Ends the sheet with EOF and writes the file (AppError when it cannot be written).
  void CloseFile();

  // Rows and columns count from 1 here and from 0 in the file.
  // A LABEL: the text in Windows-1252, one byte per character, cut to 255 characters.
  void EWriteString(int excelRow, int excelCol, const QString& text);
  void EWriteInteger(int excelRow, int excelCol, int16_t value);
  void EWriteDouble(int excelRow, int excelCol, double value);

  const QString& path() const { return path_; }
  const QByteArray& bytes() const { return bytes_; }

private:
  void header(uint16_t type, uint16_t length, int excelRow, int excelCol);
  void put16(uint16_t v);
  QString path_;
  QByteArray bytes_;
};

namespace modFlexGrid {

// Exports a grid: fixed rows and fixed columns as text, other cells as numbers when they read as
// finite numbers of the display locale, else as text (an empty cell is an empty text). True when the
// file was written, false when the dialog was cancelled; AppError when it could not be written.
bool SaveFlexGridToExcel(const GridModel& grid, const QString& defaultName);
// The same into a given path, no dialog.
void SaveGridToExcelFile(const GridModel& grid, const QString& path);

// Default names of the exports: the data folder and the date stamp for the results and summary;
// for the lap grid the folder "Stats" of the data folder (made when missing) and "Laps " and the
// date stamp.
QString ResultsExportName();
QString LapsExportName();

}  // namespace modFlexGrid

}  // namespace vyn
