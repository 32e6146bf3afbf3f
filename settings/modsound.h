#pragma once
// Which sounds are wanted, playing a wave by name from the lap-sound or race-sound folder, and the
// timed announcements of a running race.
#include <QString>
#include <array>
#include <cstdint>

namespace vyn::ModSound {

// Race sound k wanted (True -1 / False 0); 0..18 used.
extern std::array<int16_t, 21> RaceSoundOn;
// Played-once latches of the timed announcements; 11, 12, 13 and 15 used.
extern std::array<int16_t, 21> RaceSoundPlayed;
// Lap sounds 0 "Overall Best Lap:", 1 "Each Lap:", 2 "Personal Best Lap:": wanted (0/1) and file.
extern std::array<int16_t, 21> LapSoundOn;
extern std::array<QString, 3> LapSoundFile;

// Race sound numbers.
namespace RaceSound {
inline constexpr int StartsIn5Min = 0;
inline constexpr int StartsIn2Min = 1;
inline constexpr int StartsIn1Min = 2;
inline constexpr int StartsIn40Sec = 3;
inline constexpr int StartsIn20Sec = 4;
inline constexpr int StartsIn5Sec = 5;
inline constexpr int GetReady = 6;
inline constexpr int Go = 7;
inline constexpr int YellowFlag = 8;
inline constexpr int WhiteFlag = 9;
inline constexpr int RedFlag = 10;
inline constexpr int OneMinuteLeft = 11;
inline constexpr int FiveMinutesLeft = 12;
inline constexpr int HalfwayRace = 13;
inline constexpr int HalfwayHeat = 14;
inline constexpr int TenSecondsLeft = 15;
inline constexpr int HeatOver = 16;
inline constexpr int RaceOver = 17;
inline constexpr int CheckeredFlag = 18;
inline constexpr int Count = 19;
}  // namespace RaceSound

// Plays a file of the lap-sound folder at volume 80. A failing sound output shows
// "Error n (...) in procedure PlayLapWav of Module ModSound" once for the whole run.
void PlayLapWav(const QString& file);
// Plays a file of the race-sound folder at volume 80. A failing sound output shows
// "Your sound card is not working,  try plugging in speakers or headset and reboot" once.
void PlayRaceWav(const QString& file);
// Time-limited races, on every race-loop tick: "5 Minutes Left.wav" at 302 whole seconds left,
// "1 Minute Left.wav" at 62, "10 Seconds Left.wav" at 11 and the half-time announcement at half
// the race time, each once until ResetSoundFlags.
void PlayTimeLeft();
// Lap-limited races of 4 laps or more, on every race-loop tick: "halfway thru the race.wav" once
// when the leader has half the laps (rounded half to even) still to run.
void PlayHalfWay();
// Clears the played-once latches before a start.
void ResetSoundFlags();

// Forgets which sound problems the operator was already told about (each is told once per run).
void ForgetReportedProblems();

}  // namespace vyn::ModSound
