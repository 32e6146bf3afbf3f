/*
 * Puts the sell-time model on screen as a dialog and hands the operator's clicks and keys to the
 * frmTime procedures. A procedure changes sellTimeWindow, then ShowModel copies that model to the
 * widgets, so what is on screen can be drawn again at any moment. The lane boxes go the other way
 * as well: a tick is written straight to the model, where the next procedure finds it. ShowModel
 * also starts and stops the tick timer and shows or hides the window to match the model. A change
 * to the model made outside run or the tick needs its own ShowModel call.
 */
#include "track/ui/frmtime.h"

#include "engine/startsequence.h"
#include "platform/ui/racecell.h"
#include "model/racestate.h"
#include "track/selltime.h"
#include "settings/ui/formsettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vyn {
namespace {

// Push buttons in a QDialog are autoDefault unless told otherwise, and Enter would then click one
// of them, perhaps changing the minutes sold. Turning it off leaves these to the mouse, the space
// bar and their shortcuts.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip = {}) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

}  // namespace

frmTimeWindow::frmTimeWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTime"));
  setWindowTitle(QStringLiteral("Time"));
  setModal(false);
  auto* outer = new QVBoxLayout(this);

  auto* lanes = new QHBoxLayout();
  auto* numbers = new QGridLayout();
  fraLaneTime = new QGroupBox(QStringLiteral("Time Sold per Lane  H:M"), this);
  fraLaneTime->setObjectName(QStringLiteral("fraLaneTime"));
  fraTrackLength = new QGroupBox(QStringLiteral("Time Remaining H:M:S"), this);
  fraTrackLength->setObjectName(QStringLiteral("fraTrackLength"));
  auto* sold = new QVBoxLayout(fraLaneTime);
  auto* remaining = new QVBoxLayout(fraTrackLength);
  // Rows for all kMaxLanes lanes are built once, and ShowModel hides those the model does not
  // show. Lanes count from 1, so element 0 of each array stays null and must not be used.
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const size_t l = size_t(lane);
    lblLaneNumber[l] = new QLabel(QString::number(lane), this);
    lblLaneNumber[l]->setObjectName(QStringLiteral("lblLaneNumber_%1").arg(lane));
    chkSelect[l] = new QCheckBox(QStringLiteral("Select Lane"), this);
    chkSelect[l]->setObjectName(QStringLiteral("chkSelect_%1").arg(lane));
    numbers->addWidget(lblLaneNumber[l], lane, 0);
    numbers->addWidget(chkSelect[l], lane, 1);
    lblTimeSold[l] = new RaceCell(fraLaneTime);
    lblTimeSold[l]->setObjectName(QStringLiteral("lblTimeSold_%1").arg(lane));
    lblTimeSold[l]->setAlignment(Qt::AlignCenter);
    sold->addWidget(lblTimeSold[l]);
    lblTimeRemaining[l] = new RaceCell(fraTrackLength);
    lblTimeRemaining[l]->setObjectName(QStringLiteral("lblTimeRemaining_%1").arg(lane));
    lblTimeRemaining[l]->setAlignment(Qt::AlignCenter);
    remaining->addWidget(lblTimeRemaining[l]);
    // toggled fires for setChecked as well as for a click, which is why ShowModel blocks the box's
    // signals while it draws.
    connect(chkSelect[l], &QCheckBox::toggled, this, [l](bool on) { sellTimeWindow.chkSelect[l] = on; });
  }
  lanes->addLayout(numbers);
  lanes->addWidget(fraLaneTime);
  lanes->addWidget(fraTrackLength);
  outer->addLayout(lanes);

  auto* selling = new QHBoxLayout();
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f1 = new QGridLayout(Frame1);
  cmdIncrease = button(Frame1, "cmdIncrease", QStringLiteral("Increase"),
                       QStringLiteral("Select Lane to Increase by clicking checkbox above "));
  cmdDecrease = button(Frame1, "cmdDecrease", QStringLiteral("Decrease"),
                       QStringLiteral("Select Lane to Decrease by clicking checkbox above "));
  cmbTimeIncrement = new QComboBox(Frame1);
  cmbTimeIncrement->setObjectName(QStringLiteral("cmbTimeIncrement"));
  // The list comes from TimeIncrements unchanged, so a position in the combo box is also the index
  // that cmbTimeIncrement_Click receives and that the model keeps.
  cmbTimeIncrement->addItems(frmTime::TimeIncrements());
  f1->addWidget(cmdIncrease, 0, 0);
  f1->addWidget(cmdDecrease, 1, 0);
  f1->addWidget(new QLabel(QStringLiteral("By:"), Frame1), 0, 1);
  f1->addWidget(cmbTimeIncrement, 1, 1);
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* f2 = new QVBoxLayout(Frame2);
  cmdReset = button(Frame2, "cmdReset", QStringLiteral("&Reset"),
                    QStringLiteral("Select Lane to Reset by clicking checkbox above "));
  cmdSelectAll = button(Frame2, "cmdSelectAll", QStringLiteral("Select All"));
  cmdDeSelectAll = button(Frame2, "cmdDeSelectAll", QStringLiteral("DeSelect All"));
  f2->addWidget(cmdReset);
  f2->addWidget(cmdSelectAll);
  f2->addWidget(cmdDeSelectAll);
  selling->addWidget(Frame1);
  selling->addWidget(Frame2);
  outer->addLayout(selling);

  auto* buttons = new QHBoxLayout();
  cmdSellTime = button(this, "cmdSellTime", QStringLiteral("Sell Time"));
  cmdOK = button(this, "cmdOK", QStringLiteral("&OK"));
  cmdHelp = button(this, "cmdHelp", QStringLiteral("&Help"));
  buttons->addWidget(cmdSellTime);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdHelp);
  outer->addLayout(buttons);

  connect(cmdIncrease, &QPushButton::clicked, this, [this] { run(frmTime::cmdIncrease_Click); });
  connect(cmdDecrease, &QPushButton::clicked, this, [this] { run(frmTime::cmdDecrease_Click); });
  connect(cmdReset, &QPushButton::clicked, this, [this] { run(frmTime::cmdReset_Click); });
  connect(cmdSelectAll, &QPushButton::clicked, this, [this] { run(frmTime::cmdSelectAll_Click); });
  connect(cmdDeSelectAll, &QPushButton::clicked, this, [this] { run(frmTime::cmdDeSelectAll_Click); });
  connect(cmdSellTime, &QPushButton::clicked, this, [this] { run(frmTime::cmdSellTime_Click); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { run(frmTime::cmdOK_Click); });
  connect(cmdHelp, &QPushButton::clicked, this, [] { frmTime::cmdHelp_Click(); });
  // activated comes only from the user's choice, not from setCurrentIndex, so drawing the model
  // does not run the procedure again.
  connect(cmbTimeIncrement, &QComboBox::activated, this,
          [this](int index) { run([index] { frmTime::cmbTimeIncrement_Click(int16_t(index)); }); });

  // Only the interval is set here; ShowModel starts the timer once the model's tmrSellTimeEnabled
  // is true.
  tmrSellTime.setInterval(frmTime::kTickMs);
  connect(&tmrSellTime, &QTimer::timeout, this, &frmTimeWindow::tmrSellTime_Timer);
}

