#include "platform/media/laterrelease.h"

#include <QCoreApplication>
#include <deque>
#include <utility>

namespace vyn::media {
namespace {

struct ReleaseQueue {
  std::deque<std::shared_ptr<void>> waiting;
  bool posted = false;     // a release is waiting in the event loop
  bool releasing = false;  // an object is being deleted (its delete may run the event loop)
};

// Never destroyed: an object still waiting at the end of the process stays reachable and is not
// deleted on the way out, when nothing may run the event loop any more.
ReleaseQueue& queue() {
  static auto* q = new ReleaseQueue;
  return *q;
}

void releaseWaiting() {
  ReleaseQueue& q = queue();
  q.posted = false;
  // Called again from the event loop that a delete below runs: the loop further out goes on.
  if (q.releasing) return;
  q.releasing = true;
  while (!q.waiting.empty()) {
    std::shared_ptr<void> next = std::move(q.waiting.front());
    q.waiting.pop_front();
    next.reset();
  }
  q.releasing = false;
}

}  // namespace

void releaseLater(std::shared_ptr<void> object) {
  if (!object) return;
  ReleaseQueue& q = queue();
  q.waiting.push_back(std::move(object));
  if (q.posted || q.releasing) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  q.posted = true;
  QMetaObject::invokeMethod(app, &releaseWaiting, Qt::QueuedConnection);
}

int waitingForRelease() { return int(queue().waiting.size()); }

}  // namespace vyn::media
