/*
 * Passes the program's questions, notices and beeps to the prompts installed in services(), and
 * chooses the screen corner for a notice. With the scripted prompts installed, a question is
 * recorded first and then answered from the front of its queue, or by a default when the queue is
 * empty. Open and save dialogs share one queue and one record, so their answers must be queued in
 * the order the dialogs appear.
 */
#include "platform/prompts.h"

#include "platform/services.h"

#include <utility>

namespace vyn {

QVector<MsgResult> buttonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return {MsgResult::Ok};
    case MsgButtons::OkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
  }
  return {MsgResult::Ok};
}

MsgResult ScriptedPrompts::message(const MessageRequest& request) {
  messages_.push_back(request);
  if (!messageAnswers_.empty()) {
    const MsgResult r = messageAnswers_.front();
    messageAnswers_.pop_front();
    return r;
  }
  const QVector<MsgResult> all = buttonsOf(request.buttons);
  // An index outside the list falls back to the first button: for YesNoCancel, 1 gives No and 3
  // gives Yes.
  return all.value(request.defaultButton, all.front());
}

// The queue must not be empty, as front() has no defined result then; both callers check first. A
// cancelled answer becomes nullopt, which keeps it apart from an empty text.
std::optional<QString> ScriptedPrompts::take(std::deque<Answer>& answers) {
  const Answer a = answers.front();
  answers.pop_front();
  if (a.cancelled) return std::nullopt;
  return a.text;
}

std::optional<QString> ScriptedPrompts::input(const InputRequest& request) {
  inputs_.push_back(request);
  if (!inputAnswers_.empty()) return take(inputAnswers_);
  return request.defaultText;
}

std::optional<QString> ScriptedPrompts::openFile(const FileDialogRequest& request) {
  fileDialogs_.push_back(request);
  if (fileAnswers_.empty()) return std::nullopt;
  return take(fileAnswers_);
}

std::optional<QString> ScriptedPrompts::saveFile(const FileDialogRequest& request) { return openFile(request); }

QStringList ScriptedPrompts::messageTexts() const {
  QStringList out;
  for (const auto& m : messages_) out << m.text;
  return out;
}

void ScriptedPrompts::clear() {
  messageAnswers_.clear();
  inputAnswers_.clear();
  fileAnswers_.clear();
  messages_.clear();
  notices_.clear();
  inputs_.clear();
  fileDialogs_.clear();
  beeps_ = 0;
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, int defaultButton) {
  return services().prompts().message(MessageRequest{text, title, buttons, icon, defaultButton});
}

void Notice(const QString& text, MsgIcon icon, const QString& title) {
  services().prompts().notice(MessageRequest{text, title, MsgButtons::Ok, icon, 0});
}

void Beep() { services().prompts().beep(); }

NoticeCalls& noticeCalls() {
  static NoticeCalls calls;
  return calls;
}

QPoint NoticeCorner(const QRect& usable, const QSize& frame, const QRect& keepInView, const QRect& window) {
  const auto covered = [](const QRect& a, const QRect& b) {
    // Areas are multiplied in 64 bits, so large rectangles cannot overflow an int.
    const QRect both = a.intersected(b);
    return both.isEmpty() ? qint64(0) : qint64(both.width()) * both.height();
  };
  // Built from left plus width because QRect::right() is one less: a usable width of 1920 from 0
  // and a frame of 300 give 1620, and the frame ends on pixel 1919.
  const int right = usable.left() + usable.width() - frame.width();
  const int bottom = usable.top() + usable.height() - frame.height();
  const QPoint corners[] = {{right, usable.top()}, {right, bottom}, usable.topLeft(), {usable.left(), bottom}};
  QPoint best = corners[0];
  std::pair<qint64, qint64> least{-1, -1};
  for (const QPoint& corner : corners) {
    const QRect place(corner, frame);
    const std::pair<qint64, qint64> cover{covered(place, keepInView), covered(place, window)};
    // Pairs compare by the cover of keepInView first and by that of window only on a tie; the
    // strict comparison keeps the earlier of equal corners. Covers of (500,0), (0,900), (0,900)
    // and (0,400) choose the last corner, bottom left. The starting -1 makes the first corner
    // count whatever it covers.
    if (least.first < 0 || cover < least) {
      least = cover;
      best = corner;
    }
  }
  return best;
}

}  // namespace vyn
