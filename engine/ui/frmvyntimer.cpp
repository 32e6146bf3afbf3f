#include "engine/ui/frmvyntimer.h"

#include "common/apperror.h"
#include "common/itemform.h"
#include "common/textfile.h"
#include "settings/appsettings.h"
#include "settings/modfiles.h"

#include <QApplication>
#include <QGridLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace vyn {

frmVynTimer::frmVynTimer(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmVynTimer"));
  buildWindow();
}

void frmVynTimer::buildWindow() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  grid_ = new QGridLayout();
  grid_->setSpacing(2);

  const auto header = [this](const QString& name, const QString& caption, int column) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    grid_->addWidget(label, 0, column);
    return label;
  };
  lblNameHeader = header(QStringLiteral("lblNameHeader"), QStringLiteral("Racer"), 0);
  lblLapNumber = header(QStringLiteral("lblLapNumber"), QStringLiteral("Lap"), 1);
  header(QStringLiteral("lblLapNumTHeader"), QStringLiteral("T-Laps"), 2)->hide();
  lblLapTimeHeader = header(QStringLiteral("lblLapTimeHeader"), QStringLiteral("Lap Time"), 3);
  lblBestLap = header(QStringLiteral("lblBestLap"), QStringLiteral("Best Lap"), 4);
  lblLag = header(QStringLiteral("lblLag"), QStringLiteral("Lag First"), 5);

  const auto cell = [this](std::array<QLabel*, 9>& row, const char* name, int lane, int column) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(lane));
    label->setAutoFillBackground(true);
    label->setMinimumHeight(32);
    label->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    grid_->addWidget(label, lane, column);
    row[size_t(lane)] = label;
  };
  for (int lane = 1; lane <= 8; ++lane) {
    cell(lblName, "lblName", lane, 0);
    cell(lblLapNum, "lblLapNum", lane, 1);
    cell(lblLapNumT, "lblLapNumT", lane, 2);
    cell(lblLapTime, "lblLapTime", lane, 3);
    cell(lblBest, "lblBest", lane, 4);
    cell(lblLagTime, "lblLagTime", lane, 5);
    lblLapNumT[size_t(lane)]->hide();
  }
  grid_->setColumnStretch(0, 3);
  outer->addLayout(grid_);

  auto* buttons = new QHBoxLayout();
  cmdStart = new QPushButton(QStringLiteral("Start"), this);
  cmdStart->setObjectName(QStringLiteral("cmdStart"));
  cmdAbort = new QPushButton(QStringLiteral("Abort"), this);
  cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
  cmdAbort->setEnabled(false);
  lblDemo = new QLabel(QStringLiteral("DEMO"), this);
  lblDemo->setObjectName(QStringLiteral("lblDemo"));
  lblDemo->hide();
  buttons->addWidget(cmdStart);
  buttons->addWidget(cmdAbort);
  buttons->addStretch();
  buttons->addWidget(lblDemo);
  outer->addLayout(buttons);
  setCentralWidget(central);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* exitAction = file->addAction(QStringLiteral("E&xit"));
  exitAction->setObjectName(QStringLiteral("mnuExit"));
  exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exitAction, &QAction::triggered, this, &frmVynTimer::mnuExit_Click);
  ShowLaneRows(numLanes_);
}

void frmVynTimer::ShowLaneRows(int lanes) {
  numLanes_ = qBound(1, lanes, 8);
  for (int row = 1; row <= 8; ++row) {
    const bool shown = row <= numLanes_;
    for (auto* arr : {&lblName, &lblLapNum, &lblLapTime, &lblBest, &lblLagTime}) {
      (*arr)[size_t(row)]->setVisible(shown);
    }
  }
}

bool frmVynTimer::Form_Load() {
  modFiles::FileMkDir();
  // Installation (the lane count), race format, options, race screen files, speed multipliers,
  // point system and sound settings.
  LoadSettingsAtStartUp();
  ShowLaneRows(g.NumLanes);
  return true;
}

void frmVynTimer::mnuExit_Click() { close(); }

}  // namespace vyn
