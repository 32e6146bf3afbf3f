#pragma once
// The widths of the race screen's columns: the name column as wide as the longest name needs,
// each number column as wide as its widest value, and when the window is too narrow for them all,
// the row and header fonts made smaller until they fit (a cut name or number is never shown).
#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

namespace vyn {

// One column: its header caption and every text it may show (the widest values of its mode, the
// names of the event).
struct RaceColumnTexts {
  QString header;
  QStringList texts;
  bool shown = true;
};

struct RaceColumnFit {
  // The fonts' scale: 1 when everything fits at the fonts asked for.
  double scale = 1.0;
  QFont rowFont;
  QFont headerFont;
  // Per column, the width its texts need at the fonts above (0 for a column not shown).
  std::vector<int> widths;
  // The columns' widths and the spacing between them together, and that spacing alone.
  int total = 0;
  int spacings = 0;
};

// The smallest font the rows are made, however narrow the window.
inline constexpr double kSmallestRaceFontPoints = 6.0;

// A font scaled by a factor, in points (down to a quarter point) or pixels as the font is given.
QFont ScaledFont(QFont font, double scale);

// Widths of the columns at the fonts scaled by scale: the widest of each column's texts at the
// row font and of its header at the header font, with a space of the row font as air.
RaceColumnFit RaceColumnWidths(const std::vector<RaceColumnTexts>& columns, const QFont& rowFont,
                               const QFont& headerFont, int spacing, double scale);

// A scale up to 1, within a few hundredths of the largest, at which the columns fit in width
// pixels (columns shown side by side, spacing pixels apart), and their widths there; when even the
// smallest font does not fit, the widths at the smallest font.
RaceColumnFit FitRaceColumns(const std::vector<RaceColumnTexts>& columns, const QFont& rowFont,
                             const QFont& headerFont, int width, int spacing);

}  // namespace vyn
