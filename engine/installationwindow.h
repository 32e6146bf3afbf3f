#pragma once
// The installation window's logic without the window: what its controls hold, its load, OK and
// Cancel, the lane-count change and the click rules. The window (settings/ui/frmvyninstallation)
// only copies its widgets to and from an InstallationForm.
//
// OK checks everything before it changes anything: a refused OK leaves the settings, the files
// and the port as they were. Cancel puts the controls back to the last OK, so the live settings
// never see edits that were not confirmed.
#include "common/hookslots.h"
#include "settings/appsettings.h"

#include <QString>
#include <functional>

namespace vyn::installationwindow {

// Everything the window's controls hold.
struct InstallationForm {
  InstallationControls controls;  // lanes, scale, relay, sensor, debounce, port, lane controls
  int16_t Demo = 0;               // chkDemo
  int16_t PassWord = 0;           // chkPassWord
  QString PassWordTyped;          // txtPassWord: empty keeps the stored password
  int16_t SellTime = 0;           // chkSellTime
  int16_t SellTimeHardware = 0;   // chkSellTimeHardwareInstalled
  int16_t WirelessSellTime = 0;   // chkWirelessSellTime
  QString TrackNumber;            // cmbTrackNumber.Text
  QString TrackName;              // txtTrackName
  bool operator==(const InstallationForm&) const = default;
};

// What OK and the lane-count change do to the rest of the program. The wiring sets these to the
// main window; unset ones do nothing.
#define VYN_PROGRAM_SLOTS(SLOT)                                                                      \
  /* The main window draws the settings: demo label, sell-time label and clock colour, lane rows. */ \
  SLOT(void(), refreshMainWindow)                                                                    \
  /* Restores a maximized main window before the window height changes. */                           \
  SLOT(void(), restoreMainWindow)                                                                    \
  /* Ends the program (after a lane-count change was saved). */                                      \
  SLOT(void(), endProgram)
struct ProgramCalls {
  VYN_HOOK_SLOTS(VYN_PROGRAM_SLOTS)
};
ProgramCalls& programCalls();

// The controls as the last OK (or the load) left them.
InstallationForm FormFromSettings(const AppSettings& s);

// The window's load: the controls as the settings object holds them, that is VynInstallation.dat
// as the start-up's settings load read it (and reported it once when missing or damaged) or as the
// last OK stored it. List positions and the port are kept within their lists. The sell-time
// boxes' rule runs for the loaded values: the main window's sell-time label and clock colour show
// the saved switches from the start.
InstallationForm Form_Load();

// The port list: the ports 1..16 whose devices exist and may be opened for reading and writing,
// as text; nothing is opened to find them.
QStringList AddPorts();

enum class OkResult {
  Saved,         // stored, both files written, port and interface handled; the window hides
  LengthRefused, // a lane length is not a number: "Value must be numeric"; nothing changed
  PortFailed,    // saved, but the port did not open and the operator chose another: the window stays
  Failed,        // a file could not be written: reported; the window stays
};
struct OkOutcome {
  OkResult result = OkResult::Saved;
  int refusedLane = 0;  // LengthRefused: the lane whose box gets the focus, its text selected
};

// cmdOk_Click: checks the lane lengths of lanes 1..lanes shown (a length of a hidden lane that is
// not a number keeps the lane's previous length), then stores, writes VynInstallation.dat,
// Racers.txt and VynSpeedMultiplier.dat, resets the race, and unless in demo mode opens the port
// again (closing it first); then the interface gets its configuration. In demo mode the port is
// closed.
OkOutcome cmdOk_Click(const InstallationForm& form);

// cmdCancel_Click: the controls and the shared values go back to the last OK; no file is written.
InstallationForm cmdCancel_Click();

// cmbNoOfLanes_Click with the new list position: asks "In order for this setting to take effect
// you will have to restart the application"; OK sets the window height and lane controls for the
// new count, runs cmdOk_Click with the form and ends the program only when that saved; otherwise
// (or on Cancel) the count, its list position and the window height go back. Returns the list
// position the window shows afterwards.
int16_t cmbNoOfLanes_Click(InstallationForm& form, int16_t newLanesIndex);

// Click rules that change other controls of the form.
// chkDemo: the demo switch at once (the main window's demo label follows).
void chkDemo_Click(InstallationForm& form, int16_t value);
// chkSellTimeHardwareInstalled: off also turns chkSellTime off (and the window disables it).
void chkSellTimeHardwareInstalled_Click(InstallationForm& form, int16_t value);
// chkSellTime and chkWirelessSellTime: while either is ticked the main window shows its sell-time
// label and a green clock; with neither, the label hides and the clock is white. OK and Cancel
// leave the indicator as the saved switches say.
void chkSellTime_Click(InstallationForm& form, int16_t value);
void chkWirelessSellTime_Click(InstallationForm& form, int16_t value);
// cmdAutoSetCom: the search writes to the ports, so demo mode goes off first (as chkDemo off: the
// main window's demo label follows); then the ports are searched for the interface. Returns the
// port it answered on, or 0 or below when none did.
int16_t cmdAutoSetCom_Click(InstallationForm& form);
// The search found the interface: "Quorvel Interface <version> Found" / "Good To Go".
void ConfirmInterfaceFound();
// cmbSensorType: reed switches set the debounce to "1".
void cmbSensorType_Click(InstallationForm& form, int16_t sensorIndex);
// cmbLane(lane): the lane's swatch takes the colour of the chosen name.
void cmbLane_Click(InstallationForm& form, int lane, int16_t colorIndex);

// The text of the value check of a lane length.
inline constexpr const char* kValueMustBeNumeric = "Value must be numeric";
inline constexpr const char* kTrackLengthTitle = "Track Length";
inline constexpr const char* kRestartText = "In order for this setting to take effect you will have to restart the application";
inline constexpr const char* kRestartTitle = "Change number of Lanes";

// A lane length as the box holds it: true and the value when it is a number that fits a single.
bool laneLength(const QString& text, float* feet);

}  // namespace vyn::installationwindow
