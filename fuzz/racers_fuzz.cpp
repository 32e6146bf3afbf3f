// The racer files on any bytes: the lane names (racers/Racers.txt) into the race screen, the
// roster (racers/Racers_all.txt) into the name lists, the round-robin field and a qualifying file.
// Whatever the bytes, no list holds a name the program could not have written, none holds more
// entries than its table, and each file is told at most once.
#include "fuzzfolder.h"

#include "common/apperror.h"
#include "settings/captions.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "settings/filedamage.h"
#include "setup/qualifyfile.h"
#include "settings/roster.h"

#include <cstdint>
#include <cstdlib>

namespace {
void requireNames(const QStringList& names, qsizetype most) {
  if (names.size() > most) std::abort();
  for (const QString& name : names) {
    if (!vyn::isReadableName(name)) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vynfuzz::useOwnDataFolder();
  vyn::ScopedTestServices seams;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  vyn::g.NumLanes = 8;
  vyn::g.RacerNameByLane = {};

  vynfuzz::putFile(QStringLiteral("racers/Racers.txt"), bytes);
  vyn::race::LoadNames();
  vyn::race::LoadNames();
  for (int lane = 1; lane <= 8; ++lane) {
    if (!vyn::isReadableName(vyn::g.RacerNameByLane[size_t(lane)])) std::abort();
    if (vyn::holdsControlCharacter(vyn::raceScreen.lblName[size_t(lane)].Caption)) std::abort();
  }

  vynfuzz::putFile(QString::fromLatin1(vyn::kRosterFileName), bytes);
  const QStringList roster = vyn::readRoster();
  requireNames(roster, vyn::kMaxRosterNames);
  if (roster.size() > bytes.size() + 1) std::abort();
  vyn::modVynTimer::LoadNamesIntoComboBoxes();
  if (vyn::windowTitles.SelectName[1] != roster + QStringList{QStringLiteral("Empty")}) std::abort();

  vynfuzz::putFile(QStringLiteral("settings/") + QString::fromLatin1(vyn::kRoundRobinFileName), bytes);
  QStringList field;
  try {
    vyn::readRoundRobinField(&field);
  } catch (const vyn::AppError&) {
  }
  requireNames(field, vyn::kMaxRoundRobinNames);

  vynfuzz::putFile(QStringLiteral("qualifiers/Qualify.txt"), bytes);
  QStringList qualifiers;
  try {
    qualifiers = vyn::modQualify::ReadQualifyFile(vyn::DataFolder + QStringLiteral("qualifiers/Qualify.txt"));
  } catch (const vyn::AppError&) {
  }
  requireNames(qualifiers, vyn::modQualify::kMaxQualifiers);

  // Four files read: at most one message each.
  if (seams.prompts.messages().size() > 4) std::abort();
  return 0;
}
