// The race screen's columns: each as wide as what it shows needs, the fonts made smaller rather
// than a name or a number cut when the window is too narrow.
#include "engine/ui/frmvyntimer.h"
#include "platform/ui/racecell.h"
#include "model/racers.h"
#include "model/racestate.h"

#include <QGridLayout>
#include <QLayout>

#include <algorithm>

namespace vyn {

namespace {

// The widest values of each mode of a column ("0" stands for any digit).
QStringList widestValues(LapColumn mode) {  // lap count with the fresh-lap mark
  switch (mode) {
    case LapColumn::Lap: return {QStringLiteral("*0000")};
    case LapColumn::TotalLaps: return {QStringLiteral("*00000")};
    case LapColumn::Other: break;
  }
  return {};
}

QStringList widestValues(BestColumn mode) {
  switch (mode) {
    case BestColumn::BestLap: return {QStringLiteral("00.000 ")};
    case BestColumn::Mph: return {QStringLiteral("000.0 ")};
    case BestColumn::Median: return {QStringLiteral("00.00")};
    case BestColumn::TimeLeft: return {QStringLiteral("000:00")};
    case BestColumn::TotalLaps: return {QStringLiteral("00000")};
    case BestColumn::Other: break;
  }
  return {};
}

QStringList widestValues(LagColumn mode) {
  switch (mode) {
    case LagColumn::LagBehind:
    case LagColumn::LagFirst: return {QStringLiteral("00.000"), QStringLiteral("00Lap")};
    case LagColumn::Median: return {QStringLiteral("00.00")};
    case LagColumn::BestLap: return {QStringLiteral("00.000 ")};
    case LagColumn::Other: break;
  }
  return {};
}

// A name as the name cells show it.
QString shownName(const QString& name) { return QStringLiteral(" ") + name; }

}  // namespace

std::array<QLabel*, frmVynTimer::kRaceColumns> frmVynTimer::columnHeaders() const {
  return {lblNameHeader, lblLapNumber, lblTlap, lblLapTimeHeader, lblBestLap, lblLag};
}

std::array<const std::array<QLabel*, 9>*, frmVynTimer::kRaceColumns> frmVynTimer::columnCells() const {
  return {&lblName, &lblLapNum, &lblLapNumT, &lblLapTime, &lblBest, &lblLagTime};
}

std::vector<RaceColumnTexts> frmVynTimer::raceColumnTexts(bool designNames) const {
  const auto headers = columnHeaders();
  const auto cells = columnCells();
  // The widest values of the modes the headers show: total laps or qualifying place; the last
  // lap, "0.000" below 10 s, "00.00" below a minute, whole seconds after.
  const std::array<QStringList, kRaceColumns> widest{
      QStringList(),
      widestValues(shownLapHeader_.mode),
      QStringList{QStringLiteral("00000")},
      QStringList{QStringLiteral("0.000"), QStringLiteral("00.00")},
      widestValues(shownBestHeader_.mode),
      widestValues(shownLagHeader_.mode)};
  std::vector<RaceColumnTexts> columns(kRaceColumns);
  for (int c = 0; c < kRaceColumns; ++c) {
    RaceColumnTexts& column = columns[size_t(c)];
    column.header = headers[size_t(c)]->text();
    column.shown = designNames || !headers[size_t(c)]->isHidden();
    column.texts = widest[size_t(c)];
    if (designNames) continue;
    for (int row = 1; row <= numLanes_; ++row) column.texts.append((*cells[size_t(c)])[size_t(row)]->text());
  }
  QStringList& names = columns[0].texts;
  if (designNames) {
    // Twenty characters of the row font's average width.
    names.append(shownName(QString(20, QLatin1Char('n'))));
    return columns;
  }
  // Every name of the event, so the column keeps its width from one heat to the next.
  names.append(QStringLiteral(" Disabled"));
  for (int lane = 1; lane <= numLanes_; ++lane) names.append(shownName(g.RacerNameByLane[size_t(lane)]));
  const int racers = std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers);
  for (int racer = 1; racer <= racers; ++racer) names.append(shownName(modRotation::Racers(racer).Name));
  return columns;
}

int frmVynTimer::raceColumnsMargins() const {
  const QWidget* central = centralWidget();
  const QLayout* outer = central ? central->layout() : nullptr;
  const QMargins around = outer ? outer->contentsMargins() : QMargins();
  const QMargins inside = grid_->contentsMargins();
  return around.left() + around.right() + inside.left() + inside.right();
}

int frmVynTimer::raceColumnsWidth() const {
  const QWidget* central = centralWidget();
  return central ? central->width() - raceColumnsMargins() : 0;
}

void frmVynTimer::LayOutRaceColumns() {
  const std::vector<RaceColumnTexts> columns = raceColumnTexts(false);
  const RaceColumnFit fit = FitRaceColumns(columns, lblName[1]->font(), lblNameHeader->font(), raceColumnsWidth(),
                                           grid_->horizontalSpacing());
  const auto headers = columnHeaders();
  const auto cells = columnCells();
  for (int c = 0; c < kRaceColumns; ++c) {
    const int width = fit.widths[size_t(c)];
    auto* header = static_cast<RaceCell*>(headers[size_t(c)]);
    header->setShownFont(fit.headerFont);
    header->setColumnWidth(width);
    for (int row = 1; row <= 8; ++row) {
      auto* cell = static_cast<RaceCell*>((*cells[size_t(c)])[size_t(row)]);
      cell->setShownFont(fit.rowFont);
      cell->setColumnWidth(width);
    }
    qsizetype longest = 0;
    for (const QString& text : columns[size_t(c)].texts) longest = std::max(longest, text.size());
    fittedChars_[size_t(c)] = longest;
  }
  fittedNames_ = QSet<QString>(columns[0].texts.cbegin(), columns[0].texts.cend());
}

void frmVynTimer::SetDesignWidth() {
  const RaceColumnFit fit = RaceColumnWidths(raceColumnTexts(true), lblName[1]->font(), lblNameHeader->font(),
                                             grid_->horizontalSpacing(), 1.0);
  // The central area spans the window's width.
  resize(std::max(fit.total + raceColumnsMargins(), minimumSizeHint().width()), height());
}

}  // namespace vyn
