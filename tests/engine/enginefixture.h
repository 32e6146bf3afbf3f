#pragma once
// A race engine at rest: the program's state as at start-up, the lap sounds named; test seams;
// four lanes, races begin with lap 0, minimum lap time 2 s; Reset and StartReset done.
#include "engine/finishrules.h"
#include "engine/hooks.h"
#include "engine/lapcount.h"
#include "engine/programstate.h"
#include "model/mainmenus.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/clocktimer.h"
#include "platform/racetimer.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/modfiles.h"
#include "settings/modsound.h"
#include "model/racers.h"
#include "track/clsprotocol3.h"
#include "support/tempfolder.h"
#include "recordingprotocol.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>

namespace vyntest {

inline void clearEngine() {
  vyn::ResetProgramState();
  vyn::ModSound::LapSoundFile = {QStringLiteral("best.wav"), QStringLiteral("lap.wav"), QStringLiteral("pb.wav")};
}

// The file names of the sounds played so far, in order, without their folders.
inline QStringList playedSounds(const vyn::ScopedTestServices& seams) {
  QStringList out;
  for (const auto& play : seams.sounds.plays) out << play.file.section('/', -1);
  return out;
}

// A race of the given type over numLaps laps (lap limit) or minutes (time limit, when above 0);
// a type of 1 or below is practice.
inline void raceFormat(int16_t type, int16_t numLaps, float minutes = 0) {
  using namespace vyn;
  g.RaceFormat.RaceType = type;
  g.RaceFormat.NumLaps = numLaps;
  g.RaceFormat.RaceMinutes = minutes;
  g.RaceFormat.RaceEndBy = QString::fromLatin1(minutes > 0 ? kRaceEndByMinutes : kRaceEndByLaps);
  g.IsPractice = type <= 1 ? -1 : 0;
}

// Heat 1 of numHeats, run on the lanes of sequence: lanes 1..NumLanes hold racers 1..NumLanes, except
// the empty lanes given.
inline void heatOne(int16_t numHeats, const QString& sequence, std::initializer_list<int> emptyLanes = {}) {
  using namespace vyn;
  g.RaceFormat.HeatRace = -1;
  modRotation::LaneSequence = sequence;
  modRotation::NumHeats = numHeats;
  modRotation::CurHeat = 1;
  modRotation::NumRacers = g.NumLanes;
  for (int lane = 1; lane <= g.NumLanes; ++lane) {
    const bool empty = std::find(emptyLanes.begin(), emptyLanes.end(), lane) != emptyLanes.end();
    modRotation::RacerByLaneHeat(lane, 1) = int16_t(empty ? 0 : lane);
    if (!empty) {
      modRotation::LaneByRacerHeat(lane, 1) = int16_t(lane);
      modRotation::RunByRacerHeat(lane, 1) = 1;
    }
  }
}

// A track interface stand-in: each read moves the race clock on by stepMs and delivers the
// crossings that are due to the lap counter.
struct TrackStandIn {
  // Lane crosses at first, then every lapMs, n crossings in all.
  void drive(int lane, int32_t first, int32_t lapMs, int n) {
    for (int k = 0; k < n; ++k) crossings.emplace(first + k * lapMs, lane);
  }
  void read() {
    vyn::g.HwTimeMs += stepMs;
    while (!crossings.empty() && crossings.begin()->first <= vyn::g.HwTimeMs) {
      const int lane = crossings.begin()->second;
      crossings.erase(crossings.begin());
      vyn::race::CountLap(int16_t(lane), vyn::g.HwTimeMs);
    }
  }
  std::multimap<int32_t, int> crossings;
  int32_t stepMs = 30;
};

// The protocol object of a test of the race loop: its reads of the port (the race loop's GetData)
// are a track stand-in's; everything else the program says to the interface goes to the protocol
// object it is given.
class StandInReads final : public vyn::Iprotocol {
public:
  StandInReads(TrackStandIn& track, std::unique_ptr<vyn::Iprotocol> rest) : track_(track), rest_(std::move(rest)) {}
  void GetData() override { track_.read(); }
  void InitSensorBits() override { rest_->InitSensorBits(); }
  void SetRelayType() override { rest_->SetRelayType(); }
  void SetDebounce(int16_t n) override { rest_->SetDebounce(n); }
  void SetTrackCallButton(int16_t n) override { rest_->SetTrackCallButton(n); }
  QString GetVersion(bool showErr) override { return rest_->GetVersion(showErr); }
  QString GetVersion2() override { return rest_->GetVersion2(); }
  void comOutput(const QString& s) override { rest_->comOutput(s); }
  void SendRelayON(bool bOn) override { rest_->SendRelayON(bOn); }
  void SensorVerification() override { rest_->SensorVerification(); }
  void SendSensorType() override { rest_->SendSensorType(); }
  void SendNoOfLanes(int16_t n) override { rest_->SendNoOfLanes(n); }
  void SendTrackNum(const QString& s) override { rest_->SendTrackNum(s); }
  void SendWirelessSellTime(int16_t n) override { rest_->SendWirelessSellTime(n); }
  void InitHardware() override { rest_->InitHardware(); }
  void Start() override { rest_->Start(); }
  void Pause() override { rest_->Pause(); }
  void Power(int16_t n) override { rest_->Power(n); }
  int16_t AutoDetectComPort() override { return rest_->AutoDetectComPort(); }

private:
  TrackStandIn& track_;
  std::unique_ptr<vyn::Iprotocol> rest_;
};

// A track interface on a port in memory that answers the version request, and the program's
// protocol object speaking to it. The crossings of a race come from the test: given a track
// stand-in, the race loop's reads are the stand-in's.
struct InterfaceInMemory {
  explicit InterfaceInMemory(TrackStandIn* reads = nullptr) {
    vyn::setMSComm1(&link);
    link.setPortOpen(true);
    link.onWait([this](int) {
      if (link.InBufferCount() == 0) link.feed("V3.0\r\n");
    });
    auto program = std::make_unique<vyn::clsProtocol3>();
    if (reads != nullptr) {
      vyn::Protocol = std::make_unique<StandInReads>(*reads, std::move(program));
    } else {
      vyn::Protocol = std::move(program);
    }
  }
  ~InterfaceInMemory() {
    vyn::Protocol.reset();
    link.setPortOpen(false);
    vyn::setMSComm1(nullptr);
  }
  InterfaceInMemory(const InterfaceInMemory&) = delete;
  InterfaceInMemory& operator=(const InterfaceInMemory&) = delete;
  vyn::MemoryLink link;
};

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    using namespace vyn;
    clearEngine();
    modFiles::FileMkDir();
    g.NumLanes = 4;
    g.FirstLapMinus1 = -1;
    g.MinLapTimeSec = 2.0f;
    appSettings().options.MinLapTimeIndex = 20;  // "2.00"
    for (int lane = 1; lane <= 8; ++lane) {
      appSettings().installationControls.TrackBackColor[size_t(lane)] = g.RowColorByLane[size_t(lane)] = 0x101010 * lane;
    }
    modRotation::CurHeat = 1;
    race::Reset();
    race::StartReset();
    seams.sounds.plays.clear();
  }
  void TearDown() override { clearEngine(); }

  // Counts a crossing of lane at clock T.
  static void cross(int lane, int32_t T) { vyn::race::CountLap(int16_t(lane), T); }
  // The lane's lap count.
  static int laps(int lane) { return vyn::g.LapCountByLane[size_t(lane)]; }
  // The sounds played so far, by file name.
  QStringList sounds() const { return playedSounds(seams); }

  TempFolders folders;
  vyn::ScopedTestServices seams;
};

// An engine at rest in demo mode; timer is race control's race loop timer (the test fires its
// events).
class DemoRaceTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    vyn::g.DemoMode = 1;
  }

  vyn::RaceTimer& timer = vyn::race::Timer1();
};

}  // namespace vyntest
