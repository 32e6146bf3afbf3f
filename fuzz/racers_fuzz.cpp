// The racer files on any bytes: the lane names (racers/Racers.txt) into the race screen, the
// roster (racers/Racers_all.txt) into the name lists, and the round-robin field.
#include "fuzzfolder.h"

#include "common/apperror.h"
#include "engine/captions.h"
#include "engine/raceengine.h"
#include "engine/racestate.h"
#include "platform/services.h"
#include "setup/roster.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vynfuzz::useOwnDataFolder();
  vyn::ScopedTestServices seams;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  vyn::g.NumLanes = 8;
  vyn::g.RacerNameByLane = {};

  vynfuzz::putFile(QStringLiteral("racers/Racers.txt"), bytes);
  vyn::race::LoadNames();

  vynfuzz::putFile(QString::fromLatin1(vyn::kRosterFileName), bytes);
  const QStringList roster = vyn::readRoster();
  if (roster.size() > bytes.size() + 1) std::abort();
  vyn::modVynTimer::LoadNamesIntoComboBoxes();

  vynfuzz::putFile(QStringLiteral("settings/") + QString::fromLatin1(vyn::kRoundRobinFileName), bytes);
  QStringList field;
  try {
    vyn::readRoundRobinField(&field);
  } catch (const vyn::AppError&) {
  }
  if (field.size() > vyn::kMaxRoundRobinNames) std::abort();
  return 0;
}
