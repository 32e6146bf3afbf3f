#pragma once
// Wave files read whole into memory as 16-bit stereo samples, ready for the sound output.
#include <QString>
#include <QVector>
#include <cstdint>

namespace vyn::media {

struct WaveData {
  int sampleRate = 22050;
  // Interleaved left, right.
  QVector<int16_t> samples;
  qint64 frames() const { return samples.size() / 2; }
  // Length in milliseconds, rounded up.
  qint64 durationMs() const { return sampleRate > 0 ? (frames() * 1000 + sampleRate - 1) / sampleRate : 0; }
};

// Reads a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, any number of
// channels (one channel is played on both sides; of more than two, the first two are kept).
// Throws AppError 53 when the file does not exist or cannot be read, 321 "Invalid file format"
// when it is not such a wave file.
WaveData readWaveFile(const QString& path);
WaveData parseWave(const QByteArray& bytes);

}  // namespace vyn::media
