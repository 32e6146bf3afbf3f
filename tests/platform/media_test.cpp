// The playback engine's slot ring, its volume and pan values and its messages, on a fake output
// whose buffers play until the test ends them (or end at once, or run the event loop when they let
// go of an output, as an audio sink's delete does); and the wave file reader.
#include "common/apperror.h"
#include "platform/media/dx7sound.h"
#include "platform/media/laterrelease.h"
#include "platform/media/speechvoice.h"
#include "platform/media/wavefile.h"
#include "platform/services.h"
#include "settings/modfiles.h"
#include "settings/modsound.h"
#include "support/tempfolder.h"

#include <QCoreApplication>
#include <QSet>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vyn {
namespace {

const QString kProblem = QStringLiteral("Problem with sound -Try plugging speakers or headphones in");

// What a fake buffer did; kept by the device so the test sees it after the slot let go.
struct BufferLog {
  QString file;
  bool playing = false;
  bool released = false;
  int plays = 0;
  std::vector<int> volumes;
  std::vector<int> pans;
};

// How the fake output behaves, shared by the device and its buffers (which may outlive it).
struct FakeOutput {
  bool failPlay = false;
  // Every sound is over as soon as it started.
  bool endsAtOnce = false;
  // Letting go of an output that played runs the event loop, as deleting an audio sink does.
  bool releaseRunsEventLoop = false;
};

// The buffers that exist; a buffer is never asked whether it is in here by its own members, so a
// buffer deleted under its own play is told without reading freed memory.
std::set<const void*>& liveBuffers() {
  static std::set<const void*> live;
  return live;
}

class FakeBuffer final : public SoundBuffer {
public:
  FakeBuffer(std::shared_ptr<BufferLog> log, std::shared_ptr<FakeOutput> output)
      : log_(std::move(log)), output_(std::move(output)) {
    liveBuffers().insert(this);
  }
  ~FakeBuffer() override {
    liveBuffers().erase(this);
    log_->released = true;
    releaseOutput();
  }
  bool isPlaying() const override { return log_->playing && !output_->endsAtOnce; }
  void setVolume(int v) override { log_->volumes.push_back(v); }
  void setPan(int p) override { log_->pans.push_back(p); }
  void play(int) override {
    if (output_->failPlay) throw AppError(57, errorDescription(57));
    // The output of an earlier play goes first.
    releaseOutput();
    if (liveBuffers().count(this) == 0) {
      ADD_FAILURE() << "a buffer deleted during its own play went on playing";
      return;
    }
    ++log_->plays;
    log_->playing = true;
  }

private:
  void releaseOutput() {
    if (log_->plays == 0 || !output_->releaseRunsEventLoop) return;
    log_->playing = false;
    QCoreApplication::processEvents();
  }

  std::shared_ptr<BufferLog> log_;
  std::shared_ptr<FakeOutput> output_;
};

class FakeDevice final : public SoundDevice {
public:
  std::unique_ptr<SoundBuffer> createBuffer(const QString& file) override {
    ++creates;
    if (gone) throw AppError(68, errorDescription(68));
    if (missing.contains(file)) throw AppError(ErrorNo::FileNotFound);
    auto log = std::make_shared<BufferLog>();
    log->file = file;
    logs.push_back(log);
    return std::make_unique<FakeBuffer>(log, output);
  }
  // The buffers that were played, in order of creation.
  std::vector<std::shared_ptr<BufferLog>> played() const {
    std::vector<std::shared_ptr<BufferLog>> out;
    for (const auto& l : logs)
      if (l->plays > 0) out.push_back(l);
    return out;
  }
  void endAll() {
    for (auto& l : logs) l->playing = false;
  }
  std::vector<std::shared_ptr<BufferLog>> logs;
  std::shared_ptr<FakeOutput> output = std::make_shared<FakeOutput>();
  QSet<QString> missing;
  bool gone = false;
  int creates = 0;
};

class Engine : public ::testing::Test {
protected:
  void SetUp() override {
    ModSound::ForgetReportedProblems();
    SoundFolder = QStringLiteral("/snd/");
    LapSoundFolder = QStringLiteral("/lap/");
  }
  // An engine on the fake device, started as the program starts it.
  void start(int n = 40) {
    sound = std::make_unique<DX7Sound>([this] {
      auto d = std::make_unique<FakeDevice>();
      d->missing = missingAtStart;
      device = d.get();
      return std::unique_ptr<SoundDevice>(std::move(d));
    });
    sound->InitDirectSound();
    sound->InitSoundBuffers(n, QStringLiteral("/lap/goby1.wav"));
    services().setWavePlayer(sound.get());
  }
  QStringList messages() const { return seams.prompts.messageTexts(); }
  void TearDown() override {
    // What the engine let go of goes now, not during a later test.
    sound.reset();
    releaseWaiting();
  }
  static void releaseWaiting() {
    for (int round = 0; round < 1000 && media::waitingForRelease() > 0; ++round) QCoreApplication::processEvents();
    EXPECT_EQ(media::waitingForRelease(), 0);
  }

