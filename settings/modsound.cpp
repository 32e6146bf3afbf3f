#include "settings/modsound.h"

#include "platform/services.h"
#include "settings/modfiles.h"

namespace vyn::ModSound {

std::array<int16_t, 21> RaceSoundOn{};
std::array<int16_t, 21> RaceSoundPlayed{};
std::array<int16_t, 21> LapSoundOn{};
std::array<QString, 3> LapSoundFile{};

void PlayLapWav(const QString& file) { services().wavePlayer().PlayWave(LapSoundFolder + file, 80, 0, 0); }

void PlayRaceWav(const QString& file) { services().wavePlayer().PlayWave(SoundFolder + file, 80, 0, 0); }

void ResetSoundFlags() {
  for (int k : {11, 12, 13, 15}) RaceSoundPlayed[size_t(k)] = 0;
}

}  // namespace vyn::ModSound
