#pragma once
// The printer: one print job on the default printer, written line by line like a typewriter
// (text at the current position, a tab to a character column, font size, orientation, pages) or
// drawn on in pixels (the grid printer). The program installs the QPrinter one; tests install
// RecordingPrinter, which keeps every text and drawing with its place.
//
// A job opens with its first output and stays open until endDoc(); the next printout then goes
// on in the same job. Ending a job that holds nothing prints nothing. A printer that cannot print
// throws AppError from the call that found it out, for the printing procedure to report.
//
// Without a printer on the system the program's job writes each printout into a PDF file of the
// data folder's "Printouts" folder, named by what was printed and the time, and tells the operator
// the file's name (reportSavedPrintout).
#include <QRect>
#include <QString>
#include <QVector>
#include <cstdint>

namespace vyn {

enum class PageOrientation { Portrait, Landscape };

// How drawText places a text in its rectangle (combine with |).
enum PrintTextFlag : int {
  PrintAlignLeft = 0x0,
  PrintAlignCenter = 0x1,
  PrintAlignRight = 0x2,
  PrintAlignTop = 0x0,
  PrintAlignVCenter = 0x4,
  PrintAlignBottom = 0x8,
  PrintSingleLine = 0x10,
  PrintWordBreak = 0x20,
};

struct PrintFont {
  QString family;        // empty: the printer's fixed-pitch font
  double pointSize = 10;
  bool bold = false;
  bool operator==(const PrintFont&) const = default;
};

// The AppError a printer that cannot print throws.
inline constexpr int kPrinterError = 482;

class PrintJob {
public:
  virtual ~PrintJob() = default;

  // What is printed ("Summary", "Laps", "Results", ...): names the job that begins with the next
  // output (a printout saved to a file is named by it). While a job is open it keeps its name;
  // ending a job forgets a name that no output used.
  virtual void setDocumentName(const QString& name) { (void)name; }

  // Text at the current position; with lineEnd the next output starts on a new line. Text that
  // runs past the right edge goes on at the start of the next line, and a line past the bottom
  // starts a new page.
  virtual void print(const QString& text, bool lineEnd = true) = 0;
  // An empty line (or the end of the line begun).
  void printLine() { print(QString(), true); }
  // A number as a number prints: a blank for the sign before a value not below zero.
  void printNumber(double value, bool lineEnd = true);
  static QString numberText(double value);
  // Moves to a column (1 = the left edge) counted in character widths of the current font; a
  // column left of the current position is reached on the next line.
  virtual void tab(int column) = 0;

  virtual void setFontSize(double points) = 0;
  virtual double fontSize() const = 0;
  virtual void setFontBold(bool bold) = 0;
  virtual void setOrientation(PageOrientation o) = 0;
  virtual PageOrientation orientation() const = 0;
  virtual void newPage() = 0;
  // The page being written, 1 for the first.
  virtual int page() const = 0;
  // Sends the job; nothing happens when it holds nothing.
  virtual void endDoc() = 0;

  // Drawing in device pixels, for the grid printer.
  virtual int pageWidthPx() const = 0;
  virtual int pageHeightPx() const = 0;
  virtual double twipsPerPixelX() const = 0;
  virtual double twipsPerPixelY() const = 0;
  // A rectangle with rounded corners of the given radius (0 square); a pen colour of -1 draws no
  // outline, a fill of -1 fills nothing. Colours are &H00BBGGRR.
  virtual void drawRect(const QRect& r, int32_t penColor, int32_t fillColor, int cornerRadius = 0) = 0;
  virtual void drawText(const QRect& r, const QString& text, int flags, int32_t color, const PrintFont& font) = 0;
};

// Keeps what is printed for tests: each text with its page, line and column (1-based, in
// characters of a fixed pitch), font size and orientation, each drawing, and each job sent.
class RecordingPrinter final : public PrintJob {
public:
  struct Text {
    int page;
    int line;
    int column;
    QString text;
    double fontSize;
    bool bold;
    PageOrientation orientation;
  };
  struct Drawing {
    int page;
    QRect rect;
    QString text;  // empty for a rectangle
    int flags;
    int32_t color;
    int32_t fillColor;
  };
  struct Document {
    QString name;  // as setDocumentName gave it before the job began
    QVector<Text> texts;
    QVector<Drawing> drawings;
    int pages;
  };

