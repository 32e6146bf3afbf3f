#include "common/textfile.h"

#include "common/ansi.h"
#include "common/apperror.h"
#include "common/filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace vyn {
namespace {

constexpr const char* kLeftoverMark = ".vynsave-";

void (*beforeRename)() = nullptr;

[[noreturn]] void throwOpenError(const QString& path, QFileDevice::FileError error) {
  const QFileInfo info(path);
  if (!info.absoluteDir().exists()) throw AppError(ErrorNo::PathNotFound);
  if (error == QFileDevice::PermissionsError) throw AppError(ErrorNo::PermissionDenied);
  throw AppError(ErrorNo::PathFileAccessError);
}

// A free name for the temporary file of a safe write, beside the file. A long name is shortened
// so that the temporary name stays within the length a folder entry may have.
QString temporaryNameFor(const QString& path) {
  const QFileInfo info(path);
  QString name = info.fileName().left(48);
  if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString suffix;
  for (int i = 0; i < 6; ++i) suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
  return info.absolutePath() + QStringLiteral("/.") + name + QLatin1String(kLeftoverMark) + suffix;
}

// The whole file written to a temporary file beside it, then renamed over it: the file is the
// previous one or the new one, never a mix. The temporary file goes again when anything fails.
void replaceFile(QString real, const QByteArray& bytes, bool toDisk, FileAccess access) {
  QFileInfo info(real);
  // A link keeps pointing where it did: the file it points to is the one replaced.
  if (info.isSymLink() && !info.symLinkTarget().isEmpty()) {
    real = info.symLinkTarget();
    info = QFileInfo(real);
  }
  if (!info.absoluteDir().exists()) throw AppError(ErrorNo::PathNotFound);
  if (info.isDir() || (info.exists() && !info.isWritable())) throw AppError(ErrorNo::PathFileAccessError);
  // Owner-only until the permissions of the file it replaces are copied; an owner-only file is
  // closed to others from the moment it is made, while it is still empty.
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileDevice::Permissions startWith =
      info.exists() || access == FileAccess::OwnerOnly
          ? ownerOnly
          : ownerOnly | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                QFileDevice::WriteOther;
  QFile temp;
  for (int attempt = 0;; ++attempt) {
    temp.setFileName(temporaryNameFor(real));
    if (temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, startWith)) break;
    if (!QFileInfo::exists(temp.fileName()) || attempt == 20) throwOpenError(real, temp.error());
  }
  const auto discard = [&temp] {
    temp.close();
    temp.remove();
  };
  if (access == FileAccess::OwnerOnly) {
    if (!temp.setPermissions(ownerOnly)) {
      discard();
      throw AppError(ErrorNo::PermissionDenied);
    }
  } else if (info.exists()) {
    temp.setPermissions(info.permissions());
  }
  const bool written = temp.write(bytes) == bytes.size() && (!toDisk || ::fdatasync(temp.handle()) == 0);
  if (!written) {
    discard();
    throw AppError(ErrorNo::DiskFull);
  }
  temp.close();
  if (temp.error() != QFileDevice::NoError) {
    temp.remove();
    throw AppError(ErrorNo::DiskFull);
  }
  if (beforeRename) beforeRename();
  if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(real).constData()) != 0) {
    temp.remove();
    throw AppError(ErrorNo::PathFileAccessError);
  }
}

// Adds the bytes to the end of the file. When they cannot all be written (a full disk), the part
// that went in is cut off again, and a file that the append made is removed.
void appendToFile(const QString& real, const QByteArray& bytes) {
  const bool existed = QFileInfo::exists(real);
  QFile file(real);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) throwOpenError(real, file.error());
  const qint64 before = file.size();
  if (file.write(bytes) == bytes.size()) {
    file.close();
    if (file.error() == QFileDevice::NoError) return;
  }
  if (existed) {
    file.resize(before);
    file.close();
  } else {
    file.close();
    file.remove();
  }
  throw AppError(ErrorNo::DiskFull);
}

// The files whose failed reads were told, with the error told.
QHash<QString, int>& toldReadFailures() {
  static QHash<QString, int> told;
  return told;
}

}  // namespace

QByteArray readFileBytes(const QString& path) {
  const QString real = resolveCase(path);
  try {
    QFile file(real);
    if (!QFileInfo(real).isFile()) {
      if (QFileInfo(real).isDir()) throw AppError(ErrorNo::PathFileAccessError);
      throw AppError(ErrorNo::FileNotFound);
    }
    if (!file.open(QIODevice::ReadOnly)) throwOpenError(real, file.error());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw AppError(ErrorNo::DeviceIoError);
    toldReadFailures().remove(real);
    return bytes;
  } catch (AppError& e) {
    e.aboutFile(real);
    throw;
  }
}

bool readFailureToTell(const AppError& e) {
  if (e.file().isEmpty() || isMissingFile(e)) return true;
  const auto told = toldReadFailures().constFind(e.file());
  if (told != toldReadFailures().cend() && told.value() == e.number()) return false;
  toldReadFailures().insert(e.file(), e.number());
  return true;
}

QString readAnsiFile(const QString& path) { return fromAnsi(readFileBytes(path)); }

void writeFileBytes(const QString& path, const QByteArray& bytes, WriteMode mode, FileAccess access) {
  const QString real = resolveCase(path);
  switch (mode) {
    case WriteMode::Replace:
      replaceFile(real, bytes, true, access);
      return;
    case WriteMode::ReplaceBatch:
      replaceFile(real, bytes, false, access);
      return;
    case WriteMode::Append:
      appendToFile(real, bytes);
      return;
    case WriteMode::InPlace:
      break;
  }
  QFile file(real);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throwOpenError(real, file.error());
  if (file.write(bytes) != bytes.size() || !file.flush()) throw AppError(ErrorNo::DiskFull);
  file.close();
  if (file.error() != QFileDevice::NoError) throw AppError(ErrorNo::DiskFull);
}

void writeAnsiFile(const QString& path, const QString& text, WriteMode mode, FileAccess access) {
  writeFileBytes(path, toAnsi(text), mode, access);
}

void writeFileHead(const QString& path, const QByteArray& head) {
  const QString real = resolveCase(path);
  QByteArray bytes = head;
  if (QFileInfo(real).isFile()) {
    const QByteArray old = readFileBytes(real);
    if (old.size() > head.size()) bytes += old.mid(head.size());
  }
  writeFileBytes(real, bytes, WriteMode::Replace);
}

bool isSafeWriteLeftover(const QString& fileName) {
  static const QRegularExpression pattern(QStringLiteral("^\\..+\\.vynsave-[A-Za-z0-9]{6}$"),
                                          QRegularExpression::DotMatchesEverythingOption);
  return pattern.match(fileName).hasMatch();
}

int removeSafeWriteLeftovers(const QString& folder) {
  if (folder.isEmpty()) return 0;
  int removed = 0;
  const QFileInfoList entries =
      QDir(resolveCase(folder)).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries)
    if (isSafeWriteLeftover(entry.fileName()) && QFile::remove(entry.filePath())) ++removed;
  return removed;
}

void setBeforeSafeWriteRename(void (*call)()) { beforeRename = call; }

}  // namespace vyn
