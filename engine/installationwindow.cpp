/*
 * Carries the installation settings between the stored AppSettings, an editable InstallationForm
 * and the running program. Form_Load fills the form, the click procedures change it and show some
 * choices at once on the main window, and cmdOk_Click checks it, writes the files, applies the
 * result and reopens the port. cmdCancel_Click applies the stored settings again and returns a
 * fresh form. Changing the lane count is the special case: it asks first, then runs the whole OK
 * path and ends the program.
 */
#include "engine/installationwindow.h"

#include "common/apperror.h"
#include "settings/captions.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "platform/prompts.h"
#include "platform/serial/portmap.h"
#include "platform/serial/seriallink.h"
#include "settings/installation.h"
#include "settings/modfiles.h"
#include "settings/passwordhash.h"
#include "track/iprotocol.h"
#include "track/modautodetectcomport.h"
#include "track/opencomport.h"

#include <QFileInfo>
#include <QLocale>
#include <cfloat>
#include <cmath>

namespace vyn::installationwindow {
namespace {

// An empty slot is skipped, so the procedures here also run when no window has been wired to
// programCalls().
void call(const std::function<void()>& f) {
  if (f) f();
}

// The main window shows the settings; its demo label follows the demo mode.
void refreshMainWindow() {
  raceScreen.lblDemoVisible = g.DemoMode != 0;
  call(programCalls().refreshMainWindow);
}

void report(const AppError& e) {
  MsgBox(errorReport(e, QStringLiteral("cmdOk_Click"), ObjectKind::Form, QStringLiteral("frmVynInstallation")));
}

// Keeps list positions inside 0..size-1; anything else, such as -1 for no choice, becomes the
// fallback, which is not itself checked against the size.
int16_t clampIndex(int index, int size, int fallback) {
  return int16_t(index >= 0 && index < size ? index : fallback);
}

// The sell-time rule of the boxes: the indicator on while either switch is on.
void showSellTime(int16_t sellTime, int16_t wireless) { ShowSellTimeIndicator(sellTime != 0 || wireless != 0); }

// The port of the port box: its whole number when it is one of 1..16, else 0 (no port).
int16_t portOf(const QString& text) {
  bool ok = false;
  const int port = text.trimmed().toInt(&ok);
  return int16_t(ok && port >= serialports::kFirstPort && port <= serialports::kLastPort ? port : 0);
}

}  // namespace

ProgramCalls& programCalls() {
  static ProgramCalls calls;
  return calls;
}

bool laneLength(const QString& text, float* feet) {
  const QString t = text.trimmed();
  bool ok = false;
  // The C locale comes first, so "12.5" means 12.5 under any system setting; "12,5" fails there
  // and is then accepted where the default locale uses a decimal comma.
  double v = QLocale::c().toDouble(t, &ok);
  if (!ok) v = QLocale().toDouble(t, &ok);
  // The range is checked before the narrowing to float, which is undefined for values beyond it.
  // On failure *feet is left untouched.
  if (!ok || !std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) return false;
  *feet = float(v);
  return true;
}

InstallationForm FormFromSettings(const AppSettings& s) {
  InstallationForm form;
  form.controls = s.installationControls;
  form.Demo = s.installation.DemoMode != 0 ? 1 : 0;
  form.PassWord = s.installation.PasswordEnabled != 0 ? 1 : 0;
  form.SellTime = s.installation.SellTimeEnabled != 0 ? 1 : 0;
  form.SellTimeHardware = s.installation.SellTimeHardware != 0 ? 1 : 0;
  form.WirelessSellTime = s.installation.WirelessSellTime != 0 ? 1 : 0;
  form.TrackName = s.installation.TrackName;
  // A track number that is not in the list leaves the list without a choice.
  form.TrackNumber = trackNumberList().contains(s.installation.TrackNumber) ? s.installation.TrackNumber : QString();
  return form;
}

InstallationForm Form_Load() {
  InstallationForm form = FormFromSettings(appSettings());
  showSellTime(form.SellTime, form.WirelessSellTime);
  return form;
}

QStringList AddPorts() {
  QStringList ports;
  const QStringList devices = serialports::DevicePaths();
  for (int port = serialports::kFirstPort; port <= serialports::kLastPort; ++port) {
    // Entry 0 belongs to the first port, so with ports counted from 1, port 3 reads entry 2. The
    // list must hold an entry for every port number, empty where there is no device.
    const QString& device = devices.at(port - serialports::kFirstPort);
    if (device.isEmpty()) continue;
    const QFileInfo info(device);
    // Only ports whose device this process can both read and write are offered.
    if (info.exists() && info.isReadable() && info.isWritable()) ports << QString::number(port);
  }
  return ports;
}

// Works in a fixed order: check, write the installation file, apply, write the dependent files,
// then open the port. A refused length or a failed first write returns before the settings in
// effect are touched; after that point a failed write is reported and the remaining steps still
// run.
OkOutcome cmdOk_Click(const InstallationForm& form) {
  AppSettings& s = appSettings();
  const InstallationControls& c = form.controls;
  // Index 0..7 stands for 1..8 lanes; an index outside that range gives 3 + 1 = 4 lanes.
  const int lanes = clampIndex(c.LanesIndex, 8, 3) + 1;

  // Every check comes first: a refused OK changes nothing.
  LaneArray<float> lengths = s.installation.TrackLengthByLane;
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    float feet = 0;
    // The lengths start as a copy of the stored ones, so unreadable text for a lane beyond the
    // count keeps its old value. With 4 lanes, bad text in lane 6 passes, while in lane 2 it stops
    // the OK and returns that lane.
    if (laneLength(c.TrackLengthText[size_t(lane)], &feet)) {
      lengths[size_t(lane)] = feet;
    } else if (lane <= lanes) {
      MsgBox(QString::fromLatin1(kValueMustBeNumeric), MsgButtons::Ok, MsgIcon::Information,
             QString::fromLatin1(kTrackLengthTitle));
      return {OkResult::LengthRefused, lane};
    }
  }

