// The sound output on Qt Multimedia: each buffer holds the file's samples as 16-bit stereo and
// plays them through its own audio sink on the default output (see audiosinks.h for how a sink is
// fed and ended: never deleted inside a call).
#include "common/apperror.h"
#include "platform/media/audiosinks.h"
#include "platform/media/dx7sound.h"
#include "platform/media/wavefile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <cmath>

namespace vyn {
namespace {

constexpr int kDeviceIoError = 57;
constexpr int kDeviceUnavailable = 68;
// A sink that still claims to play this long after its sound should have ended has stalled; its
// slot is free again.
constexpr qint64 kStallMs = 3000;

double gainOf(int hundredthsDb) {
  if (hundredthsDb <= -10000) return 0.0;
  return std::pow(10.0, hundredthsDb / 2000.0);
}

class QtSoundBuffer final : public SoundBuffer {
public:
  QtSoundBuffer(const QAudioDevice& device, media::WaveData wave) : device_(device), wave_(std::move(wave)) {}
  ~QtSoundBuffer() override { media::discardStream(stream_); }
  QtSoundBuffer(const QtSoundBuffer&) = delete;
  QtSoundBuffer& operator=(const QtSoundBuffer&) = delete;

  bool isPlaying() const override {
    if (!stream_ || started_.elapsed() >= wave_.durationMs() + kStallMs) return false;
    // An output that ran dry before the last sample was handed out was fed late: the sound goes on.
    const QAudio::State state = stream_->sink().state();
    return state == QAudio::ActiveState || (state == QAudio::IdleState && !stream_->source().handedOut());
  }

  void setVolume(int hundredthsDb) override {
    volume_ = hundredthsDb;
    if (stream_) stream_->sink().setVolume(linearVolume());
  }

  void setPan(int pan) override { pan_ = pan; }

  void play(int /*flags: 0 = once, the only way sounds are played*/) override {
    media::discardStream(stream_);
    QAudioFormat format;
    format.setSampleRate(wave_.sampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    stream_ = std::make_unique<media::SinkStream>(device_, format, samplesWithPan());
    QAudioSink* sink = &stream_->sink();
    sink->setVolume(linearVolume());
    const media::SampleSource* data = &stream_->source();
    // At the end of the samples the stream is closed; the slot is free again.
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink, data](QAudio::State state) {
      if (state == QAudio::IdleState && data->handedOut()) sink->stop();
    });
    started_.start();
    if (!stream_->start() || sink->error() != QAudio::NoError) {
      media::discardStream(stream_);
      throw AppError(kDeviceIoError, errorDescription(kDeviceIoError));
    }
  }

private:
  qreal linearVolume() const {
    if (volume_ <= -10000) return 0.0;
    return QAudio::convertVolume(volume_ / 100.0, QAudio::DecibelVolumeScale, QAudio::LinearVolumeScale);
  }

  // Pan attenuates one side: below 0 the right, above 0 the left.
  QByteArray samplesWithPan() const {
    QByteArray out(reinterpret_cast<const char*>(wave_.samples.constData()),
                   qsizetype(wave_.samples.size() * qsizetype(sizeof(int16_t))));
    if (pan_ == 0) return out;
    const double left = pan_ > 0 ? gainOf(-pan_) : 1.0;
    const double right = pan_ < 0 ? gainOf(pan_) : 1.0;
    auto* s = reinterpret_cast<int16_t*>(out.data());
    for (qsizetype i = 0; i + 1 < wave_.samples.size(); i += 2) {
      s[i] = int16_t(std::lround(s[i] * left));
      s[i + 1] = int16_t(std::lround(s[i + 1] * right));
    }
    return out;
  }

  QAudioDevice device_;
  media::WaveData wave_;
  int volume_ = 0;
  int pan_ = 0;
  std::unique_ptr<media::SinkStream> stream_;
  QElapsedTimer started_;
};

class QtSoundDevice final : public SoundDevice {
public:
  explicit QtSoundDevice(QAudioDevice device) : device_(std::move(device)) {}
  std::unique_ptr<SoundBuffer> createBuffer(const QString& file) override {
    return std::make_unique<QtSoundBuffer>(device_, media::readWaveFile(file));
  }

private:
  QAudioDevice device_;
};

}  // namespace

std::unique_ptr<SoundDevice> openDefaultSoundDevice() {
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) throw AppError(kDeviceUnavailable, errorDescription(kDeviceUnavailable));
  return std::make_unique<QtSoundDevice>(std::move(device));
}

}  // namespace vyn
