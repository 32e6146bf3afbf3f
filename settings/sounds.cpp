/*
 * Carries the sound settings between the text of VynSounds.dat, a SoundsFile and the arrays of
 * ModSound. The reader and the writer go through the items in the same fixed order, so the two
 * have to change together. On the way to ModSound lap file names are filtered by plainFileName; on
 * the way back they are copied as they stand.
 */
#include "settings/sounds.h"

#include "common/itemform.h"
#include "common/textfile.h"
#include "settings/modfiles.h"
#include "settings/modsound.h"

namespace vyn {

QStringList raceSoundNames() {
  return {QStringLiteral("Race Starts in 5 min"), QStringLiteral("Race Starts in 2 min"),
          QStringLiteral("Race Starts in 1 min"), QStringLiteral("Race Starts in 40 sec"),
          QStringLiteral("Race Starts in 20 sec"), QStringLiteral("Race Starts in 5 sec"),
          QStringLiteral("Get Ready"),             QStringLiteral("Go"),
          QStringLiteral("Yellow Flag"),           QStringLiteral("White Flag"),
          QStringLiteral("Red Flag"),              QStringLiteral("1 Minute Left"),
          QStringLiteral("5 Minutes Left"),        QStringLiteral("Halfway thru the Race"),
          QStringLiteral("Halfway thru the Heat"), QStringLiteral("10 Seconds Left"),
          QStringLiteral("Heat Over"),             QStringLiteral("Race Over"),
          QStringLiteral("Checkered Flag")};
}

QStringList lapSoundCaptions() {
  return {QStringLiteral("Overall Best Lap:"), QStringLiteral("Each Lap:"), QStringLiteral("Personal Best Lap:")};
}

void readSoundsItems(const QString& text, SoundsFile& f) {
  ItemReader r(text);
  for (auto& on : f.LapSoundOn) on = r.readInt16();
  for (auto& file : f.LapSoundFile) file = r.readString();
  for (auto& on : f.RaceSoundOn) on = r.readBool();
  f.AnnounceLapTimes = r.readInt16();
}

QString soundsFileText(const SoundsFile& f) {
  ItemWriter w;
  for (int16_t on : f.LapSoundOn) w.write(int(on)).endLine();
  for (const QString& file : f.LapSoundFile) w.write(file).endLine();
  // Any nonzero value is written as True, so 1 and -1 give the same line.
  for (int16_t on : f.RaceSoundOn) w.writeBool(on != 0).endLine();
  w.write(int(f.AnnounceLapTimes)).endLine();
  return w.text();
}

void readSoundsFile(SoundsFile& f) { readSoundsItems(readAnsiFile(SettingsFolder + QString::fromLatin1(kSoundsFileName)), f); }

void writeSoundsFile(const SoundsFile& f) {
  writeAnsiFile(SettingsFolder + QString::fromLatin1(kSoundsFileName), soundsFileText(f), WriteMode::Replace);
}

void applySoundSwitches(const SoundsFile& f) {
  for (size_t k = 0; k < 3; ++k) {
    ModSound::LapSoundOn[k] = f.LapSoundOn[k];
    // Only a plain file name reaches the player: a name from the file never leaves the folder.
    ModSound::LapSoundFile[k] = plainFileName(f.LapSoundFile[k]);
  }
  for (size_t k = 0; k < size_t(kRaceSoundCount); ++k) ModSound::RaceSoundOn[k] = f.RaceSoundOn[k];
}

// AnnounceLapTimes is not exchanged with ModSound, so f keeps the value it came with.
void takeSoundSwitches(SoundsFile& f) {
  for (size_t k = 0; k < 3; ++k) {
    f.LapSoundOn[k] = ModSound::LapSoundOn[k];
    f.LapSoundFile[k] = ModSound::LapSoundFile[k];
  }
  for (size_t k = 0; k < size_t(kRaceSoundCount); ++k) f.RaceSoundOn[k] = ModSound::RaceSoundOn[k];
}

// Only white space starts a new word; a digit or a mark ends the chance of a capital: "o'neil
// 2nd-lap.WAV" becomes "O'neil 2nd-lap.wav".
QString properCase(const QString& text) {
  QString out = text.toLower();
  bool wordStart = true;
  for (QChar& c : out) {
    if (c.isLetter()) {
      if (wordStart) c = c.toUpper();
      wordStart = false;
    } else {
      wordStart = c.isSpace();
    }
  }
  return out;
}

// Both kinds of slash are refused on every platform. An empty name comes back empty, so callers
// treat "none" and "refused" alike.
QString plainFileName(const QString& name) {
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)) ||
      name == QLatin1String(".") || name == QLatin1String("..")) {
    return QString();
  }
  return name;
}

}  // namespace vyn
