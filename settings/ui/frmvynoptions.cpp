/*
 * Builds the options dialog and copies its controls to and from an OptionsForm. The constructor
 * lays out the groups, connects the signals, enables what the hardware and automation flags allow,
 * and then fills in the saved options. From there the controls hold the edits: OK reads them into
 * a form and passes it to optionswindow, while Cancel just closes. The automatic delay box is the
 * one control that steers others while the dialog is open.
 */
#include "settings/ui/frmvynoptions.h"

#include "settings/appshell.h"
#include "settings/ui/settingscontrols.h"
#include "settings/options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vyn {
namespace {

using settingscontrols::checked;
using settingscontrols::list;

// Names a widget and returns it with its own type, so that creating, naming and assigning to a
// member fit in one statement. An empty tip leaves the tool tip unset.
template <typename T>
T* named(T* widget, const QString& name, const QString& tip = QString()) {
  widget->setObjectName(name);
  if (!tip.isEmpty()) widget->setToolTip(tip);
  return widget;
}

// Radio button options are stored as -1 for on and 0 for off, unlike the check boxes, which go
// through checked(). setForm() tests for non-zero, so it reads either kind alike.
int16_t truth(bool on) { return on ? int16_t(-1) : int16_t(0); }

}  // namespace

frmVynOptions::frmVynOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynOptions"));
  setWindowTitle(QStringLiteral("Options"));

  auto* start = new QGroupBox(QStringLiteral("Start Method"), this);
  auto* startLayout = new QFormLayout(start);
  // The order is part of the stored data: position i is the button's id and its index in
  // StartMethodOption, so swapping two captions would change the meaning of saved options.
  const char* methods[3] = {"Instant", "Drag Racing", "Formula 1"};
  auto* methodGroup = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    optStartMethod[size_t(i)] = named(new QRadioButton(QLatin1String(methods[i]), this),
                                      QStringLiteral("optStartMethod_%1").arg(i));
    methodGroup->addButton(optStartMethod[size_t(i)], i);
    startLayout->addRow(optStartMethod[size_t(i)]);
  }
  cmbDelay = list(this, "cmbDelay", startDelayList());
  startLayout->addRow(QStringLiteral("Start Delay, Seconds:"), cmbDelay);

  auto* power = new QGroupBox(QStringLiteral("Track Power"), this);
  auto* powerLayout = new QVBoxLayout(power);
  // These two have no button group. Adding them to the layout of the power box makes that box
  // their parent, and radio buttons with the same parent exclude each other.
  optBeforeGreen = named(new QRadioButton(QStringLiteral("Before Green Light"), this), QStringLiteral("optBeforeGreen"));
  optWithGreen = named(new QRadioButton(QStringLiteral("With Green Light"), this), QStringLiteral("optWithGreen"));
  powerLayout->addWidget(optBeforeGreen);
  powerLayout->addWidget(optWithGreen);

  auto* call = new QGroupBox(QStringLiteral("Track Call"), this);
  auto* callLayout = new QFormLayout(call);
  cmbPenaltyDelay = list(this, "cmbPenaltyDelay", penaltyDelayList(),
                         QStringLiteral("Penalty- amount of time before track power turns off"));
  callLayout->addRow(QStringLiteral("Seconds, Track Call Penalty Delay"), cmbPenaltyDelay);
  chkTrackCallInstant = named(new QCheckBox(QStringLiteral("Instant Restart"), this), QStringLiteral("chkTrackCallInstant"));
  callLayout->addRow(chkTrackCallInstant);

  auto* settings = new QGroupBox(QStringLiteral("Settings"), this);
  auto* settingsLayout = new QFormLayout(settings);
  cmbMinLapTime = list(this, "cmbMinLapTime", minLapTimeList(), QStringLiteral("Lap will not count if under this time"));
  settingsLayout->addRow(QStringLiteral("Minimum Lap Time, Seconds"), cmbMinLapTime);
  chkBreakOut = named(new QCheckBox(QStringLiteral("Use Min Lap Time as break out"), this), QStringLiteral("chkBreakOut"),
                      QStringLiteral("check - if you want to disallow a racers fast laps which are below minimum lap time"));
  settingsLayout->addRow(chkBreakOut);
  cmbFirstLap = list(this, "cmbFirstLap", firstLapList(),
                     QStringLiteral("Car before sensor,select 0. Car after sensor select 1."));
  settingsLayout->addRow(QStringLiteral("Race Begins With Lap:"), cmbFirstLap);
  cmbCoastTime = list(this, "cmbCoastTime", coastTimeList(),
                      QStringLiteral("Lap will count if car crosses finish line within Coast Time"));
  settingsLayout->addRow(QStringLiteral("Coast Time, Seconds:"), cmbCoastTime);
  cmbCoastTimeInclude = list(this, "cmbCoastTimeInclude", coastTimeList());
  settingsLayout->addRow(QStringLiteral("Coast Time Included in Race time"), cmbCoastTimeInclude);
  chkShowTips = named(new QCheckBox(QStringLiteral("Show Tips at Startup"), this), QStringLiteral("chkShowTips"));
  settingsLayout->addRow(chkShowTips);

  auto* automate = new QGroupBox(QStringLiteral("Automate"), this);
  auto* automateLayout = new QFormLayout(automate);
  chkAutoDelay = named(new QCheckBox(QStringLiteral("Auto-Delay between Heats"), this), QStringLiteral("chkAutoDelay"));
  automateLayout->addRow(chkAutoDelay);
  // The two captions are members, not plain row texts, because AutoDelay() greys them together
  // with their boxes.
  lblViewDelay = new QLabel(QStringLiteral("Delay View, M:SS"), this);
  lblRotateDelay = new QLabel(QStringLiteral("Delay Rotate, M:SS"), this);
  cmbDelayView = list(this, "cmbDelayView", delayMinSecList(), QStringLiteral("Select time in seconds"));
  cmbDelayRotate = list(this, "cmbDelayRotate", delayMinSecList(), QStringLiteral("Select time in seconds"));
  automateLayout->addRow(lblViewDelay, cmbDelayView);
  automateLayout->addRow(lblRotateDelay, cmbDelayRotate);
  chkAutoPrint = named(new QCheckBox(QStringLiteral("Auto-Print after each Heat"), this), QStringLiteral("chkAutoPrint"));
  chkAutoDisplayResults =
      named(new QCheckBox(QStringLiteral("Auto-Display Results"), this), QStringLiteral("chkAutoDisplayResults"));
  automateLayout->addRow(chkAutoPrint);
  automateLayout->addRow(chkAutoDisplayResults);

  auto* save = new QGroupBox(QStringLiteral("Save"), this);
  auto* saveLayout = new QVBoxLayout(save);
  // As with the start methods, the position is the index into AutoSave and must keep matching it.
  const char* saves[3] = {"Auto Save to Excel .xls", "Auto Save to .txt File", "Auto Save to HTML"};
  for (int i = 0; i < 3; ++i) {
    chkAutoSave[size_t(i)] = named(new QCheckBox(QLatin1String(saves[i]), this), QStringLiteral("chkAutoSave_%1").arg(i));
    saveLayout->addWidget(chkAutoSave[size_t(i)]);
  }

  cmdHelp = named(new QPushButton(QStringLiteral("&Help"), this), QStringLiteral("cmdHelp"));
  cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"));
  cmdOK = named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
  // Keeps Enter in a field from pressing one of these buttons, which a QDialog would otherwise
  // treat as auto-default.
  for (QPushButton* b : {cmdHelp, cmdCancel, cmdOK}) b->setAutoDefault(false);

  auto* left = new QVBoxLayout();
  left->addWidget(start);
  left->addWidget(power);
  left->addWidget(call);
  auto* middle = new QVBoxLayout();
  middle->addWidget(settings);
  auto* right = new QVBoxLayout();
  right->addWidget(automate);
  right->addWidget(save);
  auto* frames = new QHBoxLayout();
  frames->addLayout(left);
  frames->addLayout(middle);
  frames->addLayout(right);
  settingscontrols::layOutFramesAndButtons(this, frames, cmdHelp, cmdCancel, cmdOK);

  connect(cmdOK, &QPushButton::clicked, this, &frmVynOptions::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmVynOptions::cmdCancel_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmVynOptions::cmdHelp_Click);
  // toggled fires for clicks and for changes made by setForm(), so the delay fields follow in both
  // cases.
  connect(chkAutoDelay, &QCheckBox::toggled, this, &frmVynOptions::AutoDelay);

  // The load: the relay type decides the track-power options, then the saved options.
  const bool powerOptions = optionswindow::TrackPowerOptionsEnabled();
  optBeforeGreen->setEnabled(powerOptions);
  optWithGreen->setEnabled(powerOptions);
  // The enabled states must be set before setForm(), because that ends in AutoDelay(), which looks
  // at whether chkAutoDelay is enabled.
  const optionswindow::AutomationEnabled& enabled = optionswindow::automationEnabled();
  chkAutoDelay->setEnabled(enabled.AutoDelay);
  chkAutoPrint->setEnabled(enabled.AutoPrint);
  chkAutoDisplayResults->setEnabled(enabled.AutoDisplayResults);
  setForm(optionswindow::Form_Load());
}

