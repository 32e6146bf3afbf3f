#pragma once
// Whole-file reads and writes of ANSI text. Errors are thrown as AppError with the numbers the
// operator knows (53 file not found, 75 path/file access error, 76 path not found, 61 disk full).
#include <QByteArray>
#include <QString>

namespace vyn {

class AppError;

enum class WriteMode {
  Replace,       // a safe write: the bytes go to a temporary file beside the file and reach the
                 // disk, then that file is renamed over it; a crash or a full disk mid-write keeps
                 // the previous file
  ReplaceBatch,  // the same without waiting for the disk, for many files written in a row (the
                 // first run's copies)
  InPlace,       // truncate and write the existing file itself
  Append,        // add to the end, creating the file when missing; a write that fails is taken
                 // back out, so the file ends where it ended before
};

// Who may read a file the program writes: anyone the folder lets in, or its owner alone (files
// that hold a password hash).
enum class FileAccess {
  Shared,
  OwnerOnly,
};

// The file's bytes; the name is resolved whatever its case. A read that fails throws an AppError
// about the file (AppError::file()).
QByteArray readFileBytes(const QString& path);
// The file as text (Windows-1252).
QString readAnsiFile(const QString& path);

// Whether a read that failed (an AppError of readFileBytes) is to be told to the operator. A file
// that is missing, or whose folder is, is told each time. A file that is there but cannot be read
// (a folder in its place, no right to read it, a failing disk) is told once, however often it is
// read, until a read of it succeeds or fails in another way.
bool readFailureToTell(const AppError& e);

// FileAccess::OwnerOnly: the file is readable and writable by its owner alone from the moment it is
// made, before anything is written into it (only with WriteMode::Replace and ReplaceBatch).
void writeFileBytes(const QString& path, const QByteArray& bytes, WriteMode mode = WriteMode::Replace,
                    FileAccess access = FileAccess::Shared);
void writeAnsiFile(const QString& path, const QString& text, WriteMode mode = WriteMode::Replace,
                   FileAccess access = FileAccess::Shared);

// Rewrites the start of a file with head in one safe write: whatever a longer existing file holds
// after head stays as it was, a shorter or missing one becomes head.
void writeFileHead(const QString& path, const QByteArray& head);

// The temporary file of a safe write is named "." & the file's name & ".vynsave-" & six letters
// or digits, beside the file. A save cut off before its rename (the program killed, the power
// lost) leaves it behind.
bool isSafeWriteLeftover(const QString& fileName);
// Removes those leftovers from a folder (not from its subfolders); the number removed. Nothing
// else in the folder is touched, and a folder that is missing or cannot be read is no error.
int removeSafeWriteLeftovers(const QString& folder);

// For tests: called after a safe write has written its temporary file and before the rename
// (a test ends its process there to leave an interrupted save behind); nullptr for none.
void setBeforeSafeWriteRename(void (*call)());

}  // namespace vyn
