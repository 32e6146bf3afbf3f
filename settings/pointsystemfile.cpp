/*
 * Converts the point system between its one-line text and PointSystemFile. Reading first collects
 * all 17 items, then judges each place by its points, because the list position can be derived
 * from them. Writing puts the items out in the same order.
 */
#include "settings/pointsystemfile.h"

#include "common/apperror.h"
#include "common/itemform.h"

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
      // Past the end no later item can be read; after another error only this item stays empty and
      // the loop goes on.
      if (e.number() == int(ErrorNo::InputPastEndOfFile)) break;
    }
  }
  bool sound = true;
  for (int place = 1; place <= 8; ++place) {
    const auto p = size_t(place);
    const std::optional<int>& index = items[p - 1];
    // Place 1 uses items 0 and 8, place 8 uses items 7 and 15, which leaves item 16 for the
    // switch.
    const std::optional<int>& points = items[p + 7];
    if (points && *points >= -16 && *points <= 16) {
      f.PointsByPlace[p] = int16_t(*points);
      f.PointsIndexByPlace[p] = int16_t(16 - *points);
      // 10 points belong to position 6. A missing position also compares unequal, so it marks
      // damage although the points are kept.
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

}  // namespace vyn
