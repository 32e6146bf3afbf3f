#pragma once
// Which sounds are wanted, and playing a wave by name from the lap-sound or race-sound folder.
#include <QString>
#include <array>
#include <cstdint>

namespace vyn::ModSound {

// Race sound k wanted (True -1 / False 0); 0..18 used.
extern std::array<int16_t, 21> RaceSoundOn;
// Played-once latches of the timed announcements; 11, 12, 13 and 15 used.
extern std::array<int16_t, 21> RaceSoundPlayed;
// Lap sounds 0 "Overall Best Lap:", 1 "Each Lap:", 2 "Personal Best Lap:": wanted (0/1) and file.
extern std::array<int16_t, 21> LapSoundOn;
extern std::array<QString, 3> LapSoundFile;

// Plays a file of the lap-sound folder at volume 80.
void PlayLapWav(const QString& file);
// Plays a file of the race-sound folder at volume 80.
void PlayRaceWav(const QString& file);
// Clears the played-once latches before a start.
void ResetSoundFlags();

}  // namespace vyn::ModSound
