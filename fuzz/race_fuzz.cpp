// A race run from any race-format file: the file is loaded as at start-up (clamped), then a demo
// race of that format runs for a few ticks of the race loop, short and long, through its clock,
// simulated crossings, finish rules, sounds and the result files of its end. The sanitizers watch
// every conversion on the way.
#include "fuzzfolder.h"

#include "common/apperror.h"
#include "engine/programstate.h"
#include "engine/raceengine.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "settings/modsound.h"
#include "settings/raceformatfile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vynfuzz::useOwnDataFolder();
  vynfuzz::removeResultFiles();
  vyn::ScopedTestServices seams;
  vyn::ResetProgramState();
  vyn::ModSound::RaceSoundOn.fill(-1);
  vyn::g.NumLanes = 4;
  vynfuzz::putFile(QStringLiteral("settings/") + QString::fromLatin1(vyn::kRaceFormatFileName),
                   QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  try {
    vyn::frmVynRaceFormat::LoadRaceFormatFile(QString::fromLatin1(vyn::kRaceFormatFileName), vyn::g.RaceFormat);
  } catch (const vyn::AppError&) {
    return 0;
  }
  vyn::g.IsPractice = vyn::g.RaceFormat.RaceType <= 1 ? -1 : 0;
  vyn::g.DemoMode = 1;
  vyn::g.FirstLapMinus1 = -1;
  vyn::g.MinLapTimeSec = 1.0f;
  vyn::g.CoastTimeMs = 2000;
  vyn::modRotation::NumRacers = 4;
  vyn::modRotation::CurHeat = 1;
  vyn::modRotation::LaneSequence = vyn::g.RaceFormat.Sequence[2];
  vyn::race::Reset();
  vyn::race::StartReset();
  for (int tick = 0; tick < 40; ++tick) vyn::race::Timer1_Timer(30);
  for (int tick = 0; tick < 40; ++tick) vyn::race::Timer1_Timer(45000);
  if (vyn::raceScreen.ClockMinutes < 0 || vyn::raceScreen.ClockSeconds < 0 || vyn::raceScreen.ClockSeconds > 59) {
    std::abort();
  }
  return 0;
}