// The procedure has returned before ShowModel reads the model, so lambdas passed in may capture
// the caller's locals by reference.
void frmTimeWindow::run(const std::function<void()>& procedure) {
  procedure();
  ShowModel();
}

// Safe to repeat with an unchanged model: the timer, the size and the visibility are compared
// first and touched only when they differ. This matters because it runs after each forwarded click
// and on each tick.
void frmTimeWindow::ShowModel() {
  const SellTimeWindow& m = sellTimeWindow;
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const size_t l = size_t(lane);
    const bool shown = m.RowVisible[l];
    for (QWidget* widget : {static_cast<QWidget*>(lblLaneNumber[l]), static_cast<QWidget*>(chkSelect[l]),
                            static_cast<QWidget*>(lblTimeSold[l]), static_cast<QWidget*>(lblTimeRemaining[l])}) {
      widget->setVisible(shown);
    }
    showModelLabel(lblTimeSold[l], m.lblTimeSold[l]);
    showModelLabel(lblTimeRemaining[l], m.lblTimeRemaining[l]);
    // Held to the end of this pass of the loop; without it setChecked would write back into the
    // model that is being drawn.
    const QSignalBlocker block(chkSelect[l]);
    chkSelect[l]->setChecked(m.chkSelect[l]);
    chkSelect[l]->setEnabled(m.chkSelectEnabled[l]);
  }
  {
    const QSignalBlocker block(cmbTimeIncrement);
    cmbTimeIncrement->setCurrentIndex(m.cmbTimeIncrement);
  }
  Frame1->setVisible(m.SellingFramesVisible);
  Frame2->setVisible(m.SellingFramesVisible);
  cmdSellTime->setVisible(m.cmdSellTimeVisible);
  // start() on a running timer begins its interval anew, so starting it at each draw would let
  // quick clicks keep putting the tick off.
  if (m.tmrSellTimeEnabled != tmrSellTime.isActive()) {
    if (m.tmrSellTimeEnabled) {
      tmrSellTime.start();
    } else {
      tmrSellTime.stop();
    }
  }
  if (m.HeightTwips > 0) {
    // There are 1440 twips to the inch: at 96 dpi, 1200 twips make 80 pixels. The minimum size
    // hint wins when the result would cut off the contents, and a model height of 0 leaves the
    // size alone.
    const int pixels = int(double(m.HeightTwips) * logicalDpiY() / 1440.0);
    const QSize sized(width(), std::max(pixels, minimumSizeHint().height()));
    if (sized != size()) {
      resize(sized);
      // Its height follows the lane count and the selling controls: it stays whole on the screen.
      modFormSettings::KeepWholeOnScreen(this);
    }
  }
  // Done last, so that a window about to appear already has its rows and its height.
  if (m.Visible != isVisible()) setVisible(m.Visible);
}

