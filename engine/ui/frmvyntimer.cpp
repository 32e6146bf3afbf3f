/*
 * Builds the main race window, draws it from the raceScreen model and takes it down again. Clicks
 * on Start and Abort go to race control, which works on the race, and ShowRaceScreen then copies
 * the model into the widgets. At start-up Form_Load runs RunStartUp, which calls back into
 * LayOutLanes, LoadPlacementWindows and ShowRaceScreen in that order; Form_Show follows and ends
 * start-up. Both ways out, the menu and the close button, ask the exit questions, save the
 * placement, close the port and meet in closeEvent, where unloading_ keeps the questions from
 * being asked twice.
 */
#include "engine/ui/frmvyntimer.h"
#include "engine/startup.h"
#include "platform/ui/bgrcolor.h"
#include "platform/ui/racecell.h"
#include "engine/ui/startwindows.h"

#include "settings/captions.h"
#include "engine/columnheaders.h"
#include "engine/finishrules.h"
#include "platform/clocktimer.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "engine/raceengine.h"
#include "engine/unsaved.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "model/racers.h"
#include "platform/prompts.h"
#include "platform/racetimer.h"
#include "results/resultgrids.h"

#include "common/apperror.h"
#include "common/itemform.h"
#include "common/textfile.h"
#include "common/textformat.h"
#include "settings/appsettings.h"
#include "settings/ui/settingsmenu.h"

#include "platform/serial/seriallink.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>
#include <QGridLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace vyn {

namespace {

// The cast holds because the lane labels are created as RaceCell in buildWindow; a plain QLabel
// passed here would be undefined behaviour. The model keeps its colours as BGR numbers, hence
// bgrColor.
void showLabel(QLabel* label, const ScreenLabel& model) {
  label->setText(model.Caption);
  static_cast<RaceCell*>(label)->setColors(bgrColor(model.BackColor), bgrColor(model.ForeColor));
}

}  // namespace

frmVynTimer::frmVynTimer(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmVynTimer"));
  // The close button is taken off where the window manager allows it: File > Exit is the way out.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinMaxButtonsHint) &
                 ~Qt::WindowCloseButtonHint);
  buildWindow();
  // Must exist before the first ShowRaceScreen, which reaches the rotation count-down window
  // through this pointer without a test.
  startWindows = std::make_unique<StartWindows>(this);
}

// Defined here, where startwindows.h is included, because destroying the StartWindows object needs
// its full type.
frmVynTimer::~frmVynTimer() = default;

