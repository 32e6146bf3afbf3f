#pragma once
// The installation settings: VynInstallation.dat (one line of 46 items) and
// VynSpeedMultiplier.dat (one line of 8 singles), the lists of the installation window and the
// rules that turn them into values.
#include "model/racestate.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vyn {

inline constexpr const char* kInstallationFileName = "VynInstallation.dat";
inline constexpr const char* kSpeedMultiplierFileName = "VynSpeedMultiplier.dat";

// Lists of the installation window, in list order.
QStringList laneCountList();      // "1".."8"
QStringList scaleList();          // "1:1" .. "1:72" (13)
QStringList relayTypeList();      // "None", "Normally Closed Contacts", "Normally Open Contacts"
QStringList sensorTypeList();     // "Reed Switches/Dead Strip", "Infrared Sensors"
QStringList debounceList();       // "1".."4"
QStringList laneColorNames();     // "Yellow" .. "Grey" (8)
QStringList trackNumberList();    // "00".."10"
// The colour (&H00BBGGRR) of a lane colour name; false for any other text.
bool laneColorValue(const QString& name, int32_t* color);
// N of the scale text "1:N" of the scale list; false for any other text.
bool scaleFactorOf(const QString& scaleText, int16_t* factor);
// Scale miles per hour = multiplier / lap seconds.
float speedMultiplier(float trackLengthFeet, int scaleFactor);
// The list text at index, or "" when index is outside the list (a damaged file never picks
// beyond a list).
QString listText(const QStringList& list, int index);

inline constexpr const char* kRelayNone = "None";
inline constexpr const char* kInfraredSensors = "Infrared Sensors";

// The 46 items of VynInstallation.dat; the number beside each field is its item's place in the file.
struct InstallationFile {
  int16_t LanesIndex = 3;       // 1: 0..7 = 1..8 lanes (4 lanes until a file says otherwise)
  int16_t ScaleIndex = 0;       // 2: 0..12
  int16_t RelayIndex = 0;       // 3: 0..2
  int16_t SensorType = 0;       // 4: 0 reed switches, 1 infrared
  int16_t CommPort = 0;         // 5
  LaneArray<int16_t> ColorIndexByLane{};   // 6-13
  LaneArray<int32_t> ColorByLane{};        // 14-21
  LaneArray<int16_t> DisabledByLane{};     // 22-29
  LaneArray<float> TrackLengthByLane{};    // 30-37, feet
  int16_t SellTimeEnabled = 0;  // 38
  QString TrackName;            // 39
  int16_t DebounceIndex = 0;    // 40: 0..3 = debounce 1..4
  int16_t PasswordEnabled = 0;  // 41
  QString SettingsPassword;     // 42: stored form (salted hash; plain in older files)
  int16_t SellTimeHardware = 0; // 43
  int16_t DemoMode = 0;         // 44
  int16_t WirelessSellTime = 0; // 45
  QString TrackNumber;          // 46: "00".."10"

  bool operator==(const InstallationFile&) const = default;
};

// Reads the items in file order into f. Items read before a failure keep their new values, the
// rest keep theirs; the failure is thrown (AppError 62 for a short file, 13 or 6 for a damaged item).
void readInstallationItems(const QString& text, InstallationFile& f);
// The file's text: one line of 46 items ended by CR LF. The password item is written in its
// stored (hashed) form.
QString installationFileText(const InstallationFile& f);

// Reads / writes SettingsFolder & "VynInstallation.dat" (written whole: beside, then renamed).
void readInstallationFile(InstallationFile& f);
void writeInstallationFile(const InstallationFile& f);

// Whether speeds can be shown for a multiplier: a speed is shown to a tenth, and a multiplier holds
// about seven significant digits (single precision), so one of a million or more either way cannot
// be shown to its tenth.
bool isShowableSpeedMultiplier(float multiplier);

// VynSpeedMultiplier.dat: one line of 8 numbers, one per lane 1..8. Lanes 1..lanes take their item
// (the rest keep their values); a lane whose item is missing, no number or no showable multiplier
// takes the shipped multiplier. Returns false when the text is not what the program writes: fewer
// or more than 8 items, or an item that is no number or no showable multiplier.
bool readSpeedMultiplierItems(const QString& text, LaneArray<float>& multipliers, int lanes);
QString speedMultiplierFileText(const LaneArray<float>& multipliers);
// Reads the file into lanes 1..lanes; a damaged file is named in one message (reportFileDamage).
// A missing file is an error for the caller (AppError 53), the multipliers left as they were.
void readSpeedMultiplierFile(LaneArray<float>& multipliers, int lanes);
void writeSpeedMultiplierFile(const LaneArray<float>& multipliers);

// The master password of the settings login: an installation-level setting kept apart from the
// user's settings, in the installation folder (file "VynMaster.dat", one item: the hashed form).
// No value is built in; "" when it is not set.
inline constexpr const char* kMasterPasswordFileName = "VynMaster.dat";
QString readMasterPassword();
// Stores the hash of password ("" removes the setting). Errors go to the caller.
void writeMasterPassword(const QString& password);

}  // namespace vyn
