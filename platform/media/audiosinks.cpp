/*
 * Feeds one sound's samples to a Qt audio sink and retires the pair later: SinkStream fills its
 * source first, start lets the sink pull from it, and discardStream takes both away together.
 */
#include "platform/media/audiosinks.h"

#include "platform/media/laterrelease.h"

#include <QAudioSink>
#include <algorithm>
#include <cstring>
#include <utility>

namespace vyn::media {

void SampleSource::play(QByteArray samples) {
  if (isOpen()) close();
  samples_ = std::move(samples);
  next_ = 0;
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SampleSource::readData(char* data, qint64 maxSize) {
  const qint64 n = std::min<qint64>(maxSize, samples_.size() - next_);
  // Returns 0 rather than -1 once the samples have run out: for a sequential device that means no
  // data now, not the end.
  if (n <= 0) return 0;
  std::memcpy(data, samples_.constData() + next_, size_t(n));
  next_ += qsizetype(n);
  return n;
}

qint64 SampleSource::writeData(const char* /*data*/, qint64 /*maxSize*/) { return -1; }

SinkStream::SinkStream(const QAudioDevice& output, const QAudioFormat& format, QByteArray samples)
    : sink_(new QAudioSink(output, format)) {
  source_.play(std::move(samples));
}

SinkStream::~SinkStream() {
  // The sink goes first because it still holds a pointer to source_.
  delete sink_;
  source_.close();
}

bool SinkStream::start() {
  sink_->start(&source_);
  return sink_->state() != QAudio::StoppedState;
}

void discardStream(std::unique_ptr<SinkStream>& stream) {
  std::unique_ptr<SinkStream> old = std::exchange(stream, nullptr);
  if (!old) return;
  old->sink().disconnect();
  old->sink().stop();
  releaseLater(std::shared_ptr<SinkStream>(std::move(old)));
}

}  // namespace vyn::media
