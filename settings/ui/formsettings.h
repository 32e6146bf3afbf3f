#pragma once
// Window placement memory for windows: a window loads its placement in its load step and saves it
// when it closes, in the state its caller allows. The file is named after the window's object
// name (frmVynTimer, frmVynViewLaps, frmVynCountdown, frmRotationCountDown, frmNextHeat,
// FrmViewlaps2, frmVynSummary, frmVynResults, frmBestLaps, frmQualify).
#include "settings/formplacement.h"

class QWidget;

namespace vyn::modFormSettings {

// Twips of the window's screen (px = twips x logical dpi / 1440).
double TwipsPerPixel(const QWidget* window);

// Stores the window's placement in its file: the frame it was last seen at on the screen since its
// load (before the window manager has framed it, the place its load gave it). A window not shown
// since its load stores nothing, and neither does one never loaded that is not on the screen now.
// True when it stored. No trap: errors are thrown (AppError) to the caller.
bool SaveFormSettings(const QWidget* window);

// Reads the window's file, keeps it on the screen and applies it (frmRotationCountDown takes only
// the position). A missing file leaves the design placement and returns false; a damaged one
// throws AppError to the caller. From here on the placement code follows where the window is.
bool LoadFormSettings(QWidget* window);

// In which state a window saves its placement when it closes.
enum class SaveWhen {
  NormalState,   // neither minimized nor maximized
  NotMinimized,  // a maximized window stores its maximized size
  Always,
};
// SaveFormSettings when the window's state allows it; true when it stored. Errors are thrown.
bool SaveFormSettingsIf(const QWidget* window, SaveWhen when);

// For a window that sizes itself to what it shows, called each time it has done so: its frame,
// title bar and borders included, is kept whole inside the usable area of its screen (the screen
// less its panels), once the events of the moment are handled (a layout that gives the window its
// size among them), and from then on whenever it is shown (once the window manager has framed it):
// it moves up or left as far as it needs, and where it is larger than that area it is made as large
// as the area (what it shows then scrolls). A place or size the operator gives it stands, and so
// does a maximized or minimized window.
void KeepWholeOnScreen(QWidget* window);

// The placement files of windows that keep their place quietly. They live in the settings folder
// only: before it is known none is read or written. A missing or damaged file leaves the design
// placement; a failed write keeps the placement stored before.
void LoadPlacementQuietly(QWidget* window);
void SavePlacementQuietly(const QWidget* window, SaveWhen when);

}  // namespace vyn::modFormSettings
