// The race-format reader on any bytes: it never fails, every index a window uses as a list
// position ends in range after the clamp, and what it read writes back to an image that reads
// back the same. Read for use as the loader reads the file, every item is one the program writes:
// the image of what it gives is read back sound and the same.
#include "model/raceformat.h"
#include "settings/filedamage.h"
#include "settings/raceformatfile.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  vyn::RaceFormatRecord rf;
  vyn::frmVynRaceFormat::SetRaceFormatDefaults(rf, 4);
  const int items = vyn::readRaceFormatImage(bytes, rf);
  if (items < 0 || items > vyn::kRaceFormatItems) std::abort();
  // An image never holds more than it read.
  const QByteArray image = vyn::raceFormatImage(rf);
  vyn::RaceFormatRecord again;
  if (vyn::readRaceFormatImage(image, again) != vyn::kRaceFormatItems) std::abort();
  if (vyn::raceFormatImage(again) != image) std::abort();

  vyn::clampRaceFormat(rf);
  if (rf.NumRepeat < 1 || rf.NumRepeat > 5 || rf.NumRotations < 1 || rf.NumRotations > 5) std::abort();
  if (rf.QualifyLane < 1 || rf.QualifyLane > 8) std::abort();
  if (rf.RaceType < 0 || rf.RaceType > vyn::RaceTypes::Last) std::abort();
  if (rf.SequenceOption < 0 || rf.SequenceOption > 2) std::abort();
  const auto inList = [](int index, int count) { return index >= 0 && index < count; };
  if (!inList(rf.TimeIndex, vyn::kRaceTimeListSize) || !inList(rf.LapsIndex, vyn::kRaceLapsListSize) ||
      !inList(rf.DelayViewIndex, vyn::kDelayListSize) || !inList(rf.DelayRotateIndex, vyn::kDelayListSize) ||
      !inList(rf.SellIncrementIndex, vyn::kSellIncrementListSize)) {
    std::abort();
  }
  (void)vyn::kRaceFormatNames[size_t(rf.RaceType)];
  (void)rf.Sequence[size_t(rf.SequenceOption)];

  vyn::RaceFormatRecord stored;
  const bool sound = vyn::readStoredRaceFormat(bytes, stored, 4);
  if (sound && items != vyn::kRaceFormatItems) std::abort();
  vyn::RaceFormatRecord back;
  if (!vyn::readStoredRaceFormat(vyn::raceFormatImage(stored), back, 4) || !(back == stored)) std::abort();
  if (stored.NumLaps < 0 || !(stored.RaceMinutes >= 0.0f && stored.RaceMinutes <= vyn::kLongestRaceMinutes)) {
    std::abort();
  }
  for (const QString& text : {stored.RaceEndBy, stored.RaceFormatName, stored.Sequence[0], stored.Sequence[1],
                              stored.Sequence[2]}) {
    if (vyn::holdsControlCharacter(text)) std::abort();
  }
  return 0;
}
