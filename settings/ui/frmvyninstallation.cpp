/*
 * Builds the installation window and keeps its controls in step with an InstallationForm. An edit
 * that has side effects travels in a circle: the controls are read into a form, a rule from
 * installationwindow changes it, and the result is written back to the controls. Two members hold
 * this together: filling_ silences the rules while the controls are being written, and shown_
 * remembers the form last written. OK, Cancel and the port search use the same form, and OK and
 * Cancel refill the window because it is hidden and used again, not rebuilt.
 */
#include "settings/ui/frmvyninstallation.h"
#include "platform/ui/bgrcolor.h"

#include "settings/appshell.h"
#include "settings/ui/settingscontrols.h"
#include "settings/captions.h"
#include "model/racestate.h"
#include "settings/installation.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace vyn {
namespace {

using settingscontrols::checked;
using settingscontrols::list;

// Holds the one shared window pointer, returned by reference so that setDefault() can assign it. A
// QPointer turns null when its window is destroyed, so Default() then gives nullptr and not a
// dangling pointer.
QPointer<frmVynInstallation>& defaultWindow() {
  static QPointer<frmVynInstallation> window;
  return window;
}

// Colors the box and keeps the number itself as a property. form() reads the color back from that
// property, so changing the style sheet alone would leave the old color in the form.
void swatch(QLineEdit* box, int32_t color) {
  box->setProperty("backColor", color);
  box->setStyleSheet(QStringLiteral("background-color: %1;").arg(bgrColor(color).name()));
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

}  // namespace

frmVynInstallation* frmVynInstallation::Default() { return defaultWindow(); }
void frmVynInstallation::setDefault(frmVynInstallation* window) { defaultWindow() = window; }

frmVynInstallation::frmVynInstallation(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynInstallation"));
  setWindowTitle(QStringLiteral("  Installations Settings"));
  build();
  // The rules are connected before the first fill; setForm() keeps them quiet through filling_.
  // The controls must exist by now, as connect() needs the built widgets.
  connectRules();
  refreshPorts();
  setForm(installationwindow::Form_Load());
  // build() leaves this button disabled; it is enabled once the saved form is in the controls.
  cmdAutoSetCom->setEnabled(true);
  connect(cmdAutoSetCom, &QPushButton::clicked, this, &frmVynInstallation::cmdAutoSetCom_Click);
}

void frmVynInstallation::build() {
  // --- Track ---
  auto* track = new QGroupBox(QStringLiteral("Track"), this);
  auto* trackLayout = new QVBoxLayout(track);
  auto* top = new QFormLayout();
  cmbNoOfLanes = list(this, "cmbNoOfLanes", laneCountList(), QStringLiteral("Quantity of Lanes"));
  cmbScale = list(this, "cmbScale", scaleList());
  txtTrackName = new QLineEdit(QStringLiteral("Enter Name of Track"), this);
  txtTrackName->setObjectName(QStringLiteral("txtTrackName"));
  txtTrackName->setToolTip(QStringLiteral("Name here will appear in print outs"));
  top->addRow(QStringLiteral("Number of Lanes:"), cmbNoOfLanes);
  top->addRow(QStringLiteral("Scale - MPH:"), cmbScale);
  top->addRow(QStringLiteral("Track Name:"), txtTrackName);
  trackLayout->addLayout(top);

  auto* lanes = new QGridLayout();
  auto* colorHeader = new QLabel(QStringLiteral("Lane Color"), this);
  colorHeader->setToolTip(QStringLiteral("Select Grey if for the Black Lane"));
  lanes->addWidget(colorHeader, 0, 1, 1, 2);
  lanes->addWidget(new QLabel(QStringLiteral("Track Length, feet"), this), 0, 4);
  // The lane arrays are indexed by lane number, so slot 0 stays null and is not to be touched.
  // With nine slots, kMaxLanes may be 8 at most. The lane number is also the grid row, which
  // leaves row 0 for the headers.
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const auto l = size_t(lane);
    lblLaneNumber[l] = new QLabel(QString::number(lane), this);
    cmbLane[l] = list(this, "cmbLane", laneColorNames(), QStringLiteral("Select color for Lane %1").arg(lane));
    // Replaces the common name given above with one for this lane, such as cmbLane_3.
    cmbLane[l]->setObjectName(QStringLiteral("cmbLane_%1").arg(lane));
    txtTrack[l] = new QLineEdit(QStringLiteral("Lane %1").arg(lane), this);
    txtTrack[l]->setObjectName(QStringLiteral("txtTrack_%1").arg(lane));
    // This box serves as a color swatch: it cannot be typed in, and without focus the Tab key
    // passes it by.
    txtTrack[l]->setReadOnly(true);
    txtTrack[l]->setFocusPolicy(Qt::NoFocus);
    chkDisable[l] = check(this, "chkDisable", QStringLiteral("Disable"));
    chkDisable[l]->setObjectName(QStringLiteral("chkDisable_%1").arg(lane));
    chkDisable[l]->setToolTip(QStringLiteral("Disable Lane %1").arg(lane));
    txtTrackLength[l] = new QLineEdit(QStringLiteral("30"), this);
    txtTrackLength[l]->setObjectName(QStringLiteral("txtTrackLength_%1").arg(lane));
    txtTrackLength[l]->setToolTip(QStringLiteral("Length of lane %1 in decimal feet, e.g.: 25.3").arg(lane));
    lanes->addWidget(lblLaneNumber[l], lane, 0);
    lanes->addWidget(cmbLane[l], lane, 1);
    lanes->addWidget(txtTrack[l], lane, 2);
    lanes->addWidget(chkDisable[l], lane, 3);
    lanes->addWidget(txtTrackLength[l], lane, 4);
  }
  trackLayout->addLayout(lanes);
  trackLayout->addStretch();

