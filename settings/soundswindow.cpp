/*
 * Stands between the sound window and the settings: it hands out a cleaned copy to edit, takes the
 * edited copy back on OK, and plays test sounds. Names are checked again on OK and before a lap
 * test, whatever the form holds.
 */
#include "settings/soundswindow.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"
#include "settings/modfiles.h"
#include "settings/modsound.h"

#include <QDir>

namespace vyn::soundswindow {

SoundsFile Form_Load() {
  SoundsFile f = appSettings().sounds;
  for (QString& name : f.LapSoundFile) name = plainFileName(name);
  // Race switches use -1 for on and lap switches 1, so a race value of 1 becomes -1 here.
  for (int16_t& on : f.RaceSoundOn) on = on != 0 ? int16_t(-1) : int16_t(0);
  for (int16_t& on : f.LapSoundOn) on = on != 0 ? int16_t(1) : int16_t(0);
  f.AnnounceLapTimes = f.AnnounceLapTimes != 0 ? 1 : 0;
  return f;
}

void cmdOK_Click(const SoundsFile& form) {
  AppSettings& s = appSettings();
  s.sounds = form;
  for (QString& name : s.sounds.LapSoundFile) name = plainFileName(name);
  // Applied before saving: if the write fails, the new switches still hold for the running
  // program.
  applySoundSwitches(s.sounds);
  try {
    s.SaveSounds();
  } catch (const AppError& e) {
    MsgBox(e.description());
  }
}

QStringList LapSoundFiles() {
  QDir folder(resolveCase(LapSoundFolder));
  QStringList files = folder.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  return files;
}

QString PickedFileName(const QString& file) { return properCase(plainFileName(file)); }

QString SelectCaption(int lapSound) { return QStringLiteral("Select\r\n") + lapSoundCaptions().value(lapSound); }

void cmdTest_Click(const QString& shownFile) {
  const QString file = plainFileName(shownFile);
  if (!file.isEmpty()) ModSound::PlayLapWav(file);
}

void PlayRaceSound(int raceSound) {
  const QStringList names = raceSoundNames();
  // A row outside the list, such as -1, plays nothing; 7 plays "Go.wav".
  if (raceSound >= 0 && raceSound < names.size()) ModSound::PlayRaceWav(names.at(raceSound) + QStringLiteral(".wav"));
}

}  // namespace vyn::soundswindow
