#include "common/textfile.h"

#include "common/ansi.h"
#include "common/apperror.h"
#include "common/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vyn {
namespace {

[[noreturn]] void throwOpenError(const QString& path, QFileDevice::FileError error) {
  const QFileInfo info(path);
  if (!info.absoluteDir().exists()) throw AppError(ErrorNo::PathNotFound);
  if (error == QFileDevice::PermissionsError) throw AppError(ErrorNo::PermissionDenied);
  throw AppError(ErrorNo::PathFileAccessError);
}

}  // namespace

QByteArray readFileBytes(const QString& path) {
  const QString real = resolveCase(path);
  QFile file(real);
  if (!QFileInfo(real).isFile()) {
    if (QFileInfo(real).isDir()) throw AppError(ErrorNo::PathFileAccessError);
    throw AppError(ErrorNo::FileNotFound);
  }
  if (!file.open(QIODevice::ReadOnly)) throwOpenError(real, file.error());
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) throw AppError(ErrorNo::DeviceIoError);
  return bytes;
}

QString readAnsiFile(const QString& path) { return fromAnsi(readFileBytes(path)); }

void writeFileBytes(const QString& path, const QByteArray& bytes, WriteMode mode, FileAccess access) {
  const QString real = resolveCase(path);
  if (mode == WriteMode::Replace) {
    QSaveFile file(real);
    if (!file.open(QIODevice::WriteOnly)) throwOpenError(real, file.error());
    // The new file takes the old one's permissions: an owner-only file is closed to others while
    // it is still empty, so its text is never readable by anyone else.
    if (access == FileAccess::OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      file.cancelWriting();
      throw AppError(ErrorNo::PermissionDenied);
    }
    // The buffered bytes are written out here, before the commit: a commit whose write failed
    // would still rename the short file over the previous one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
      file.cancelWriting();
      throw AppError(ErrorNo::DiskFull);
    }
    if (!file.commit()) throw AppError(ErrorNo::DiskFull);
    return;
  }
  QFile file(real);
  const QIODevice::OpenMode how =
      mode == WriteMode::Append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
  if (!file.open(how)) throwOpenError(real, file.error());
  // A write cut short (a full disk) is reported; an append may have added part of its bytes.
  if (file.write(bytes) != bytes.size() || !file.flush()) throw AppError(ErrorNo::DiskFull);
  file.close();
  if (file.error() != QFileDevice::NoError) throw AppError(ErrorNo::DiskFull);
}

void writeAnsiFile(const QString& path, const QString& text, WriteMode mode, FileAccess access) {
  writeFileBytes(path, toAnsi(text), mode, access);
}

}  // namespace vyn
