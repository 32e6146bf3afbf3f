/*
 * Builds the values a new installation starts with, one function per settings file, and at the end
 * turns each set into the bytes of its file, keyed by file name. The lane count, track length and
 * scale are set once at the top and shared, so the installation values, speed multipliers, window
 * height and race format describe the same track. Changing one of them there changes every default
 * derived from it.
 */
#include "settings/defaults.h"

#include "common/ansi.h"
#include "settings/raceformatfile.h"

namespace vyn {
namespace {
constexpr int kDefaultLanes = 4;
constexpr float kDefaultTrackLengthFeet = 30;
constexpr int16_t kDefaultScaleIndex = 7;  // "1:24"
}  // namespace

InstallationFile defaultInstallation() {
  InstallationFile f;
  // The stored value is a list position counted from 0, so 4 lanes are stored as 3.
  f.LanesIndex = kDefaultLanes - 1;
  f.ScaleIndex = kDefaultScaleIndex;
  f.RelayIndex = 0;  // "None": no lane power relays until the operator says so
  f.SensorType = 0;
  f.CommPort = 0;
  // Lanes 1..8: Red, White, Blue, Yellow, Green, Orange, Purple, Grey.
  const int colorIndexes[8] = {6, 3, 2, 0, 1, 5, 4, 7};
  const QStringList names = laneColorNames();
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const auto l = size_t(lane);
    f.ColorIndexByLane[l] = int16_t(colorIndexes[lane - 1]);
    // The colour is looked up through the name, so the stored index and the stored colour cannot
    // disagree: lane 1 has index 6, which names "Red" and gives 0xFF.
    laneColorValue(names.at(colorIndexes[lane - 1]), &f.ColorByLane[l]);
    f.DisabledByLane[l] = 0;
    f.TrackLengthByLane[l] = kDefaultTrackLengthFeet;
  }
  f.SellTimeEnabled = 0;
  f.TrackName = QStringLiteral("Enter Name of Track");
  f.DebounceIndex = 0;
  f.PasswordEnabled = 0;
  f.SettingsPassword = QString();
  f.SellTimeHardware = 0;
  f.DemoMode = 1;  // a new installation runs without hardware until a port is set
  f.WirelessSellTime = 0;
  f.TrackNumber = QStringLiteral("00");
  return f;
}

LaneArray<float> defaultSpeedMultipliers() {
  int16_t scale = 0;
  // The factor comes from the same list the index points into: position 7 is "1:24", which gives
  // 24. With 30 feet each lane's multiplier is 30 / 5280 * 3600 * 24, about 490.9, so a 10 second
  // lap shows about 49.1.
  scaleFactorOf(scaleList().at(kDefaultScaleIndex), &scale);
  LaneArray<float> m{};
  for (int lane = 1; lane <= kMaxLanes; ++lane) m[size_t(lane)] = speedMultiplier(kDefaultTrackLengthFeet, scale);
  return m;
}

OptionsFile defaultOptions() {
  OptionsFile f;
  f.StartDelayIndex = 5;                 // 5 seconds
  f.FirstLapIndex = 0;                   // race begins with lap 0
  f.MinLapTimeIndex = 10;                // "1.00"
  f.StartMethodOption = {-1, 0, 0};      // instant start
  f.WithGreen = -1;
  f.BeforeGreen = 0;
  f.ShowTips = 1;
  f.CoastTimeIndex = 8;                  // "2.00"
  f.PenaltyDelayIndex = 2;               // "1"
  f.MinLapBreakOut = 0;
  f.CoastIncludeIndex = 0;               // "0.00"
  return f;
}

SoundsFile defaultSounds() {
  SoundsFile f;
  f.LapSoundOn = {1, 0, 1};
  f.LapSoundFile = {QStringLiteral("Best Lap.wav"), QStringLiteral("Ding.wav"), QStringLiteral("Personal Best.wav")};
  f.RaceSoundOn.fill(-1);
  f.AnnounceLapTimes = 0;
  return f;
}

RaceLagFile defaultRaceLag() { return {QStringLiteral("Lag Behind"), QStringLiteral("Best Lap"), 0}; }

int16_t defaultFormHeight() { return formHeightForLanes(kDefaultLanes); }

PointSystemFile defaultPointSystem() {
  PointSystemFile f;
  for (int place = 1; place <= 8; ++place) {
    f.PointsByPlace[size_t(place)] = int16_t(9 - place);             // 8, 7, .. 1
    // The index must point at the points just set, in a list that runs downwards: place 1 has 8
    // points at position 8, place 8 has 1 point at position 15.
    f.PointsIndexByPlace[size_t(place)] = int16_t(16 - (9 - place)); // list position of those points
  }
  f.AddLapsToPoints = 0;
  return f;
}

RaceFormatRecord defaultRaceFormat() {
  RaceFormatRecord rf;
  frmVynRaceFormat::SetRaceFormatDefaults(rf, kDefaultLanes);
  return rf;
}

QMap<QString, QByteArray> defaultSettingsFiles() {
  QMap<QString, QByteArray> files;
  files[QString::fromLatin1(kInstallationFileName)] = toAnsi(installationFileText(defaultInstallation()));
  files[QString::fromLatin1(kSpeedMultiplierFileName)] = toAnsi(speedMultiplierFileText(defaultSpeedMultipliers()));
  files[QString::fromLatin1(kOptionsFileName)] = toAnsi(optionsFileText(defaultOptions()));
  files[QString::fromLatin1(kSoundsFileName)] = toAnsi(soundsFileText(defaultSounds()));
  files[QString::fromLatin1(kRaceLagFileName)] = toAnsi(raceLagFileText(defaultRaceLag()));
  files[QString::fromLatin1(kFormHeightFileName)] = toAnsi(formHeightFileText(defaultFormHeight()));
  files[QString::fromLatin1(kPointSystemFileName)] = toAnsi(pointSystemFileText(defaultPointSystem()));
  // The race format is already a byte image, so unlike the text files above it does not go through
  // toAnsi.
  files[QString::fromLatin1(kRaceFormatFileName)] = raceFormatImage(defaultRaceFormat());
  return files;
}

}  // namespace vyn