  // --- Hardware ---
  auto* hardware = new QGroupBox(QStringLiteral("Hardware"), this);
  auto* hw = new QFormLayout(hardware);
  chkDemo = check(this, "chkDemo", QStringLiteral("Test software in Demo Mode - No hardware required"));
  hw->addRow(chkDemo);
  cmdAutoSetCom = new QPushButton(QStringLiteral("Auto Set Com Port"), this);
  cmdAutoSetCom->setObjectName(QStringLiteral("cmdAutoSetCom"));
  cmdAutoSetCom->setToolTip(QStringLiteral("Search Quorvel Interface and Set Com Port.  "));
  cmdAutoSetCom->setEnabled(false);
  hw->addRow(cmdAutoSetCom);
  cmbCommPort = list(this, "cmbCommPort", {}, QStringLiteral("Quorvel Hardware is connected to this port"));
  // Editable, so that a port missing from the list can be typed, and so that setCurrentText()
  // keeps such a text; on a fixed list it would select a matching entry or do nothing.
  cmbCommPort->setEditable(true);
  hw->addRow(QStringLiteral("Com Port:"), cmbCommPort);
  cmbRelay = list(this, "cmbRelay", relayTypeList(),
                  QStringLiteral("Select Relay type, Wrong setting will cause power to be off when it should be on and "
                                 "vise versa"));
  hw->addRow(QStringLiteral("Relay Type:"), cmbRelay);
  cmbSensorType = list(this, "cmbSensorType", sensorTypeList(), QStringLiteral("Select Sensor type"));
  hw->addRow(QStringLiteral("Sensor Type:"), cmbSensorType);
  cmbDeglitch = list(this, "cmbDeglitch", debounceList(),
                     QStringLiteral("1 is recommended for Reed Switches, 3 for Infrared Sensors"));
  hw->addRow(QStringLiteral("Sensor Debounce:"), cmbDeglitch);