  ScopedTestServices seams;
  QSet<QString> missingAtStart;
  std::unique_ptr<DX7Sound> sound;
  FakeDevice* device = nullptr;
};

TEST(EngineValues, VolumeAndPanInHundredthsOfADecibel) {
  struct Case {
    int value, volume, pan;
  };
  for (const Case& c : {Case{0, -6000, -10000}, Case{1, -5940, -4900}, Case{25, -4500, -2500},
                        Case{50, -3000, 0}, Case{80, -1200, 3000}, Case{99, -60, 4900}, Case{100, 0, 10000}}) {
    EXPECT_EQ(DX7Sound::volumeToHundredthsDb(c.value), c.volume) << c.value;
    EXPECT_EQ(DX7Sound::panToHundredthsDb(c.value), c.pan) << c.value;
  }
}

TEST_F(Engine, StartUpFillsFortyOneSlotsWithTheStartFileAtHalfVolume) {
  start();
  ASSERT_EQ(sound->slotCount(), 41);
  ASSERT_EQ(device->logs.size(), 41u);
  for (int slot = 0; slot < 41; ++slot) EXPECT_TRUE(sound->slotLoaded(slot));
  for (const auto& l : device->logs) {
    EXPECT_EQ(l->file, QStringLiteral("/lap/goby1.wav"));
    EXPECT_EQ(l->volumes, std::vector<int>{-3000});
    EXPECT_EQ(l->plays, 0);
  }
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Engine, OverlappingSoundsSpreadOverTheRingAndAFreeSlotIsReused) {
  start();
  ModSound::PlayRaceWav(QStringLiteral("Go.wav"));
  EXPECT_EQ(sound->nextSoundBuffer(), 0);
  ModSound::PlayLapWav(QStringLiteral("beep.wav"));  // the first still plays
  EXPECT_EQ(sound->nextSoundBuffer(), 1);
  device->endAll();
  ModSound::PlayRaceWav(QStringLiteral("Add Lap.wav"));
  EXPECT_EQ(sound->nextSoundBuffer(), 1) << "the search starts at the slot last taken";

  const auto played = device->played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0]->file, QStringLiteral("/snd/Go.wav"));
  EXPECT_EQ(played[1]->file, QStringLiteral("/lap/beep.wav"));
  EXPECT_EQ(played[2]->file, QStringLiteral("/snd/Add Lap.wav"));
  for (const auto& l : played) {
    // A fresh buffer per play, centred (pan 0 asks for the centre) at volume 80.
    EXPECT_EQ(l->pans, std::vector<int>{0});
    EXPECT_EQ(l->volumes, std::vector<int>{-1200});
    EXPECT_EQ(l->plays, 1);
  }
  // The start-up buffer of slot 0 was replaced; it goes once the event loop runs.
  EXPECT_FALSE(device->logs[0]->released) << "let go of inside a play";
  QCoreApplication::processEvents();
  EXPECT_TRUE(device->logs[0]->released);
}

TEST_F(Engine, FullVolumeAndCentrePanLeaveTheFreshBufferAsItIs) {
  start();
  sound->PlayWave(QStringLiteral("/snd/Go.wav"), 100, 50, 0);
  const auto played = device->played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_TRUE(played[0]->volumes.empty());
  EXPECT_TRUE(played[0]->pans.empty());
}

