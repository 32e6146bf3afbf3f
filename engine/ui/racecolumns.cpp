#include "engine/ui/racecolumns.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace vyn {

namespace {

double fontSize(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75; }

}  // namespace

QFont ScaledFont(QFont font, double scale) {
  if (scale == 1.0) return font;
  if (font.pointSizeF() > 0) {
    // In quarter points: the same few sizes serve every width.
    font.setPointSizeF(std::max(0.25, std::floor(font.pointSizeF() * scale * 4) / 4));
  } else if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
  }
  return font;
}

namespace {

// The widths at the fonts scaled by scale; with widest given, each column's widest text (and its
// header) kept there, to stand for the column at other scales.
RaceColumnFit measure(const std::vector<RaceColumnTexts>& columns, const QFont& rowFont, const QFont& headerFont,
                      int spacing, double scale, std::vector<RaceColumnTexts>* widest) {
  RaceColumnFit fit;
  fit.scale = scale;
  fit.rowFont = ScaledFont(rowFont, scale);
  fit.headerFont = ScaledFont(headerFont, scale);
  const QFontMetricsF rows(fit.rowFont);
  const QFontMetricsF headers(fit.headerFont);
  const double air = rows.horizontalAdvance(QStringLiteral(" "));
  int shown = 0;
  for (const RaceColumnTexts& column : columns) {
    if (widest) widest->push_back({column.header, {}, column.shown});
    if (!column.shown) {
      fit.widths.push_back(0);
      continue;
    }
    double most = headers.horizontalAdvance(column.header);
    double mostText = -1;
    for (const QString& text : column.texts) {
      const double width = rows.horizontalAdvance(text);
      most = std::max(most, width);
      if (widest && width > mostText) {
        mostText = width;
        widest->back().texts = QStringList{text};
      }
    }
    const int width = int(std::ceil(most + air));
    fit.widths.push_back(width);
    fit.total += width;
    ++shown;
  }
  if (shown > 1) fit.total += spacing * (shown - 1);
  fit.spacings = shown > 1 ? spacing * (shown - 1) : 0;
  return fit;
}

}  // namespace

RaceColumnFit RaceColumnWidths(const std::vector<RaceColumnTexts>& columns, const QFont& rowFont,
                               const QFont& headerFont, int spacing, double scale) {
  return measure(columns, rowFont, headerFont, spacing, scale, nullptr);
}

RaceColumnFit FitRaceColumns(const std::vector<RaceColumnTexts>& columns, const QFont& rowFont,
                             const QFont& headerFont, int width, int spacing) {
  std::vector<RaceColumnTexts> widest;
  RaceColumnFit fit = measure(columns, rowFont, headerFont, spacing, 1.0, &widest);
  if (fit.total <= width) return fit;
  // The texts' widths follow the font size nearly in proportion (the spacing does not): start from
  // that guess, then make the fonts smaller in small steps until the columns fit (rounding in the
  // font's outlines). While a scale is sought, each column's widest text stands for it; the scale
  // found is then checked with every text. Sizes go in quarter points, so a font made for one width
  // serves the next one too.
  const double base = std::max(fontSize(rowFont), 1e-3);
  const double smallest = std::min(base, kSmallestRaceFontPoints);
  const double room = double(width - fit.spacings) / double(std::max(fit.total - fit.spacings, 1));
  double size = std::clamp(std::floor(base * room * 4) / 4, smallest, base);
  for (int step = 0; step < 400; ++step) {
    const double scale = size / base;
    const bool last = size <= smallest;
    if (last || measure(widest, rowFont, headerFont, spacing, scale, nullptr).total <= width) {
      fit = measure(columns, rowFont, headerFont, spacing, scale, nullptr);
      if (last || fit.total <= width) break;
    }
    size = std::max(smallest, size - 0.25);
  }
  return fit;
}

}  // namespace vyn
