/*
 * Supplies the texts and decisions behind the splash, about, help and tip windows. Help runs from
 * choosing a manual file to handing it to the desktop, with a message box only when one of these
 * steps fails. Tips run from the lines of a text file to a number drawn within their count; a file
 * that cannot be loaded is answered with false, not with a message. No state is kept here between
 * calls.
 */
#include "settings/appshell.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "settings/captions.h"
#include "model/mainmenus.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/serial/portmap.h"
#include "platform/services.h"
#include "settings/modfiles.h"

#include <QSysInfo>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace vyn::appshell {

QString SplashVersionText() {
  const ProgramVersion v = programVersion();
  return QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

QString AboutVersionText() {
  const ProgramVersion v = programVersion();
  return QStringLiteral("Quorvel Vyn Timer Version %1.%2%3").arg(v.major).arg(v.minor).arg(v.revision);
}

QString SystemInformationText() {
  QStringList lines;
  lines << QStringLiteral("Operating system: ") + QSysInfo::prettyProductName();
  lines << QStringLiteral("Kernel: ") + QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
  lines << QStringLiteral("Processor: ") + QSysInfo::currentCpuArchitecture();
  lines << QStringLiteral("Computer name: ") + QSysInfo::machineHostName();
  lines << QStringLiteral("Qt version: ") + QString::fromLatin1(qVersion());
  const QStringList devices = serialports::SystemDevices();
  lines << QStringLiteral("Serial devices: ") + (devices.isEmpty() ? QStringLiteral("none") : devices.join(QStringLiteral(", ")));
  lines << QStringLiteral("Program folder: ") + modFiles::installFolder();
  lines << QStringLiteral("Data folder: ") + DataFolder;
  return lines.join(QStringLiteral("\r\n"));
}

void StartSysInfo() {
  const QString text = SystemInformationText();
  if (text.isEmpty()) {
    MsgBox(QString::fromLatin1(kSysInfoUnavailable));
    return;
  }
  MsgBox(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("System Information"));
}

// The second name is returned without checking that it exists, so callers must check. That also
// gives them a path to name in a message.
QString UserManualFile() {
  const QString pdf = resolveCase(ManualsFolder + QStringLiteral("user-manual.pdf"));
  if (existsAnyCase(pdf)) return pdf;
  return resolveCase(ManualsFolder + QStringLiteral("VynTimer961-Manual.html"));
}

void OpenHelp() {
  const QString manual = UserManualFile();
  QString text;
  // Existence is tested before opening, so a missing file is not reported as a missing program.
  // Success returns early, and the message box below is reached only with a text set.
  if (!existsAnyCase(manual)) {
    text = QStringLiteral("The user manual was not found:\r\n") + manual;
  } else if (!services().shell().openDocument(manual)) {
    text = QStringLiteral("No program on this computer could open the user manual:\r\n") + manual +
           QStringLiteral("\r\n\r\nOpen it in a web browser.");
  } else {
    return;
  }
  MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QString::fromLatin1(kManualTitle));
}

void OpenHelpWhileHelpMenuOn() {
  if (mainMenus.mnuHelp) OpenHelp();
}

QString TipFile() { return resolveCase(modFiles::installFolder() + QStringLiteral("VynDat/") + QLatin1String(kTipFileName)); }

// On false the list behind tips is left as it was; it is assigned only after the whole file has
// been read.
bool LoadTips(const QString& file, QStringList* tips) {
  if (file.isEmpty() || !existsAnyCase(file)) return false;
  try {
    QString text = readAnsiFile(file);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A final line end would make split add an empty tip, so one is removed: "a\r\nb\r\n" gives
    // two tips. Blank lines elsewhere stay as empty tips.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    *tips = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
  } catch (const AppError&) {
    return false;
  }
  return true;
}

QString TipFileMissingText() {
  const QString name = QString::fromLatin1(kTipFileName);
  return QStringLiteral("That the ") + name + QStringLiteral(" file was not found? ") + QStringLiteral("\r\n\r\n") +
         QStringLiteral("Create a text file named ") + name + QStringLiteral(" using NotePad with 1 tip per line. ") +
         QStringLiteral("Then place it in the same directory as the application. ");
}

int32_t RandomTipNumber(int32_t count) {
  if (count <= 0) return 0;
  const double r = services().random().next();
  // With a count of 5, a draw of 0.5 gives floor(3.5) = 3. The limits hold the result in range
  // even for a draw of exactly 1, which would give 6.
  return std::clamp<int32_t>(int32_t(std::floor(r * count + 1)), 1, count);
}

}  // namespace vyn::appshell