  // --- Sell Time ---
  auto* sell = new QGroupBox(QStringLiteral("Sell Time"), this);
  auto* sl = new QFormLayout(sell);
  chkSellTime = check(this, "chkSellTime", QStringLiteral("Sell Time by Lane"));
  chkSellTimeHardwareInstalled =
      check(this, "chkSellTimeHardwareInstalled", QStringLiteral("Standard Sell Time Hardware Installed"));
  chkWirelessSellTime = check(this, "chkWirelessSellTime", QStringLiteral("Wireless Sell Time Installed"));
  cmbTrackNumber = list(this, "cmbTrackNumber", trackNumberList());
  sl->addRow(chkSellTimeHardwareInstalled);
  sl->addRow(chkSellTime);
  sl->addRow(chkWirelessSellTime);
  sl->addRow(QStringLiteral("Track#"), cmbTrackNumber);

  // --- Password ---
  auto* password = new QGroupBox(QStringLiteral("Password"), this);
  auto* pw = new QFormLayout(password);
  chkPassWord = check(this, "chkPassWord", QStringLiteral("Password Protect Settings"));
  txtPassWord = new QLineEdit(this);
  txtPassWord->setObjectName(QStringLiteral("txtPassWord"));
  txtPassWord->setEchoMode(QLineEdit::Password);
  pw->addRow(chkPassWord);
  pw->addRow(QStringLiteral("Password:"), txtPassWord);

  // --- Buttons ---
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
  cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  // Push buttons in a QDialog are auto-default unless told otherwise; with this off, Enter in a
  // text box does not press one of these three.
  cmdOk->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
  cmdHelp->setAutoDefault(false);

  auto* right = new QVBoxLayout();
  right->addWidget(hardware);
  right->addWidget(sell);
  right->addWidget(password);
  auto* frames = new QHBoxLayout();
  frames->addWidget(track, 1);
  frames->addLayout(right, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdHelp);
  buttons->addWidget(cmdOk, 1);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(frames);
  outer->addLayout(buttons);
}

// Connects the buttons and the controls whose change affects other controls. The remaining fields
// have no rule and are simply read by form() when needed.
void frmVynInstallation::connectRules() {
  using namespace installationwindow;
  connect(cmdOk, &QPushButton::clicked, this, &frmVynInstallation::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmVynInstallation::cmdCancel_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmVynInstallation::cmdHelp_Click);
  // Each rule works on the form the controls show and shows the form it leaves.
  const auto rule = [this](const std::function<void(InstallationForm&)>& change) {
    // setForm() moves the controls, which fires the same signals again. Without this return a rule
    // would start inside another one and read a form that is half old and half new.
    if (filling_) return;
    // The form is read fresh from the controls, so unsaved edits in other fields survive when it
    // is written back.
    InstallationForm f = form();
    change(f);
    setForm(f);
  };
  // rule is captured by value here and below, because the local lambda is gone when connectRules()
  // returns while the connections live on.
  connect(cmbNoOfLanes, &QComboBox::currentIndexChanged, this, [this, rule](int index) {
    rule([this, index](InstallationForm& f) {
      // When the signal arrives the combo box already holds the new count, and so does form().
      // Going from 4 to 6 lanes, index and form() give 5 while shown_ still has 3, so the rule
      // gets both the old and the new count.
      f.controls.LanesIndex = shown_.controls.LanesIndex;  // the count before the change
      cmbNoOfLanes_Click(f, int16_t(index));
    });
  });
  // toggled also fires when code changes the box, so the setChecked(false) of the port search runs
  // the demo rule as a click would.
  connect(chkDemo, &QCheckBox::toggled, this,
          [rule](bool on) { rule([on](InstallationForm& f) { chkDemo_Click(f, on ? 1 : 0); }); });
  connect(chkSellTimeHardwareInstalled, &QCheckBox::toggled, this, [rule](bool on) {
    rule([on](InstallationForm& f) { chkSellTimeHardwareInstalled_Click(f, on ? 1 : 0); });
  });
  connect(chkSellTime, &QCheckBox::toggled, this,
          [rule](bool on) { rule([on](InstallationForm& f) { chkSellTime_Click(f, on ? 1 : 0); }); });
  connect(chkWirelessSellTime, &QCheckBox::toggled, this,
          [rule](bool on) { rule([on](InstallationForm& f) { chkWirelessSellTime_Click(f, on ? 1 : 0); }); });
  connect(cmbSensorType, &QComboBox::currentIndexChanged, this, [rule](int index) {
    rule([index](InstallationForm& f) { cmbSensorType_Click(f, int16_t(index)); });
  });
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    connect(cmbLane[size_t(lane)], &QComboBox::currentIndexChanged, this, [rule, lane](int index) {
      rule([lane, index](InstallationForm& f) { cmbLane_Click(f, lane, int16_t(index)); });
    });
  }
  // Needs no form, so it bypasses the rule and its guard; setForm() sets the same state itself.
  connect(chkPassWord, &QCheckBox::toggled, txtPassWord, &QLineEdit::setEnabled);
}

