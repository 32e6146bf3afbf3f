// A demo practice with the result windows open, heard through the real sound output and voice
// (the test's own sound server), while a held lap key sends thousands of presses that wait in the
// event loop as a keyboard's do: the event loop never runs inside a sound or a spoken lap time,
// and every press counts once.
#include "engine/racecontrol.h"
#include "mainwindowfixture.h"
#include "platform/audio.h"
#include "platform/media/dx7sound.h"
#include "platform/media/laterrelease.h"
#include "platform/media/speechvoice.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMap>
#include <array>
#include <memory>

using namespace vyn;

namespace {

// Hands every sound and text to the real output and voice, and tells whether the event loop ran
// meanwhile: an event posted just before is delivered only by a run of the event loop.
class LoopWatch final : public QObject, public WavePlayer, public SpeechVoice {
public:
  LoopWatch(WavePlayer& sound, SpeechVoice& voice) : sound_(sound), voice_(voice) {}

  void PlayWave(const QString& file, int volume, int pan, int flags) override {
    watch(QStringLiteral("sound ") + file, [&] { sound_.PlayWave(file, volume, pan, flags); });
    ++plays[file.section('/', -1)];
  }
  void Speak(const QString& text, int flags) override {
    watch(QStringLiteral("lap time ") + text, [&] { voice_.Speak(text, flags); });
    ++spoken;
  }

  QMap<QString, int> plays;
  int spoken = 0;
  QStringList loopRanInside;  // what was being played or spoken when it ran

protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    posted_ = false;
    return true;
  }

private:
  template <typename Call>
  void watch(const QString& what, Call call) {
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    posted_ = true;
    call();
    if (!posted_) loopRanInside << what;
    QCoreApplication::removePostedEvents(this, QEvent::User);
    posted_ = false;
  }

  WavePlayer& sound_;
  SpeechVoice& voice_;
  bool posted_ = false;
};

class HeldLapKey : public vyntest::MainWindowTest {
protected:
  void TearDown() override {
    services().setWavePlayer(&seams.sounds);
    services().setSpeech(&seams.speech);
    race::Timer1().setEnabled(false);
    MainWindowTest::TearDown();
  }
};

TEST_F(HeldLapKey, ThousandsOfLapKeyPressesDuringADemoPracticeWithSoundsAndSpokenLapTimes) {
  SoundFolder = QStringLiteral(VYN_DIST_DIR "/Vynsound/");
  LapSoundFolder = QStringLiteral(VYN_DIST_DIR "/LapSound/");
  auto sound = std::make_unique<DX7Sound>();
  try {
    sound->InitDirectSound();
  } catch (const AppError&) {
    GTEST_SKIP() << "no sound output";
  }
  sound->InitSoundBuffers(40, LapSoundFolder + QStringLiteral("goby1.wav"));
  auto voice = std::make_unique<FliteSpeechVoice>();
  LoopWatch watch(*sound, *voice);
  services().setWavePlayer(&watch);
  services().setSpeech(&watch);

  // A demo practice on four lanes: a lap sound at every lap, every lap time spoken, the summary,
  // the live laps and the best laps on screen.
  g.DemoMode = 1;
  ModSound::LapSoundOn = {};
  ModSound::LapSoundOn[1] = 1;
  ModSound::LapSoundFile[1] = QStringLiteral("Ding.wav");
  for (int lane = 1; lane <= 4; ++lane) g.AnnounceByLane[size_t(lane)] = 1;
  results->mnuSummary_Click();
  results->mnuLapTimes_Click();
  results->mnuBestLaps2_Click();
  vyntest::button(*window, "cmdStart")->click();
  ASSERT_TRUE(race::Timer1().isEnabled());

  // Bursts of ten presses of Shift+1..Shift+4 in turn, each burst after a race tick 30 ms on. The
  // clock stands still while the presses are handled, so the demo counts no lap meanwhile.
  constexpr int kBursts = 300;
  constexpr int kPerBurst = 10;
  int pressed = 0;
  for (int burst = 0; burst < kBursts; ++burst) {
    seams.clock.advance(30);
    race::Timer1().fire();
    std::array<int, 5> before{};
    std::array<int, 5> added{};
    for (int lane = 1; lane <= 4; ++lane) before[size_t(lane)] = g.LapCountByLane[size_t(lane)];
    for (int k = 0; k < kPerBurst; ++k) {
      const int lane = 1 + pressed % 4;
      ++pressed;
      ++added[size_t(lane)];
      QCoreApplication::postEvent(window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + lane, Qt::ShiftModifier));
      QCoreApplication::postEvent(window.get(),
                                  new QKeyEvent(QEvent::KeyRelease, Qt::Key_0 + lane, Qt::ShiftModifier));
    }
    for (int round = 0; round < 1000 && watch.plays.value(QStringLiteral("Add Lap.wav")) < pressed; ++round)
      QCoreApplication::processEvents();
    ASSERT_EQ(watch.plays.value(QStringLiteral("Add Lap.wav")), pressed) << "burst " << burst;
    for (int lane = 1; lane <= 4; ++lane) {
      ASSERT_EQ(g.LapCountByLane[size_t(lane)] - before[size_t(lane)], added[size_t(lane)])
          << "lane " << lane << ", burst " << burst;
    }
    ASSERT_TRUE(watch.loopRanInside.isEmpty()) << watch.loopRanInside.first().toStdString();
  }
  EXPECT_EQ(pressed, 3000);
  EXPECT_GT(watch.plays.value(QStringLiteral("Ding.wav")), 0) << "the demo counted laps";
  EXPECT_GT(watch.spoken, 0) << "lap times were spoken";
  EXPECT_TRUE(seams.prompts.messageTexts().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();

  // The output and the voice go, as at the end of the program; what they let go of goes from the
  // event loop.
  race::Timer1().setEnabled(false);
  services().setWavePlayer(&seams.sounds);
  services().setSpeech(&seams.speech);
  voice.reset();
  sound.reset();
  for (int round = 0; round < 10000 && media::waitingForRelease() > 0; ++round) QCoreApplication::processEvents();
  EXPECT_EQ(media::waitingForRelease(), 0);
}

}  // namespace
