#pragma once
// The race options: VynOptions.dat (one line of 13 16-bit items) and the lists of the options
// window, whose texts are the values the race reads.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vyn {

inline constexpr const char* kOptionsFileName = "VynOptions.dat";

// Lists of the options window, in list order.
QStringList startDelayList();    // "0".."30"
QStringList minLapTimeList();    // 401 items "0.00" .. "20.00" by 0.10, then "21.00" .. "220.00" by 1
QStringList coastTimeList();     // "0.00", "0.25" .. "3.00" (also the coast-included list)
QStringList penaltyDelayList();  // "0", "0.5" .. "5"
QStringList firstLapList();      // "0", "1"
QStringList delayMinSecList();   // "0:05" .. "5:55" (66, no whole minutes): view and rotate delays

// Seconds of a delay text "M:SS": the first character as minutes and the last two as seconds.
// Text that does not have that form counts as 0 seconds.
int16_t delayTextSeconds(const QString& text);

// Start methods (optStartMethod index).
namespace StartMethods {
inline constexpr int16_t Instant = 0;
inline constexpr int16_t Drag = 1;
inline constexpr int16_t Formula1 = 2;
inline constexpr int16_t None = -1;
}  // namespace StartMethods

// The 13 items of VynOptions.dat.
struct OptionsFile {
  int16_t StartDelayIndex = 0;     // 1: cmbDelay
  int16_t FirstLapIndex = 0;       // 2: cmbFirstLap
  int16_t MinLapTimeIndex = 0;     // 3: cmbMinLapTime
  std::array<int16_t, 3> StartMethodOption{};  // 4-6: optStartMethod(0..2), True -1 / False 0
  int16_t WithGreen = 0;           // 7: optWithGreen (-1/0)
  int16_t BeforeGreen = 0;         // 8: optBeforeGreen (-1/0)
  int16_t ShowTips = 0;            // 9: chkShowTips (0/1)
  int16_t CoastTimeIndex = 0;      // 10: cmbCoastTime
  int16_t PenaltyDelayIndex = 0;   // 11: cmbPenaltyDelay
  int16_t MinLapBreakOut = 0;      // 12: chkBreakOut (0/1)
  int16_t CoastIncludeIndex = 0;   // 13: cmbCoastTimeInclude

  bool operator==(const OptionsFile&) const = default;

  // The texts of the lists at the stored positions; a position outside its list reads as the
  // first item (where the list stands after it is filled).
  QString startDelayText() const;
  QString firstLapText() const;
  QString minLapTimeText() const;
  QString coastTimeText() const;
  QString coastIncludeText() const;
  QString penaltyDelayText() const;
  // The start method whose option stands after the options are set in order (of several set,
  // the last), or StartMethods::None.
  int16_t startMethod() const;
};

// Reads the items in order into f; items read before a failure keep their new values and the
// failure is thrown.
void readOptionsItems(const QString& text, OptionsFile& f);
QString optionsFileText(const OptionsFile& f);
void readOptionsFile(OptionsFile& f);
void writeOptionsFile(const OptionsFile& f);

// A list item as a number: "2:35" is not a number; "0.50" is 0.5. Non-numbers give 0.
double listNumber(const QString& text);

}  // namespace vyn
