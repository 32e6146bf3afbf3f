/*
 * Puts flowing text, rectangles and placed text on the pages of a QPrinter through one QPainter,
 * whose active state marks an open job. Output goes through begin(), which gets the device, starts
 * the painter and sets the position to the top left. endDoc() ends the painter and drops the
 * device, so the next job chooses its device afresh. The flowing text calls share a position in
 * device pixels; the drawing calls take their own rectangles and leave it alone.
 */
#include "platform/ui/qtprinter.h"
#include "platform/ui/bgrcolor.h"

#include "common/apperror.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace vyn {

namespace {

QFont fixedFont(double points, bool bold) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setFamily(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSizeF(points > 0 ? points : 10);
  f.setBold(bold);
  return f;
}

QPageLayout::Orientation pageOrientation(PageOrientation o) {
  return o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}
}  // namespace

QtPrintJob::QtPrintJob(PrintoutFolder printoutFolder) : printoutFolder_(std::move(printoutFolder)) {}

QtPrintJob::QtPrintJob(const QString& pdfFile) : pdfFile_(pdfFile) {}

QtPrintJob::~QtPrintJob() {
  try {
    // An exception leaving a destructor would end the program, so a printer error at this last
    // close is dropped.
    endDoc();
  } catch (const AppError&) {
  }
}

void QtPrintJob::fail() { throw AppError(kPrinterError, QStringLiteral("Printer error")); }

// The device is made on first use and kept until the job ends, so a page measured beforehand is
// the page begin() prints on.
QPrinter* QtPrintJob::device() const {
  if (!printer_) {
    if (pdfFile_.isEmpty()) {
      const QPrinterInfo info = systemPrintersIgnored_ ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
      if (!info.isNull()) {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
      } else if (printoutFolder_) {
        // No printer: the job goes into a PDF file, named when the job begins.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        toPrintoutFile_ = true;
      } else {
        return nullptr;
      }
    } else {
      printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setOutputFileName(pdfFile_);
    }
  }
  // Until the job begins, the page measured is that of the orientation asked for.
  if (!painter_.isActive()) printer_->setPageOrientation(pageOrientation(orientation_));
  return printer_.get();
}

