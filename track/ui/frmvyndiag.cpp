/*
 * Shows three tool windows: the track diagnostics, the sensor status text and the USB converter
 * report. The first two draw a model kept elsewhere and call its procedures, while the third asks
 * its source for the converters and prints a report. The diagnostics window has a fixed order: the
 * first show event queues the load, the load may take a while as it probes ports, and closing goes
 * through done, which waits for the load to finish. The flags loadStarted_, loaded_ and
 * closeWhenLoaded_ carry that order between the methods.
 */
#include "track/ui/frmvyndiag.h"

#include "platform/ui/racecell.h"
#include "model/racestate.h"
#include "track/diagnostics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace vyn {
namespace {

QPlainTextEdit* readOnlyText(QWidget* parent, const char* name) {
  auto* text = new QPlainTextEdit(parent);
  text->setObjectName(QLatin1String(name));
  text->setReadOnly(true);
  return text;
}

}  // namespace

frmVynDiagWindow::frmVynDiagWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynDiag"));
  setModal(true);
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();

  fraTrackCallSwitchStatus = new QGroupBox(QStringLiteral("Track Call Switch Status:"), this);
  fraTrackCallSwitchStatus->setObjectName(QStringLiteral("fraTrackCallSwitchStatus"));
  auto* call = new QVBoxLayout(fraTrackCallSwitchStatus);
  lblTrackCallSwitchStatus = new QLabel(QStringLiteral("OFF"), fraTrackCallSwitchStatus);
  lblTrackCallSwitchStatus->setObjectName(QStringLiteral("lblTrackCallSwitchStatus"));
  lblTrackCallSwitchStatus->setToolTip(
      QStringLiteral("Switch is wired wrong when status = ON when not operating switch"));
  call->addWidget(lblTrackCallSwitchStatus);
  left->addWidget(fraTrackCallSwitchStatus);

  fraSensorDiagnostic = new QGroupBox(QStringLiteral("Sensor Diagnostic"), this);
  fraSensorDiagnostic->setObjectName(QStringLiteral("fraSensorDiagnostic"));
  auto* sensors = new QGridLayout(fraSensorDiagnostic);
  sensors->addWidget(new QLabel(QStringLiteral("Lane"), fraSensorDiagnostic), 0, 0);
  sensors->addWidget(new QLabel(QStringLiteral("Hits"), fraSensorDiagnostic), 0, 1);
  // The lane is both the array index and the grid row, with the headings in row 0 and the Reset
  // button in the row after the last lane. The arrays hold 9 elements, so kMaxLanes may not exceed
  // 8.
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const size_t l = size_t(lane);
    lblLaneNumber[l] = new RaceCell(fraSensorDiagnostic);
    lblLaneNumber[l]->setObjectName(QStringLiteral("lblLaneNumber_%1").arg(lane));
    lblLaneNumber[l]->setAlignment(Qt::AlignCenter);
    lblHit[l] = new RaceCell(fraSensorDiagnostic);
    lblHit[l]->setObjectName(QStringLiteral("lblHit_%1").arg(lane));
    lblHit[l]->setAlignment(Qt::AlignCenter);
    lblHit[l]->setToolTip(QStringLiteral("Will add at least 1 count when sensor is triggered"));
    sensors->addWidget(lblLaneNumber[l], lane, 0);
    sensors->addWidget(lblHit[l], lane, 1);
  }
  cmdReset = new QPushButton(QStringLiteral("Reset"), fraSensorDiagnostic);
  cmdReset->setObjectName(QStringLiteral("cmdReset"));
  cmdReset->setToolTip(QStringLiteral("Reset number of Hits to 0"));
  cmdReset->setAutoDefault(false);
  sensors->addWidget(cmdReset, kMaxLanes + 1, 0, 1, 2);
  left->addWidget(fraSensorDiagnostic);

  fraTrackPower = new QGroupBox(QStringLiteral("Track Power"), this);
  fraTrackPower->setObjectName(QStringLiteral("fraTrackPower"));
  fraTrackPower->setToolTip(QStringLiteral("Turn power on or off.  if power is off when it should be on change relay "
                                           "type in Settings>Installation settings"));
  auto* power = new QHBoxLayout(fraTrackPower);
  optOn = new QRadioButton(QStringLiteral("On"), fraTrackPower);
  optOn->setObjectName(QStringLiteral("optOn"));
  optOff = new QRadioButton(QStringLiteral("Off"), fraTrackPower);
  optOff->setObjectName(QStringLiteral("optOff"));
  power->addWidget(optOn);
  power->addWidget(optOff);
  left->addWidget(fraTrackPower);
  outer->addLayout(left);

  auto* right = new QVBoxLayout();
  txtDiag = readOnlyText(this, "txtDiag");
  right->addWidget(txtDiag);
  lblProbe = new QLabel(this);
  lblProbe->setObjectName(QStringLiteral("lblProbe"));
  right->addWidget(lblProbe);
  auto* buttons = new QHBoxLayout();
  // The only push button here that keeps autoDefault, so Enter closes the window rather than
  // resetting the hits or opening the help.
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setToolTip(QStringLiteral("Return to main screen"));
  cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
  cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
  cmdHelp->setAutoDefault(false);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdHelp);
  right->addLayout(buttons);
  outer->addLayout(right);

  connect(cmdReset, &QPushButton::clicked, this, [this] {
    frmVynDiag::cmdReset_Click();
    ShowModel();
  });
  // clicked comes from the user and not from setChecked, so drawing the model's power state does
  // not switch the track power.
  connect(optOn, &QRadioButton::clicked, this, [] { frmVynDiag::optOn_Click(); });
  connect(optOff, &QRadioButton::clicked, this, [] { frmVynDiag::optOff_Click(); });
  // accept ends in done, as does reject for Esc and the close box, so the handling of a running
  // probe stands in one place.
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdHelp, &QPushButton::clicked, this, [] { frmVynDiag::cmdHelp_Click(); });
  tmrDiag.setInterval(frmVynDiag::kTickMs);
  connect(&tmrDiag, &QTimer::timeout, this, &frmVynDiagWindow::tmrDiag_Timer);
}

void frmVynDiagWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can get further show events, for example when it is restored after being minimised;
  // the load must run only once.
  if (loadStarted_) return;
  loadStarted_ = true;
  // The load runs once the window is on screen, so that it is seen while the ports are probed.
  QTimer::singleShot(0, this, [this] { Form_Load(); });
}

void frmVynDiagWindow::Form_Load() {
  // Started before the load, so that ticks can already be handled if events are processed while
  // the ports are probed.
  tmrDiag.start();
  // The callback lets the load redraw the window while it is still at work, which is how lblProbe
  // can follow the port being tried.
  frmVynDiag::Form_Load([this] { ShowModel(); });
  loaded_ = true;
  ShowModel();
  // Carries out a close asked for during the load. loaded_ must be true by now, or done would only
  // put the close off again.
  if (closeWhenLoaded_) done(closeResult_);
}

void frmVynDiagWindow::ShowModel() {
  const DiagWindow& m = diagWindow;
  setWindowTitle(m.Caption);
  lblTrackCallSwitchStatus->setText(m.lblTrackCallSwitchStatus);
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    showModelLabel(lblLaneNumber[size_t(lane)], m.lblLaneNumber[size_t(lane)]);
    showModelLabel(lblHit[size_t(lane)], m.lblHit[size_t(lane)]);
  }
  // Disabling the group disables both radio buttons whatever their own flags say; the flags count
  // only while the group is enabled.
  fraTrackPower->setEnabled(m.fraTrackPowerEnabled);
  optOn->setEnabled(m.optOnEnabled);
  optOff->setEnabled(m.optOffEnabled);
  {
    const QSignalBlocker blockOn(optOn);
    const QSignalBlocker blockOff(optOff);
    optOn->setChecked(m.optOn);
    optOff->setChecked(m.optOff);
  }
  // The model's lines end in CR LF, while the widget gives its text back with LF alone, so
  // "A\r\nB" must be compared as "A\nB" or it would differ each time. Text that is the same is not
  // set again, since setPlainText would throw away the reader's scroll position and selection at
  // each tick. The replacement works on a copy because replace changes the string in place.
  if (txtDiag->toPlainText() != QString(m.txtDiag).replace(QLatin1String("\r\n"), QLatin1String("\n"))) {
    txtDiag->setPlainText(QString(m.txtDiag).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  }
  // Port 0 means that no port is being tried, and the label is emptied.
  lblProbe->setText(m.ProbingPort != 0 ? QStringLiteral("Testing COM%1 ...").arg(m.ProbingPort) : QString());
}

void frmVynDiagWindow::tmrDiag_Timer() {
  frmVynDiag::tmrDiag_Timer();
  ShowModel();
}

// Closing during the load only notes the wish: QDialog::done is not called, so exec does not
// return and the window outlives the running load. Form_Load then calls done again with the kept
// result; if the user closes several times, the last result counts.
void frmVynDiagWindow::done(int result) {
  if (loadStarted_ && !loaded_) {
    diagWindow.ProbeCancelled = true;
    closeWhenLoaded_ = true;
    closeResult_ = result;
    return;
  }
  // The timer stops before Form_Unload, so that no tick works on the interface after it has been
  // unloaded.
  tmrDiag.stop();
  // A window closed without ever having been shown has loaded nothing, so there is nothing to
  // unload.
  if (loaded_) frmVynDiag::Form_Unload();
  QDialog::done(result);
}

frmStatusWindow::frmStatusWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmStatus"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  txtMsg = readOnlyText(this, "txtMsg");
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  layout->addWidget(txtMsg);
  layout->addWidget(OK);
  connect(OK, &QPushButton::clicked, this, [this] {
    // The button does not hide the window itself; the procedure works on the model, and ShowModel
    // then applies its Visible.
    frmStatus::OK_Click();
    ShowModel();
  });
}

void frmStatusWindow::ShowModel() {
  txtMsg->setPlainText(QString(sensorStatusWindow.txtMsg).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  setVisible(sensorStatusWindow.Visible);
}

frmUSBdriver::frmUSBdriver(QWidget* parent, Source source) : QDialog(parent), source_(std::move(source)) {
  setObjectName(QStringLiteral("frmUSBdriver"));
  setWindowTitle(QStringLiteral("USB to serial driver"));
  setModal(false);
  // The window deletes itself when closed, so it must be created with new, and a caller must not
  // keep a plain pointer to it beyond that.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  txtInfo = readOnlyText(this, "txtInfo");
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  layout->addWidget(txtInfo);
  layout->addWidget(cmdOK);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
  // Has to come last, as it needs both source_ and txtInfo.
  Refresh();
}

void frmUSBdriver::Refresh() {
  // An empty source counts as an empty list, and the report then says that no converter was found.
  const QString text = usbserial::Report(source_ ? source_() : QVector<usbserial::Converter>{}, usbserial::UserName());
  txtInfo->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

}  // namespace vyn
