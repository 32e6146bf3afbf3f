#pragma once
// Run-time errors carried to the procedure that reports them.
//
// Procedures that can fail throw AppError with the error number and description the operator
// knows from the messages of this program (53 "File not found", 62 "Input past end of file" ...).
// The procedure that traps the error builds its message with errorReport() and leaves.
#include <QString>
#include <exception>
#include <functional>

namespace vyn {

enum class ErrorNo : int {
  Overflow = 6,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  PermissionDenied = 70,
  PathFileAccessError = 75,
  PathNotFound = 76,
  InvalidPropertyValue = 380,
  PortAlreadyOpen = 8005,
  InvalidPortNumber = 8002,
  PortNotOpen = 8018,
};

// The description the operator sees for a standard error number ("" for unknown numbers).
QString errorDescription(int number);

class AppError : public std::exception {
public:
  AppError(int number, QString description);
  explicit AppError(ErrorNo number);
  int number() const { return number_; }
  const QString& description() const { return description_; }
  const char* what() const noexcept override { return what_.constData(); }
  // The file a failed read was about, "" when the error is about none.
  const QString& file() const { return file_; }
  AppError& aboutFile(const QString& path) {
    file_ = path;
    return *this;
  }

private:
  int number_;
  QString description_;
  QByteArray what_;
  QString file_;
};

// An error about a file that is not there, or whose folder is not.
bool isMissingFile(const AppError& e);

// Where a reader that goes on with defaults hands the error of a read that failed, for its caller
// to tell.
using ReadErrorSink = std::function<void(const AppError&)>;

// The text of a message, and when the error is about a file that is there but cannot be read (a
// folder in its place, no right to read it, a failing disk), that file's name on a line of its
// own. The message of a missing file stays as it is.
QString withFileName(const QString& text, const AppError& e);

// Where a trapped error happened: the kind of object names the object in the message.
enum class ObjectKind { Form, Module, ClassModule };

// "Error 53 (File not found) in procedure LoadNames of Form frmVynTimer"
QString errorReport(int number, const QString& description, const QString& procedure, ObjectKind kind,
                    const QString& object);
// The same for a trapped error; a file that cannot be read is named on a line of its own
// (withFileName).
QString errorReport(const AppError& e, const QString& procedure, ObjectKind kind, const QString& object);

}  // namespace vyn
