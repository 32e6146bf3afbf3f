#pragma once
// Spoken lap times on Qt TextToSpeech with the flite engine. A machine without that engine, or
// whose engine fails, stays silent: laps are counted as before.
#include "platform/audio.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QTextToSpeech;

namespace vyn {

class QtSpeechVoice final : public QObject, public SpeechVoice {
  Q_OBJECT
public:
  explicit QtSpeechVoice(const QString& engine = QStringLiteral("flite"), QObject* parent = nullptr);
  ~QtSpeechVoice() override;

  // Queues the text behind what is still being spoken and returns at once (every call is
  // asynchronous, whatever the flags).
  void Speak(const QString& text, int flags) override;

  // False when the engine is missing or has failed.
  bool available() const;
  // Texts waiting behind the one being spoken.
  int queued() const { return int(queue_.size()); }
  // True while a text handed to the engine has not ended.
  bool speaking() const { return busy_; }

private:
  void speakNext();
  std::unique_ptr<QTextToSpeech> tts_;
  QStringList queue_;
  bool busy_ = false;  // a text was handed to the engine and has not ended
};

}  // namespace vyn