TEST_F(Engine, WhenEverySlotPlaysTheSoundIsSkippedAndTheSearchEnds) {
  start(4);  // 5 slots
  for (int i = 0; i < 5; ++i) sound->PlayWave(QStringLiteral("/snd/Go.wav"), 80, 0, 0);
  EXPECT_EQ(device->played().size(), 5u);
  const int creates = device->creates;
  const int next = sound->nextSoundBuffer();
  sound->PlayWave(QStringLiteral("/snd/beep.wav"), 80, 0, 0);
  EXPECT_EQ(device->creates, creates) << "nothing is loaded when no slot is free";
  EXPECT_EQ(sound->nextSoundBuffer(), next);
  EXPECT_EQ(device->played().size(), 5u);
  EXPECT_TRUE(messages().isEmpty());

  // The search wraps round: once slot 1 has ended it is found from wherever the search starts.
  device->played()[1]->playing = false;
  sound->PlayWave(QStringLiteral("/snd/beep.wav"), 80, 0, 0);
  EXPECT_EQ(sound->nextSoundBuffer(), 1);
}

TEST_F(Engine, AMissingFileIsReportedOnceAndTheSlotPlaysItsPreviousSound) {
  start();
  device->missing.insert(QStringLiteral("/lap/Vroom.wav"));
  for (int lap = 0; lap < 30; ++lap) ModSound::PlayLapWav(QStringLiteral("Vroom.wav"));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Error can't find file: /lap/Vroom.wav")});
  // Slot 0 still holds the start-up sound and plays it each time.
  EXPECT_EQ(device->logs[0]->file, QStringLiteral("/lap/goby1.wav"));
  EXPECT_EQ(device->logs[0]->plays, 1);  // still playing from the first lap, so later laps spread
  EXPECT_EQ(device->played().size(), 30u);

  // Another missing name is reported once too.
  device->missing.insert(QStringLiteral("/snd/Red Flag.wav"));
  device->endAll();
  ModSound::PlayRaceWav(QStringLiteral("Red Flag.wav"));
  ModSound::PlayRaceWav(QStringLiteral("Red Flag.wav"));
  EXPECT_EQ(messages().size(), 2);
  EXPECT_EQ(messages().back(), QStringLiteral("Error can't find file: /snd/Red Flag.wav"));
}

TEST_F(Engine, AMissingStartFileLeavesEverySlotEmptyAndLaterSoundsStillPlay) {
  missingAtStart.insert(QStringLiteral("/lap/goby1.wav"));
  start();
  EXPECT_EQ(messages(), (QStringList{QStringLiteral("Error can't find file: /lap/goby1.wav"), kProblem}));
  for (int slot = 0; slot < sound->slotCount(); ++slot) EXPECT_FALSE(sound->slotLoaded(slot));

  device->missing.clear();
  ModSound::PlayRaceWav(QStringLiteral("Go.wav"));
  ASSERT_EQ(device->played().size(), 1u);
  EXPECT_EQ(device->played()[0]->file, QStringLiteral("/snd/Go.wav"));
  // A missing file in an empty slot plays nothing and adds only its own message.
  device->endAll();
  device->missing.insert(QStringLiteral("/snd/White Flag.wav"));
  sound->PlayWave(QStringLiteral("/snd/White Flag.wav"), 80, 0, 0);  // slot 0 holds Go.wav again
  EXPECT_EQ(messages().size(), 3);
}

// A held lap key: each press, when the event loop hands it over, plays "Add Lap.wav", and the next
// press is already waiting. The output's release runs the event loop, as deleting an audio sink
// does, so a release inside a play would hand the next press over in the middle of this one, and
// that press could reload the very slot whose buffer is still being played.
TEST_F(Engine, APressWaitingWhileASoundIsLetGoIsHandledAfterThePlayNotInsideIt) {
  start(4);
  device->output->endsAtOnce = true;
  device->output->releaseRunsEventLoop = true;
  constexpr int kPresses = 40;
  int handled = 0;
  int depth = 0;
  int deepest = 0;
  QObject keyboard;
  std::function<void()> press = [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    if (++handled < kPresses) QMetaObject::invokeMethod(&keyboard, press, Qt::QueuedConnection);
    ModSound::PlayRaceWav(QStringLiteral("Add Lap.wav"));
    --depth;
  };
  QMetaObject::invokeMethod(&keyboard, press, Qt::QueuedConnection);
  for (int round = 0; round < 100 * kPresses && (handled < kPresses || media::waitingForRelease() > 0); ++round)
    QCoreApplication::processEvents();

  EXPECT_EQ(handled, kPresses);
  EXPECT_EQ(deepest, 1) << "a press was handled inside another";
  // Every press was heard once, each in a buffer of its own; the sounds end at once, so they all
  // take slot 0.
  const auto played = device->played();
  ASSERT_EQ(played.size(), size_t(kPresses));
  for (const auto& l : played) {
    EXPECT_EQ(l->file, QStringLiteral("/snd/Add Lap.wav"));
    EXPECT_EQ(l->plays, 1);
  }
  EXPECT_EQ(sound->nextSoundBuffer(), 0);
  EXPECT_TRUE(messages().isEmpty());
  device->output->releaseRunsEventLoop = false;
}

