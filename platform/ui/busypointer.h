#pragma once
// The busy (hourglass) pointer over the whole application.
#include <QApplication>

namespace vyn {

// Shows the busy pointer for the life of the object, so that every way out of a long operation
// (an early return, an error) puts the pointer back. Guards nest: the pointer stays busy until
// the outermost one ends.
class BusyPointer {
public:
  BusyPointer() { Show(true); }
  ~BusyPointer() { Show(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

  // One level of the busy pointer on (true) or off (false), for a caller whose busy span does
  // not fit one scope; each on needs its off.
  static void Show(bool on) {
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  }
};

// The normal pointer for the life of the object while the busy pointer is up, so that a person
// answering a prompt in the middle of a long operation sees the usual pointer over it; the busy
// pointer comes back when the object ends. Without a busy pointer it does nothing.
class NormalPointer {
public:
  NormalPointer() : lifted_(busy()) {
    if (lifted_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~NormalPointer() {
    if (lifted_) QApplication::restoreOverrideCursor();
  }
  NormalPointer(const NormalPointer&) = delete;
  NormalPointer& operator=(const NormalPointer&) = delete;

private:
  static bool busy() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
  }
  bool lifted_;
};

}  // namespace vyn
