#pragma once
// The race format of the current event and the options that go with it: the record, its byte
// image, the race types and their names.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vyn {

// Race types: the position of the format in the race-format list.
namespace RaceTypes {
inline constexpr int16_t Practice = 0;
inline constexpr int16_t PracticeRoundRobin = 1;
inline constexpr int16_t LapRace = 2;
inline constexpr int16_t TimedRace = 3;
inline constexpr int16_t Championship = 4;
inline constexpr int16_t RoundRobinTimedHeats = 5;
inline constexpr int16_t RotationTimedHeats = 6;
inline constexpr int16_t RoundRobinLapHeats = 7;
inline constexpr int16_t RotationLapHeats = 8;
inline constexpr int16_t RoundRobinTimeTrials = 9;
inline constexpr int16_t QualifyTimed = 10;
inline constexpr int16_t Last = 10;
}  // namespace RaceTypes

// The texts of the race-format list, index = race type.
extern const std::array<const char*, 11> kRaceFormatNames;
// True for race types run in heats with a rotation (1 and 4..10).
bool isHeatRaceType(int raceType);

inline constexpr const char* kRaceEndByMinutes = "Number of Minutes";
inline constexpr const char* kRaceEndByLaps = "Number of Laps";

// Fields in the order of the stored image.
struct RaceFormatRecord {
  int16_t RaceType = 0;              // 0..10
  QString RaceEndBy;                 // "Number of Minutes" or "Number of Laps"
  int16_t TimeIndex = 0;             // position in the race-time list
  float RaceMinutes = 0;             // race time in minutes
  int16_t LapsIndex = 0;             // position in the race-length list
  int16_t NumLaps = 0;               // race length in laps
  int16_t SequenceOption = 0;        // 0 straight, 1 European, 2 custom
  std::array<QString, 3> Sequence;   // lane sequences (straight, European, custom); "0" = sit-out
  int16_t AutoDelay = 0;             // 0/1: auto-delay between heats
  int16_t DelayViewIndex = 0;        // position in the result-view delay list
  QString RaceFormatName;            // the format list text
  int16_t DelayViewSec = 0;          // seconds of the result-view delay, as the options give them
  int16_t DelayRotateSec = 0;        // seconds of the delay to the next heat, as the options give them
  int16_t HeatRace = 0;              // True/False: run in heats with a rotation
  int16_t AutoPrint = 0;             // 0/1
  int16_t AutoDisplayResults = 0;    // 0/1
  int16_t DelayRotateIndex = 0;      // position in the rotate delay list
  int16_t SellIncrementIndex = 0;    // position in the sell-time step list
  int16_t TrackCallInstant = 0;      // 0/1: Continue after a track call starts at once
  int16_t AutoSaveXls = 0;           // 0/1
  int16_t AutoSaveTxt = 0;           // 0/1
  int16_t AutoSaveHtml = 0;          // 0/1, stored and shown only
  int16_t NumRepeat = 0;             // 1..5: consecutive heats a racer stays in one lane
  int16_t NumRotations = 0;          // 1..5: how many times the whole rotation is run
  int16_t QualifyLane = 0;           // 1..8: lane of "Qualify Timed"

  bool operator==(const RaceFormatRecord&) const = default;
};

// True when the record's format name is the list text of the race type. What goes by the name
// (not the type) keeps doing so: a file whose name and type disagree goes by its name.
bool formatNamed(const RaceFormatRecord& rf, int raceType);

// The stored image: little-endian 16-bit integers, 4-byte singles, each text a 16-bit length and
// its Windows-1252 bytes, no padding.
QByteArray raceFormatImage(const RaceFormatRecord& rf);

// The items of an image, each of the three sequences an item of its own.
inline constexpr int kRaceFormatItems = 27;

// Reads an image into rf from its first byte. What the bytes do not hold (a short or damaged
// file) keeps the value rf had; returns the number of items read whole (0..kRaceFormatItems), in
// the order of the record's fields.
int readRaceFormatImage(const QByteArray& bytes, RaceFormatRecord& rf);

// The race-format dialog's race-time list: 150 entries in the locale's number form (0,25 with a
// decimal comma).
QStringList raceTimeListTexts(const QLocale& locale);
// Its race-length list: "1".."15", then "20".."3015" in steps of 5 (615 entries).
QStringList raceLapsListTexts();

namespace modRotation {
// True when every character of seq is one of the digits 0..n (an empty text is valid): a lane
// sequence of a track of n lanes.
bool ValidSequence(const QString& seq, int n);
}  // namespace modRotation

// Sizes of the lists whose positions the record keeps.
inline constexpr int kRaceTimeListSize = 150;      // the race-format dialog's time list
inline constexpr float kLongestRaceMinutes = 580;  // the last entry of that list
inline constexpr int kRaceLapsListSize = 615;      // its lap list
inline constexpr int kDelayListSize = 66;          // the options' view and rotate delay lists
inline constexpr int kSellIncrementListSize = 6;   // the sell-time window's step list

// Brings every value that is later used as a list position or table index back into range:
// NumRepeat, NumRotations outside 1..5 and QualifyLane outside 1..8 become 1; a RaceType outside
// 0..10 becomes 0; a SequenceOption outside 0..2 becomes 0; a list position beyond its list
// becomes the default position (time and laps 4, delays 2, sell step 0). A RaceMinutes that is
// not a number or negative becomes 0, one past the longest listed time becomes that time (580).
void clampRaceFormat(RaceFormatRecord& rf);

// Which of the options window's automation boxes may be used with the chosen format.
struct OptionBoxesEnabled {
  bool AutoDelay = true;
  bool AutoPrint = true;
  bool AutoDisplayResults = true;
  bool operator==(const OptionBoxesEnabled&) const = default;
};
extern OptionBoxesEnabled optionBoxesEnabled;

namespace frmVynRaceFormat {

// Fills rf with the defaults of a first start for the given lane count (other fields kept).
void SetRaceFormatDefaults(RaceFormatRecord& rf, int numLanes);

}  // namespace frmVynRaceFormat
}  // namespace vyn
