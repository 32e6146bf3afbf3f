#pragma once
// The application shell without windows: the version texts of the splash and about windows, the
// system information the about box shows and the tips of the tip window.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vyn::appshell {

// The splash window: "Version " major "." minor "." revision ("Version 9.6.1").
QString SplashVersionText();
// The about box: "Quorvel Vyn Timer Version " major "." minor revision ("... Version 9.61").
QString AboutVersionText();

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";
// What this system can tell about itself: operating system, kernel, processor, Qt version, the
// serial devices and the program's folders.
QString SystemInformationText();
// frmVynAbout.StartSysInfo: shows the system information (title "System Information"), or
// "System Information Is Unavailable At This Time" when there is none.
void StartSysInfo();

// The user manual in the manuals folder: "user-manual.pdf" when the installation has one, else the
// manual it ships ("VynTimer961-Manual.html"), whatever the case of the name.
QString UserManualFile();
inline constexpr const char* kManualTitle = "User Manual";
// Help > User Manual (F1) and the Help buttons: opens the user manual in the desktop's program for
// it. When the manual is missing, or no program on this computer can open it, a message (title
// "User Manual") says so and names the file.
void OpenHelp();
// The track tools' Help buttons: OpenHelp while Help > User Manual may be used (not while a race
// runs); otherwise the manual stays closed.
void OpenHelpWhileHelpMenuOn();

// --- Tip of the day ---
inline constexpr const char* kTipFileName = "TIPOFDAY.TXT";
// The installation's tip file: the installation folder's VynDat/TIPOFDAY.TXT, whatever its case.
QString TipFile();
// frmTip.LoadTips: false when the name is empty or the file does not exist; else each line is a
// tip.
bool LoadTips(const QString& file, QStringList* tips);
// The text shown when the tip file cannot be loaded.
QString TipFileMissingText();
// A random tip number 1..count: the whole part of (random x count + 1); 0 when there is none.
int32_t RandomTipNumber(int32_t count);

}  // namespace vyn::appshell