// Writes a form into the controls. Flags count as on when they are not 0, so both 1 and -1 tick a
// box.
void frmVynOptions::setForm(const optionswindow::OptionsForm& f) {
  const OptionsFile& o = f.file;
  cmbDelay->setCurrentIndex(o.StartDelayIndex);
  cmbFirstLap->setCurrentIndex(o.FirstLapIndex);
  cmbMinLapTime->setCurrentIndex(o.MinLapTimeIndex);
  // Qt ignores unchecking the chosen button of an exclusive group. With button 0 chosen and
  // options 0, -1, 0, the first call does nothing and the second checks button 1, which releases
  // button 0. If the three options are 0, the earlier choice stays.
  for (int i = 0; i < 3; ++i) optStartMethod[size_t(i)]->setChecked(o.StartMethodOption[size_t(i)] != 0);
  // These two exclude each other, so if both flags are set the later call wins and Before Green
  // Light ends up chosen.
  optWithGreen->setChecked(o.WithGreen != 0);
  optBeforeGreen->setChecked(o.BeforeGreen != 0);
  chkShowTips->setChecked(o.ShowTips != 0);
  cmbCoastTime->setCurrentIndex(o.CoastTimeIndex);
  cmbPenaltyDelay->setCurrentIndex(o.PenaltyDelayIndex);
  chkBreakOut->setChecked(o.MinLapBreakOut != 0);
  cmbCoastTimeInclude->setCurrentIndex(o.CoastIncludeIndex);
  chkTrackCallInstant->setChecked(f.TrackCallInstant != 0);
  chkAutoDelay->setChecked(f.AutoDelay != 0);
  chkAutoDisplayResults->setChecked(f.AutoDisplayResults != 0);
  cmbDelayView->setCurrentIndex(f.DelayViewIndex);
  cmbDelayRotate->setCurrentIndex(f.DelayRotateIndex);
  chkAutoPrint->setChecked(f.AutoPrint != 0);
  for (int i = 0; i < 3; ++i) chkAutoSave[size_t(i)]->setChecked(f.AutoSave[size_t(i)] != 0);
  // Called directly because toggled is not emitted when the box keeps its state: on a new dialog
  // with AutoDelay 0 the delay fields would otherwise stay enabled.
  AutoDelay();
}

