#pragma once
// Playing samples through a Qt audio sink without falling into the sink's traps.
//
// Deleting a QAudioSink runs the event loop before the delete returns (the output backend flushes
// its queued calls that way), so anything waiting would run in the middle of whoever deletes it.
// A sink is therefore never deleted where a sound is played or ended: a SinkStream owns its sink
// and the samples it pulls, and discardStream stops it at once (stopping runs no events) and hands
// it to releaseLater (laterrelease.h), which deletes it from the event loop.
//
// When the device a sink pulls from reports its end, the output asks the sound server to drain the
// stream and gives the server a bare pointer to itself for the answer. Stopping the sink does not
// withdraw that request, so an answer that comes after the delete lands in freed memory, on the
// output's own thread. A SampleSource never reports an end: at the end of the samples the output
// simply runs dry and goes idle, and the owner tells the end from a late feed by handedOut().
#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <memory>

class QAudioSink;

namespace vyn::media {

// The samples of one sound, pulled by an audio sink.
class SampleSource final : public QIODevice {
public:
  // Hands out these samples from their start; the device is open for reading afterwards.
  void play(QByteArray samples);
  // True once every sample has gone to the sink: an idle sink has then played the sound to its end.
  bool handedOut() const { return next_ >= samples_.size(); }

  bool isSequential() const override { return true; }
  bool atEnd() const override { return false; }
  qint64 bytesAvailable() const override { return samples_.size() - next_ + QIODevice::bytesAvailable(); }

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

private:
  QByteArray samples_;
  qsizetype next_ = 0;
};

// One sound on its way to an output: its samples and the sink (no parent) that pulls them, which
// go together, so the sink never pulls from samples that are gone. Ended only by discardStream.
class SinkStream {
public:
  SinkStream(const QAudioDevice& output, const QAudioFormat& format, QByteArray samples);
  // Deletes the sink, which runs the event loop: only releaseLater lets a stream go.
  ~SinkStream();
  SinkStream(const SinkStream&) = delete;
  SinkStream& operator=(const SinkStream&) = delete;

  QAudioSink& sink() const { return *sink_; }
  const SampleSource& source() const { return source_; }
  // The sink starts pulling the samples; false when the output refused the stream.
  bool start();

private:
  SampleSource source_;
  QAudioSink* sink_;
};

// Sets stream to nullptr, then silences the old stream (no signal of its sink reaches anyone any
// more), stops it and hands it to releaseLater. Runs no events. Nothing happens for a null stream.
void discardStream(std::unique_ptr<SinkStream>& stream);

}  // namespace vyn::media