void frmVynTimer::buildWindow() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  grid_ = new QGridLayout();
  grid_->setSpacing(2);

  const auto header = [this](const QString& name, const QString& caption, int column) {
    auto* label = new RaceCell(this, RaceCell::Kind::Header);
    label->setText(caption);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    grid_->addWidget(label, 0, column);
    return label;
  };
  lblNameHeader = header(QStringLiteral("lblNameHeader"), QStringLiteral("Racer"), 0);
  // The three captions taken from shown...Header_ members start out equal to what those members
  // hold, so ShowRaceScreen can compare the model with them to find a changed header.
  lblLapNumber = header(QStringLiteral("lblLapNumber"), shownLapHeader_.caption(), 1);
  lblTlap = header(QStringLiteral("lblTlap"), raceScreen.lblTlap, 2);
  lblTlap->hide();
  lblLapTimeHeader = header(QStringLiteral("lblLapTimeHeader"), QStringLiteral("Lap Time"), 3);
  lblBestLap = header(QStringLiteral("lblBestLap"), shownBestHeader_.caption(), 4);
  lblLag = header(QStringLiteral("lblLag"), shownLagHeader_.caption(), 5);

  // The arrays have nine places and place 0 stays unused, so the lane number serves as array
  // index, grid row and object name suffix alike: lane 3 is lblName[3], in grid row 3, named
  // lblName_3.
  const auto cell = [this](std::array<QLabel*, 9>& row, const char* name, int lane, int column) {
    auto* label = new RaceCell(this);
    label->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(lane));
    label->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    grid_->addWidget(label, lane, column);
    row[size_t(lane)] = label;
  };
  // All eight lanes are made once. A change of the lane count hides or shows rows and creates
  // nothing, so pointers to the cells stay valid.
  for (int lane = 1; lane <= 8; ++lane) {
    cell(lblName, "lblName", lane, 0);
    cell(lblLapNum, "lblLapNum", lane, 1);
    cell(lblLapNumT, "lblLapNumT", lane, 2);
    cell(lblLapTime, "lblLapTime", lane, 3);
    cell(lblBest, "lblBest", lane, 4);
    cell(lblLagTime, "lblLagTime", lane, 5);
    // Column 2 starts hidden, header and cells alike, and ShowLaneRows leaves it out of the
    // columns it shows.
    lblLapNumT[size_t(lane)]->hide();
  }
  grid_->setColumnStretch(0, 3);
  outer->addLayout(grid_);

  auto* buttons = new QHBoxLayout();
  cmdStart = new QPushButton(QStringLiteral("Start"), this);
  cmdStart->setObjectName(QStringLiteral("cmdStart"));
  // Space reaches the window's keys, never the button as well.
  cmdStart->setFocusPolicy(Qt::NoFocus);
  cmdAbort = new QPushButton(QStringLiteral("Abort"), this);
  cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
  cmdAbort->setEnabled(false);
  lblDemo = new QLabel(QStringLiteral("DEMO"), this);
  lblDemo->setObjectName(QStringLiteral("lblDemo"));
  lblDemo->hide();
  lblClock = new QLabel(QStringLiteral("00:00"), this);
  lblClock->setObjectName(QStringLiteral("lblClock"));
  QFont clockFont = lblClock->font();
  clockFont.setPointSize(clockFont.pointSize() * 2);
  clockFont.setBold(true);
  lblClock->setFont(clockFont);
  lblSellTime = new QLabel(QStringLiteral("Sell Time"), this);
  lblSellTime->setObjectName(QStringLiteral("lblSellTime"));
  lblSellTime->setStyleSheet(QStringLiteral("color: #00FF00; background: black; font-weight: bold;"));
  lblSellTime->hide();
  lblRaceOver = new QLabel(QStringLiteral("Paused"), this);
  lblRaceOver->setObjectName(QStringLiteral("lblRaceOver"));
  lblRaceOver->setStyleSheet(QStringLiteral("color: #FFFF00; background: black; font-weight: bold;"));
  lblRaceOver->hide();
  lblOnDeck = new QLabel(this);
  lblOnDeck->setObjectName(QStringLiteral("lblOnDeck"));
  lblOnDeck->hide();
  buttons->addWidget(cmdStart);
  buttons->addWidget(cmdAbort);
  buttons->addWidget(lblOnDeck);
  buttons->addStretch();
  buttons->addWidget(lblRaceOver);
  buttons->addWidget(lblSellTime);
  buttons->addWidget(lblClock);
  buttons->addWidget(lblDemo);
  connect(cmdStart, &QPushButton::clicked, this, &frmVynTimer::cmdStart_Click);
  connect(cmdAbort, &QPushButton::clicked, this, &frmVynTimer::cmdAbort_Click);
  outer->addLayout(buttons);
  setCentralWidget(central);

  buildMenus();
  buildTitles();
  buildLabelCommands();
  ShowLaneRows(numLanes_);
}

void frmVynTimer::ShowLaneRows(int lanes) {
  // A count outside the range is pulled to its nearest end: 0 gives one row, 12 gives eight. This
  // also keeps the indexes below within the arrays.
  numLanes_ = qBound(1, lanes, 8);
  for (int row = 1; row <= 8; ++row) {
    const bool shown = row <= numLanes_;
    for (auto* arr : {&lblName, &lblLapNum, &lblLapTime, &lblBest, &lblLagTime}) {
      (*arr)[size_t(row)]->setVisible(shown);
    }
  }
  LayOutRaceColumns();
}

