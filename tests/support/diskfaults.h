#pragma once
// Disk faults for tests, without root rights: a full disk, a save or an append cut off by a
// kill, and a file the program has no right to read.
//
// A full disk: the call runs in a child process whose files may not grow past
// a given size. A write that would take a file past it fails with an error, as on a disk that is
// full at that size (SIGXFSZ is ignored in the child, so the write returns instead of ending the
// process). Files the child wrote stay for the test to read.
#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/resource.h>

namespace vyntest {

// Runs call in the child under the limit (bytes). The result is the child's exit code: what call
// returned (0..255), or the number of the AppError it threw modulo 256 (61 for a full disk); -1
// when the child could not run or did not end normally.
int onFullDisk(rlim_t limit, const std::function<int()>& call);

// Saves bytes to path (a whole-file save) in a child process that is killed just before the save
// would put its file in place, as a crash or a kill -9 cuts a save off. The file at path stays as
// it was; the result is the name of the temporary file left beside it ("" when none was left).
QString interruptedSave(const QString& path, const QByteArray& bytes);

// Runs call in a child process that is killed (SIGKILL, as by kill -9) the moment a write would
// take a file past limit bytes: the bytes up to the limit are in the file, the rest never comes.
// True when the child was killed so; false when call ended without reaching the limit.
bool killedAtFileSize(rlim_t limit, const std::function<void()>& call);

// A file the program has no right to read while this lives, as one of another user would be: its
// read rights are taken away, and a process run as root, whose rights pass over a file's own,
// gives up for the time (on the calling thread) the rights that let it read any file. Both come back
// when this goes. valid() is false when the rights could not be taken away.
class NoRightToRead {
public:
  explicit NoRightToRead(const QString& path);
  ~NoRightToRead();
  NoRightToRead(const NoRightToRead&) = delete;
  NoRightToRead& operator=(const NoRightToRead&) = delete;
  bool valid() const { return valid_; }

private:
  QString path_;
  unsigned permissions_ = 0;
  bool loweredRoot_ = false;
  bool valid_ = false;
};

}  // namespace vyntest
