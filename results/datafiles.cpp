/*
 * Turns the summary and lap grids into text files of one cell a line and reads such files back.
 * Saving builds the two head lines and the cells as one string before anything is written. Opening
 * splits the bytes into items, lets a parser take them in order into a DataFile, and leaves it to
 * the Apply functions to put that into a grid. DataFileTitle is shared by both directions: saves
 * write its current value, and mnuOpen_Click replaces it only once a file is accepted.
 */
#include "results/datafiles.h"

#include "common/ansi.h"
#include "common/apperror.h"
#include "common/textfile.h"
#include "model/gridmodel.h"
#include "platform/services.h"
#include "settings/filedamage.h"
#include "settings/modfiles.h"

namespace vyn {

QString DataFileTitle;

namespace datafiles {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Red is the low byte of the colour value, so this is not the RRGGBB order.
constexpr int32_t kRed = 0x0000FF;

// For 4 lanes the first line is " 4 "; head() trims those blanks before it reads the number.
QString header(int lanes) {
  return QStringLiteral(" ") + QString::number(lanes) + QStringLiteral(" ") + kCrLf + DataFileTitle + kCrLf;
}

// The items of a data file, one a line, leading blanks skipped. An item the program could not
// have written reads as "" and marks the file damaged.
struct Items {
  QStringList lines;
  int next = 0;
  bool damaged = false;
  bool atEnd() const { return next >= lines.size(); }
  // Throws at the end of the items, which suits the head: without a lane count or title there is
  // nothing to go on with. Cells are read through takeOrEmpty instead.
  QString take() {
    if (atEnd()) throw AppError(ErrorNo::InputPastEndOfFile);
    QString s = lines.at(next++);
    qsizetype i = 0;
    while (i < s.size() && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t'))) ++i;
    s = s.mid(i);
    if (!isReadableName(s)) {
      // The item is already consumed here, so the cells after it keep their row and column.
      damaged = true;
      return QString();
    }
    return s;
  }
  // The next item, or "" for an item the file lacks (it was cut short).
  QString takeOrEmpty() {
    if (!atEnd()) return take();
    damaged = true;
    return QString();
  }
};

Items itemsOf(const QByteArray& bytes) {
  QString text = fromAnsi(bytes);
  Items items;
  // Every line the writers write ends with its line end: a last line without one was cut off and
  // its item may be cut short.
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) {
    items.damaged = true;
    // Without any line end lastIndexOf gives -1, the text becomes empty, and the first take() then
    // throws.
    text.truncate(text.lastIndexOf(QLatin1Char('\n')) + 1);
  }
  text.replace(kCrLf, QStringLiteral("\n"));
  items.lines = text.split(QLatin1Char('\n'));
  // The split leaves one empty string after the final line end, or for an empty text. Just that
  // one goes, so an empty last cell survives: "a", "" and the leftover become "a", "".
  if (!items.lines.isEmpty() && items.lines.last().isEmpty()) items.lines.removeLast();
  return items;
}

// Must run before any cell is taken, since it consumes the first two items. A lane line that
// take() blanks out fails the conversion and ends as TypeMismatch, while an unreadable title is
// merely empty and marks the damage.
DataFile head(Items& items) {
  DataFile f;
  bool ok = false;
  f.lanes = items.take().trimmed().toInt(&ok);
  if (!ok) throw AppError(ErrorNo::TypeMismatch);
  f.title = items.take();
  return f;
}

}  // namespace

QString SummaryDataText(const GridModel& grdSum, int lanes) {
  QString out = header(lanes);
  for (int r = 0; r < kSummaryRows; ++r)
    for (int c = 0; c < kSummaryCols; ++c) out += grdSum.textMatrix(r, c) + kCrLf;
  return out;
}

QString LapDataText(const GridModel& grdLaps, int lanes) {
  QString out = header(lanes);
  // Column 0 comes before the lanes, so 4 lanes give 5 lines a row; ParseLapDataFile relies on the
  // same count to find the row breaks.
  for (int r = 0; r < grdLaps.rows(); ++r)
    for (int c = 0; c <= lanes; ++c) out += grdLaps.textMatrix(r, c) + kCrLf;
  return out;
}

void SaveSummaryDataFile(const QString& path, const GridModel& grdSum, int lanes) {
  writeAnsiFile(path, SummaryDataText(grdSum, lanes), WriteMode::Replace);
}

void SaveLapDataFile(const QString& path, const GridModel& grdLaps, int lanes) {
  writeAnsiFile(path, LapDataText(grdLaps, lanes), WriteMode::Replace);
}

DataFile ParseSummaryDataFile(const QByteArray& bytes) {
  Items items = itemsOf(bytes);
  DataFile f = head(items);
  // Returns without rows and without an error; the caller has to test validLanes before it uses
  // the result.
  if (!validLanes(f.lanes)) return f;
  // A file that ends after its title holds nothing to show.
  if (items.atEnd()) throw AppError(ErrorNo::InputPastEndOfFile);
  // The title rows and one row per lane; files that keep nine rows end after the seventh place.
  const int last = std::min(f.lanes + 1, kSummaryRows - 1);
  const int stored = int(items.lines.size()) - 2;
  // Nine rows make 9 * 13 = 117 cells, ten make 130. Any other count marks the file damaged below,
  // even when all the rows wanted here could be read.
  const bool nineRows = stored == (kSummaryRows - 1) * kSummaryCols;
  for (int r = 0; r <= last; ++r) {
    // Reached only with 8 lanes, where row 9 would otherwise be filled with empty cells and
    // reported as damage.
    if (nineRows && r >= kSummaryRows - 1) break;
    QStringList row;
    for (int c = 0; c < kSummaryCols; ++c) row << items.takeOrEmpty();
    f.rows.push_back(row);
  }
  f.damaged = items.damaged || (!nineRows && stored != kSummaryRows * kSummaryCols);
  return f;
}

DataFile ParseLapDataFile(const QByteArray& bytes) {
  Items items = itemsOf(bytes);
  DataFile f = head(items);
  if (!validLanes(f.lanes)) return f;
  // A file that ends after its title holds nothing to show.
  if (items.atEnd()) throw AppError(ErrorNo::InputPastEndOfFile);
  // Each pass takes at least one item, so the loop ends. With 4 lanes, 12 items give three rows,
  // the last with two cells read and three empty ones, which marks the damage.
  while (!items.atEnd()) {
    // Tested before a further row is read, so a file of exactly kMostLapRows rows is not marked.
    if (int(f.rows.size()) == kMostLapRows) {
      items.damaged = true;
      break;
    }
    QStringList row;
    for (int c = 0; c <= f.lanes; ++c) row << items.takeOrEmpty();
    f.rows.push_back(row);
  }
  f.damaged = items.damaged;
  return f;
}

// Expects kSummaryCols cells in every row, as ParseSummaryDataFile delivers them. The grid grows
// when it is too small but is never made smaller.
void ApplySummary(const DataFile& file, GridModel& grdSum) {
  GridBatch batch(grdSum);
  if (grdSum.cols() < kSummaryCols) grdSum.setCols(kSummaryCols);
  if (grdSum.rows() < int(file.rows.size())) grdSum.setRows(int(file.rows.size()));
  for (int r = 0; r < int(file.rows.size()); ++r) {
    for (int c = 0; c < kSummaryCols; ++c) {
      const QString& item = file.rows[size_t(r)].at(c);
      const bool mark = item == QLatin1String("Data") || item == QLatin1String("Insufficent");
      // Colour 0 is set on the other cells too, so red from an earlier file does not stay behind.
      grdSum.setCellForeColor(r, c, mark ? kRed : 0);
      grdSum.setTextMatrix(r, c, item);
      grdSum.setCellAlignment(r, c, kAlignCenterCenter);
    }
  }
  static const int widths[kSummaryCols] = {500, 1000, 750, 500, 950, 700, 700, 700, 700, 700, 700, 600, 500};
  for (int c = 0; c < kSummaryCols; ++c) grdSum.setColWidth(c, widths[c]);
}

void ApplyLaps(const DataFile& file, GridModel& grdLaps) {
  GridBatch batch(grdLaps);
  grdLaps.clear();
  grdLaps.setCols(file.lanes + 1);
  // Keeps at least one row below the fixed ones, even when the file holds only title rows.
  grdLaps.setRows(std::max<int>(int(file.rows.size()), grdLaps.fixedRows() + 1));
  for (int r = 0; r < int(file.rows.size()); ++r) {
    for (int c = 0; c <= file.lanes; ++c) {
      grdLaps.setTextMatrix(r, c, file.rows[size_t(r)].at(c));
      grdLaps.setCellAlignment(r, c, r <= 1 ? 1 : kAlignCenterCenter);
    }
  }
}

OpenChoice mnuOpen_Click() {
  OpenChoice choice;
  FileDialogRequest request;
  request.folder = DataFolder;
  request.filter = QStringLiteral("Text Files(*.txt);;All files (*)");
  const std::optional<QString> chosen = services().prompts().openFile(request);
  if (!chosen || chosen->trimmed().isEmpty()) return choice;
  const QString name = *chosen;
  choice.path = name;
  // "heat.txt" ends here, while "heat.txt.bak" goes on and is shown as text.
  if (name.endsWith(QLatin1String(".txt"))) {
    choice.kind = OpenChoice::Shell;
    services().shell().openDocument(name);
    return choice;
  }
  try {
    const QByteArray bytes = readFileBytes(name);
    if (name.contains(QLatin1String(".txt"))) {
      choice.kind = OpenChoice::TextView;
      choice.text = fromAnsi(bytes);
      return choice;
    }
    const bool laps = name.contains(QLatin1String(".lap"));
    DataFile file = laps ? ParseLapDataFile(bytes) : ParseSummaryDataFile(bytes);
    if (!validLanes(file.lanes)) {
      MsgBox(QStringLiteral("The file %1 is not a data file of 1 to 8 lanes; nothing was loaded.").arg(name));
      // A fresh choice, because path is already set in the old one; the caller gets Nothing and no
      // path.
      return OpenChoice{};
    }
    if (file.damaged) tellFileDamage(name);
    // Comes after the parse and the lane check, so a refused file leaves the old title, and before
    // the move below, which empties the file.
    DataFileTitle = file.title;
    choice.kind = laps ? OpenChoice::Laps : OpenChoice::Summary;
    choice.file = std::move(file);
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("mnuOpen_Click"), ObjectKind::Form, QStringLiteral("frmVynTimer")));
    return OpenChoice{};
  }
  return choice;
}

}  // namespace datafiles
}  // namespace vyn