  InstallationFile f = s.installation;
  f.LanesIndex = int16_t(lanes - 1);
  f.ScaleIndex = clampIndex(c.ScaleIndex, int(scaleList().size()), 0);
  f.RelayIndex = clampIndex(c.RelayIndex, int(relayTypeList().size()), 0);
  f.SensorType = clampIndex(c.SensorIndex, int(sensorTypeList().size()), 0);
  f.DebounceIndex = clampIndex(c.DebounceIndex, int(debounceList().size()), 0);
  f.CommPort = portOf(c.CommPortText);
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const auto l = size_t(lane);
    // The fallback here is -1, no colour chosen, where the other lists fall back to their first
    // entry.
    f.ColorIndexByLane[l] = clampIndex(c.LaneColorIndex[l], int(laneColorNames().size()), -1);
    f.ColorByLane[l] = c.TrackBackColor[l];
    f.DisabledByLane[l] = c.Disable[l] != 0 ? 1 : 0;
    f.TrackLengthByLane[l] = lengths[l];
  }
  f.SellTimeEnabled = form.SellTime != 0 ? 1 : 0;
  f.SellTimeHardware = form.SellTimeHardware != 0 ? 1 : 0;
  f.WirelessSellTime = form.WirelessSellTime != 0 ? 1 : 0;
  f.TrackNumber = form.TrackNumber;
  f.TrackName = form.TrackName;
  f.PasswordEnabled = form.PassWord != 0 ? 1 : 0;
  f.SettingsPassword = passwordToStore(form.PassWordTyped, f.SettingsPassword);
  f.DemoMode = form.Demo != 0 ? 1 : 0;

  // The file first: when it cannot be written the settings in effect stay those of the file.
  try {
    writeInstallationFile(f);
  } catch (const AppError& e) {
    report(e);
    return {OkResult::Failed, 0};
  }

  if (lanes != g.NumLanes) g.RaceFormat.SequenceOption = 0;  // the "Straight" sequence
  // Cleared before the port is opened below, so that a nonzero value there comes from this OK and
  // not from an earlier attempt.
  g.ComPortOpenFailed = 0;
  s.installation = f;
  s.ApplyInstallation();
  showSellTime(s.installation.SellTimeEnabled, s.installation.WirelessSellTime);
  race::LoadNames();

  bool allWritten = true;
  try {
    // The names saved are the captions on the race screen after LoadNames has run, not values from
    // the form.
    QStringList captions;
    for (int lane = 1; lane <= kMaxLanes; ++lane) captions << raceScreen.lblName[size_t(lane)].Caption;
    modFiles::SaveLaneNames(captions);
  } catch (const AppError& e) {
    report(e);
    allWritten = false;
  }
  s.ApplySpeedMultipliers();
  try {
    writeSpeedMultiplierFile(g.SpeedMultiplierByLane);
  } catch (const AppError& e) {
    report(e);
    allWritten = false;
  }

  race::Reset();
  modVynTimer::LoadNamesIntoComboBoxes();
  refreshMainWindow();

  // The port: opened again on the chosen port (closed first), so a converter plugged in again or
  // a change from demo mode takes effect now; in demo mode the port is let go.
  if (g.DemoMode == 0) {
    // Only a failed open with the flag set ends here as PortFailed, and InitHardware is then
    // skipped; a false result without the flag goes on.
    if (!modVynTimer::OpenComPort(g.CommPort) && g.ComPortOpenFailed != 0) return {OkResult::PortFailed, 0};
  } else {
    // An error while closing is dropped: demo mode does not use the port, and the settings have
    // already been applied.
    try {
      if (MSComm1().PortOpen()) MSComm1().setPortOpen(false);
    } catch (const AppError&) {
    }
  }
  if (Protocol) Protocol->InitHardware();
  return {allWritten ? OkResult::Saved : OkResult::Failed, 0};
}

// The form being edited is not read at all; the caller has to show the returned one in its place.
InstallationForm cmdCancel_Click() {
  AppSettings& s = appSettings();
  s.ApplyInstallation();
  showSellTime(s.installation.SellTimeEnabled, s.installation.WirelessSellTime);
  refreshMainWindow();
  return FormFromSettings(s);
}

