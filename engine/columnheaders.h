#pragma once
// The column headers of the race screen: a click moves a header to its next mode, which chooses
// what the column shows and is drawn as its caption; the choices are kept in RaceLag.dat by caption.
namespace vyn::race {

// Best column: practice "Best Lap" -> "MPH" (-> "Time Left" when selling time) -> "Best Lap";
// races "Best Lap" -> "MPH" -> "Median" -> "T-Laps" -> "Time Left" (when selling time, else
// "Best Lap") -> "Best Lap". During a race the screen is redrawn and the choice saved.
void lblBestLap_Click();
// Lag column: practice "Median" -> "Best Lap" -> "Median"; races "Lag Behind" -> "Lag First" ->
// "Median" -> "Lag Behind". The choice is saved at once; during a race the screen is redrawn.
void lblLag_Click();
// Lap column, only in the timed and lap heats (race types 5..8): "Lap" <-> "T-Laps".
void lblLapNumber_Click();

// At the end of the program: the header captions become the saved choices (an empty caption
// becomes "Lag First" / "Best Lap") and RaceLag.dat is written. A failed write is thrown
// (AppError) to the caller, which reports it.
void SaveColumnChoices();

}  // namespace vyn::race
