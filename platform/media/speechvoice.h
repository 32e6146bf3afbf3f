#pragma once
// Spoken lap times: the flite synthesizer makes the samples of a text on the spot (a few
// milliseconds for a lap time) and they play through an audio sink of their own, one text after
// the other. A machine without an audio output, or asking for a voice that is not there, stays
// silent: laps are counted as before.
#include "platform/audio.h"
#include "platform/media/audiosinks.h"

#include <QAudioDevice>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace vyn {

class FliteSpeechVoice final : public QObject, public SpeechVoice {
  Q_OBJECT
public:
  // voice: the flite voice; "kal" is the one the program ships with.
  explicit FliteSpeechVoice(const QString& voice = QStringLiteral("kal"), QObject* parent = nullptr);
  ~FliteSpeechVoice() override;

  // Queues the text behind what is still being spoken and returns at once (every call is
  // asynchronous, whatever the flags).
  void Speak(const QString& text, int flags) override;

  // False when the voice or the audio output is missing.
  bool available() const { return voice_ != nullptr && !output_.isNull(); }
  // Texts waiting behind the one being spoken.
  int queued() const { return int(queue_.size()); }
  // True while a text is being played.
  bool speaking() const { return stream_ != nullptr; }

private:
  void speakNext();
  void finish();

  void* voice_ = nullptr;  // the synthesizer's voice, shared for the life of the process
  QAudioDevice output_;
  QStringList queue_;
  std::unique_ptr<media::SinkStream> stream_;  // the text being spoken; ended by media::discardStream
  // Some outputs report the end of a stream late or never: a text is over at the latest this
  // long after its samples should have ended.
  QTimer stall_;
};

}  // namespace vyn
