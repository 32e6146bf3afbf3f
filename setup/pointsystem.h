#pragma once
// The championship point system: the point tables loaded from and saved to the point system file
// (settings/pointsystemfile), and the point-system window's choices.
#include "settings/pointsystemfile.h"

#include <array>
#include <cstdint>

namespace vyn {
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