// Writes a form into the controls. The order at the end matters: shown_ is stored and filling_
// cleared once the controls are complete, and the lane rows follow last, because they are worked
// out from the lane count box.
void frmVynInstallation::setForm(const installationwindow::InstallationForm& f) {
  filling_ = true;
  const InstallationControls& c = f.controls;
  cmbNoOfLanes->setCurrentIndex(c.LanesIndex);
  cmbScale->setCurrentIndex(c.ScaleIndex);
  cmbRelay->setCurrentIndex(c.RelayIndex);
  cmbSensorType->setCurrentIndex(c.SensorIndex);
  cmbDeglitch->setCurrentIndex(c.DebounceIndex);
  cmbCommPort->setCurrentText(c.CommPortText);
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const auto l = size_t(lane);
    cmbLane[l]->setCurrentIndex(c.LaneColorIndex[l]);
    swatch(txtTrack[l], c.TrackBackColor[l]);
    chkDisable[l]->setChecked(c.Disable[l] != 0);
    txtTrackLength[l]->setText(c.TrackLengthText[l]);
  }
  chkDemo->setChecked(f.Demo != 0);
  chkPassWord->setChecked(f.PassWord != 0);
  // Set here as well, because toggled is not emitted when the state stays the same: a new,
  // unchecked box given PassWord 0 would otherwise leave the text box enabled.
  txtPassWord->setEnabled(f.PassWord != 0);
  txtPassWord->setText(f.PassWordTyped);
  chkSellTimeHardwareInstalled->setChecked(f.SellTimeHardware != 0);
  chkSellTime->setChecked(f.SellTime != 0);
  // Selling time by lane can be edited only while the standard hardware is marked as installed.
  chkSellTime->setEnabled(f.SellTimeHardware != 0);
  chkWirelessSellTime->setChecked(f.WirelessSellTime != 0);
  // findText() gives -1 for a number that is not in the list, and index -1 leaves the box without
  // a selection.
  cmbTrackNumber->setCurrentIndex(cmbTrackNumber->findText(f.TrackNumber));
  txtTrackName->setText(f.TrackName);
  shown_ = f;
  filling_ = false;
  ShowLaneControls();
}

// Reads the controls as they stand, without checking them: lengths and port stay text, and a combo
// box without a selection gives index -1.
installationwindow::InstallationForm frmVynInstallation::form() const {
  installationwindow::InstallationForm f;
  InstallationControls& c = f.controls;
  c.LanesIndex = int16_t(cmbNoOfLanes->currentIndex());
  c.ScaleIndex = int16_t(cmbScale->currentIndex());
  c.RelayIndex = int16_t(cmbRelay->currentIndex());
  c.SensorIndex = int16_t(cmbSensorType->currentIndex());
  c.DebounceIndex = int16_t(cmbDeglitch->currentIndex());
  c.CommPortText = cmbCommPort->currentText();
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const auto l = size_t(lane);
    c.LaneColorIndex[l] = int16_t(cmbLane[l]->currentIndex());
    // The number stored by swatch(); a box that was never given a color reads as 0.
    c.TrackBackColor[l] = txtTrack[l]->property("backColor").toInt();
    c.Disable[l] = checked(chkDisable[l]);
    c.TrackLengthText[l] = txtTrackLength[l]->text();
  }
  f.Demo = checked(chkDemo);
  f.PassWord = checked(chkPassWord);
  f.PassWordTyped = txtPassWord->text();
  f.SellTime = checked(chkSellTime);
  f.SellTimeHardware = checked(chkSellTimeHardwareInstalled);
  f.WirelessSellTime = checked(chkWirelessSellTime);
  f.TrackNumber = cmbTrackNumber->currentText();
  f.TrackName = txtTrackName->text();
  return f;
}

