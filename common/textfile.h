#pragma once
// Whole-file reads and writes of ANSI text. Errors are thrown as AppError with the numbers the
// operator knows (53 file not found, 75 path/file access error, 76 path not found, 61 disk full).
#include <QByteArray>
#include <QString>

namespace vyn {

enum class WriteMode {
  Replace,  // write beside, then rename: a crash or a full disk mid-write keeps the previous file
  InPlace,  // truncate and write the existing file itself
  Append,   // add to the end, creating the file when missing
};

// Who may read a file the program writes: anyone the folder lets in, or its owner alone (files
// that hold a password hash).
enum class FileAccess {
  Shared,
  OwnerOnly,
};

// The file's bytes; the name is resolved whatever its case.
QByteArray readFileBytes(const QString& path);
// The file as text (Windows-1252).
QString readAnsiFile(const QString& path);

// FileAccess::OwnerOnly: the file is readable and writable by its owner alone from the moment it is
// made, before anything is written into it (only with WriteMode::Replace).
void writeFileBytes(const QString& path, const QByteArray& bytes, WriteMode mode = WriteMode::Replace,
                    FileAccess access = FileAccess::Shared);
void writeAnsiFile(const QString& path, const QString& text, WriteMode mode = WriteMode::Replace,
                   FileAccess access = FileAccess::Shared);

}  // namespace vyn
