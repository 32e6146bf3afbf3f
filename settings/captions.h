#pragma once
// The main window kept in step with the settings: its caption, the race title, the column headers
// and the race-result menus by race type; the per-lane controls shown for the lane count; the
// window height; the racer-name lists and row colours of the lanes.
//
// The procedures write the core's window model (`windowTitles` here, the column headers in
// `raceScreen`); the windows draw it. The texts are built by plain functions, so every caption
// can be checked without a window.
#include "common/apperror.h"
#include "model/racestate.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vyn {

// What the captions and layout procedures set on the windows.
struct WindowTitles {
  QString Caption;                       // frmVynTimer's window caption
  QString lblRaceFormat;                 // the race title label
  bool mnuRaceResultsEnabled = false;    // "Race Results"
  bool mnuHeatSequenceEnabled = false;   // "Rotation Sequence"
  bool mnuViewHeatsEnabled = false;      // the summary window's "&Race Results"
  int32_t HeightTwips = 0;               // main window height set by SetFormHeight (0: never set)
  LaneArray<bool> LaneControlsVisible{}; // per-lane controls of the main and setup windows
  LaneArray<QStringList> SelectName;     // items of each lane's racer-name list
};

// The one window model of the program.
extern WindowTitles windowTitles;

// Program version numbers shown in the practice caption.
struct ProgramVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
};
ProgramVersion programVersion();

namespace modVynTimer {

// Window caption for a start method (StartMethods), or a null text when no method is chosen.
// minLapSec is written as a plain decimal number.
QString StartMethodCaption(int16_t startMethod, const QString& trackNumber, int16_t startDelaySec,
                           float minLapSec);
// The window caption of practice: "Vyn Timer Track#" t " - Version " major "." minor revision.
QString VersionCaption(const QString& trackNumber);
// The race title for a race type ("Practice", "10 Lap Race", "Round Robin #3/12" ...).
QString RaceTitleFor(const RaceFormatRecord& rf, int curHeat, int numHeats);
// Window height in twips for a lane count 2..8; 0 for any other count.
int32_t FormHeightFor(int lanes);

// Captions, race title, column headers and race-result menus, from the options (the minimum lap
// time applied again by the settings), RaceLag.dat (LoadColumnChoices) and the race format.
void UpdateCaptions();
// The column choices of RaceLag.dat (LagColumnCaption, BestColumnCaption, TimeIncrementIndex):
// those of a new installation when the file is missing, and for the items of a damaged file that
// cannot be used. Read at start-up and at each caption update. A read that fails keeps the
// captions of a new installation and hands its error to unreadable, when given.
void LoadColumnChoices(const ReadErrorSink& unreadable = {});
// FormHeight from FormHeight.dat at start-up: the height for the lane count (or the shipped one
// for a single lane) when the file is missing, cannot be read (its error handed to unreadable, when
// given) or holds no height the window is given.
void LoadFormHeight(const ReadErrorSink& unreadable = {});
// Per-lane controls shown for lanes 1..NumLanes and hidden above.
void ShowLaneControls();
// Main window height for the lane count (2..8 lanes), written to FormHeight.dat.
void SetFormHeight();
// Each lane's racer-name list from the roster, ending with "Empty"; the row colour of each lane.
void LoadNamesIntoComboBoxes();

}  // namespace modVynTimer

namespace race {
// The name caption of a lane disabled in the installation settings.
inline const QString kDisabled = QStringLiteral(" Disabled");
// Racer names of the lanes from the racer name list, and the lane name captions.
void LoadNames();
}  // namespace race

}  // namespace vyn
