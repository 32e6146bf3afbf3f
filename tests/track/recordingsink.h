#pragma once
// Test helpers of the track code: a protocol on a port in memory (ProtocolFixture), and a sink that
// keeps what the protocol delivers, with a start button that behaves like the race's:
// a track call while it is on Pause pauses the interface and puts it on Continue; a press while
// it is on Continue starts the interface again and puts it on Pause.
#include "engine/programstate.h"
#include "settings/appsettings.h"
#include "settings/installation.h"
#include "model/racestate.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "track/iprotocol.h"
#include "track/linereader.h"

#include <gtest/gtest.h>
#include <memory>

#include <QString>
#include <QVector>
#include <utility>

namespace vyntest {

// Chooses the relay and sensor texts in the installation settings ("" or an unknown text: none).
inline void setInstallationTexts(const QString& relay, const QString& sensor) {
  auto& controls = vyn::appSettings().installationControls;
  controls.RelayIndex = int16_t(vyn::relayTypeList().indexOf(relay));
  controls.SensorIndex = int16_t(vyn::sensorTypeList().indexOf(sensor));
}

class RecordingSink final : public vyn::TrackSink {
public:
  struct Crossing {
    int lane;
    int32_t t;
    bool operator==(const Crossing&) const = default;
  };

  // The race clock is the race state's, as the race engine keeps it.
  int32_t RaceClock() override { return vyn::g.HwTimeMs; }
  void SetRaceClock(int32_t t) override { vyn::g.HwTimeMs = t; }
  void CountLap(int16_t lane, int32_t t) override { crossings.push_back({lane, t}); }
  void CountDoubtfulLap(int16_t lane, int32_t t) override { doubtful.push_back({lane, t}); }
  vyn::StartButton StartState() override { return state; }
  void cmdStart_Click() override {
    ++presses;
    if (protocol != nullptr && state == vyn::StartButton::Continue) {
      protocol->Start();
      state = vyn::StartButton::Pause;
    }
  }
  void PauseButton(float delay) override {
    pauseDelays.push_back(delay);
    if (protocol != nullptr) {
      protocol->Pause();
      state = vyn::StartButton::Continue;
    }
  }

  void RestartLapTiming() override { ++restarts; }

  // Lap times per crossing of each lane after its first (ms).
  QVector<std::pair<int, int32_t>> lapTimes() const {
    QVector<std::pair<int, int32_t>> laps;
    for (qsizetype i = 0; i < crossings.size(); ++i) {
      for (qsizetype j = i - 1; j >= 0; --j) {
        if (crossings[j].lane == crossings[i].lane) {
          laps.push_back({crossings[i].lane, crossings[i].t - crossings[j].t});
          break;
        }
      }
    }
    return laps;
  }

  vyn::StartButton state = vyn::StartButton::Pause;
  vyn::Iprotocol* protocol = nullptr;  // when set, pauses and presses act on it
  QVector<Crossing> crossings;
  QVector<Crossing> doubtful;  // crossings read while the line was suspect
  QVector<float> pauseDelays;
  int presses = 0;
  int restarts = 0;
};

// A protocol of type P on an open port in memory, reporting to a recording sink; four lanes,
// normally open relay contacts; waits on the port move the test clock.
template <typename P>
class ProtocolFixture : public ::testing::Test {
protected:
  void SetUp() override {
    vyn::ResetProgramState();
    vyn::g.NumLanes = 4;
    vyn::setMSComm1(&link);
    link.setPortOpen(true);
    link.onWait([this](int ms) { seams.clock.advance(ms); });
    protocol.setSink(&sink);
    protocol.InitSensorBits();
    setInstallationTexts(QStringLiteral("Normally Open Contacts"), QStringLiteral("Reed Switches/Dead Strip"));
  }
  void TearDown() override { vyn::setMSComm1(nullptr); }

  // The bytes arrive, and the race loop reads them (the program's clock stands).
  void read(const QByteArray& bytes) {
    link.feed(bytes);
    protocol.GetData();
  }
  // The interface sends the bytes as the time they report passes: the program's clock moves on
  // by their increments, then the race loop reads them.
  void arrive(const QByteArray& bytes) {
    seams.clock.advance(reportedMs(bytes));
    read(bytes);
  }
  // The milliseconds the increments of a stream report.
  static int64_t reportedMs(const QByteArray& bytes) {
    int64_t total = 0;
    vyn::track::LineReader reader;
    for (const char c : bytes)
      if (reader.read(c) == vyn::track::LineReader::Item::Increment) total += reader.increment();
    return total;
  }

  vyn::ScopedTestServices seams;
  vyn::MemoryLink link;
  P protocol;
  RecordingSink sink;
};

}  // namespace vyntest
