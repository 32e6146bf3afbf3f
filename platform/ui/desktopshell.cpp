/*
 * Opens existing files through the desktop's URL handler and starts programs detached, reporting
 * failure by the returned bool.
 */
#include "platform/ui/desktopshell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vyn {

bool DesktopShell::openDocument(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  // A relative path is resolved against the current folder before it becomes a URL.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments) {
  if (program.isEmpty()) return false;
  return QProcess::startDetached(program, arguments);
}

}  // namespace vyn
