#include "platform/media/speechvoice.h"

#include <QTextToSpeech>

namespace vyn {

QtSpeechVoice::QtSpeechVoice(const QString& engine, QObject* parent) : QObject(parent) {
  if (!QTextToSpeech::availableEngines().contains(engine)) return;
  tts_ = std::make_unique<QTextToSpeech>(engine);
  // An engine without an audio output says so at once ("No audio device available").
  if (tts_->state() == QTextToSpeech::Error || tts_->errorReason() == QTextToSpeech::ErrorReason::Playback) {
    tts_.reset();
    return;
  }
  connect(tts_.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
    if (state == QTextToSpeech::Ready) {
      busy_ = false;
      speakNext();
    } else if (state == QTextToSpeech::Error) {
      // The engine reports a failed text and then, when it can go on, is ready again: the texts
      // behind it are spoken then.
      busy_ = false;
    }
  });
}

QtSpeechVoice::~QtSpeechVoice() = default;

bool QtSpeechVoice::available() const { return tts_ && tts_->state() != QTextToSpeech::Error; }

void QtSpeechVoice::Speak(const QString& text, int /*flags*/) {
  if (!available() || text.isEmpty()) return;
  queue_.push_back(text);
  if (!busy_) speakNext();
}

void QtSpeechVoice::speakNext() {
  if (!available() || queue_.isEmpty()) return;
  busy_ = true;
  tts_->say(queue_.takeFirst());
}

}  // namespace vyn