// Prompts whose message box runs the program's events while it is up, as a modal box does; here
// one sound is started from them.
class PromptsThatRunEvents final : public Prompts {
public:
  MsgResult message(const MessageRequest& request) override {
    texts << request.text;
    if (whileShown) std::exchange(whileShown, nullptr)();
    return MsgResult::Ok;
  }
  std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
  std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  QStringList texts;
  std::function<void()> whileShown;
};

TEST_F(Engine, ASlotStaysTakenWhileTheMessageAboutAMissingFileIsUp) {
  start();
  PromptsThatRunEvents prompts;
  services().setPrompts(&prompts);
  device->missing.insert(QStringLiteral("/lap/Vroom.wav"));
  prompts.whileShown = [] { ModSound::PlayRaceWav(QStringLiteral("Go.wav")); };
  ModSound::PlayLapWav(QStringLiteral("Vroom.wav"));

  EXPECT_EQ(prompts.texts, QStringList{QStringLiteral("Error can't find file: /lap/Vroom.wav")});
  // Slot 0 was being loaded: "Go.wav" took slot 1, and slot 0 played the sound it kept.
  EXPECT_EQ(sound->nextSoundBuffer(), 1);
  const auto played = device->played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0]->file, QStringLiteral("/lap/goby1.wav"));
  EXPECT_EQ(played[1]->file, QStringLiteral("/snd/Go.wav"));
  for (const auto& l : played) EXPECT_EQ(l->plays, 1) << l->file.toStdString();
}

TEST_F(Engine, WithoutASoundDeviceTheOperatorIsToldOnceAndRacesRunSilently) {
  DX7Sound none([]() -> std::unique_ptr<SoundDevice> { throw AppError(68, errorDescription(68)); });
  EXPECT_THROW(none.InitDirectSound(), AppError);
  none.InitSoundBuffers(40, QStringLiteral("/lap/goby1.wav"));
  services().setWavePlayer(&none);
  for (int lap = 0; lap < 100; ++lap) {
    ModSound::PlayLapWav(QStringLiteral("goby1.wav"));
    ModSound::PlayRaceWav(QStringLiteral("MinLap.wav"));
  }
  EXPECT_EQ(messages(), QStringList{kProblem});
  EXPECT_FALSE(none.hasDevice());
}

TEST_F(Engine, AFailingOutputIsReportedOncePerPlayer) {
  start();
  device->output->failPlay = true;
  for (int lap = 0; lap < 50; ++lap) {
    ModSound::PlayLapWav(QStringLiteral("goby1.wav"));
    ModSound::PlayRaceWav(QStringLiteral("Go.wav"));
  }
  EXPECT_EQ(messages(),
            (QStringList{QStringLiteral("Error 57 (Device I/O error) in procedure PlayLapWav of Module ModSound"),
                         QStringLiteral("Your sound card is not working,  try plugging in speakers or headset and reboot")}));
}

TEST_F(Engine, AnOutputThatGoesAwayIsReportedOnce) {
  start();
  device->gone = true;
  for (int lap = 0; lap < 20; ++lap) ModSound::PlayRaceWav(QStringLiteral("Go.wav"));
  EXPECT_EQ(messages(), QStringList{QStringLiteral(
                            "Your sound card is not working,  try plugging in speakers or headset and reboot")});
}

TEST(Speech, AMissingEngineStaysSilent) {
  FliteSpeechVoice voice(QStringLiteral("no-such-voice"));
  EXPECT_FALSE(voice.available());
  voice.Speak(QStringLiteral("12.345"), 1);
  EXPECT_EQ(voice.queued(), 0);
}

// --- wave files ---

QByteArray le16(int v) {
  QByteArray b(2, '\0');
  qToLittleEndian<quint16>(quint16(v), b.data());
  return b;
}
QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian<quint32>(v, b.data());
  return b;
}
QByteArray chunk(const char* id, const QByteArray& body) {
  QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
  if (body.size() % 2) c += '\0';
  return c;
}
QByteArray fmt(int tag, int channels, int rate, int bits, bool extensible = false) {
  const int align = channels * bits / 8;
  QByteArray body = le16(extensible ? 0xFFFE : tag) + le16(channels) + le32(quint32(rate)) +
                    le32(quint32(rate * align)) + le16(align) + le16(bits);
  if (extensible) body += le16(22) + le16(bits) + le32(3) + le16(tag) + QByteArray(14, '\x01');
  return chunk("fmt ", body);
}
QByteArray riff(const QByteArray& chunks) { return "RIFF" + le32(quint32(chunks.size() + 4)) + "WAVE" + chunks; }

