#pragma once
// The settings of the program in one place: the installation, options and sound settings as
// saved, and the live values that the race reads from the settings windows' controls.
//
// The installation's track name and number, sell-time and password switches and lane lengths are
// read from `installation` alone. The shared values that the race works with (NumLanes, CommPort,
// DemoMode, ScaleText, ScaleFactor, SpeedMultiplierByLane, MinLapTimeSec, MinLapBreakOut,
// PenaltyDelaySec, CoastTimeMs, FirstLapMinus1, StartDelaySec, IsPractice ...) live once, in the
// race state `g` (model/racestate.h), and are written by the load, apply and set steps below,
// each value by one rule (besides them only the reset of the whole state, and the race-format
// record's whole copies for its delays and heat flag): the windows, the start-up and race control
// ask this object to apply what changed. `scripts/check-settings-writers.sh` fails on a write of a
// single value from anywhere else.
// What the installation window's controls hold (a lane's colour and whether it is disabled, the
// sensor type, the debounce) is read from here alone, through the accessors below.
//
// Live values: the installation window stays loaded hidden for the whole run; `installationControls`
// holds its controls as the load or the last OK left them (its Cancel puts them back, so edits
// that were not confirmed never reach the race). The options and sound windows are reloaded from
// their files whenever one of their controls is read while they are closed, so their live values
// are those of the saved files (`options`, `sounds`, and the race format's delay positions).
#include "common/apperror.h"
#include "model/racestate.h"
#include "settings/installation.h"
#include "settings/options.h"
#include "settings/sounds.h"

#include <QString>

namespace vyn {

// The controls of the installation window that other parts read live.
struct InstallationControls {
  int16_t LanesIndex = 3;                  // cmbNoOfLanes.ListIndex (0..7)
  int16_t ScaleIndex = 0;                  // cmbScale.ListIndex
  int16_t RelayIndex = 0;                  // cmbRelay.ListIndex
  int16_t SensorIndex = 0;                 // cmbSensorType.ListIndex
  int16_t DebounceIndex = 0;               // cmbDeglitch.ListIndex
  QString CommPortText;                    // cmbCommPort.Text ("" for no port)
  LaneArray<int16_t> Disable{};            // chkDisable(lane).Value, 0/1
  LaneArray<int16_t> LaneColorIndex{};     // cmbLane(lane).ListIndex, -1 none
  LaneArray<int32_t> TrackBackColor{};     // txtTrack(lane).BackColor, &H00BBGGRR
  LaneArray<QString> TrackLengthText;      // txtTrackLength(lane).Text
  bool operator==(const InstallationControls&) const = default;
};

class AppSettings {
public:
  // --- As saved ---
  InstallationFile installation;  // VynInstallation.dat as last loaded or saved
  OptionsFile options;            // VynOptions.dat
  SoundsFile sounds;              // VynSounds.dat
  // --- Live controls of the hidden installation window ---
  InstallationControls installationControls;

  // Installation window, read live:
  // frmVynInstallation.chkDisable(lane).Value = 1.
  bool laneDisabled(int lane) const;
  // frmVynInstallation.cmbLane(lane).Text: the lane colour name ("" when none is chosen).
  QString laneColorName(int lane) const;
  // frmVynInstallation.txtTrack(lane).BackColor: the lane colour.
  int32_t laneColor(int lane) const;
  // frmVynInstallation.cmbRelay.Text: "None", "Normally Closed Contacts" or "Normally Open Contacts".
  QString relayTypeText() const;
  // frmVynInstallation.cmbSensorType.Text: "Reed Switches/Dead Strip" or "Infrared Sensors".
  QString sensorTypeText() const;
  // frmVynInstallation.cmbSensorType.ListIndex: 0 reed switches, 1 infrared sensors.
  int16_t sensorType() const;
  // frmVynInstallation.cmbCommPort.Text and its whole number (0 when empty).
  QString commPortText() const;
  int16_t commPortNumber() const;
  // frmVynInstallation.cmbNoOfLanes.Text as a number, 1..8.
  int16_t laneCountShown() const;
  // frmVynInstallation.cmbDeglitch.Text as a number, 1..4.
  int16_t debounceShown() const;

  // Options window, read live:
  // frmVynOptions.cmbMinLapTime.Text ("0.00" form) and its value in seconds.
  QString minLapTimeText() const;
  float minLapTimeSec() const;
  // frmVynOptions.cmbFirstLap.Text: "0" or "1", and its number.
  QString firstLapText() const;
  int16_t firstLapNumber() const;
  // frmVynOptions.cmbDelay.Text: start delay seconds "0".."30", and its number.
  QString startDelayText() const;
  int16_t startDelaySec() const;
  // frmVynOptions.cmbDelayView.Text / cmbDelayRotate.Text: "M:SS" at the race format's positions.
  QString delayViewText() const;
  QString delayRotateText() const;
  // frmVynOptions.optStartMethod(i).Value: the chosen start method (StartMethods), None when no
  // option is set.
  int16_t startMethod() const;
  // frmVynOptions.optBeforeGreen.Value / optWithGreen.Value: track power before or with the
  // green light; both options are disabled (and read False) when the relay type is "None".
  bool powerBeforeGreen() const;
  bool powerWithGreen() const;
  bool trackPowerOptionsEnabled() const;
  // frmVynOptions.chkAutoDelay.Value: the race format's auto delay, 0/1.
  int16_t autoDelay() const;
  // frmVynOptions.chkShowTips.Value, 0/1.
  int16_t showTips() const;

