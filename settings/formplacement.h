#pragma once
// Window placement memory: one file of 8 bytes per window in the settings folder, named after the
// window ("frmVynTimer", no extension): Top, Left, Width, Height in twips, each a 16-bit signed
// little-endian integer, written over the start of the file in one safe write.
//
// These are the window-free halves; settings/ui/formsettings.h reads and applies them to a window.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

namespace vyn {

struct FormPlacement {
  int16_t Top = 0;
  int16_t Left = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  bool operator==(const FormPlacement&) const = default;
};

inline constexpr int kFormPlacementBytes = 8;

namespace modFormSettings {

// The folder of the placement files (ends with "/"); set once at start-up to SettingsFolder.
void SetFormSettingsFolder(const QString& folder);
QString FormSettingsFolder();
// FormSettingsFolder & window name.
QString PlacementFile(const QString& windowName);

// A value in twips as stored: the nearest whole number, kept within the 16-bit range (a window
// beyond 32767 twips on a wide desktop is stored at the edge of the range).
int16_t ToStored(double twips);

QByteArray PlacementBytes(const FormPlacement& p);
// The placement in the first 8 bytes; throws AppError 62 when there are fewer.
FormPlacement PlacementFromBytes(const QByteArray& bytes);

// Writes the 8 bytes over the start of the window's file (created when missing; a longer file
// keeps its other bytes), replacing the file in one safe write: a failed write leaves the
// previous file whole. Errors are thrown (AppError).
void WritePlacement(const QString& windowName, const FormPlacement& p);
// True and the placement when the window's file exists; false when it does not. A short or
// unreadable file throws AppError.
bool ReadPlacement(const QString& windowName, FormPlacement* p);

// The placement kept on a screen of the given size (twips), in this order: Top below 200 -> 0;
// Top + Height (the height as read) below the screen -> Top 0; Left below 200 -> 0; Height above
// the screen -> the screen's; Height below 100 -> 3000; Width above the screen -> the screen's;
// Width below 200 -> 4500. Then a window whose left edge lies within 200 twips of the screen's
// right edge or beyond it (a monitor that is gone) moves to Left 0.
FormPlacement ClampToScreen(FormPlacement p, int32_t screenWidth, int32_t screenHeight);

// A window's frame (pixels) kept where it can be reached: a frame whose top-left corner lies on none
// of the screens (a place between screens of different sizes, or on a screen that is gone) moves
// to the nearest screen, as far in as its size needs to lie on it where it can; a frame whose
// corner is on a screen stays as it is. Without screens it stays.
QRect KeptOnAScreen(const QRect& frame, const std::vector<QRect>& screens);

// A window's frame (pixels) kept whole inside a screen's usable area: a frame larger than the area
// across or down is made as wide or as high as the area, and a frame that reaches beyond an edge
// moves in, as little as it needs; one inside the area stays as it is.
QRect WithinArea(const QRect& frame, const QRect& area);

// The window that keeps its design size and takes only its saved position.
inline constexpr const char* kKeepsSizeWindow = "frmRotationCountDown";

}  // namespace modFormSettings
}  // namespace vyn