void frmTimeWindow::ShowWindow() {
  if (!sellTimeWindow.Loaded) frmTime::Form_Load();
  // Set after the load step and before ShowModel, which does the actual showing. The raise that
  // follows is for a window that was already open behind another.
  sellTimeWindow.Visible = true;
  ShowModel();
  raise();
  activateWindow();
}

void frmTimeWindow::tmrSellTime_Timer() {
  frmTime::tmrSellTime_Timer();
  ShowModel();
  // The main window draws the time left its race screen shows.
  startseq::RedrawMainWindow();
}

void frmTimeWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
    run(frmTime::cmdOK_Click);
    return;
  }
  // The typed text is tested rather than the key code, so the keypad's digits count too. The
  // procedure gets the character code, 49 for "1"; 0 is passed on as well.
  const QString text = event->text();
  if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) {
    run([&] { frmTime::Form_KeyPress(text[0].unicode()); });
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmTimeWindow::closeEvent(QCloseEvent* event) {
  // True means the window stays loaded: the close event is refused and ShowModel applies the
  // visibility the model now has. On false the timer is stopped, so no tick reaches an unloaded
  // window.
  if (frmTime::Form_Unload()) {
    event->ignore();
    ShowModel();
    return;
  }
  tmrSellTime.stop();
  event->accept();
}

// QDialog's own reject would hide the window without a close event, and Form_Unload would not be
// asked. closeEvent in turn must not call QDialog::closeEvent, which calls reject.
void frmTimeWindow::reject() { close(); }

// The parent deletes the window, and the QPointer then turns null, so a later call builds a new
// one. The argument counts only when a window is built.
frmTimeWindow& SellTimeWindowOf(QWidget* mainWindow) {
  static QPointer<frmTimeWindow> window;
  if (window.isNull()) window = new frmTimeWindow(mainWindow);
  return *window;
}

}  // namespace vyn
