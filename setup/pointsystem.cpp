#include "setup/pointsystem.h"

#include "common/itemform.h"
#include "common/textfile.h"
#include "results/resultgrids.h"
#include "settings/modfiles.h"
#include "setup/racers.h"

#include <algorithm>

namespace vyn {

QStringList pointsList() {
  QStringList out;
  for (int v = 16; v >= -16; --v) out << QString::number(v);
  return out;
}

void readPointSystemItems(const QString& text, PointSystemFile& f) {
  ItemReader r(text);
  for (int place = 1; place <= 8; ++place) f.PointsIndexByPlace[size_t(place)] = r.readInt16();
  for (int place = 1; place <= 8; ++place) f.PointsByPlace[size_t(place)] = r.readInt16();
  f.AddLapsToPoints = r.readInt16();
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
    int16_t index = f.PointsIndexByPlace[size_t(place)];
    if (index < 0 || index > 32) index = int16_t(std::clamp(16 - int(f.PointsByPlace[size_t(place)]), 0, 32));
    PointsIndexByPlace(place) = index;
    PointsByPlace(place) = f.PointsByPlace[size_t(place)];
  }
  PointsByPlace(0) = 0;
  AddLapsToPoints = f.AddLapsToPoints;
  // The points shown in the result tables follow.
  MarkResultsChanged();
}
}  // namespace

void LoadPointSystem() {
  PointSystemFile f = fromTables();
  try {
    readPointSystemItems(readAnsiFile(path()), f);
  } catch (...) {
    putInTables(f);
    throw;
  }
  putInTables(f);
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
