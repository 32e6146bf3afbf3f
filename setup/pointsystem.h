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

namespace modVynTimer {
// Reads SettingsFolder & "VynPointSystem.dat" into the point tables (PointsIndexByPlace,
// PointsByPlace, AddLapsToPoints), so that the scoring and the window's lists always agree.
// What a damaged file cannot give takes the shipped points (readPointSystemItems), and the
// operator is told once. A file that cannot be read (a missing file) puts the shipped points in
// the tables and throws AppError for the caller. Place 0 stays 0.
void LoadPointSystem();
// Writes the point tables to the file (written whole: beside, then renamed).
void SavePointSystem();
// The choices of the point-system window into the point tables: the list position of each place
// 1..8 (its points are 16 - position) and the add-laps box.
void TakePointChoices(const std::array<int, 9>& positions, bool addLaps);
// The point-system window's height in twips for a lane count.
inline int32_t PointSystemHeightTwips(int lanes) { return lanes * 432 + 1550; }
}  // namespace modVynTimer

}  // namespace vyn