  // columns: characters on a line; lines: lines on a page (at any font size).
  explicit RecordingPrinter(int columns = 80, int lines = 60) : columns_(columns), lines_(lines) {}

  void setDocumentName(const QString& name) override {
    if (!open_) current_.name = name;
  }
  void print(const QString& text, bool lineEnd = true) override;
  void tab(int column) override;
  void setFontSize(double points) override { fontSize_ = points; }
  double fontSize() const override { return fontSize_; }
  void setFontBold(bool bold) override { bold_ = bold; }
  void setOrientation(PageOrientation o) override { orientation_ = o; }
  PageOrientation orientation() const override { return orientation_; }
  void newPage() override;
  int page() const override { return page_; }
  void endDoc() override;
  int pageWidthPx() const override { return 800; }
  int pageHeightPx() const override { return 1100; }
  double twipsPerPixelX() const override { return 15; }
  double twipsPerPixelY() const override { return 15; }
  void drawRect(const QRect& r, int32_t penColor, int32_t fillColor, int cornerRadius = 0) override;
  void drawText(const QRect& r, const QString& text, int flags, int32_t color, const PrintFont& font) override;

  // Makes every output throw AppError kPrinterError, as a printer that is not there does.
  void setFailing(bool failing) { failing_ = failing; }

  // The job open now, and the jobs sent.
  const Document& current() const { return current_; }
  const QVector<Document>& documents() const { return documents_; }
  // The lines of a document's page as plain text, columns filled with blanks.
  static QStringList pageLines(const Document& d, int page);

private:
  void check();
  void started();
  void nextLine();

  int columns_;
  int lines_;
  int page_ = 1;
  int line_ = 1;
  int column_ = 1;
  double fontSize_ = 10;
  bool bold_ = false;
  PageOrientation orientation_ = PageOrientation::Portrait;
  bool failing_ = false;
  bool open_ = false;
  Document current_;
  QVector<Document> documents_;
};

// Without a printer installed: every output fails, and an empty job ends quietly.
class NoPrinter final : public PrintJob {
public:
  void print(const QString&, bool) override { fail(); }
  void tab(int) override { fail(); }
  void setFontSize(double points) override { size_ = points; }
  double fontSize() const override { return size_; }
  void setFontBold(bool) override {}
  void setOrientation(PageOrientation o) override { orientation_ = o; }
  PageOrientation orientation() const override { return orientation_; }
  void newPage() override { fail(); }
  int page() const override { return 1; }
  void endDoc() override {}
  int pageWidthPx() const override { return 0; }
  int pageHeightPx() const override { return 0; }
  double twipsPerPixelX() const override { return 15; }
  double twipsPerPixelY() const override { return 15; }
  void drawRect(const QRect&, int32_t, int32_t, int) override { fail(); }
  void drawText(const QRect&, const QString&, int, int32_t, const PrintFont&) override { fail(); }

private:
  [[noreturn]] static void fail();
  double size_ = 10;
  PageOrientation orientation_ = PageOrientation::Portrait;
};

// --- Printouts saved to files in place of a printer ---

inline constexpr const char* kPrintoutsFolderName = "Printouts";
inline constexpr const char* kPrintoutSavedTitle = "Print";
// The message for printouts saved as PDF files (one or several), naming each file.
QString printoutSavedText(const QStringList& files);
// A printout went into a PDF file because there is no printer: a message names the file; while a
// PrintoutNoticeHold is in place the files are gathered and named in one notice when it ends.
void reportSavedPrintout(const QString& file);

// Gathers the notices of saved printouts for its life: the automatic prints at the end of a heat
// give at most one notice, which waits for no answer, so an event that runs by itself goes on to
// its next heat while the names stay on screen. Holds nest, the outermost one shows the notice.
class PrintoutNoticeHold {
public:
  PrintoutNoticeHold();
  ~PrintoutNoticeHold();
  PrintoutNoticeHold(const PrintoutNoticeHold&) = delete;
  PrintoutNoticeHold& operator=(const PrintoutNoticeHold&) = delete;
};

}  // namespace vyn
