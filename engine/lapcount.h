#pragma once
// Lap counting: one sensor crossing of one lane, stamped with the race clock, becomes a counted
// lap, an ignored crossing or a too-short lap; best laps; the manual lap corrections.
#include <cstdint>

namespace vyn::race {

// Debounce window: a crossing within this time of the lane's previous one is ignored.
inline constexpr int32_t kDebounceMs = 600;
// How long the lane row marks a fresh lap, and how long during a track call.
inline constexpr int32_t kLapHoldMs = 1000;
inline constexpr int32_t kLapHoldTrackCallMs = 5000;

// Counts one crossing of lane at clock value T (HwTimeMs when the crossing was read). The single
// entry point for crossings, from the track interface and from the demo simulation.
void CountLap(int16_t lane, int32_t T);

// A crossing read while the track interface's line may still carry noise that could not be seen:
// counted only when a car can have driven a lap since the lane's last counted crossing (at least
// the minimum lap time and half the lane's best lap of the race: a made-up crossing then either
// comes too early and is dropped, or counts the lap and the real crossing after it is dropped),
// and then without a lap time.
void CountDoubtfulLap(int16_t lane, int32_t T);

// The clock of the crossings so far cannot be held against the next ones (the track interface's
// line was away or noisy, or the race clock was set from the program's clock): each lane's next
// crossing counts its lap without a lap time (never too short, never a best lap) and starts the
// lap timing again from there.
void RestartLapTiming();

// True when the lane's best lap is strictly better than every other lane's best of this race.
bool IsOverallBestLap(int16_t lane);

// BestLapMsByLane(1..8) = no best lap.
void ResetBestLaps();

// The operator's corrections of a lane's count: one lap more or less (the racer's laps with it),
// with a sound, then a redraw. They are not held to the lane's finish lap or a lap race's limit, so
// a missed final lap can be added and a spurious one taken off after the finish; the count stays
// within the lap tables (at most their last lap) and never goes below -1 (no crossing). A lane
// outside 1..8 is left alone.
void AddLap(int16_t lane);
void SubtractLap(int16_t lane);

}  // namespace vyn::race
