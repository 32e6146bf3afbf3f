/*
 * Reads a wave file into memory and converts its samples to interleaved 16-bit stereo.
 * readWaveFile finds and loads the file, then parseWave walks the RIFF chunks, takes the encoding
 * from "fmt " and returns at the first "data" chunk, so later chunks are not looked at. Bad
 * content ends in invalidFormat, which throws.
 */
#include "platform/media/wavefile.h"

#include "common/apperror.h"
#include "common/filenames.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace vyn::media {
namespace {

[[noreturn]] void invalidFormat() { throw AppError(321, QStringLiteral("Invalid file format")); }

// Going through unsigned bytes avoids sign extension and makes the result independent of the
// host's byte order and of alignment.
uint32_t le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}
uint16_t le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return uint16_t(u[0] | u[1] << 8);
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// One sample of the given encoding as a 16-bit value.
int16_t sampleAt(const char* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, sizeof f);
    if (!std::isfinite(f)) return 0;
    // Full scale is 32767 on both sides: -1.0 gives -32767, 0.5 gives 16384, and louder values are
    // clipped.
    return int16_t(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
  }
  switch (bits) {
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    case 8: return int16_t((int(static_cast<unsigned char>(*p)) - 128) << 8);
    case 16: return int16_t(le16(p));
    // Only the top two bytes are kept, the last ones in little-endian order; the lower bits are
    // cut off, not rounded.
    case 24: return int16_t(le16(p + 1));
    default: return int16_t(le16(p + 2));
  }
}

}  // namespace

WaveData parseWave(const QByteArray& bytes) {
  const char* data = bytes.constData();
  const qint64 size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) invalidFormat();

  bool haveFormat = false;
  uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  qint64 pos = 12;
  while (pos + 8 <= size) {
    const char* chunk = data + pos;
    const qint64 length = le32(chunk + 4);
    const qint64 body = pos + 8;
    // A chunk may claim more bytes than the file holds; only those present are read.
    const qint64 available = std::min(length, size - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) invalidFormat();
      tag = le16(data + body);
      channels = le16(data + body + 2);
      rate = le32(data + body + 4);
      blockAlign = le16(data + body + 12);
      bits = le16(data + body + 14);
      if (tag == kExtensible) {
        if (available < 26) invalidFormat();
        tag = le16(data + body + 24);  // the first two bytes of the sub-format name the encoding
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) invalidFormat();
      const bool isFloat = tag == kFloat;
      const bool validBits = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      // The blockAlign test keeps the left and right reads inside their frame and, with at least
      // one channel of 8 bits, rules out a division by zero below.
      if ((tag != kPcm && tag != kFloat) || !validBits || channels == 0 || rate == 0 || rate > 384000 ||
          blockAlign < channels * (bits / 8))
        invalidFormat();
      WaveData wave;
      wave.sampleRate = int(rate);
      const qint64 frames = available / blockAlign;  // a cut-off last frame is dropped
      wave.samples.resize(frames * 2);
      const int step = bits / 8;
      for (qint64 f = 0; f < frames; ++f) {
        const char* frame = data + body + f * blockAlign;
        const int16_t left = sampleAt(frame, bits, isFloat);
        const int16_t right = channels > 1 ? sampleAt(frame + step, bits, isFloat) : left;
        wave.samples[f * 2] = left;
        wave.samples[f * 2 + 1] = right;
      }
      return wave;
    }
    // Steps by the claimed length, in 64 bits so it cannot wrap: a body at 20 of length 5 puts the
    // next chunk at 26. A position past the end stops the loop.
    pos = body + length + (length & 1);  // chunks are padded to an even length
  }
  invalidFormat();
}

WaveData readWaveFile(const QString& path) {
  QFile file(resolveCase(path));
  if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) throw AppError(ErrorNo::FileNotFound);
  const QByteArray bytes = file.readAll();
  // readAll returns what it got even when reading fails, so the error has to be asked for
  // separately.
  if (file.error() != QFileDevice::NoError) throw AppError(ErrorNo::FileNotFound);
  return parseWave(bytes);
}

}  // namespace vyn::media
