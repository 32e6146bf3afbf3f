#pragma once
// What the operator's clicks on the race screen's labels do to the race state: best-lap resets of
// a lane, the race title's toggle, the choice of a lane's racer name, the font size of the lane
// rows, and the pointers and tips the labels show. The main window forwards its label events here.
#include <QString>
#include <optional>

namespace vyn::modVynTimer {

// lblBest_Click(row): in practice the lane's best lap and lap count start again; in every format,
// while the race timer runs and the best header shows neither "Median" nor "MPH", the best lap of
// the lane on that row is forgotten and its cell emptied.
void lblBest_Click(int row);
// lblLagTime_Click(row): the same with the lag cell; the practice reset only while the lag header
// shows "Best Lap", and it keeps the lane's lap count.
void lblLagTime_Click(int row);
// The race title shows the race format, or the track name when it shows the race format.
void lblRaceFormat_Click();

// A name chosen in a lane's list: warns when another lane carries it already (the name is taken
// all the same), writes it into the lane's label, takes every enabled lane's label as its racer
// name and saves the names. False when the save failed (reported).
bool Select_Name_Click(int lane, const QString& chosen);

// The font size of the lane rows after F8 (step -1) or F9 (step +1) from the current size: the
// nearest whole number plus step, none when it leaves 16..59.
std::optional<int> StepFontSize(double current, int step);

// The caption "Demo - " and the heat format's name shown by Select Racers in demo mode; a null
// text when the format has no heats or demo mode is off.
QString DemoRacersTitle();

// Mouse pointers over the labels.
enum class Pointer { Default, Hand, Racer };
struct PointerTip {
  Pointer pointer = Pointer::Default;
  QString tip;
};
PointerTip lblBestLapPointer();
PointerTip lblLagPointer();
PointerTip lblLapNumberPointer();
PointerTip lblRaceFormatPointer();
PointerTip lblBestPointer(int row);
// Null when the name label keeps what it had (a heat format, or a race under way).
std::optional<PointerTip> lblNamePointer(int row);

}  // namespace vyn::modVynTimer
