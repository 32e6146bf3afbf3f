#pragma once
// The race screen's small settings files: RaceLag.dat (the captions chosen for the lag and best
// column headers and the sell-time step) and FormHeight.dat (the main window height, twips).
#include <QString>
#include <cstdint>

namespace vyn {

inline constexpr const char* kRaceLagFileName = "RaceLag.dat";
inline constexpr const char* kFormHeightFileName = "FormHeight.dat";

struct RaceLagFile {
  QString LagColumnCaption;
  QString BestColumnCaption;
  int16_t TimeIncrementIndex = 0;
  bool operator==(const RaceLagFile&) const = default;
};

// The captions of the lag and best column modes (model/racescreen.h): the ones the header clicks
// give.
bool isLagColumnCaption(const QString& caption);
bool isBestColumnCaption(const QString& caption);
// The sell-time window's steps: list positions 0..5, -1 when none is chosen.
inline constexpr int16_t kLastTimeIncrementIndex = 5;

// Reads the three items into f. An item that is not one the program writes (a caption the header
// never shows, a step outside the sell-time list), or that the text does not hold, keeps the value
// f held. Returns false when any did: the text is damaged.
bool readRaceLagItems(const QString& text, RaceLagFile& f);
QString raceLagFileText(const RaceLagFile& f);
// Reads RaceLag.dat into f as readRaceLagItems does and tells the operator once when it is
// damaged. A file that cannot be read (a missing file) throws AppError and leaves f as it was.
void readRaceLagFile(RaceLagFile& f);
void writeRaceLagFile(const RaceLagFile& f);

// The main window heights the program sets: 2295 twips and 615 a lane, for 2 to 8 lanes (0 for
// any other lane count: one lane keeps the height it had).
int16_t formHeightForLanes(int lanes);
inline constexpr int16_t kLowestFormHeight = 2295 + 615 * 2;
inline constexpr int16_t kHighestFormHeight = 2295 + 615 * 8;

// FormHeight.dat: one line holding one integer. The height the text holds when it is one the
// program sets (kLowestFormHeight..kHighestFormHeight), otherwise `fallback` with *damaged set.
int16_t readFormHeightItems(const QString& text, int16_t fallback = 0, bool* damaged = nullptr);
QString formHeightFileText(int16_t height);
// Reads FormHeight.dat as readFormHeightItems does and tells the operator once when it is
// damaged. A file that cannot be read (a missing file) throws AppError.
int16_t readFormHeightFile(int16_t fallback);
void writeFormHeightFile(int16_t height);

}  // namespace vyn
