/*
 * Reads and writes the two small race screen files. For each, one function turns text into checked
 * values and another turns values into text, without touching the disk; the file functions around
 * them add the path, the disk access and the damage report. A failed file read leaves by exception
 * before anything is checked or reported.
 */
#include "settings/racescreen.h"

#include "common/apperror.h"
#include "common/itemform.h"
#include "common/textfile.h"
#include "model/racescreen.h"
#include "settings/filedamage.h"
#include "settings/modfiles.h"

namespace vyn {

namespace {
QString raceLagPath() { return SettingsFolder + QString::fromLatin1(kRaceLagFileName); }
QString formHeightPath() { return SettingsFolder + QString::fromLatin1(kFormHeightFileName); }
}  // namespace

bool isLagColumnCaption(const QString& caption) { return LagHeader::fromCaption(caption).mode != LagColumn::Other; }

bool isBestColumnCaption(const QString& caption) { return BestHeader::fromCaption(caption).mode != BestColumn::Other; }

// Each item is judged by itself, so a bad caption does not stop the step after it from being
// taken.
bool readRaceLagItems(const QString& text, RaceLagFile& f) {
  bool sound = true;
  ItemReader r(text);
  try {
    const QString lag = r.readString();
    if (isLagColumnCaption(lag)) {
      f.LagColumnCaption = lag;
    } else {
      sound = false;
    }
    const QString best = r.readString();
    if (isBestColumnCaption(best)) {
      f.BestColumnCaption = best;
    } else {
      sound = false;
    }
    const int16_t step = r.readInt16();
    if (step >= -1 && step <= kLastTimeIncrementIndex) {
      f.TimeIncrementIndex = step;
    } else {
      sound = false;
    }
  } catch (const AppError&) {
    // Items accepted before the error stay in f; the one that failed and those after it keep their
    // old values.
    return false;
  }
  return sound;
}

QString raceLagFileText(const RaceLagFile& f) {
  ItemWriter w;
  // The order must stay that of the reads in readRaceLagItems, since items are known only by their
  // place.
  w.write(f.LagColumnCaption).write(f.BestColumnCaption).write(int(f.TimeIncrementIndex));
  return w.endLine().text();
}

void readRaceLagFile(RaceLagFile& f) {
  const QString text = readAnsiFile(raceLagPath());
  reportFileDamage(raceLagPath(), text, !readRaceLagItems(text, f));
}

void writeRaceLagFile(const RaceLagFile& f) { writeAnsiFile(raceLagPath(), raceLagFileText(f), WriteMode::Replace); }

// Four lanes give 2295 + 2460 = 4755; the largest result, 7215 for eight lanes, fits in 16 bits.
int16_t formHeightForLanes(int lanes) { return lanes >= 2 && lanes <= 8 ? int16_t(2295 + 615 * lanes) : int16_t(0); }

int16_t readFormHeightItems(const QString& text, int16_t fallback, bool* damaged) {
  int16_t height = 0;
  try {
    ItemReader r(text);
    height = r.readInt16();
  } catch (const AppError&) {
    // 0 lies below kLowestFormHeight (3525), so an unreadable item takes the same way to the
    // fallback as a height out of range.
    height = 0;
  }
  const bool sound = height >= kLowestFormHeight && height <= kHighestFormHeight;
  if (damaged) *damaged = !sound;
  return sound ? height : fallback;
}

QString formHeightFileText(int16_t height) {
  ItemWriter w;
  w.write(int(height));
  return w.endLine().text();
}

int16_t readFormHeightFile(int16_t fallback) {
  // The fallback replaces only a bad height in a file that was read; a missing file throws here.
  const QString text = readAnsiFile(formHeightPath());
  bool damaged = false;
  const int16_t height = readFormHeightItems(text, fallback, &damaged);
  reportFileDamage(formHeightPath(), text, damaged);
  return height;
}

void writeFormHeightFile(int16_t height) {
  writeAnsiFile(formHeightPath(), formHeightFileText(height), WriteMode::Replace);
}

}  // namespace vyn
