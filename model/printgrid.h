#pragma once
// Prints a grid page by page with its colours, fonts and alignment: the columns that do not fit go
// to further pages to the right, the rows that do not fit to further pages below (the pages of one
// band of rows first, left to right, then the next band), and the fixed title rows and columns are
// repeated on every page. The first column and the first row of every page are always placed, so
// a column wider than the page or a row taller than it is printed clipped on a page of its own and
// the run always ends.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vyn {

class GridModel;
class PrintJob;

class clsPrintGrid {
public:
  // Margins in destination pixels.
  int32_t MarginLeft = 0;
  int32_t MarginRight = 0;
  int32_t MarginTop = 0;
  int32_t MarginBottom = 0;
  // Fill cell backgrounds (only together with the grid lines), use the cells' text colours (else
  // black), draw cell borders.
  bool PrintBackColor = false;
  bool PrintForeColor = false;
  bool PrintGridLines = false;
  // Raised with the number of each page that starts.
  std::function<void(int32_t)> NewPage;

  void setSource(const GridModel* grid) { source_ = grid; }
  void setDestination(PrintJob* printer) { destination_ = printer; }

  // The pages PrintGrid would print; draws nothing.
  int32_t NumberOfPages();
  // Prints the grid and ends the print job; the number of pages, 0 when nothing was printed. A
  // printer that fails shows "There was a problem printing to your printer." and gives 0.
  int32_t PrintGrid();

  // Colours that the grid leaves to the view (a cell back colour of 0), used when printing.
  static constexpr int32_t kFixedBackColor = 0xC8D0D4;  // &H00BBGGRR: the title cells' grey
  static constexpr int32_t kBackColor = 0xFFFFFF;
  static constexpr int32_t kFixedGridColor = 0x000000;
  static constexpr int32_t kGridColor = 0xC0C0C0;

private:
  struct Band {
    int first;
    int last;  // inclusive; last < first for an empty band
  };
  int32_t run(bool counting);
  std::vector<Band> bands(const std::vector<int>& sizes, int fixed, int start, int limit) const;
  void printCell(int row, int col, int x, int y, int w, int h);

  const GridModel* source_ = nullptr;
  PrintJob* destination_ = nullptr;
  std::vector<int> widths_;
  std::vector<int> heights_;
  int lineWidth_ = 0;
  double factorX_ = 1;
  double factorY_ = 1;
};

// The print flags (PrintTextFlag) of a cell's alignment code; code 9 aligns numbers and dates on
// the right.
int alignmentFlags(int code, const QString& text);

}  // namespace vyn