// The grid's geometry is relative to the central widget, so its corner is mapped from there to
// screen coordinates. A hidden or minimized window gives an empty rectangle, which callers must
// expect.
QRect frmVynTimer::laneRowsOnScreen() const {
  if (!isVisible() || isMinimized()) return {};
  const QRect rows = grid_->geometry();
  return QRect(centralWidget()->mapToGlobal(rows.topLeft()), rows.size());
}

bool frmVynTimer::Form_Load() {
  RunStartUp(*this);
  return true;
}

// Called by RunStartUp while g.ResizeEnabled is 0. The rows and the size are settled first and
// InitResize comes last, so the proportions start from the finished layout.
void frmVynTimer::LayOutLanes(int lanes, int32_t heightTwips) {
  ShowLaneRows(lanes);
  ShowLaneControls();
  SetDesignWidth();
  SetHeightTwips(heightTwips);
  InitResize();
}

void frmVynTimer::LoadPlacementWindows() { settingsui::LoadSettingsWindows(this); }

void frmVynTimer::Form_Show() {
  // The window is on screen first.
  show();
  // With a Protocol object this takes about 800 ms, four relay requests with a 200 ms delay after
  // each. Rescaling is enabled at its end, so the first show happens with it still off.
  EndStartUp();
}

void frmVynTimer::ShowRaceScreen() {
  // First: the rotation count-down's load writes the on-deck label.
  ShowRotationCountDown();
  // The columns are laid out again only for a name, a header or a value longer than the widths
  // were worked out for (racers changing places move known names); on most redraws nothing of
  // that changes.
  bool layOut = shownLapHeader_ != raceScreen.lblLapNumber || lblTlap->text() != raceScreen.lblTlap ||
                shownBestHeader_ != raceScreen.lblBestLap || shownLagHeader_ != raceScreen.lblLag;
  const auto longer = [this](int column, const ScreenLabel& model) {
    // Compares character counts, not pixels: with 5 characters fitted, "12.345" asks for a new
    // layout and "9.999" does not.
    return model.Caption.size() > fittedChars_[size_t(column)];
  };
  // Runs over all eight rows, hidden ones too, so a row shown later already carries its current
  // text and colours.
  for (int row = 1; row <= 8; ++row) {
    const size_t r = size_t(row);
    const QString& name = raceScreen.lblName[r].Caption;
    layOut = layOut || (lblName[r]->text() != name && !fittedNames_.contains(name)) || longer(1, raceScreen.lblLapNum[r]) ||
             longer(2, raceScreen.lblLapNumT[r]) || longer(3, raceScreen.lblLapTime[r]) ||
             longer(4, raceScreen.lblBest[r]) || longer(5, raceScreen.lblLagTime[r]);
    showLabel(lblName[r], raceScreen.lblName[r]);
    showLabel(lblLapNum[r], raceScreen.lblLapNum[r]);
    showLabel(lblLapNumT[r], raceScreen.lblLapNumT[r]);
    showLabel(lblLapTime[r], raceScreen.lblLapTime[r]);
    showLabel(lblBest[r], raceScreen.lblBest[r]);
    showLabel(lblLagTime[r], raceScreen.lblLagTime[r]);
  }
  shownLapHeader_ = raceScreen.lblLapNumber;
  shownBestHeader_ = raceScreen.lblBestLap;
  shownLagHeader_ = raceScreen.lblLag;
  lblLapNumber->setText(shownLapHeader_.caption());
  lblTlap->setText(raceScreen.lblTlap);
  lblBestLap->setText(shownBestHeader_.caption());
  lblLag->setText(shownLagHeader_.caption());
  // Waits until the cells and headers hold their new texts, so the columns are laid out for what
  // is now shown.
  if (layOut) LayOutRaceColumns();
  lblClock->setText(raceScreen.lblClock);
  lblDemo->setVisible(raceScreen.lblDemoVisible);
  DrawSellTimeIndicator();
  lblRaceOver->setText(raceScreen.lblRaceOverCaption);
  lblRaceOver->setVisible(raceScreen.lblRaceOverVisible);
  lblOnDeck->setText(raceScreen.lblOnDeck);
  lblOnDeck->setVisible(raceScreen.lblOnDeckVisible);
  cmdStart->setText(startButtonCaption(raceScreen.cmdStartState));
  cmdStart->setEnabled(raceScreen.cmdStartEnabled);
  cmdAbort->setEnabled(raceScreen.cmdAbortEnabled);
  ShowTitles();
  ShowMenus();
}

