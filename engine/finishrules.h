#pragma once
// How a race or heat ends: on every tick of the race loop (never in "Practice") the finish rules of
// the race type give the white, checkered or red flag, set the finish laps and the deadline for the
// others, switch track power off, run the coast and finally stop timing.
//
// The end has two stages, kept in RaceOverState: Running -> Coasting (end condition met, track
// power off, crossings still counted until RaceEndMs) -> Over (interface paused, race loop off).
// Every procedure works on the shared race state `g` and the heat tables, so the rules run tick by
// tick without any window.
#include <cstdint>

namespace vyn {

// Pictures of the flag image on the main window.
namespace FlagPicture {
inline constexpr int16_t None = 0;
inline constexpr int16_t Green = 1;
inline constexpr int16_t Idle = 2;
inline constexpr int16_t White = 3;
inline constexpr int16_t Red = 4;
inline constexpr int16_t Yellow = 5;
inline constexpr int16_t Checkered = 6;
}  // namespace FlagPicture

// Text colour of the race-over label once the end is reached.
inline constexpr int32_t kColorRed = 0x0000FF;  // &H00BBGGRR

// The flag of the main window.
struct FlagDisplay {
  int16_t Picture = FlagPicture::None;    // the picture imgQuorvel shows
  int16_t FlagState = FlagPicture::None;  // the flag to show again when a paused race goes on (0: green)
  int32_t RaceOverForeColor = 0;          // text colour of lblRaceOver
};

// The flag shown on the main window of the program.
extern FlagDisplay flagDisplay;

namespace race {

// The dispatcher, run on every tick of the race loop outside "Practice".
void CheckFinish();

// Flags.
void FinishWhiteFlag();
void FinishWhiteFlagHeat();
void FinishCheckeredFlag();
void FinishCheckeredFlagHeat();
void FinishLapTrialFlag();
void FinishFlag();

// End conditions; each acts only while the race is running.
void FinishTimeKill();
void FinishCurrentLap();
void FinishEndNow();
void FinishAllLaps();

// The end of the coast: interface paused, track power off, date stamp, race loop off, then the end
// of the heat or race (RaceOrHeatOver).
void FinishCoast();

// A lane that takes part in the finish: inside the lane count, not disabled, and in a heat race in
// the lane sequence with a racer in the heat tables. Other lanes never hold up the end of a race.
bool LaneTakesPart(int lane);

// The minimum lap time of the options in seconds; that of the default options when the option
// text is not a number.
double OptionMinLapSeconds();

}  // namespace race
}  // namespace vyn
