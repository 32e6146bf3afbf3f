/*
 * Turns the saved installation, options and sound records into the values the race works with. A
 * load first fills its record with usable values, lets the file reader overwrite them, reports a
 * thrown AppError and then applies the record all the same, so a failed read still ends in a
 * complete state. The apply steps write the shared state g and the installation controls, and the
 * accessors work out their answers from the records, the controls and g at each call instead of
 * keeping copies. Lane count and scale must be in effect before the speed multipliers are worked
 * out, because both are taken from g.
 */
#include "settings/appsettings.h"

#include "common/apperror.h"
#include "common/itemform.h"
#include "model/racers.h"
#include "platform/services.h"
#include "settings/defaults.h"
#include "settings/modfiles.h"
#include "settings/passwordhash.h"
#include "settings/raceformatfile.h"
#include "settings/racescreen.h"

#include "common/filenames.h"
#include "common/textfile.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace vyn {
namespace {

// Positions count from zero: with a size of 8, 7 is kept and 8 gives the fallback. The fallback is
// not checked itself, so -1 can stand for no choice.
int16_t inList(int index, int size, int fallback) { return int16_t(index >= 0 && index < size ? index : fallback); }

// The value is limited before the cast because converting a double outside the int16_t range is
// undefined: "40000" gives 32767. In the default rounding mode nearbyint takes halves to the even
// number, so "2.5" gives 2 and "3.5" gives 4.
int16_t wholeNumber(const QString& text) {
  const double v = listNumber(text);
  return int16_t(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

// Decimal fractions such as 0.1 have no exact binary form, so the product can fall just short of a
// whole number. Rounding instead of truncating keeps that from losing a millisecond: "1.25" gives
// 1250.
int32_t milliseconds(const QString& secondsText) {
  return int32_t(std::lround(listNumber(secondsText) * 1000.0));
}

}  // namespace

void reportSettingsLoadError(const AppError& e, const QString& procedure, const QString& form, const char* fileName) {
  if (!readFailureToTell(e)) return;
  MsgBox(errorReport(e.number(), e.description(), procedure, ObjectKind::Form, form) + QStringLiteral("\r\n") +
         QDir::toNativeSeparators(resolveCase(SettingsFolder + QString::fromLatin1(fileName))));
}

// The object is built at the first call, so static initialisation in another source file can use
// it whatever the order. C++ guards the construction against concurrent first calls, but later
// access to the members takes no lock.
AppSettings& appSettings() {
  static AppSettings settings;
  return settings;
}

// --- Installation window, live ---

bool AppSettings::laneDisabled(int lane) const {
  // The lane is tested before the array is indexed, so a number that isLane refuses reads as not
  // disabled. The arrays are indexed by the lane number itself, and lanes start at 1.
  return isLane(lane) && installationControls.Disable[size_t(lane)] == 1;
}

QString AppSettings::laneColorName(int lane) const {
  return isLane(lane) ? listText(laneColorNames(), installationControls.LaneColorIndex[size_t(lane)]) : QString();
}

int32_t AppSettings::laneColor(int lane) const {
  // The 0 for a refused lane is also black in &H00BBGGRR form, so the result alone does not tell a
  // black lane from a wrong number.
  return isLane(lane) ? installationControls.TrackBackColor[size_t(lane)] : 0;
}

QString AppSettings::relayTypeText() const { return listText(relayTypeList(), installationControls.RelayIndex); }
QString AppSettings::sensorTypeText() const { return listText(sensorTypeList(), installationControls.SensorIndex); }
int16_t AppSettings::sensorType() const { return installationControls.SensorIndex; }
QString AppSettings::commPortText() const { return installationControls.CommPortText; }
// Worked out from the box's text at each call, so a port set by SetFoundPort counts at once.
int16_t AppSettings::commPortNumber() const { return wholeNumber(installationControls.CommPortText); }
// List positions start at 0, so position 3 is 4 lanes. ApplyInstallation keeps the position in
// 0..7, which keeps this in 1..8.
int16_t AppSettings::laneCountShown() const { return int16_t(installationControls.LanesIndex + 1); }
int16_t AppSettings::debounceShown() const { return int16_t(installationControls.DebounceIndex + 1); }

// --- Options window, live ---

QString AppSettings::minLapTimeText() const { return options.minLapTimeText(); }
float AppSettings::minLapTimeSec() const { return float(listNumber(minLapTimeText())); }
QString AppSettings::firstLapText() const { return options.firstLapText(); }
int16_t AppSettings::firstLapNumber() const { return wholeNumber(firstLapText()); }
QString AppSettings::startDelayText() const { return options.startDelayText(); }
int16_t AppSettings::startDelaySec() const { return wholeNumber(startDelayText()); }

QString AppSettings::delayViewText() const {
  // QStringList::at needs a valid index, and the position comes from the race format, which
  // ApplyInstallation does not limit. A position outside the list therefore picks the first entry;
  // the list itself must not be empty.
  const QStringList list = delayMinSecList();
  return list.at(inList(g.RaceFormat.DelayViewIndex, int(list.size()), 0));
}

QString AppSettings::delayRotateText() const {
  const QStringList list = delayMinSecList();
  return list.at(inList(g.RaceFormat.DelayRotateIndex, int(list.size()), 0));
}

int16_t AppSettings::startMethod() const { return options.startMethod(); }
bool AppSettings::trackPowerOptionsEnabled() const { return relayTypeText() != QLatin1String(kRelayNone); }
bool AppSettings::powerBeforeGreen() const { return trackPowerOptionsEnabled() && options.BeforeGreen != 0; }
// The two track-power options form one group, set with-green first: when a file sets both,
// before-green stands.
bool AppSettings::powerWithGreen() const {
  return trackPowerOptionsEnabled() && options.WithGreen != 0 && options.BeforeGreen == 0;
}
// Flags in g can hold -1 for true, as ApplyFormatFlags stores them, while a check box value is 0
// or 1. Anything nonzero becomes 1 here.
int16_t AppSettings::autoDelay() const { return g.RaceFormat.AutoDelay != 0 ? 1 : 0; }
int16_t AppSettings::showTips() const { return options.ShowTips != 0 ? 1 : 0; }
int16_t AppSettings::announceLapTimes() const { return sounds.AnnounceLapTimes != 0 ? 1 : 0; }

// --- Loads ---

void AppSettings::ApplyInstallation() {
  const InstallationFile& f = installation;
  InstallationControls& c = installationControls;
  // Every list position is kept within its list: a damaged file never picks beyond one.
  c.LanesIndex = inList(f.LanesIndex, 8, 3);
  c.ScaleIndex = inList(f.ScaleIndex, int(scaleList().size()), 0);
  c.RelayIndex = inList(f.RelayIndex, int(relayTypeList().size()), 0);
  c.SensorIndex = inList(f.SensorType, int(sensorTypeList().size()), 0);
  c.DebounceIndex = inList(f.DebounceIndex, int(debounceList().size()), 0);
  // A port outside 1..16 is no port.
  const int16_t port = f.CommPort >= 1 && f.CommPort <= 16 ? f.CommPort : int16_t(0);
  // No port is shown as empty text, not as "0": a saved 17 becomes port 0, an empty box and
  // g.CommPort 0.
  c.CommPortText = port == 0 ? QString() : QString::number(port);
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const auto l = size_t(lane);
    c.Disable[l] = f.DisabledByLane[l] != 0 ? 1 : 0;
    // A bad colour position becomes -1, no choice, so the lane is not given the name of the first
    // colour. The colour value is copied separately on the next line and does not depend on this
    // position.
    c.LaneColorIndex[l] = inList(f.ColorIndexByLane[l], int(laneColorNames().size()), -1);
    c.TrackBackColor[l] = f.ColorByLane[l];
    c.TrackLengthText[l] = itemNumber(f.TrackLengthByLane[l]);
  }
  // The count comes from the limited control, not from the file's record: a saved position of 20
  // has become 3 and gives 4 lanes.
  SetLaneCount(laneCountShown());
  g.CommPort = port;
  SetDemoMode(f.DemoMode);
  g.ScaleText = listText(scaleList(), c.ScaleIndex);
  int16_t factor = 0;
  // A scale text without a known factor leaves the factor already in g, and ApplySpeedMultipliers
  // goes on working with that one.
  if (scaleFactorOf(g.ScaleText, &factor)) g.ScaleFactor = factor;
}

void AppSettings::SetDemoMode(int16_t on) { g.DemoMode = on; }

// The limits let loops index the lane arrays up to g.NumLanes: 0 gives 1, and a count above
// kMaxLanes gives kMaxLanes.
void AppSettings::SetLaneCount(int lanes) { g.NumLanes = int16_t(std::clamp(lanes, 1, kMaxLanes)); }

// The port in the `installation` record is left alone, which is why applying the installation
// again replaces the found port.
void AppSettings::SetFoundPort(int16_t port) {
  installationControls.CommPortText = QString::number(port);
  g.CommPort = port;
}

void AppSettings::LoadSpeedMultipliers(const ReadErrorSink& unreadable) {
  try {
    // g.NumLanes decides which lanes are read, so the installation must be applied first. Without
    // a sink the error is dropped silently.
    readSpeedMultiplierFile(g.SpeedMultiplierByLane, g.NumLanes);
  } catch (const AppError& e) {
    if (unreadable) unreadable(e);
  }
}

void AppSettings::ApplySpeedMultipliers() {
  for (int lane = 1; lane <= std::clamp<int>(g.NumLanes, 0, kMaxLanes); ++lane) {
    g.SpeedMultiplierByLane[size_t(lane)] = speedMultiplier(installation.TrackLengthByLane[size_t(lane)], g.ScaleFactor);
  }
}

void AppSettings::LoadInstallation() {
  // What the file does not give keeps the value a new installation starts with, so a damaged
  // file still leaves coloured lanes with readable names.
  installation = defaultInstallation();
  try {
    readInstallationFile(installation);
  } catch (const AppError& e) {
    reportSettingsLoadError(e, QStringLiteral("Form_Load"), QStringLiteral("frmVynInstallation"), kInstallationFileName);
  }
  ApplyInstallation();
}

void AppSettings::LoadOptions() {
  options = defaultOptions();
  try {
    readOptionsFile(options);
  } catch (const AppError& e) {
    reportSettingsLoadError(e, QStringLiteral("Form_Load"), QStringLiteral("frmVynOptions"), kOptionsFileName);
  }
  ApplyOptions();
}

void AppSettings::ApplyOptions() {
  ApplyMinLapTime();
  ApplyFirstLap();
  // The uncounted part is the difference of two values already rounded to milliseconds, so the two
  // parts add up to the whole exactly: "3" and "1" give 3000, 1000 and 2000.
  g.CoastTimeMs = milliseconds(options.coastTimeText());
  g.CoastCountedMs = milliseconds(options.coastIncludeText());
  g.CoastUncountedMs = g.CoastTimeMs - g.CoastCountedMs;
  g.PenaltyDelaySec = float(listNumber(options.penaltyDelayText()));
  // The saved break-out switch is in effect from the start, as the window shows it.
  g.MinLapBreakOut = options.MinLapBreakOut != 0 ? 1 : 0;
  g.StartDelaySec = startDelaySec();
  ApplyDelays();
}

void AppSettings::ApplyMinLapTime() { g.MinLapTimeSec = minLapTimeSec(); }

// A first lap of "1" gives 0 and "0" gives -1.
void AppSettings::ApplyFirstLap() { g.FirstLapMinus1 = int16_t(firstLapNumber() - 1); }

void AppSettings::ApplyFormatFlags(int raceType) {
  // True is stored as -1 here, so readers must compare these flags with 0, not with 1.
  g.IsPractice = (raceType == RaceTypes::Practice || raceType == RaceTypes::PracticeRoundRobin) ? -1 : 0;
  g.RaceFormat.HeatRace = isHeatRaceType(raceType) ? -1 : 0;
  // Sets all three boxes together, in the order delay, print, display. The cases that do not call
  // it carry over what the format before them left.
  const auto boxes = [](bool delay, bool print, bool display) { optionBoxesEnabled = {delay, print, display}; };
  switch (raceType) {
    case RaceTypes::PracticeRoundRobin:
      boxes(true, false, false);
      break;
    case RaceTypes::LapRace:
      // Only the display box changes; the delay and print boxes keep their state.
      optionBoxesEnabled.AutoDisplayResults = false;
      break;
    case RaceTypes::Championship:
      boxes(true, false, true);
      break;
    case RaceTypes::RoundRobinTimedHeats:
    case RaceTypes::RotationTimedHeats:
    case RaceTypes::RoundRobinLapHeats:
    case RaceTypes::RotationLapHeats:
    case RaceTypes::QualifyTimed:
      boxes(true, true, true);
      break;
    case RaceTypes::RoundRobinTimeTrials:
      boxes(false, true, true);
      break;
    default:
      break;
  }
}

void AppSettings::ApplyDelays() {
  g.RaceFormat.DelayViewSec = delayTextSeconds(delayViewText());
  g.RaceFormat.DelayRotateSec = delayTextSeconds(delayRotateText());
}

void AppSettings::LoadSounds() {
  // The copy starts with the sound switches now in effect, so an item the file does not supply
  // keeps its running value. The record and the switches are then both set from this one copy and
  // agree even after a failed read.
  SoundsFile read = sounds;
  takeSoundSwitches(read);
  try {
    readSoundsFile(read);
  } catch (const AppError& e) {
    reportSettingsLoadError(e, QStringLiteral("Form_Load"), QStringLiteral("frmSound"), kSoundsFileName);
  }
  sounds = read;
  applySoundSwitches(sounds);
}

void AppSettings::SaveOptions() { writeOptionsFile(options); }

void AppSettings::SaveSounds() {
  // The switches live outside this record. Without this step the file would get the values of the
  // last load or save instead of the current ones.
  takeSoundSwitches(sounds);
  writeSoundsFile(sounds);
}

bool AppSettings::PasswordAccepted(const QString& typed) const {
  // Both passwords are always checked, so the time taken does not tell which one matched.
  const bool settings = passwordMatches(typed, installation.SettingsPassword);
  const QString master = readMasterPassword();
  // An empty master password counts as none: it is refused before the comparison, so empty typed
  // text cannot match it.
  const bool masterMatches = !master.isEmpty() && passwordMatches(typed, master);
  return settings || masterMatches;
}

}  // namespace vyn
