#pragma once
// The race-format settings file "VynRaceFormatSettings.dat": the record's byte image in the
// settings folder.
#include "model/raceformat.h"

#include <QString>
#include <cstdint>

namespace vyn {

inline constexpr const char* kRaceFormatFileName = "VynRaceFormatSettings.dat";

namespace modVynTimer {

// Writes the image of rf into SettingsFolder & file from its first byte; a longer existing file
// keeps its tail. The whole file is replaced in one safe write, so a failed save (a full disk)
// leaves the previous file as it was. Errors go to the caller (AppError).
void SaveRaceFormatFile(const QString& file, const RaceFormatRecord& rf);

// 1 when SettingsFolder & file has at least one byte, 0 when it is empty, -1 when it is missing
// or its length cannot be read.
int16_t DataFileStatus(const QString& file);

}  // namespace modVynTimer

namespace frmVynRaceFormat {

// The load of the race-format dialog: writes the defaults when the file is missing or empty, then
// reads the file into rf and applies the load clamp. A damaged file never fails the load.
void LoadRaceFormatFile(const QString& file, RaceFormatRecord& rf);

}  // namespace frmVynRaceFormat
}  // namespace vyn
