// The spreadsheet writer: the records byte for byte, and a whole grid read back by two independent
// readers (python3-xlrd and gnumeric's ssconvert).
#include "common/apperror.h"
#include "common/textformat.h"
#include "model/gridmodel.h"
#include "platform/services.h"
#include "results/excelfile.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/tempfolder.h"

using namespace vyn;

namespace {


QByteArray run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return "<failed> " + p.readAllStandardError();
  return p.readAllStandardOutput();
}

// Reads every cell of the first sheet with xlrd, one line per cell: row, column, kind, value.
const char* kXlrdScript = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], encoding_override='cp1252')
sheet = book.sheet_by_index(0)
out = []
for r in range(sheet.nrows):
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        kind = {0: 'empty', 1: 'text', 2: 'number'}.get(cell.ctype, str(cell.ctype))
        out.append('%d,%d,%s,%r' % (r, c, kind, cell.value))
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)";

class Spreadsheet : public ::testing::Test {
protected:
  void SetUp() override { setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
  QTemporaryDir dir;
  ScopedTestServices t;
};

// Title row and column, a name with a character outside ASCII, numbers, an empty cell, a dash and
// a text of 300 characters.
void fillGrid(GridModel& grid, const QString& longText) {
  grid.setRows(3);
  grid.setCols(4);
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  const QStringList cells = {"Pos", "Name", "Laps", "Best",  //
                             "1", QString::fromUtf8("Zoë"), "12", "4.321",
                             "2", "", "-", longText};
  for (int i = 0; i < cells.size(); ++i) grid.setTextMatrix(i / 4, i % 4, cells[i]);
}

}  // namespace

TEST_F(Spreadsheet, RecordsAreWrittenPackedLittleEndian) {
  ExcelFileV2 xl;
  const QString path = dir.path() + "/a.xls";
  xl.OpenPath(path);
  xl.EWriteString(1, 1, QStringLiteral("A"));
  xl.EWriteDouble(2, 2, 1.5);
  xl.EWriteInteger(3, 258, -2);
  xl.CloseFile();
  const QByteArray expected = QByteArray::fromHex(
      "0900 0400 0200 1000"                          // BOF: BIFF2 worksheet
      "0400 0900 0000 0000 000000 01 41"             // LABEL (0,0) "A"
      "0300 0f00 0100 0100 000000 000000000000f83f"  // NUMBER (1,1) 1.5
      "0200 0900 0200 0101 000000 feff"              // INTEGER (2,257) -2
      "0a00 0000");                                  // EOF
  EXPECT_EQ(vyntest::readFile(path).toHex(' '), expected.toHex(' '));
}

TEST_F(Spreadsheet, LabelsAreCutTo255CharactersAndSavingOverALargerFileLeavesOnlyTheNewOne) {
  const QString path = dir.path() + "/b.xls";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'z'));
  }
  ExcelFileV2 xl;
  xl.OpenPath(path);
  xl.EWriteString(1, 1, QString(255, QLatin1Char('a')));
  xl.EWriteString(1, 2, QString(300, QLatin1Char('b')));
  xl.CloseFile();
  const QByteArray bytes = vyntest::readFile(path);
  ASSERT_EQ(bytes.size(), 8 + 2 * (12 + 255) + 4);
  EXPECT_EQ(bytes.mid(8, 12).toHex(), QByteArray("0400070100000000000000ff"));
  EXPECT_EQ(bytes.mid(8 + 267, 12).toHex(), QByteArray("0400070100000100000000ff"));
  EXPECT_EQ(bytes.mid(8 + 267 + 12, 255), QByteArray(255, 'b'));
  EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("0a000000")));
}

TEST_F(Spreadsheet, GridExportAsksForTheNameAndCancelWritesNothing) {
  GridModel grid;
  fillGrid(grid, QStringLiteral("x"));
  const QString path = dir.path() + "/c.xls";
  t.prompts.answerFile(std::nullopt);
  EXPECT_FALSE(modFlexGrid::SaveFlexGridToExcel(grid, QStringLiteral("/data/Laps 2026 12 17, 9-05")));
  EXPECT_FALSE(QFile::exists(path));
  ASSERT_EQ(t.prompts.fileDialogs().size(), 1);
  EXPECT_EQ(t.prompts.fileDialogs()[0].title, QStringLiteral("Save Race Data"));
  EXPECT_EQ(t.prompts.fileDialogs()[0].fileName, QStringLiteral("/data/Laps 2026 12 17, 9-05"));
  EXPECT_EQ(t.prompts.fileDialogs()[0].filter, QStringLiteral("Excel Files (*.xls)"));
  t.prompts.answerFile(path);
  EXPECT_TRUE(modFlexGrid::SaveFlexGridToExcel(grid, QString()));
  EXPECT_TRUE(QFile::exists(path));
  // A file that cannot be written is an error for the command, not a save.
  t.prompts.answerFile(dir.path() + "/no/such/folder/d.xls");
  EXPECT_THROW(modFlexGrid::SaveFlexGridToExcel(grid, QString()), AppError);
}

