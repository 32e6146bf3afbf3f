/*
 * Moves the points for places 1 to 8 and the add-laps setting between the settings file and the
 * modRotation tables. Loading and taking new choices both change the tables and mark the results
 * as changed. TakePointChoices writes no file, so SavePointSystem must follow it if the choices
 * are to last.
 */
#include "setup/pointsystem.h"

#include "common/apperror.h"
#include "common/textfile.h"
#include "model/racers.h"
#include "settings/defaults.h"
#include "settings/filedamage.h"
#include "settings/modfiles.h"

#include <algorithm>

namespace vyn {
namespace modVynTimer {

namespace {
QString path() { return SettingsFolder + QString::fromLatin1(kPointSystemFileName); }

PointSystemFile fromTables() {
  using namespace modRotation;
  PointSystemFile f;
  for (int place = 1; place <= 8; ++place) {
    f.PointsIndexByPlace[size_t(place)] = PointsIndexByPlace(place);
    f.PointsByPlace[size_t(place)] = PointsByPlace(place);
  }
  f.AddLapsToPoints = AddLapsToPoints;
  return f;
}

void putInTables(const PointSystemFile& f) {
  using namespace modRotation;
  for (int place = 1; place <= 8; ++place) {
    PointsIndexByPlace(place) = f.PointsIndexByPlace[size_t(place)];
    PointsByPlace(place) = f.PointsByPlace[size_t(place)];
  }
  // The file struct is copied for places 1 to 8 only, so place 0 is set here to give no points.
  PointsByPlace(0) = 0;
  AddLapsToPoints = f.AddLapsToPoints;
  // The points shown in the result tables follow.
  MarkResultsChanged();
}
}  // namespace

void LoadPointSystem() {
  const PointSystemFile shipped = defaultPointSystem();
  QString text;
  try {
    text = readAnsiFile(path());
  } catch (const AppError&) {
    // The defaults go in before the error is passed on, so a caller that catches it still has a
    // full set of points.
    putInTables(shipped);
    throw;
  }
  PointSystemFile f = shipped;
  const bool sound = readPointSystemItems(text, f, shipped);
  putInTables(f);
  reportFileDamage(path(), text, !sound);
}

void TakePointChoices(const std::array<int, 9>& positions, bool addLaps) {
  using namespace modRotation;
  AddLapsToPoints = addLaps ? 1 : 0;
  for (int place = 1; place <= 8; ++place) {
    const int position = std::clamp(positions[size_t(place)], 0, 32);
    PointsIndexByPlace(place) = int16_t(position);
    // Position 0 gives 16 points, 16 gives 0 and 32 gives -16; the clamp treats 40 as 32.
    PointsByPlace(place) = int16_t(16 - position);
  }
  MarkResultsChanged();
}

void SavePointSystem() {
  writeAnsiFile(path(), pointSystemFileText(fromTables()), WriteMode::Replace);
}

}  // namespace modVynTimer
}  // namespace vyn
