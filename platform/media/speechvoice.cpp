/*
 * Turns texts into samples with flite and plays them one at a time, each through a new sink
 * stream. Speak starts a text itself only when no stream exists; otherwise the text stays in
 * queue_ until finish has discarded the current stream and calls speakNext. Both the sink's state
 * change and the stall timer lead to finish, so the queue moves on even when the output reports no
 * end.
 */
#include "platform/media/speechvoice.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <mutex>

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_kal(const char* voxdir);
}

namespace vyn {
namespace {

constexpr int kStallMarginMs = 3000;

// The once_flag keeps flite_init and the registration to a single run, so every FliteSpeechVoice
// shares one voice.
cst_voice* kalVoice() {
  static cst_voice* voice = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    flite_init();
    voice = register_cmu_us_kal(nullptr);
  });
  return voice;
}

}  // namespace

FliteSpeechVoice::FliteSpeechVoice(const QString& voice, QObject* parent) : QObject(parent) {
  stall_.setSingleShot(true);
  connect(&stall_, &QTimer::timeout, this, &FliteSpeechVoice::finish);
  // Any other name leaves voice_ null, so available() is false and Speak drops its texts.
  if (voice != QLatin1String("kal")) return;
  output_ = QMediaDevices::defaultAudioOutput();
  if (output_.isNull()) return;
  voice_ = kalVoice();
}

FliteSpeechVoice::~FliteSpeechVoice() {
  stall_.stop();
  queue_.clear();
  media::discardStream(stream_);
}

void FliteSpeechVoice::Speak(const QString& text, int /*flags*/) {
  if (!available() || text.trimmed().isEmpty()) return;
  queue_.push_back(text);
  if (stream_ == nullptr) speakNext();
}

void FliteSpeechVoice::speakNext() {
  // Texts that yield no samples are passed over; the loop ends once one has a stream.
  while (stream_ == nullptr && !queue_.isEmpty() && available()) {
    const QByteArray text = queue_.takeFirst().toLatin1();
    cst_wave* wave = flite_text_to_wave(text.constData(), static_cast<cst_voice*>(voice_));
    if (wave == nullptr) continue;
    const int rate = wave->sample_rate;
    const int samples = wave->num_samples * wave->num_channels;
    const int channels = wave->num_channels;
    // The samples are copied here because delete_wave frees them.
    QByteArray pcm(reinterpret_cast<const char*>(wave->samples), qsizetype(samples) * 2);
    delete_wave(wave);
    if (samples <= 0 || rate <= 0) continue;

    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    stream_ = std::make_unique<media::SinkStream>(output_, format, std::move(pcm));
    const media::SampleSource* source = &stream_->source();
    connect(&stream_->sink(), &QAudioSink::stateChanged, this, [this, source](QAudio::State state) {
      // The end of the samples (an output fed late runs dry before it and goes on), or an output
      // that failed: the next text goes when this handler has returned.
      if ((state == QAudio::IdleState && source->handedOut()) || state == QAudio::StoppedState) {
        QTimer::singleShot(0, this, &FliteSpeechVoice::finish);
      }
    });
    if (!stream_->start()) {
      // The output refused the stream: speech stays silent from now on, laps go on.
      output_ = QAudioDevice();
      // With output_ null, available() turns false and later texts are refused.
      queue_.clear();
      media::discardStream(stream_);
      return;
    }
    // 16000 mono samples at 8000 Hz last 2000 ms, so the timer fires after 5000 ms.
    stall_.start(int(qint64(samples / channels) * 1000 / rate) + kStallMarginMs);
  }
}

void FliteSpeechVoice::finish() {
  if (stream_ == nullptr) return;
  stall_.stop();
  media::discardStream(stream_);
  speakNext();
}

}  // namespace vyn
