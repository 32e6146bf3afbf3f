/*
 * Prints a grid over as many pages as it needs, repeating the title rows and columns on each.
 * Sizes are first turned from twips into printer pixels, then the scrolling rows and columns are
 * cut separately into bands that fit between titles and margins, and each pair of a row band and a
 * column band makes one page. Counting and printing go through the same run, so both give the same
 * page total for the same grid and printer. That run also sets the scale factors, line width and
 * cell sizes, which must be in place before a cell is drawn.
 */
#include "model/printgrid.h"

#include "common/apperror.h"
#include "common/textformat.h"
#include "model/gridmodel.h"
#include "platform/services.h"

#include <QDateTime>
#include <cmath>

namespace vyn {

namespace {
constexpr int kTopPx = 200;          // room above the title rows
constexpr double kScreenTwipsPerPixel = 15;
// In screen pixels, scaled to the printer in printCell: at 2.4 twips per pixel the factor is 15 /
// 2.4 = 6.25 and the inset 18.75, rounded to 19. kTopPx, by contrast, is used unscaled.
constexpr int kInsetPx = 3;

int toPixels(int twips, double twipsPerPixel) {
  // A width of 960 twips at 2.4 twips per pixel gives 400 pixels; with no usable resolution the
  // twips pass through unchanged.
  return twipsPerPixel > 0 ? int(roundHalfEven(twips / twipsPerPixel)) : twips;
}

bool readsAsNumberOrDate(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  displayLocale().toDouble(t, &ok);
  if (ok) return true;
  return QDate::fromString(t, Qt::ISODate).isValid() || displayLocale().toDate(t, QLocale::ShortFormat).isValid();
}
}  // namespace

int alignmentFlags(int code, const QString& text) {
  switch (code) {
    case 1: return PrintAlignLeft | PrintAlignVCenter;
    case 2: return PrintAlignLeft | PrintAlignBottom;
    case 3: return PrintAlignCenter;
    case 4: return PrintAlignCenter | PrintAlignVCenter;
    case 5: return PrintAlignCenter | PrintAlignBottom;
    case 6: return PrintAlignRight;
    case 7: return PrintAlignRight | PrintAlignVCenter;
    case 8: return PrintAlignRight | PrintAlignBottom;
    case 9: return (readsAsNumberOrDate(text) ? PrintAlignRight : PrintAlignLeft) | PrintAlignVCenter;
    // Code 0, and unknown codes, fall to left top, which needs no flag.
    default: return 0;
  }
}

std::vector<clsPrintGrid::Band> clsPrintGrid::bands(const std::vector<int>& sizes, int fixed, int start, int limit) const {
  std::vector<Band> out;
  const int n = int(sizes.size());
  int i = fixed;
  // With nothing to scroll, one empty band (last before first) still yields a page, so the titles
  // get printed.
  if (i >= n) return {{i, i - 1}};
  while (i < n) {
    Band b{i, i};
    // The first item is taken without a limit check, so one larger than the page gets its own band
    // and the loop still advances.
    int pos = start + sizes[size_t(i)];
    ++i;
    while (i < n && pos + sizes[size_t(i)] <= limit) {
      pos += sizes[size_t(i)];
      b.last = i;
      ++i;
    }
    out.push_back(b);
  }
  return out;
}

int32_t clsPrintGrid::NumberOfPages() {
  if (!source_ || !destination_) return 0;
  return run(true);
}

// Returns the pages printed, or 0 when the source or destination is unset or printing failed.
int32_t clsPrintGrid::PrintGrid() {
  if (!source_ || !destination_) return 0;
  try {
    return run(false);
  } catch (const AppError&) {
    MsgBox(QStringLiteral("There was a problem printing to your printer."));
    return 0;
  }
}

int32_t clsPrintGrid::run(bool counting) {
  const GridModel& grid = *source_;
  PrintJob& out = *destination_;
  const double tppX = out.twipsPerPixelX(), tppY = out.twipsPerPixelY();
  factorX_ = tppX > 0 ? kScreenTwipsPerPixel / tppX : 1;
  factorY_ = tppY > 0 ? kScreenTwipsPerPixel / tppY : 1;
  lineWidth_ = std::max(1, int(roundHalfEven(1 * factorX_)));
  widths_.assign(size_t(grid.cols()), 0);
  heights_.assign(size_t(grid.rows()), 0);
  for (int c = 0; c < grid.cols(); ++c) widths_[size_t(c)] = toPixels(grid.colWidth(c), tppX);
  for (int r = 0; r < grid.rows(); ++r) heights_[size_t(r)] = toPixels(grid.rowHeight(r), tppY);
  const int fixedRows = std::min(grid.fixedRows(), grid.rows());
  const int fixedCols = std::min(grid.fixedCols(), grid.cols());
  int x0 = MarginLeft, y0 = kTopPx;
  for (int c = 0; c < fixedCols; ++c) x0 += widths_[size_t(c)];
  for (int r = 0; r < fixedRows; ++r) y0 += heights_[size_t(r)];
  const int right = out.pageWidthPx() - MarginRight;
  const int bottom = out.pageHeightPx() - MarginBottom;

  const std::vector<Band> colBands = bands(widths_, fixedCols, x0, right);
  const std::vector<Band> rowBands = bands(heights_, fixedRows, y0, bottom);
  int32_t page = 0;
  // Column bands run fastest: with 2 row bands and 3 column bands, pages 1 to 3 show the same
  // rows.
  for (const Band& rows : rowBands) {
    for (const Band& cols : colBands) {
      ++page;
      if (counting) continue;
      if (page > 1) out.newPage();
      if (NewPage) NewPage(page);
      // The scrolling cells of the page.
      int x = x0;
      for (int c = cols.first; c <= cols.last; ++c) {
        int y = y0;
        for (int r = rows.first; r <= rows.last; ++r) {
          printCell(r, c, x, y, widths_[size_t(c)], heights_[size_t(r)]);
          y += heights_[size_t(r)];
        }
        x += widths_[size_t(c)];
      }
      // The fixed columns: corner cells, then the row titles of this band.
      x = MarginLeft;
      // Titles come after the scrolling cells because each box reaches one line width into its
      // neighbour; drawn last, the title's line stays on the shared edge.
      for (int c = 0; c < fixedCols; ++c) {
        int y = kTopPx;
        for (int r = 0; r < fixedRows; ++r) {
          printCell(r, c, x, y, widths_[size_t(c)], heights_[size_t(r)]);
          y += heights_[size_t(r)];
        }
        for (int r = rows.first; r <= rows.last; ++r) {
          printCell(r, c, x, y, widths_[size_t(c)], heights_[size_t(r)]);
          y += heights_[size_t(r)];
        }
        x += widths_[size_t(c)];
      }
      // The column titles of this band.
      int y = kTopPx;
      for (int r = 0; r < fixedRows; ++r) {
        x = x0;
        for (int c = cols.first; c <= cols.last; ++c) {
          printCell(r, c, x, y, widths_[size_t(c)], heights_[size_t(r)]);
          x += widths_[size_t(c)];
        }
        y += heights_[size_t(r)];
      }
    }
  }
  if (!counting) out.endDoc();
  return page;
}

void clsPrintGrid::printCell(int row, int col, int x, int y, int w, int h) {
  const GridModel& grid = *source_;
  PrintJob& out = *destination_;
  const GridCell& cell = grid.cell(row, col);
  const bool fixed = row < grid.fixedRows() || col < grid.fixedCols();
  const int32_t back = cell.backColor != 0 ? cell.backColor : (fixed ? kFixedBackColor : kBackColor);
  const int32_t line = fixed ? kFixedGridColor : kGridColor;
  // What lies beyond the page is cut off: a column wider than the page prints what fits.
  const QRect page(0, 0, out.pageWidthPx(), out.pageHeightPx());
  if (PrintGridLines) {
    // Widened by the line width so that neighbouring boxes share one line instead of showing two
    // side by side.
    const QRect box = QRect(x, y, w + lineWidth_, h + lineWidth_).intersected(page);
    // A fill of -1 stands for no background.
    if (!box.isEmpty()) out.drawRect(box, line, PrintBackColor ? back : -1);
  }
  const int insetX = int(roundHalfEven(kInsetPx * factorX_));
  const int insetY = int(roundHalfEven(kInsetPx * factorY_));
  const QRect textRect = QRect(x + insetX, y + insetY, w - 2 * insetX, h - 2 * insetY).intersected(page);
  if (textRect.isEmpty() || cell.text.isEmpty()) return;
  PrintFont font;
  font.family = grid.fontName();
  font.pointSize = grid.fontSize() > 0 ? grid.fontSize() : 8.25;
  font.bold = cell.bold;
  const int flags = PrintSingleLine | alignmentFlags(cell.alignment, cell.text);
  out.drawText(textRect, cell.text, flags, PrintForeColor ? cell.foreColor : 0, font);
}

}  // namespace vyn
