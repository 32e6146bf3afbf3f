/*
 * Turns run-time error numbers into the message text the operator reads. An AppError made from a
 * bare ErrorNo takes its description from the table here, and a procedure that traps it passes it
 * to errorReport, which composes the sentence and lets withFileName add the file. isMissingFile
 * decides whether that extra line is left out.
 */
#include "common/apperror.h"

#include <QDir>

namespace vyn {

// Also covers numbers that have no ErrorNo name, such as 5, 7 and 58, for errors built from a
// plain int.
QString errorDescription(int number) {
  switch (number) {
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 54: return QStringLiteral("Bad file mode");
    case 55: return QStringLiteral("File already open");
    case 57: return QStringLiteral("Device I/O error");
    case 58: return QStringLiteral("File already exists");
    case 61: return QStringLiteral("Disk full");
    case 62: return QStringLiteral("Input past end of file");
    case 68: return QStringLiteral("Device unavailable");
    case 70: return QStringLiteral("Permission denied");
    case 71: return QStringLiteral("Disk not ready");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 380: return QStringLiteral("Invalid property value");
    case 8002: return QStringLiteral("Invalid port number");
    case 8005: return QStringLiteral("Port already open");
    case 8018: return QStringLiteral("Operation valid only when the port is open");
    default: return QString();
  }
}

// what_ is built from description_, not from the parameter, which has been moved from by then;
// this relies on description_ being declared before what_ in the class. Keeping the UTF-8 bytes as
// a member keeps the pointer returned by what() valid, e.g. "Error 53 (File not found)".
AppError::AppError(int number, QString description)
    : number_(number), description_(std::move(description)),
      what_(QStringLiteral("Error %1 (%2)").arg(number).arg(description_).toUtf8()) {}

AppError::AppError(ErrorNo number) : AppError(int(number), errorDescription(int(number))) {}

QString errorReport(int number, const QString& description, const QString& procedure, ObjectKind kind,
                    const QString& object) {
  // The spaces around each text separate it from the procedure and object names joined on below.
  const char* kindText = kind == ObjectKind::Form     ? " of Form "
                         : kind == ObjectKind::Module ? " of Module "
                                                      : " of Class Module ";
  return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" (") + description +
         QStringLiteral(") in procedure ") + procedure + QLatin1String(kindText) + object;
}

bool isMissingFile(const AppError& e) {
  return e.number() == int(ErrorNo::FileNotFound) || e.number() == int(ErrorNo::PathNotFound);
}

QString withFileName(const QString& text, const AppError& e) {
  if (e.file().isEmpty() || isMissingFile(e)) return text;
  return text + QStringLiteral("\r\n") + QDir::toNativeSeparators(e.file());
}

QString errorReport(const AppError& e, const QString& procedure, ObjectKind kind, const QString& object) {
  return withFileName(errorReport(e.number(), e.description(), procedure, kind, object), e);
}

}  // namespace vyn
