// The installation folder ships a playable, audible wave file for every sound the program plays.
#include "platform/media/wavefile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vyn {
namespace {

// The trailing slash matters here and in the next constant, because file names are appended
// directly to the folder.
const QString kRaceFolder = QStringLiteral(VYN_DIST_DIR "/Vynsound/");
const QString kLapFolder = QStringLiteral(VYN_DIST_DIR "/LapSound/");

// Exact names, as the race, the start lights, the lap counter and the track interface play them.
const QStringList kRaceSounds = {
    QStringLiteral("Race Starts in 5 min.wav"), QStringLiteral("Race Starts in 2 min.wav"),
    QStringLiteral("Race Starts in 1 min.wav"), QStringLiteral("Race Starts in 40 sec.wav"),
    QStringLiteral("Race Starts in 20 sec.wav"), QStringLiteral("Race Starts in 5 sec.wav"),
    QStringLiteral("Get Ready.wav"), QStringLiteral("Go.wav"), QStringLiteral("Yellow Flag.wav"),
    QStringLiteral("White Flag.wav"), QStringLiteral("Red Flag.wav"), QStringLiteral("1 Minute Left.wav"),
    QStringLiteral("5 Minutes Left.wav"), QStringLiteral("halfway thru the race.wav"),
    QStringLiteral("halfway thru the heat.wav"), QStringLiteral("10 Seconds Left.wav"),
    QStringLiteral("Heat Over.wav"), QStringLiteral("Race Over.wav"), QStringLiteral("Checkered Flag.wav"),
    QStringLiteral("beep.wav"), QStringLiteral("Add Lap.wav"), QStringLiteral("Remove Lap.wav"),
    QStringLiteral("TrackCallButton.wav"), QStringLiteral("MinLap.wav")};
// MinLap.wav is in the race list too, so a copy has to exist in both folders.
const QStringList kLapSounds = {QStringLiteral("goby1.wav"), QStringLiteral("MinLap.wav")};

// Returns void because the ASSERT below needs it. A missing file ends only this call, so the
// callers' loops go on and report every bad file in one run, each named by the trace.
void expectAudible(const QString& path) {
  SCOPED_TRACE(path.toStdString());
  ASSERT_TRUE(QFileInfo::exists(path)) << "missing (names are matched exactly here)";
  const media::WaveData w = media::readWaveFile(path);
  EXPECT_EQ(w.sampleRate, 22050);
  // Both limits are inclusive; at 22050 Hz they come to about 2205 and 66150 samples per channel.
  EXPECT_GE(w.durationMs(), 100);
  EXPECT_LE(w.durationMs(), 3000);
  int peak = 0;
  // Widened to int before abs, since -32768 has no positive counterpart in 16 bits. A file with no
  // samples leaves the peak at 0 and fails below.
  for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 16000) << "too quiet";
}

TEST(ShippedSounds, EveryRaceSoundExistsAndIsAudible) {
  for (const QString& name : kRaceSounds) expectAudible(kRaceFolder + name);
}

TEST(ShippedSounds, LapSoundsAndEveryChoiceOfTheLapFolderPlay) {
  // The named files go first: a missing or empty folder lists nothing, so the second loop alone
  // would pass without checking a file.
  for (const QString& name : kLapSounds) expectAudible(kLapFolder + name);
  // The lap-sound window offers every wave of the folder.
  for (const QString& name : QDir(kLapFolder).entryList({QStringLiteral("*.wav")}, QDir::Files))
    expectAudible(kLapFolder + name);
}

}  // namespace
}  // namespace vyn
