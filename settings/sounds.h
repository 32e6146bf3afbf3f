#pragma once
// The sound settings: VynSounds.dat (26 lines, one item each) and the list of race sounds.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vyn {

inline constexpr const char* kSoundsFileName = "VynSounds.dat";
inline constexpr int kRaceSoundCount = 19;

// The race sounds in list order (index = race sound number); each plays the file text & ".wav"
// from the race-sound folder.
QStringList raceSoundNames();
// The captions of the three lap sounds: "Overall Best Lap:", "Each Lap:", "Personal Best Lap:".
QStringList lapSoundCaptions();

struct SoundsFile {
  std::array<int16_t, 3> LapSoundOn{};        // lines 1-3: 0/1
  std::array<QString, 3> LapSoundFile;        // lines 4-6: file names in the lap-sound folder
  std::array<int16_t, kRaceSoundCount> RaceSoundOn{};  // lines 7-25: True -1 / False 0
  int16_t AnnounceLapTimes = 0;               // line 26: 0/1

  bool operator==(const SoundsFile&) const = default;
};

// Reads in file order into f; items read before a failure keep their new values and the failure
// is thrown.
void readSoundsItems(const QString& text, SoundsFile& f);
QString soundsFileText(const SoundsFile& f);
void readSoundsFile(SoundsFile& f);
void writeSoundsFile(const SoundsFile& f);

// Copies the file's switches into the sound engine's arrays (ModSound) and back.
void applySoundSwitches(const SoundsFile& f);
void takeSoundSwitches(SoundsFile& f);

// The name when it is a plain file name (no folder part, not "." or ".."), else "".
QString plainFileName(const QString& name);

// A file name with each word capitalised, as a picked lap sound is shown ("each lap.wav" ->
// "Each Lap.wav").
QString properCase(const QString& text);

}  // namespace vyn
