#pragma once
// Disk faults for tests, without root rights: a full disk, and a save or an append cut off by a
// kill.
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

}  // namespace vyntest