TEST_F(Spreadsheet, OnlyFiniteNumbersAreWrittenAsNumbers) {
  // A racer called "Nan" and the words the number reader also takes ("inf", "infinity") stay texts.
  GridModel grid(2, 7);
  grid.setFixedRows(1);
  grid.setFixedCols(0);
  const QStringList words = {"Nan", "nan", "NAN", "inf", "-Inf", "infinity", "12.5"};
  for (int c = 0; c < words.size(); ++c) grid.setTextMatrix(1, c, words[c]);
  const QString path = dir.path() + "/n.xls";
  modFlexGrid::SaveGridToExcelFile(grid, path);
  const QByteArray bytes = vyntest::readFile(path);
  // The record type of each cell of row 1 (0-based in the file), walking the records after BOF.
  QMap<int, int> typeOfColumn;
  for (int at = 8; at + 4 <= bytes.size();) {
    const int type = uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8);
    const int length = uint8_t(bytes[at + 2]) | (uint8_t(bytes[at + 3]) << 8);
    if (type != 0x000A && uint8_t(bytes[at + 4]) == 1) typeOfColumn[uint8_t(bytes[at + 6])] = type;
    at += 4 + length;
  }
  ASSERT_EQ(typeOfColumn.size(), words.size());
  for (int c = 0; c + 1 < words.size(); ++c) EXPECT_EQ(typeOfColumn[c], 0x0004) << words[c].toStdString();
  EXPECT_EQ(typeOfColumn[6], 0x0003);
}

TEST_F(Spreadsheet, AGridReadsBackInXlrdAndGnumeric) {
  // Debian's own python3, where python3-xlrd is installed.
  const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                             ? QStringLiteral("/usr/bin/python3")
                             : QStandardPaths::findExecutable(QStringLiteral("python3"));
  const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 missing";
  const QString longText = QString(150, QLatin1Char('L')) + QString(150, QLatin1Char('M'));
  GridModel grid;
  fillGrid(grid, longText);
  const QString path = dir.path() + "/grid.xls";
  modFlexGrid::SaveGridToExcelFile(grid, path);

  const QByteArray cells = run(python, {QStringLiteral("-c"), QString::fromLatin1(kXlrdScript), path});
  if (cells.contains("No module named 'xlrd'")) GTEST_SKIP() << "python3-xlrd missing";
  // Titles are text, numbers numbers; the empty cell an empty text; the long text its first 255.
  const QString cut = QString(150, QLatin1Char('L')) + QString(105, QLatin1Char('M'));
  const QString expected = QStringLiteral(
                               "0,0,text,'Pos'\n0,1,text,'Name'\n0,2,text,'Laps'\n0,3,text,'Best'\n"
                               "1,0,text,'1'\n1,1,text,'Zoë'\n1,2,number,12.0\n1,3,number,4.321\n"
                               "2,0,text,'2'\n2,1,text,''\n2,2,text,'-'\n2,3,text,'%1'\n")
                               .arg(cut);
  EXPECT_EQ(QString::fromUtf8(cells), expected);

  if (ssconvert.isEmpty()) GTEST_SKIP() << "gnumeric's ssconvert missing";
  // Gnumeric reads the numbers of the sheet at their places; it leaves out the text cells of a
  // file that carries no cell formats (the file holds none: BOF, cells and EOF only), so the CSV
  // of the used range is the one row of the two numbers.
  const QString csv = dir.path() + "/grid.csv";
  run(ssconvert, {QStringLiteral("--import-encoding=CP1252"), path, csv});
  const QStringList lines = QString::fromUtf8(vyntest::readFile(csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << vyntest::readFile(csv).toStdString();
  const QStringList values = lines[0].trimmed().split(QLatin1Char(','));
  ASSERT_EQ(values.size(), 2);
  EXPECT_EQ(values[0], QStringLiteral("12"));
  EXPECT_NEAR(values[1].toDouble(), 4.321, 1e-12);
}
