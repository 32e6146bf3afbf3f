#include "setup/ui/frmnextheat.h"

#include "results/ui/gridview.h"
#include "settings/ui/formsettings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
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
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  grdgrid = new GridView(table_.grid, this);
  grdgrid->setObjectName(QStringLiteral("grdgrid"));
  grdgrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grdgrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(grdgrid);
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

void frmNextHeatWindow::ApplySize() {
  setWindowTitle(table_.Caption);
  resize(table_.WidthTwips / 15 + 10, table_.HeightTwips / 15);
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
