/*
 * Holds the number format shared by print jobs, the notices about printouts saved as files, and
 * the recording printer. RecordingPrinter moves a page, line and column cursor as output arrives
 * and stores each piece with its place in current_; endDoc files that document and starts afresh.
 * The notices share a hold count and a file list, which decide between a message at once and one
 * notice later.
 */
#include "platform/printer.h"

#include "common/apperror.h"
#include "platform/prompts.h"

#include <QLocale>
#include <algorithm>

namespace vyn {

// Up to 15 significant digits with a point in any locale: 2.5 gives " 2.5", -2.5 gives "-2.5", and
// zero also gets the blank.
QString PrintJob::numberText(double value) {
  const QString digits = QLocale::c().toString(value, 'g', 15);
  return value < 0 ? digits : QStringLiteral(" ") + digits;
}

void PrintJob::printNumber(double value, bool lineEnd) { print(numberText(value), lineEnd); }

void NoPrinter::fail() { throw AppError(kPrinterError, QStringLiteral("Printer error")); }

void RecordingPrinter::check() {
  if (failing_) throw AppError(kPrinterError, QStringLiteral("Printer error"));
}

void RecordingPrinter::started() { open_ = true; }

namespace {
int noticeHolds = 0;
QStringList heldPrintouts;
}  // namespace

QString printoutSavedText(const QStringList& files) {
  const QString head = files.size() == 1
                           ? QStringLiteral("There is no printer: the printout was saved as a PDF file:")
                           : QStringLiteral("There is no printer: the printouts were saved as PDF files:");
  return head + QStringLiteral("\r\n") + files.join(QStringLiteral("\r\n"));
}

void reportSavedPrintout(const QString& file) {
  if (noticeHolds > 0) {
    heldPrintouts << file;
    return;
  }
  MsgBox(printoutSavedText({file}), MsgButtons::Ok, MsgIcon::Information, QString::fromLatin1(kPrintoutSavedTitle));
}

PrintoutNoticeHold::PrintoutNoticeHold() { ++noticeHolds; }

PrintoutNoticeHold::~PrintoutNoticeHold() {
  // Inner holds only lower the count; the one that brings it to 0 shows the files.
  if (--noticeHolds > 0 || heldPrintouts.isEmpty()) return;
  const QStringList files = heldPrintouts;
  // Emptied before Notice is called, so a hold ending during that call would not name the same
  // files again.
  heldPrintouts.clear();
  Notice(printoutSavedText(files), MsgIcon::Information, QString::fromLatin1(kPrintoutSavedTitle));
}

void RecordingPrinter::nextLine() {
  column_ = 1;
  if (++line_ > lines_) {
    line_ = 1;
    ++page_;
  }
}

void RecordingPrinter::print(const QString& text, bool lineEnd) {
  // Checked before started(), so an output that fails opens no job.
  check();
  started();
  QString rest = text;
  while (!rest.isEmpty()) {
    if (column_ > columns_) nextLine();
    const int room = columns_ - column_ + 1;
    const QString part = rest.left(room);
    current_.texts.push_back({page_, line_, column_, part, fontSize_, bold_, orientation_});
    column_ += int(part.size());
    rest.remove(0, part.size());
  }
  if (lineEnd) nextLine();
}

void RecordingPrinter::tab(int column) {
  check();
  started();
  column = std::clamp(column, 1, columns_);
  if (column < column_) nextLine();
  column_ = column;
}

void RecordingPrinter::newPage() {
  check();
  started();
  ++page_;
  line_ = 1;
  column_ = 1;
}

void RecordingPrinter::endDoc() {
  // A job without output is not recorded, but its name is still dropped. Font size, bold and
  // orientation carry over to the next job.
  if (open_) {
    current_.pages = page_;
    documents_.push_back(current_);
  }
  current_ = Document{};
  open_ = false;
  page_ = 1;
  line_ = 1;
  column_ = 1;
}

void RecordingPrinter::drawRect(const QRect& r, int32_t penColor, int32_t fillColor, int) {
  check();
  started();
  current_.drawings.push_back({page_, r, QString(), 0, penColor, fillColor});
}

void RecordingPrinter::drawText(const QRect& r, const QString& text, int flags, int32_t color, const PrintFont&) {
  check();
  started();
  current_.drawings.push_back({page_, r, text, flags, color, -1});
}

QStringList RecordingPrinter::pageLines(const Document& d, int page) {
  QStringList lines;
  for (const Text& t : d.texts) {
    if (t.page != page) continue;
    while (lines.size() < t.line) lines.push_back(QString());
    QString& line = lines[t.line - 1];
    if (line.size() < t.column - 1) line = line.leftJustified(t.column - 1, QLatin1Char(' '));
    // Later text overwrites what stands in its place: "abc" at column 3 over "12345678" gives
    // "12abc678".
    line = line.left(t.column - 1) + t.text + line.mid(t.column - 1 + t.text.size());
  }
  return lines;
}

}  // namespace vyn
