#pragma once
// The print job on a real printer: the system's default printer (through CUPS), or a PDF file:
// one given, or, when the system has no printer, one per job in the printout folder.
// Text goes out in a fixed-pitch font, so that character columns line up exactly; the job wraps
// at the right edge and starts a new page at the bottom itself. The page is begun only with the
// first output, so a job ended with nothing in it prints nothing.
#include "platform/printer.h"

#include <QPainter>
#include <functional>
#include <memory>

class QPrinter;

namespace vyn {

class QtPrintJob final : public PrintJob {
public:
  // The folder for printouts when there is no printer (made when missing); empty for none.
  using PrintoutFolder = std::function<QString()>;
  // On the system's default printer. With none, each job goes into a PDF file of the printout
  // folder named by what was printed and the time the job began ("Summary 2026-01-31 21-05-09.pdf",
  // " (2)" added to a name already there), and the operator is told the file's name when the job
  // ends (reportSavedPrintout). With no printout folder either, the first output throws AppError
  // kPrinterError.
  explicit QtPrintJob(PrintoutFolder printoutFolder = {});
  // Into a PDF file, written when the job ends.
  explicit QtPrintJob(const QString& pdfFile);
  // An open job is sent, so that nothing printed is lost at exit.
  ~QtPrintJob() override;

  // As on a system without a printer, whatever printers it has (tests).
  void setSystemPrintersIgnored(bool ignored) { systemPrintersIgnored_ = ignored; }

  void setDocumentName(const QString& name) override;
  void print(const QString& text, bool lineEnd = true) override;
  void tab(int column) override;
  void setFontSize(double points) override;
  double fontSize() const override { return fontSize_; }
  void setFontBold(bool bold) override;
  void setOrientation(PageOrientation o) override;
  PageOrientation orientation() const override { return orientation_; }
  void newPage() override;
  int page() const override { return page_; }
  void endDoc() override;
  int pageWidthPx() const override;
  int pageHeightPx() const override;
  double twipsPerPixelX() const override;
  double twipsPerPixelY() const override;
  void drawRect(const QRect& r, int32_t penColor, int32_t fillColor, int cornerRadius = 0) override;
  void drawText(const QRect& r, const QString& text, int flags, int32_t color, const PrintFont& font) override;

private:
  // The printer (or PDF file) of the job, made on first use; null when there is no printer.
  QPrinter* device() const;
  void begin();
  void applyFont();
  void nextLine();
  double charWidth() const;
  double lineHeight() const;
  [[noreturn]] static void fail();
  // The file of a printout saved in place of a printer: in the printout folder, by the job's name
  // and the time; empty when there is no folder to put it in.
  QString newPrintoutFile() const;

  QString pdfFile_;
  PrintoutFolder printoutFolder_;
  bool systemPrintersIgnored_ = false;
  mutable bool toPrintoutFile_ = false;  // the job goes to a file of the printout folder
  QString printoutFile_;         // that file, while its job is open
  QString pendingName_;          // the name of the next job
  mutable std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  double fontSize_ = 10;
  bool bold_ = false;
  PageOrientation orientation_ = PageOrientation::Portrait;
  bool orientationPending_ = false;
  int page_ = 1;
  double x_ = 0;
  double y_ = 0;
};

}  // namespace vyn