// Returns the list position to show: the new one when the change is taken, the old one when it is
// cancelled or not saved. The caller must put it back into its list.
int16_t cmbNoOfLanes_Click(InstallationForm& form, int16_t newLanesIndex) {
  const int16_t oldIndex = form.controls.LanesIndex;
  // A position outside 0..7 becomes the old one, so the next test treats it as no change.
  newLanesIndex = clampIndex(newLanesIndex, 8, oldIndex);
  // Until the window is ready, a change is only recorded in the form, with no question and no
  // restart.
  if (g.InstallationReady == 0 || newLanesIndex == oldIndex) {
    form.controls.LanesIndex = newLanesIndex;
    return newLanesIndex;
  }
  call(programCalls().restoreMainWindow);
  AppSettings& s = appSettings();
  // Kept because SetLaneCount changes the live count before the question is answered; both ways of
  // backing out restore it from here.
  const int16_t oldLanes = g.NumLanes;
  s.SetLaneCount(newLanesIndex + 1);
  const MsgResult answer = MsgBox(QString::fromLatin1(kRestartText), MsgButtons::OkCancel, MsgIcon::Critical,
                                  QString::fromLatin1(kRestartTitle));
  if (answer == MsgResult::Ok) {
    // Stays off while the height and lane controls change and cmdOk_Click runs, and is set again
    // on every outcome.
    g.ResizeEnabled = 0;
    modVynTimer::SetFormHeight();
    modVynTimer::ShowLaneControls();
    form.controls.LanesIndex = newLanesIndex;
    const OkOutcome outcome = cmdOk_Click(form);
    g.ResizeEnabled = -1;
    // PortFailed ends the program too: cmdOk_Click reaches the port only after the installation
    // file has been written, so the new lane count is already stored.
    if (outcome.result == OkResult::Saved || outcome.result == OkResult::PortFailed) {
      call(programCalls().endProgram);
      return newLanesIndex;
    }
    // Not saved: the program goes on with the count, the list position and the height it had.
    s.SetLaneCount(oldLanes);
    form.controls.LanesIndex = oldIndex;
    modVynTimer::SetFormHeight();
    modVynTimer::ShowLaneControls();
    refreshMainWindow();
    return oldIndex;
  }
  s.SetLaneCount(oldLanes);
  form.controls.LanesIndex = oldIndex;
  return oldIndex;
}

// Takes effect in the running program at once, without waiting for OK; nothing is written to a
// file here.
void chkDemo_Click(InstallationForm& form, int16_t value) {
  form.Demo = value != 0 ? 1 : 0;
  appSettings().SetDemoMode(form.Demo);
  refreshMainWindow();
}

// Demo mode is switched off in both the form and the settings before the detection starts. The
// result is only returned; the form's port text is not changed here.
int16_t cmdAutoSetCom_Click(InstallationForm& form) {
  chkDemo_Click(form, 0);
  return modAutoDetectComPort::AutoDetectComPort();
}

void ConfirmInterfaceFound() {
  MsgBox(QStringLiteral("Quorvel Interface ") + g.InterfaceVersion + QStringLiteral(" Found\r\nGood To Go"),
         MsgButtons::Ok, MsgIcon::Information);
}

// Sell time cannot stay on without its hardware, so clearing this box clears that one through its
// own click, which updates the indicator and main window. Setting the box does not turn sell time
// on, and the wireless switch is left alone.
void chkSellTimeHardwareInstalled_Click(InstallationForm& form, int16_t value) {
  form.SellTimeHardware = value != 0 ? 1 : 0;
  if (form.SellTimeHardware == 0 && form.SellTime != 0) chkSellTime_Click(form, 0);
}

void chkSellTime_Click(InstallationForm& form, int16_t value) {
  form.SellTime = value != 0 ? 1 : 0;
  showSellTime(form.SellTime, form.WirelessSellTime);
  refreshMainWindow();
}

void chkWirelessSellTime_Click(InstallationForm& form, int16_t value) {
  form.WirelessSellTime = value != 0 ? 1 : 0;
  showSellTime(form.SellTime, form.WirelessSellTime);
  refreshMainWindow();
}

// The first sensor type resets the debounce choice to its first entry; other types keep the
// current choice.
void cmbSensorType_Click(InstallationForm& form, int16_t sensorIndex) {
  form.controls.SensorIndex = sensorIndex;
  if (sensorIndex == 0) form.controls.DebounceIndex = 0;
}

void cmbLane_Click(InstallationForm& form, int lane, int16_t colorIndex) {
  if (!isLane(lane)) return;
  form.controls.LaneColorIndex[size_t(lane)] = colorIndex;
  int32_t color = 0;
  // The back colour changes only when laneColorValue accepts the name; otherwise the lane keeps
  // the colour it had.
  if (laneColorValue(listText(laneColorNames(), colorIndex), &color)) form.controls.TrackBackColor[size_t(lane)] = color;
}

}  // namespace vyn::installationwindow
