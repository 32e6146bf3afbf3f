#pragma once
// Playing samples through a Qt audio sink without falling into the sink's traps.
//
// Deleting a QAudioSink runs the event loop before the delete returns (the output backend flushes
// its queued calls that way), so anything waiting may run in the middle of it: a timer, a queued
// call back into the sink's owner, or a deferred delete of that very sink. Every sink is therefore
// owned by exactly one pointer, without a parent and without deleteLater, and discardSink forgets
// it before deleting it.
//
// When the device a sink pulls from reports its end, the output asks the sound server to drain the
// stream and gives the server a bare pointer to itself for the answer. Stopping the sink does not
// withdraw that request, so an answer that comes after the delete lands in freed memory, on the
// output's own thread. A SampleSource never reports an end: at the end of the samples the output
// simply runs dry and goes idle, and the owner tells the end from a late feed by handedOut().
#include <QByteArray>
#include <QIODevice>

class QAudioSink;

namespace vyn::media {

// Sets sink to nullptr, then silences the old sink (no signal of it reaches anyone any more),
// stops it and deletes it. Nothing happens for a null sink.
void discardSink(QAudioSink*& sink);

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

}  // namespace vyn::media
