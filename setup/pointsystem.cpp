#include "setup/pointsystem.h"

#include "common/apperror.h"
#include "common/itemform.h"
#include "common/textfile.h"
#include "model/racers.h"
#include "settings/defaults.h"
#include "settings/filedamage.h"
#include "settings/modfiles.h"

#include <algorithm>
#include <optional>

namespace vyn {

QStringList pointsList() {
  QStringList out;
  for (int v = 16; v >= -16; --v) out << QString::number(v);
  return out;
}

bool readPointSystemItems(const QString& text, PointSystemFile& f, const PointSystemFile& defaults) {
  // Every item as a number, or nothing where the text holds no number there.
  std::array<std::optional<int>, 17> items;
  ItemReader r(text);
  for (auto& item : items) {
    try {
      item = r.readInt16();
    } catch (const AppError& e) {
      if (e.number() == int(ErrorNo::InputPastEndOfFile)) break;
    }
  }
  bool sound = true;
  for (int place = 1; place <= 8; ++place) {
    const auto p = size_t(place);
    const std::optional<int>& index = items[p - 1];
    const std::optional<int>& points = items[p + 7];
    if (points && *points >= -16 && *points <= 16) {
      f.PointsByPlace[p] = int16_t(*points);
      f.PointsIndexByPlace[p] = int16_t(16 - *points);
      if (index != 16 - *points) sound = false;
    } else {
      f.PointsByPlace[p] = defaults.PointsByPlace[p];
      f.PointsIndexByPlace[p] = defaults.PointsIndexByPlace[p];
      sound = false;
    }
  }
  f.PointsByPlace[0] = 0;
  f.PointsIndexByPlace[0] = 0;
  const std::optional<int>& addLaps = items[16];
  if (addLaps == 0 || addLaps == 1) {
    f.AddLapsToPoints = int16_t(*addLaps);
  } else {
    f.AddLapsToPoints = defaults.AddLapsToPoints;
    sound = false;
  }
  return sound;
}

QString pointSystemFileText(const PointSystemFile& f) {
  ItemWriter w;
  for (int place = 1; place <= 8; ++place) w.write(int(f.PointsIndexByPlace[size_t(place)]));
  for (int place = 1; place <= 8; ++place) w.write(int(f.PointsByPlace[size_t(place)]));
  w.write(int(f.AddLapsToPoints));
  return w.endLine().text();
}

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
    PointsByPlace(place) = int16_t(16 - position);
  }
  MarkResultsChanged();
}

void SavePointSystem() {
  writeAnsiFile(path(), pointSystemFileText(fromTables()), WriteMode::Replace);
}

}  // namespace modVynTimer
}  // namespace vyn
