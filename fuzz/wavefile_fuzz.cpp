// The wave file parser on any bytes: a file is either refused with an error or gives whole stereo
// frames at a positive sample rate.
#include "common/apperror.h"
#include "platform/media/wavefile.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const vyn::media::WaveData wave =
        vyn::media::parseWave(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (wave.samples.size() % 2 != 0 || wave.sampleRate <= 0) std::abort();
    if (wave.durationMs() < 0) std::abort();
  } catch (const vyn::AppError&) {
  }
  return 0;
}
