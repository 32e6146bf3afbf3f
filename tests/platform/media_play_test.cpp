// Plays the shipped sounds through the real output. The test command starts a sound server with a
// null sink; without a reachable server the failure must be reported once and nothing may hang.
#include "common/apperror.h"
#include "platform/media/dx7sound.h"
#include "platform/media/speechvoice.h"
#include "platform/services.h"
#include "settings/modfiles.h"
#include "settings/modsound.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace vyn {
namespace {

const QString kProblem = QStringLiteral("Problem with sound -Try plugging speakers or headphones in");

// Runs the event loop until done() holds or the limit passes; true when done() held.
bool runUntil(const std::function<bool()>& done, int limitMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  poll.start(10);
  limit.start(limitMs);
  loop.exec();
  return done();
}

// Checks done() after every other event waiting in the loop, again and again (a check posted
// behind them at low priority), so the caller goes on at the very first moment done() holds, before
// anything posted in that moment has been delivered. False when the limit passed first.
bool runUntilFirstMoment(const std::function<bool()>& done, int limitMs) {
  class Check final : public QObject {
  public:
    Check(const std::function<bool()>& done, QEventLoop& loop) : done_(done), loop_(loop) {}
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority); }

  protected:
    bool event(QEvent* e) override {
      if (e->type() != QEvent::User) return QObject::event(e);
      if (done_()) {
        loop_.quit();
      } else {
        post();
      }
      return true;
    }

  private:
    const std::function<bool()>& done_;
    QEventLoop& loop_;
  };
  if (done()) return true;
  QEventLoop loop;
  Check check(done, loop);
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(limitMs);
  check.post();
  loop.exec();
  return done();
}

class MediaPlay : public ::testing::Test {
protected:
  void SetUp() override {
    ModSound::ForgetReportedProblems();
    SoundFolder = QStringLiteral(VYN_DIST_DIR "/Vynsound/");
    LapSoundFolder = QStringLiteral(VYN_DIST_DIR "/LapSound/");
  }
  ScopedTestServices seams;
};

TEST_F(MediaPlay, PlaysShippedFilesToTheEndOrReportsAMissingOutputOnce) {
  DX7Sound sound;
  bool haveDevice = true;
  try {
    sound.InitDirectSound();
  } catch (const AppError&) {
    haveDevice = false;
  }
  sound.InitSoundBuffers(40, LapSoundFolder + QStringLiteral("goby1.wav"));
  services().setWavePlayer(&sound);

  if (!haveDevice) {
    // No sound server: one message at start-up, and a race's worth of sounds adds none.
    for (int lap = 0; lap < 200; ++lap) {
      ModSound::PlayLapWav(QStringLiteral("goby1.wav"));
      ModSound::PlayRaceWav(QStringLiteral("Go.wav"));
    }
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList{kProblem});
    return;
  }

  ASSERT_TRUE(seams.prompts.messageTexts().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  ASSERT_EQ(sound.slotCount(), 41);
  for (int slot = 0; slot < 41; ++slot) EXPECT_TRUE(sound.slotLoaded(slot));

  ModSound::PlayRaceWav(QStringLiteral("Go.wav"));
  ASSERT_TRUE(seams.prompts.messageTexts().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  EXPECT_EQ(sound.nextSoundBuffer(), 0);
  ModSound::PlayLapWav(QStringLiteral("beep.wav"));
  EXPECT_EQ(sound.nextSoundBuffer(), 1) << "the second sound overlaps the first";
  ASSERT_TRUE(seams.prompts.messageTexts().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();

  // Both end by themselves.
  EXPECT_TRUE(runUntil([&] { return !sound.slotPlaying(0) && !sound.slotPlaying(1); }, 10000));
  ModSound::PlayRaceWav(QStringLiteral("Add Lap.wav"));
  EXPECT_EQ(sound.nextSoundBuffer(), 1) << "a free slot is reused";
  EXPECT_TRUE(runUntil([&] { return !sound.slotPlaying(1); }, 10000));
  EXPECT_TRUE(seams.prompts.messageTexts().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}

TEST(SpeechPlay, LapTimesAreQueuedAndSpokenInTurnOrSkippedWithoutSpeech) {
  FliteSpeechVoice voice;
  const QStringList laps = {QStringLiteral("4.512"), QStringLiteral("4.498"), QStringLiteral("4.601")};
  for (const QString& t : laps) voice.Speak(t, 1);  // returns at once, like a lap does
  if (!voice.available()) {
    // No speech engine or no audio output: nothing is kept and nothing waits.
    EXPECT_EQ(voice.queued(), 0);
    EXPECT_FALSE(voice.speaking());
    return;
  }
  EXPECT_TRUE(voice.speaking());
  EXPECT_EQ(voice.queued(), 2) << "the later lap times wait for the first";
  EXPECT_TRUE(runUntil([&] { return voice.queued() == 0 && !voice.speaking(); }, 20000));
}

// The program may end, or the voice be replaced, at any moment: right after a lap time was handed
// over, while one is being spoken, and the very moment the last one has ended.
TEST(SpeechPlay, TheVoiceMayGoAtAnyMomentOfSpeaking) {
  enum class Moment { Handed, Speaking, JustEnded };
  for (const Moment moment : {Moment::Handed, Moment::Speaking, Moment::JustEnded}) {
    SCOPED_TRACE(int(moment));
    auto voice = std::make_unique<FliteSpeechVoice>();
    if (!voice->available()) GTEST_SKIP() << "no audio output";
    voice->Speak(QStringLiteral("4.512"), 1);
    voice->Speak(QStringLiteral("4.498"), 1);
    if (moment != Moment::Handed) {
      EXPECT_TRUE(runUntil([&] { return voice->queued() == 0; }, 20000)) << "the second lap time is spoken";
    }
    if (moment == Moment::JustEnded) {
      EXPECT_TRUE(runUntilFirstMoment([&] { return !voice->speaking(); }, 20000));
    }
    voice.reset();
    // What the output still had to deliver reaches nothing that is gone.
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace vyn