  // Sound window, read live: frmSound.chkAnnounceLapTimes.Value, 0/1.
  int16_t announceLapTimes() const;

  // --- Load steps ---
  // The installation window's load: reads VynInstallation.dat into `installation`, the shared
  // values of g and the live controls. A missing, short or damaged file keeps the items read so
  // far, the others their new-installation defaults, and reports "Error n (...) in procedure
  // Form_Load of Form frmVynInstallation" with the file's path on a second line.
  void LoadInstallation();
  // The installation values of `installation` into g and the live controls (no file read): the
  // lane count, the port, the demo switch, the scale and its factor.
  void ApplyInstallation();
  // The demo switch in effect (g.DemoMode): the installation's as it is applied, or the
  // installation window's demo box as it is clicked (at once, before OK; the search for the
  // interface's port clears it so that it may write to the ports).
  void SetDemoMode(int16_t on);
  // The lane count in effect (g.NumLanes, kept to 1..8): the installation's as it is applied, or
  // the lane list's new count while the window is laid out for it and the change is saved (put
  // back when it is not).
  void SetLaneCount(int lanes);
  // The port the search found the interface on: the port box shows it and it is the port in
  // effect (g.CommPort) until the installation is applied again.
  void SetFoundPort(int16_t port);
  // The speed multipliers (g.SpeedMultiplierByLane) of lanes 1..NumLanes from
  // VynSpeedMultiplier.dat: a missing file leaves them as they were, a damaged one gives the
  // shipped multiplier where it holds no number (told once, naming the file). A read that fails
  // leaves them as they were and hands its error to unreadable, when given.
  void LoadSpeedMultipliers(const ReadErrorSink& unreadable = {});
  // The speed multipliers of lanes 1..NumLanes from the installation's lane lengths and the scale
  // in effect (the installation window's OK); the lanes above keep theirs.
  void ApplySpeedMultipliers();
  // The options window's load: reads VynOptions.dat, then applies it (ApplyOptions). A failure is
  // reported as the installation's is (Form_Load of Form frmVynOptions, and the file), the items
  // not read keep their defaults and the remaining steps still run.
  void LoadOptions();
  // The shared values that follow the options, from `options` into g (no file read):
  // MinLapTimeSec, FirstLapMinus1, CoastTimeMs, CoastCountedMs, CoastUncountedMs, PenaltyDelaySec,
  // MinLapBreakOut, StartDelaySec (a count-down counts seconds of its own), and the race format's
  // delay seconds (ApplyDelays). Run by the load and by the options window's OK.
  void ApplyOptions();
  // MinLapTimeSec: the value of the minimum lap time the options show. Also run at each caption
  // update, which shows it.
  void ApplyMinLapTime();
  // FirstLapMinus1: the whole number of the options' first lap ("0" or "1") minus 1. Also run
  // before each start: a race begins with the lap the options show.
  void ApplyFirstLap();
  // The race format's DelayViewSec / DelayRotateSec: the seconds of the delays chosen at its
  // delay positions ("2:35" is 155). Also run before each start: a race format read back from
  // its file keeps the seconds it was saved with.
  void ApplyDelays();
  // The practice and heat flags of a race type (g.IsPractice, g.RaceFormat.HeatRace) and the
  // options window's automation boxes it offers (optionBoxesEnabled); "Practice" and "Timed Race"
  // leave the boxes as they were. Run for the stored format at start-up, by the race-format
  // dialog's format click, and by its Cancel for the format it puts back.
  void ApplyFormatFlags(int raceType);
  // The sound window's load: reads VynSounds.dat into `sounds` and the sound switches of
  // ModSound. A failure is reported (Form_Load of Form frmSound, and the file); the items read
  // so far stay.
  void LoadSounds();

  // --- Saves (files written whole: beside, then renamed) ---
  void SaveOptions();
  void SaveSounds();

  // True when typed is the settings password or the master password (installation setting).
  bool PasswordAccepted(const QString& typed) const;
};

// Shows a settings file's load error: "Error n (...) in procedure P of Form F", then the path of
// the file to repair on a line of its own; a file that cannot be read is told once
// (readFailureToTell).
void reportSettingsLoadError(const AppError& e, const QString& procedure, const QString& form, const char* fileName);

// The one settings object of the program.
AppSettings& appSettings();

}  // namespace vyn
