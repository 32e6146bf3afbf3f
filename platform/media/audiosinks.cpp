#include "platform/media/audiosinks.h"

#include <QAudioSink>
#include <algorithm>
#include <cstring>
#include <utility>

namespace vyn::media {

void discardSink(QAudioSink*& sink) {
  QAudioSink* old = std::exchange(sink, nullptr);
  if (old == nullptr) return;
  old->disconnect();
  old->stop();
  delete old;
}

void SampleSource::play(QByteArray samples) {
  if (isOpen()) close();
  samples_ = std::move(samples);
  next_ = 0;
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SampleSource::readData(char* data, qint64 maxSize) {
  const qint64 n = std::min<qint64>(maxSize, samples_.size() - next_);
  if (n <= 0) return 0;
  std::memcpy(data, samples_.constData() + next_, size_t(n));
  next_ += qsizetype(n);
  return n;
}

qint64 SampleSource::writeData(const char* /*data*/, qint64 /*maxSize*/) { return -1; }

}  // namespace vyn::media
