#pragma once
// Sound and speech outputs. The program installs a wave player on Qt Multimedia and a voice on the
// flite synthesizer (platform/media/); without them nothing is heard; tests install the recording
// ones and check what was played or spoken, and how often.
#include <QString>
#include <QVector>

namespace vyn {

// Plays a wave file once. volume and pan are 0..100 (volume 100 is full, pan 50 the centre).
class WavePlayer {
public:
  virtual ~WavePlayer() = default;
  virtual void PlayWave(const QString& file, int volume, int pan, int flags) = 0;
};

// Speaks a text without waiting for the end (flags 1 = asynchronous).
class SpeechVoice {
public:
  virtual ~SpeechVoice() = default;
  virtual void Speak(const QString& text, int flags) = 0;
};

class SilentWavePlayer final : public WavePlayer {
public:
  void PlayWave(const QString&, int, int, int) override {}
};

class SilentSpeechVoice final : public SpeechVoice {
public:
  void Speak(const QString&, int) override {}
};

class RecordingWavePlayer final : public WavePlayer {
public:
  struct Play {
    QString file;
    int volume;
    int pan;
    int flags;
  };
  void PlayWave(const QString& file, int volume, int pan, int flags) override {
    plays.push_back({file, volume, pan, flags});
  }
  QVector<QString> files() const {
    QVector<QString> out;
    for (const auto& p : plays) out.push_back(p.file);
    return out;
  }
  QVector<Play> plays;
};

class RecordingSpeechVoice final : public SpeechVoice {
public:
  void Speak(const QString& text, int flags) override {
    texts.push_back(text);
    lastFlags = flags;
  }
  QVector<QString> texts;
  int lastFlags = 0;
};

}  // namespace vyn