void frmVynInstallation::refreshPorts() {
  // clear() also empties the edit field, so the text is saved first and put back after; a typed
  // port that is not in the new list is kept.
  const QString text = cmbCommPort->currentText();
  cmbCommPort->clear();
  cmbCommPort->addItems(installationwindow::AddPorts());
  cmbCommPort->setCurrentText(text);
}

void frmVynInstallation::showModal() {
  // The list is read again at each opening, so a port that appeared since the last one can be
  // chosen.
  refreshPorts();
  // Modality must be set while the window is hidden; on a visible one it takes effect only after
  // hiding and showing again.
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
}

void frmVynInstallation::ShowLaneControls() {
  // Index 3 means 4 lanes, so rows 1 to 4 show and the rest hide. No selection is index -1, which
  // gives 0 lanes and hides every row.
  const int lanes = cmbNoOfLanes->currentIndex() + 1;
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const auto l = size_t(lane);
    const bool shown = lane <= lanes;
    // The controls have different types, so the list is spelled out as QWidget pointers.
    for (QWidget* w : std::initializer_list<QWidget*>{lblLaneNumber[l], cmbLane[l], txtTrack[l], chkDisable[l],
                                                      txtTrackLength[l]}) {
      w->setVisible(shown);
    }
  }
}

void frmVynInstallation::cmdOk_Click() {
  using namespace installationwindow;
  // The qualified name is needed: inside this method a plain cmdOk_Click would find the method
  // itself, despite the using directive.
  const OkOutcome outcome = installationwindow::cmdOk_Click(form());
  switch (outcome.result) {
    case OkResult::LengthRefused: {
      // A refused length leaves the controls as typed and the window open, with that lane's text
      // selected so that typing replaces it.
      QLineEdit* box = txtTrackLength[size_t(outcome.refusedLane)];
      box->setFocus();
      box->selectAll();
      return;
    }
    case OkResult::Saved:
      // Shows the settings as they now are in the program, which may differ from what was typed.
      setForm(FormFromSettings(appSettings()));
      hide();
      return;
    case OkResult::PortFailed:
    case OkResult::Failed:
      // The controls go back to the program's current settings here too, so edits not taken over
      // there are gone from the window.
      setForm(FormFromSettings(appSettings()));
      return;  // the window stays for another port or another try
  }
}

void frmVynInstallation::cmdCancel_Click() {
  // The window is kept for the next opening, so the controls must be refilled now or the dropped
  // edits would show up again.
  setForm(installationwindow::cmdCancel_Click());
  hide();
}

// QDialog also comes here when the window's close button is used. The window is just hidden,
// without QDialog::reject(), so the finished and rejected signals are not emitted.
void frmVynInstallation::reject() { cmdCancel_Click(); }

void frmVynInstallation::cmdHelp_Click() { appshell::OpenHelp(); }

void frmVynInstallation::cmdAutoSetCom_Click() {
  // The search writes to the ports: demo mode goes off first, in the box too.
  chkDemo->setChecked(false);
  // The search lets window events run while it waits: no second search meanwhile.
  cmdAutoSetCom->setEnabled(false);
  installationwindow::InstallationForm f = form();
  const int16_t port = installationwindow::cmdAutoSetCom_Click(f);
  // Enabled again before the result is looked at, so a search that found nothing can be repeated.
  cmdAutoSetCom->setEnabled(true);
  // Zero or less means no port was found; the port box keeps its text and nothing is confirmed.
  if (port <= 0) return;
  // Changes the box alone; the port is passed on with the rest of the form when OK is pressed.
  cmbCommPort->setCurrentText(QString::number(port));
  installationwindow::ConfirmInterfaceFound();
}

}  // namespace vyn
