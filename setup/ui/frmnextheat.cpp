#include "setup/ui/frmnextheat.h"

#include "results/ui/gridview.h"
#include "settings/ui/formsettings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QFontMetrics>
#include <cmath>
#include <QVBoxLayout>

namespace vyn {

namespace {
QPointer<frmNextHeatWindow> shown;
}

frmNextHeatWindow::frmNextHeatWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmNextHeat"));
  setAttribute(Qt::WA_DeleteOnClose);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    table_.ScreenHeightTwips = int32_t(screen->geometry().height()) * 15;
    table_.ScreenWidthTwips = int32_t(screen->geometry().width()) * 15;
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  grdgrid = new GridView(table_.grid, this);
  grdgrid->setObjectName(QStringLiteral("grdgrid"));
  grdgrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grdgrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(grdgrid);
  // Texts are measured in the grid's own font, with the room its cells keep around a text.
  const double t = twipsPerPixel();
  const QFont base = grdgrid->font();
  const int margin = grdgrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdgrid) + 1;
  const int chrome = 2 * grdgrid->frameWidth() + grdgrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdgrid);
  RotationTextMeasure& measure = table_.measure;
  measure.basePoints = base.pointSizeF() > 0 ? base.pointSizeF() : 9;
  // The cell's margins on both sides, its grid line and a pixel for rounding.
  measure.cellWidth = [base, margin, t](const QString& text, bool bold, double points) {
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(bold);
    return int32_t(std::ceil((QFontMetrics(f).horizontalAdvance(text) + 2 * margin + 2) * t));
  };
  measure.rowHeight = [base, t](double points) {
    QFont f = base;
    f.setPointSizeF(points);
    return int32_t(std::ceil((QFontMetrics(f).height() + 4) * t));
  };
  measure.chromeWidthTwips = int32_t(std::ceil(chrome * t));
  measure.chromeHeightTwips = measure.chromeWidthTwips;
  table_.Relayout = [this] { Relayout(); };
  tmrPrint.setSingleShot(true);
  tmrPrint.setInterval(6000);
  connect(&tmrPrint, &QTimer::timeout, this, [this] { frmNextHeat::PrintCellBack(table_); });
  connect(grdgrid, &GridView::gridMouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    if (frmNextHeat::grdgrid_MouseDown(table_, table_.grid.mouseRow(), table_.grid.mouseCol())) tmrPrint.start();
  });
  // Its last place; the size then comes from the table.
  modFormSettings::LoadPlacementQuietly(this);
  frmNextHeat::Form_Load(table_);
  ApplySize();
}

void frmNextHeatWindow::closeEvent(QCloseEvent* event) {
  modFormSettings::SavePlacementQuietly(this, modFormSettings::SaveWhen::NormalState);
  QWidget::closeEvent(event);
}

frmNextHeatWindow::~frmNextHeatWindow() {
  if (rotationTable() == &table_) setRotationTable(nullptr);
}

double frmNextHeatWindow::twipsPerPixel() const { return 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96); }

void frmNextHeatWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void frmNextHeatWindow::Relayout() {
  if (isMinimized()) return;
  const double t = twipsPerPixel();
  const auto twips = [t](int px) { return int32_t(std::lround(px * t)); };
  // The grid fills the window; its columns get what its frame and vertical scroll bar leave.
  const int32_t view = twips(width()) - table_.measure.chromeWidthTwips;
  modRotation::FitRotationTable(table_, twips(width()), twips(height()), view);
}

void frmNextHeatWindow::ApplySize() {
  setWindowTitle(table_.Caption);
  resize(table_.WidthTwips / 15 + 10, table_.HeightTwips / 15);
  // A long table makes the window tall: it stays whole on the screen, and the table scrolls.
  modFormSettings::KeepWholeOnScreen(this);
}

frmNextHeatWindow* ShowNextHeat(QWidget* parent) {
  if (shown) shown->close();
  shown = new frmNextHeatWindow(parent);
  shown->show();
  // The saved size is applied as the window is shown; the table's size stands.
  shown->ApplySize();
  return shown;
}

void UnloadNextHeat() {
  if (!shown) return;
  // Closed now: nothing writes into its table until it is deleted.
  if (rotationTable() == &shown->table()) setRotationTable(nullptr);
  shown->close();
}

}  // namespace vyn
