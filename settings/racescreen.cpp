#include "settings/racescreen.h"

#include "common/itemform.h"
#include "common/textfile.h"
#include "settings/modfiles.h"

namespace vyn {

void readRaceLagItems(const QString& text, RaceLagFile& f) {
  ItemReader r(text);
  f.LagColumnCaption = r.readString();
  f.BestColumnCaption = r.readString();
  f.TimeIncrementIndex = r.readInt16();
}

QString raceLagFileText(const RaceLagFile& f) {
  ItemWriter w;
  w.write(f.LagColumnCaption).write(f.BestColumnCaption).write(int(f.TimeIncrementIndex));
  return w.endLine().text();
}

void readRaceLagFile(RaceLagFile& f) { readRaceLagItems(readAnsiFile(SettingsFolder + QString::fromLatin1(kRaceLagFileName)), f); }

void writeRaceLagFile(const RaceLagFile& f) {
  writeAnsiFile(SettingsFolder + QString::fromLatin1(kRaceLagFileName), raceLagFileText(f), WriteMode::Replace);
}

int16_t readFormHeightItems(const QString& text) {
  ItemReader r(text);
  return r.readInt16();
}

QString formHeightFileText(int16_t height) {
  ItemWriter w;
  w.write(int(height));
  return w.endLine().text();
}

int16_t readFormHeightFile() { return readFormHeightItems(readAnsiFile(SettingsFolder + QString::fromLatin1(kFormHeightFileName))); }

void writeFormHeightFile(int16_t height) {
  writeAnsiFile(SettingsFolder + QString::fromLatin1(kFormHeightFileName), formHeightFileText(height), WriteMode::Replace);
}

}  // namespace vyn
