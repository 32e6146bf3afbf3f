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

// Reads the stored image of a track of `lanes` lanes into rf. Every item as the program writes it
// is taken as it stands (the load clamp then brings the repeats and the qualify lane of a first
// start to 1); an item the program never writes is damage and takes its default:
// - an item the bytes do not hold whole (a file cut short): as if it were damaged;
// - a race type outside 0..10: 0; a list position beyond its list: that list's default position
//   (time and laps 4, delays 2, sell step 0); a sequence option outside 0..2: 0 (straight);
// - a race time or length that is neither 0 (a first start) nor a value of its list: the value of
//   the list at the record's position;
// - an "end by" that is neither "Number of Minutes" nor "Number of Laps": the one the race type
//   shows; a format name that is no format of the list (nor empty): the race type's name; a heat
//   flag other than True or False: the race type's;
// - a straight or European sequence of anything but lane digits: empty; a custom sequence with a
//   control character, or of anything but lane digits while it is the chosen one: the lanes
//   from the last down to 1;
// - a switch other than 0 or 1: 0; repeats or rotations outside 0..5, a qualify lane outside
//   0..8: 1.
// The delay seconds are taken as they stand: the options and the start of a heat set them again.
// Returns true when the image holds nothing the program never writes (bytes after a whole image
// are the tail of a longer one written before, and sound).
bool readStoredRaceFormat(const QByteArray& bytes, RaceFormatRecord& rf, int lanes);

namespace frmVynRaceFormat {

// The load of the race-format dialog: writes the defaults when the file is missing or empty, then
// reads the file into rf (readStoredRaceFormat). The demo switch stays the installation
// settings': a format file that went missing never turns a track's laps into simulated ones. A
// damaged file never fails the load: its damaged items take their defaults and the file is named
// in one message (reportFileDamage).
void LoadRaceFormatFile(const QString& file, RaceFormatRecord& rf);

}  // namespace frmVynRaceFormat
}  // namespace vyn
