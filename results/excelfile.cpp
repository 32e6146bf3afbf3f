/*
 * Builds a BIFF2 worksheet in memory and exports grids through it. A sheet has to be begun by
 * OpenFile or OpenPath, then filled with cell records, then ended by CloseFile, which alone writes
 * to disk. The two export functions follow that order and share writeCells, which decides for each
 * cell whether it becomes a number or a text; they differ only in where the path comes from.
 */
#include "results/excelfile.h"

#include "common/ansi.h"
#include "common/textfile.h"
#include "common/textformat.h"
#include "model/gridmodel.h"
#include "platform/services.h"
#include "results/heatfiles.h"
#include "settings/modfiles.h"

#include <QDir>
#include <cmath>
#include <cstring>

namespace vyn {

namespace {
constexpr uint16_t kBof = 0x0009;
constexpr uint16_t kLabel = 0x0004;
constexpr uint16_t kInteger = 0x0002;
constexpr uint16_t kNumber = 0x0003;
constexpr uint16_t kEof = 0x000A;
// The length of a label is stored in a single byte.
constexpr int kMaxLabel = 255;
}  // namespace

// Low byte first, as the format wants: 0x0010 becomes 10 00.
void ExcelFileV2::put16(uint16_t v) {
  bytes_.append(char(v & 0xFF));
  bytes_.append(char(v >> 8));
}

// length counts what follows the length field: 7 bytes written here (row 2, column 2, attributes
// 3) plus the value. The caller must append exactly length - 7 bytes, or a reader loses its place
// in the records after it: 2 for an integer (9), 8 for a double (15), 1 + n for a text of n bytes
// (8 + n).
void ExcelFileV2::header(uint16_t type, uint16_t length, int excelRow, int excelCol) {
  put16(type);
  put16(length);
  put16(uint16_t(excelRow - 1));
  put16(uint16_t(excelCol - 1));
  bytes_.append(3, '\0');  // cell attributes
}

bool ExcelFileV2::OpenFile(const QString& sFileName) {
  const QString name = sFileName.isEmpty()
                           ? formatDate(services().clock().now(), QStringLiteral("MMM DD YYYY, H MM"))
                           : sFileName;
  FileDialogRequest request;
  request.title = QStringLiteral("Save Race Data");
  request.fileName = name;
  request.filter = QStringLiteral("Excel Files (*.xls)");
  request.defaultSuffix = QStringLiteral("xls");
  const std::optional<QString> chosen = services().prompts().saveFile(request);
  // A cancelled dialog leaves path_ and bytes_ untouched.
  if (!chosen || chosen->trimmed().isEmpty()) return false;
  OpenPath(*chosen);
  return true;
}

void ExcelFileV2::OpenPath(const QString& path) {
  path_ = path;
  // Drops the records of an earlier sheet, so one object can write several in turn.
  bytes_.clear();
  put16(kBof);
  // The BOF body is the two 16-bit words that follow.
  put16(4);
  put16(0x0002);  // version
  put16(0x0010);  // worksheet
}

void ExcelFileV2::CloseFile() {
  put16(kEof);
  put16(0);
  writeFileBytes(path_, bytes_, WriteMode::Replace);
}

void ExcelFileV2::EWriteString(int excelRow, int excelCol, const QString& text) {
  const QByteArray data = toAnsi(text.left(kMaxLabel));
  header(kLabel, uint16_t(8 + data.size()), excelRow, excelCol);
  bytes_.append(char(uint8_t(data.size())));
  bytes_.append(data);
}

void ExcelFileV2::EWriteInteger(int excelRow, int excelCol, int16_t value) {
  header(kInteger, 9, excelRow, excelCol);
  put16(uint16_t(value));
}

void ExcelFileV2::EWriteDouble(int excelRow, int excelCol, double value) {
  header(kNumber, 15, excelRow, excelCol);
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Shifting fixes the byte order whatever the machine uses: 1.0 is written as six zero bytes,
  // then F0 3F.
  for (int i = 0; i < 8; ++i) bytes_.append(char((bits >> (8 * i)) & 0xFF));
}

namespace modFlexGrid {

namespace {
// Loops count from 1 as the record methods do, hence the - 1 at each grid access. The limits
// against R and C matter when a grid has more fixed rows or columns than rows or columns.
void writeCells(ExcelFileV2& xl, const GridModel& grid) {
  const int F = grid.fixedRows(), R = grid.rows(), C = grid.cols(), FC = grid.fixedCols();
  for (int r = 1; r <= F && r <= R; ++r)
    for (int c = 1; c <= C; ++c) xl.EWriteString(r, c, grid.textMatrix(r - 1, c - 1));
  for (int r = F + 1; r <= R; ++r) {
    for (int c = 1; c <= FC && c <= C; ++c) xl.EWriteString(r, c, grid.textMatrix(r - 1, c - 1));
    for (int c = FC + 1; c <= C; ++c) {
      const QString text = grid.textMatrix(r - 1, c - 1);
      bool ok = false;
      // For a blank cell ok stays false, so the 0 is never written and the cell goes out as text.
      const double value = text.trimmed().isEmpty() ? 0 : displayLocale().toDouble(text.trimmed(), &ok);
      // Only finite numbers: "nan", "inf" and the like (a racer called "Nan") stay texts.
      if (ok && std::isfinite(value))
        xl.EWriteDouble(r, c, value);
      else
        xl.EWriteString(r, c, text);
    }
  }
}
}  // namespace

bool SaveFlexGridToExcel(const GridModel& grid, const QString& defaultName) {
  ExcelFileV2 xl;
  if (!xl.OpenFile(defaultName)) return false;
  writeCells(xl, grid);
  xl.CloseFile();
  return true;
}

void SaveGridToExcelFile(const GridModel& grid, const QString& path) {
  ExcelFileV2 xl;
  xl.OpenPath(path);
  writeCells(xl, grid);
  xl.CloseFile();
}

// Nothing is put between folder and stamp, so DataFolder must end with its separator.
QString ResultsExportName() { return DataFolder + ExcelDateStamp(); }

QString LapsExportName() {
  const QString stats = DataFolder + QStringLiteral("Stats");
  // Made while the name is being built, so the folder exists even if the save is then cancelled.
  QDir().mkpath(stats);
  return stats + QStringLiteral("/Laps ") + ExcelDateStamp();
}

}  // namespace modFlexGrid

}  // namespace vyn