// Collects the controls into a new form, the reverse of setForm(). Fields of the form that have no
// control here keep the values a new OptionsForm starts with, and a combo box without a selection
// gives -1.
optionswindow::OptionsForm frmVynOptions::form() const {
  optionswindow::OptionsForm f;
  OptionsFile& o = f.file;
  o.StartDelayIndex = int16_t(cmbDelay->currentIndex());
  o.FirstLapIndex = int16_t(cmbFirstLap->currentIndex());
  o.MinLapTimeIndex = int16_t(cmbMinLapTime->currentIndex());
  // With Drag Racing chosen the three options become 0, -1, 0.
  for (int i = 0; i < 3; ++i) o.StartMethodOption[size_t(i)] = truth(optStartMethod[size_t(i)]->isChecked());
  o.WithGreen = truth(optWithGreen->isChecked());
  o.BeforeGreen = truth(optBeforeGreen->isChecked());
  o.ShowTips = checked(chkShowTips);
  o.CoastTimeIndex = int16_t(cmbCoastTime->currentIndex());
  o.PenaltyDelayIndex = int16_t(cmbPenaltyDelay->currentIndex());
  o.MinLapBreakOut = checked(chkBreakOut);
  o.CoastIncludeIndex = int16_t(cmbCoastTimeInclude->currentIndex());
  f.TrackCallInstant = checked(chkTrackCallInstant);
  // Read from the tick alone: a box that is disabled but ticked is still reported as on, although
  // AutoDelay() treats it as off.
  f.AutoDelay = checked(chkAutoDelay);
  f.AutoDisplayResults = checked(chkAutoDisplayResults);
  f.DelayViewIndex = int16_t(cmbDelayView->currentIndex());
  f.DelayRotateIndex = int16_t(cmbDelayRotate->currentIndex());
  f.AutoPrint = checked(chkAutoPrint);
  for (int i = 0; i < 3; ++i) f.AutoSave[size_t(i)] = checked(chkAutoSave[size_t(i)]);
  return f;
}

// Enables the two delay lists and their captions while automatic delay is both available and
// ticked. Disabling them does not clear them, so form() still returns their selections.
void frmVynOptions::AutoDelay() {
  const bool on = chkAutoDelay->isEnabled() && chkAutoDelay->isChecked();
  if (!on) optStartMethod[0]->setEnabled(true);
  // Labels and combo boxes are handled through their common base, QWidget.
  for (QWidget* w : std::initializer_list<QWidget*>{lblViewDelay, lblRotateDelay, cmbDelayView, cmbDelayRotate}) {
    w->setEnabled(on);
  }
}

void frmVynOptions::cmdOK_Click() {
  // The dialog closes only if optionswindow accepts the form; otherwise it stays open with the
  // entries as they are.
  if (optionswindow::cmdOK_Click(form())) accept();
}

// Nothing has to be undone: edits live in the controls until cmdOK_Click() passes them on.
void frmVynOptions::cmdCancel_Click() { reject(); }

void frmVynOptions::cmdHelp_Click() { appshell::OpenHelp(); }

}  // namespace vyn
