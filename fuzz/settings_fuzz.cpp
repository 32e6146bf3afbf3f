// The start-up load of every settings file into the settings object and the race state, on any
// bytes: the input holds the files one after the other, separated by NUL bytes (a file whose part
// is missing is missing). Whatever the files hold, the values the race reads stay within their
// lists, and the race screen's files and the point system give what the program itself sets.
#include "fuzzfolder.h"

#include "engine/startup.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/installation.h"
#include "settings/options.h"
#include "settings/raceformatfile.h"
#include "settings/racescreen.h"
#include "settings/sounds.h"
#include "setup/pointsystem.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vynfuzz::useOwnDataFolder();
  vyn::ScopedTestServices seams;
  static const auto fresh = std::make_unique<vyn::RaceState>();  // made once: the state is large
  vyn::g = *fresh;
  const char* files[] = {vyn::kInstallationFileName, vyn::kOptionsFileName,   vyn::kSoundsFileName,
                         vyn::kRaceLagFileName,       vyn::kFormHeightFileName, vyn::kSpeedMultiplierFileName,
                         vyn::kPointSystemFileName,   vyn::kRaceFormatFileName};
  const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
  for (qsizetype i = 0; i < qsizetype(std::size(files)); ++i) {
    const QString name = QStringLiteral("settings/") + QString::fromLatin1(files[i]);
    if (i < parts.size()) {
      vynfuzz::putFile(name, parts[i]);
    } else {
      vynfuzz::removeFile(name);
    }
  }
  vyn::LoadSettingsAtStartUp();

  const vyn::AppSettings& s = vyn::appSettings();
  if (vyn::g.NumLanes < 1 || vyn::g.NumLanes > 8 || s.debounceShown() < 1 || s.debounceShown() > 4) std::abort();
  if (s.sensorType() < 0 || s.sensorType() > 1) std::abort();
  if (s.relayTypeText().isEmpty() || s.sensorTypeText().isEmpty()) std::abort();
  if (s.minLapTimeText().isEmpty() || s.startDelayText().isEmpty() || s.firstLapText().isEmpty()) std::abort();
  if (s.delayViewText().isEmpty() || s.delayRotateText().isEmpty()) std::abort();
  for (int lane = 1; lane <= 8; ++lane) (void)s.laneColorName(lane);
  if (vyn::g.RaceFormat.RaceType != vyn::RaceTypes::Practice) std::abort();
  if (vyn::g.RaceFormat.RaceMinutes < 0 || vyn::g.RaceFormat.RaceMinutes > vyn::kLongestRaceMinutes) std::abort();
  // The race screen gets a window height the program sets and captions its headers can show.
  if (vyn::g.FormHeight < vyn::kLowestFormHeight || vyn::g.FormHeight > vyn::kHighestFormHeight) std::abort();
  if (!vyn::g.LagColumnCaption.isEmpty() && !vyn::isLagColumnCaption(vyn::g.LagColumnCaption)) std::abort();
  if (!vyn::g.BestColumnCaption.isEmpty() && !vyn::isBestColumnCaption(vyn::g.BestColumnCaption)) std::abort();
  if (vyn::g.TimeIncrementIndex < -1 || vyn::g.TimeIncrementIndex > vyn::kLastTimeIncrementIndex) std::abort();
  // The points scored are the points the window's lists show.
  for (int place = 1; place <= 8; ++place) {
    const int points = vyn::modRotation::PointsByPlace(place);
    if (points < -16 || points > 16 || vyn::modRotation::PointsIndexByPlace(place) != 16 - points) std::abort();
  }
  if (vyn::modRotation::AddLapsToPoints != 0 && vyn::modRotation::AddLapsToPoints != 1) std::abort();
  return 0;
}