TEST(WaveFile, ReadsEveryPcmEncodingAsSixteenBitStereo) {
  struct Case {
    const char* name;
    QByteArray file;
    int rate;
    std::vector<int16_t> samples;
  };
  const float f[] = {0.5f, -1.0f, 2.0f};
  QByteArray floats;
  for (float x : f) {
    QByteArray b(4, '\0');
    std::memcpy(b.data(), &x, 4);
    floats += b;
  }
  const std::vector<Case> cases = {
      {"16-bit mono plays on both sides", riff(fmt(1, 1, 22050, 16) + chunk("data", le16(1000) + le16(-2))),
       22050, {1000, 1000, -2, -2}},
      {"16-bit stereo", riff(fmt(1, 2, 44100, 16) + chunk("data", le16(1) + le16(2) + le16(3) + le16(4))), 44100,
       {1, 2, 3, 4}},
      {"8-bit is unsigned", riff(fmt(1, 1, 8000, 8) + chunk("data", QByteArray("\x80\xff\x00", 3))), 8000,
       {0, 0, 127 << 8, 127 << 8, -32768, -32768}},
      {"24-bit keeps the high bytes", riff(fmt(1, 1, 22050, 24) + chunk("data", QByteArray("\x11\x34\x12", 3))),
       22050, {0x1234, 0x1234}},
      {"float is clipped to full scale", riff(fmt(3, 1, 22050, 32) + chunk("data", floats)), 22050,
       {16384, 16384, -32767, -32767, 32767, 32767}},
      {"extensible format", riff(fmt(1, 2, 22050, 16, true) + chunk("data", le16(7) + le16(8))), 22050, {7, 8}},
      {"odd chunks before the data are skipped with their pad byte",
       riff(chunk("LIST", "abc") + fmt(1, 1, 22050, 16) + chunk("data", le16(5))), 22050, {5, 5}},
      {"a cut-off last frame is dropped", riff(fmt(1, 2, 22050, 16) + chunk("data", le16(9) + le16(9) + le16(1))),
       22050, {9, 9}},
  };
  for (const Case& c : cases) {
    const media::WaveData w = media::parseWave(c.file);
    EXPECT_EQ(w.sampleRate, c.rate) << c.name;
    EXPECT_EQ(std::vector<int16_t>(w.samples.begin(), w.samples.end()), c.samples) << c.name;
  }
}

TEST(WaveFile, RejectsWhatIsNotAPlayableWave) {
  const QByteArray data = chunk("data", le16(1));
  const std::vector<QByteArray> bad = {
      QByteArray(),
      "RIFF\x04\0\0\0AVI ",
      riff(data),                                    // data before any format
      riff(fmt(1, 1, 22050, 16)),                    // no data
      riff(fmt(2, 1, 22050, 16) + data),             // compressed
      riff(fmt(1, 1, 22050, 12) + data),             // odd sample size
      riff(fmt(1, 0, 22050, 16) + data),             // no channels
      riff(fmt(1, 1, 0, 16) + data),                 // no rate
      riff(chunk("fmt ", le16(1) + le16(1)) + data)  // short format
  };
  for (const QByteArray& b : bad) {
    try {
      media::parseWave(b);
      ADD_FAILURE() << "accepted " << b.toHex().toStdString();
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), 321);
    }
  }
}

TEST(WaveFile, AMissingFileIsFileNotFoundAndNamesAreFoundWhateverTheirCase) {
  vyntest::TempFolders tmp;
  try {
    media::readWaveFile(tmp.documents() + QStringLiteral("none.wav"));
    ADD_FAILURE() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  vyntest::writeFile(tmp.documents() + QStringLiteral("halfway thru the race.wav"),
                     riff(fmt(1, 1, 22050, 16) + chunk("data", le16(3))));
  EXPECT_EQ(media::readWaveFile(tmp.documents() + QStringLiteral("Halfway thru the Race.wav")).frames(), 1);
}

}  // namespace
}  // namespace vyn
