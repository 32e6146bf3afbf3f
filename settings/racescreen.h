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

// Items read before a failure keep their new values; the failure is thrown.
void readRaceLagItems(const QString& text, RaceLagFile& f);
QString raceLagFileText(const RaceLagFile& f);
void readRaceLagFile(RaceLagFile& f);
void writeRaceLagFile(const RaceLagFile& f);

// FormHeight.dat: one line holding one integer.
int16_t readFormHeightItems(const QString& text);
QString formHeightFileText(int16_t height);
int16_t readFormHeightFile();
void writeFormHeightFile(int16_t height);

}  // namespace vyn