QString QtPrintJob::newPrintoutFile() const {
  const QString folder = printoutFolder_ ? printoutFolder_() : QString();
  if (folder.isEmpty() || !QDir().mkpath(folder)) return QString();
  QString name = pendingName_.trimmed().isEmpty() ? QStringLiteral("Printout") : pendingName_.trimmed();
  for (QChar& c : name) {
    // Control characters and those that file systems refuse become dashes, so "Heat 1/2" gives
    // "Heat 1-2" and not a subfolder.
    if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('-');
  }
  const QString base = QDir(folder).filePath(
      name + QLatin1Char(' ') + services().clock().now().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
  QString file = base + QStringLiteral(".pdf");
  // Counts up from 2 to a free name: with the plain name and " (2)" taken, the file gets " (3)".
  for (int n = 2; QFileInfo::exists(file); ++n) file = base + QStringLiteral(" (%1).pdf").arg(n);
  return file;
}

void QtPrintJob::setDocumentName(const QString& name) {
  // Ignored while a job is open, because begin() has already used the name to settle the file.
  if (!painter_.isActive()) pendingName_ = name;
}

void QtPrintJob::begin() {
  if (painter_.isActive()) return;
  QPrinter* printer = device();
  if (!printer) fail();
  if (toPrintoutFile_) {
    printoutFile_ = newPrintoutFile();
    if (printoutFile_.isEmpty()) {
      // The device and its flag go together: device() sets the flag only when it makes a printer,
      // so the next attempt chooses again from the start.
      printer_.reset();
      toPrintoutFile_ = false;
      fail();
    }
    printer->setOutputFileName(printoutFile_);
  }
  pendingName_.clear();
  // device() has just applied the wanted orientation to the first page, so no turn is left
  // waiting.
  orientationPending_ = false;
  if (!painter_.begin(printer)) {
    printer_.reset();
    toPrintoutFile_ = false;
    fail();
  }
  // Starting a painter resets its font, so the job's font is set again for each job.
  applyFont();
  page_ = 1;
  x_ = 0;
  y_ = 0;
}

void QtPrintJob::applyFont() {
  if (painter_.isActive()) painter_.setFont(fixedFont(fontSize_, bold_));
}

// The font has a fixed pitch, so the width of one digit serves for columns and wrapping. It is
// measured for the printer, not the screen, which is why callers run begin() first.
double QtPrintJob::charWidth() const {
  return QFontMetricsF(fixedFont(fontSize_, bold_), printer_.get()).horizontalAdvance(QLatin1Char('0'));
}

double QtPrintJob::lineHeight() const { return QFontMetricsF(fixedFont(fontSize_, bold_), printer_.get()).lineSpacing(); }

void QtPrintJob::nextLine() {
  x_ = 0;
  y_ += lineHeight();
  // A line that would not fit whole goes to a new page: with 100-pixel lines on a 1050-pixel page,
  // y = 900 stays and y = 1000 breaks.
  if (y_ + lineHeight() > pageHeightPx()) newPage();
}

void QtPrintJob::print(const QString& text, bool lineEnd) {
  begin();
  const double w = charWidth();
  const QFontMetricsF fm(fixedFont(fontSize_, bold_), printer_.get());
  QString rest = text;
  while (!rest.isEmpty()) {
    // The small addition keeps a quotient that rounding left just under a whole number from losing
    // a column.
    int room = int((pageWidthPx() - x_) / w + 1e-6);
    if (room <= 0) {
      nextLine();
      // At least one character is taken, however narrow the page, so that each pass shortens the
      // text and the loop ends.
      room = std::max(1, int(pageWidthPx() / w + 1e-6));
    }
    const QString part = rest.left(room);
    painter_.setPen(Qt::black);
    // Drawing at a point places the baseline, so the ascent is added to the top of the line.
    painter_.drawText(QPointF(x_, y_ + fm.ascent()), part);
    x_ += w * double(part.size());
    rest.remove(0, part.size());
  }
  if (lineEnd) nextLine();
}

void QtPrintJob::tab(int column) {
  begin();
  const double target = double(std::max(column, 1) - 1) * charWidth();
  // Text already past the column sends the tab to the next line: with 10-pixel characters, column
  // 5 is x = 40, so from x = 60 it lands at x = 40 one line down.
  if (target < x_ - 1e-6) nextLine();
  x_ = target;
}

void QtPrintJob::setFontSize(double points) {
  if (points <= 0) return;
  fontSize_ = points;
  applyFont();
}

void QtPrintJob::setFontBold(bool bold) {
  bold_ = bold;
  applyFont();
}

void QtPrintJob::setOrientation(PageOrientation o) {
  orientation_ = o;
  // An open job turns its next page.
  if (painter_.isActive()) orientationPending_ = true;
}

void QtPrintJob::newPage() {
  begin();
  // The turn must be set before the page it applies to is begun.
  if (orientationPending_) {
    printer_->setPageOrientation(pageOrientation(orientation_));
    orientationPending_ = false;
  }
  if (!printer_->newPage()) fail();
  ++page_;
  x_ = 0;
  y_ = 0;
}

void QtPrintJob::endDoc() {
  pendingName_.clear();
  if (painter_.isActive()) {
    // The painter must end before its printer is destroyed, and the error state is read in
    // between. The job's state is cleared before anything is thrown or reported, so a failed job
    // leaves the object ready for another.
    const bool ok = painter_.end();
    const bool failed = printer_->printerState() == QPrinter::Error;
    const QString saved = toPrintoutFile_ ? printoutFile_ : QString();
    printer_.reset();
    toPrintoutFile_ = false;
    printoutFile_.clear();
    page_ = 1;
    x_ = y_ = 0;
    if (!ok || failed) fail();
    if (!saved.isEmpty()) reportSavedPrintout(saved);
  }
  page_ = 1;
}

// The page can be measured before anything is printed (the grid printer lays its pages out first).
int QtPrintJob::pageWidthPx() const { return device() ? printer_->width() : 0; }
int QtPrintJob::pageHeightPx() const { return device() ? printer_->height() : 0; }
// An inch has 1440 twips, so 600 dpi gives 2.4 per pixel; without a printer the answer is 15, as
// at 96 dpi.
double QtPrintJob::twipsPerPixelX() const { return device() ? 1440.0 / printer_->logicalDpiX() : 15; }
double QtPrintJob::twipsPerPixelY() const { return device() ? 1440.0 / printer_->logicalDpiY() : 15; }

void QtPrintJob::drawRect(const QRect& r, int32_t penColor, int32_t fillColor, int cornerRadius) {
  begin();
  painter_.save();
  // A negative colour stands for no outline, or below for no fill.
  painter_.setPen(penColor < 0 ? QPen(Qt::NoPen) : QPen(bgrColor(penColor)));
  painter_.setBrush(fillColor < 0 ? QBrush(Qt::NoBrush) : QBrush(bgrColor(fillColor)));
  if (cornerRadius > 0)
    painter_.drawRoundedRect(r, cornerRadius, cornerRadius);
  else
    painter_.drawRect(r);
  painter_.restore();
}

void QtPrintJob::drawText(const QRect& r, const QString& text, int flags, int32_t color, const PrintFont& font) {
  begin();
  int qtFlags = 0;
  // When several flags are set, centre wins over right, and vertical centre over bottom; left and
  // top are the defaults.
  qtFlags |= (flags & PrintAlignCenter) ? Qt::AlignHCenter : (flags & PrintAlignRight) ? Qt::AlignRight : Qt::AlignLeft;
  qtFlags |= (flags & PrintAlignVCenter) ? Qt::AlignVCenter : (flags & PrintAlignBottom) ? Qt::AlignBottom : Qt::AlignTop;
  if (flags & PrintSingleLine) qtFlags |= Qt::TextSingleLine;
  if (flags & PrintWordBreak) qtFlags |= Qt::TextWordWrap;
  painter_.save();
  QFont f = font.family.isEmpty() ? fixedFont(font.pointSize, font.bold) : QFont(font.family);
  if (!font.family.isEmpty()) {
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 10);
    f.setBold(font.bold);
  }
  painter_.setFont(f);
  painter_.setPen(bgrColor(color));
  // Text overrunning the rectangle is cut off; restore() then brings back the clip and font that
  // print() relies on.
  painter_.setClipRect(r);
  painter_.drawText(r, qtFlags, text);
  painter_.restore();
}

}  // namespace vyn