void frmVynTimer::DrawSellTimeIndicator() {
  // Set before the early return below, because the label's visibility can change while the clock's
  // colour stays the same.
  lblSellTime->setVisible(raceScreen.lblSellTimeVisible);
  if (shownClockColor_ == raceScreen.lblClockForeColor) return;
  shownClockColor_ = raceScreen.lblClockForeColor;
  // The clock's digits on black, as a race clock shows them.
  QPalette palette = lblClock->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, bgrColor(shownClockColor_));
  // A label does not paint its palette's Window colour by itself; without this the black
  // background would not appear.
  lblClock->setAutoFillBackground(true);
  lblClock->setPalette(palette);
}

void frmVynTimer::ShowRotationCountDown() {
  frmRotationCountDown& countDown = startWindows->frmRotationCountDown_;
  if (raceScreen.delay.frmRotationCountDownVisible) {
    countDown.lblCountDown->setText(raceScreen.delay.lblCountDown);
    // Form_Load runs when the window goes from hidden to shown, not at each tick; the seconds
    // above are refreshed on every redraw.
    if (!countDown.isVisible()) {
      countDown.Form_Load();
      countDown.show();
    }
  } else if (countDown.isVisible()) {
    // Hiding raises no close event, unlike the window's close box.
    countDown.hide();
  }
}

void frmVynTimer::cmdStart_Click() {
  // Race control changes the race and its model, not these widgets, so the redraw has to follow.
  race::cmdStart_Click();
  ShowRaceScreen();
}

void frmVynTimer::cmdAbort_Click() {
  race::cmdAbort_Click();
  ShowRaceScreen();
}

// A refused question leaves everything as it was. The placement is saved while the window still
// stands, and unloading_ is set before close() because closeEvent runs inside that call and would
// ask again.
void frmVynTimer::mnuExit_Click() {
  if (!race::ExitQuestions()) return;
  settingsui::SaveMainWindowPlacement(this);
  closePort();
  unloading_ = true;
  close();
}

// Runs twice on the way out, here before the close and again in Form_Unload; the PortOpen test
// makes the second call do nothing once the port is closed. An AppError is shown and goes no
// further, so a failing port does not stop the exit.
void frmVynTimer::closePort() {
  try {
    SerialLink& port = MSComm1();
    if (port.PortOpen()) port.setPortOpen(false);
  } catch (const AppError& e) {
    MsgBox(e.description());
  }
}

void frmVynTimer::Form_Unload() {
  closePort();
  // Each step on its own: an error shows its description and the end goes on.
  const auto step = [](const std::function<void()>& run) {
    try {
      // The slot for the result windows may be unset, and calling an empty std::function would
      // throw.
      if (run) run();
    } catch (const AppError& e) {
      MsgBox(e.description());
    }
  };
  step(resultWindowCalls().UnloadResultWindows);
  step(race::SaveColumnChoices);
  // The program ends at once: no race or delay timer runs on.
  race::StopTimers();
  // Asks the event loop to end and returns at once, so closeEvent still gets to accept the event.
  QCoreApplication::quit();
}

void frmVynTimer::closeEvent(QCloseEvent* event) {
  // The window manager's close button asks as File > Exit does, and is ignored while a race runs.
  if (!unloading_) {
    // Ignored first, so the early return below leaves the window open; the accept at the end
    // overrides this once the exit goes ahead.
    event->ignore();
    // The enabled state of the File menu stands for whether leaving is allowed now; while it is
    // disabled the questions are not even asked.
    if (!menuAction(MainMenuItem::mnuFile)->isEnabled() || !race::ExitQuestions()) return;
    settingsui::SaveMainWindowPlacement(this);
    closePort();
    unloading_ = true;
  }
  // Reached from both ways out, directly when mnuExit_Click has already set unloading_.
  Form_Unload();
  event->accept();
}

}  // namespace vyn
