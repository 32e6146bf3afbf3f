#pragma once
// The championship point system file VynPointSystem.dat: one line of 17 integers, the list
// positions chosen for places 1..8, the points of places 1..8 and the add-laps switch.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vyn {

inline constexpr const char* kPointSystemFileName = "VynPointSystem.dat";

// The 33 entries of each place's list: "16" down to "-16"; position p is 16 - p points.
QStringList pointsList();

struct PointSystemFile {
  std::array<int16_t, 9> PointsIndexByPlace{};  // places 1..8 (0 unused)
  std::array<int16_t, 9> PointsByPlace{};       // places 1..8 (0 unused, always 0)
  int16_t AddLapsToPoints = 0;                  // 0/1
  bool operator==(const PointSystemFile&) const = default;
};

// Reads the 17 items into f. Each place takes its points (-16..16) and the list position that
// shows them (16 - points); a place whose points the text does not hold or that lie outside the
// list takes the place's values of `defaults`, and so does an add-laps switch other than 0/1.
// Returns false when the text held anything the program does not write (a list position that
// does not show its place's points included): it is damaged.
bool readPointSystemItems(const QString& text, PointSystemFile& f, const PointSystemFile& defaults);
QString pointSystemFileText(const PointSystemFile& f);

}  // namespace vyn
