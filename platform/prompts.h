#pragma once
// Every modal question the program asks: message boxes, input boxes and the open / save file
// dialogs. The program installs the window-based implementation; tests install ScriptedPrompts,
// which answers from a script and records every request, so no test ever waits for a person.
#include "common/hookslots.h"
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>
#include <optional>

namespace vyn {

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
  QString text;
  QString title;  // empty: the program's name
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
  int defaultButton = 0;  // 0 = first button
};

struct InputRequest {
  QString prompt;
  QString title;
  QString defaultText;
};

struct FileDialogRequest {
  QString title;
  QString folder;       // initial folder
  QString fileName;     // initial file name
  QString filter;       // "Text (*.txt);;All files (*)"
  QString defaultSuffix;
};

class Prompts {
public:
  virtual ~Prompts() = default;
  virtual MsgResult message(const MessageRequest& request) = 0;
  // The text typed; nullopt when cancelled.
  virtual std::optional<QString> input(const InputRequest& request) = 0;
  // The chosen path; nullopt when cancelled.
  virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
  // A message that waits for no answer: it stays on screen until the operator closes it, while
  // the program goes on (a race event that runs by itself is not held up by it). Prompts that
  // cannot show one so show it as a message box.
  virtual void notice(const MessageRequest& request) { message(request); }
  // The short warning sound of the system; nothing where there is none.
  virtual void beep() {}
};

// Answers from queues filled by the test; when a queue is empty it answers as a person pressing
// Enter would: the default button of a message box, the default text of an input box, and Cancel
// for a file dialog. Every request is kept for the test to inspect; notices apart from the
// messages, since nothing waits for them.
class ScriptedPrompts final : public Prompts {
public:
  MsgResult message(const MessageRequest& request) override;
  std::optional<QString> input(const InputRequest& request) override;
  std::optional<QString> openFile(const FileDialogRequest& request) override;
  std::optional<QString> saveFile(const FileDialogRequest& request) override;
  void notice(const MessageRequest& request) override { notices_.push_back(request); }
  void beep() override { ++beeps_; }

  void answerMessage(MsgResult r) { messageAnswers_.push_back(r); }
  // nullopt answers Cancel.
  void answerInput(const std::optional<QString>& r) { inputAnswers_.push_back({!r.has_value(), r.value_or(QString())}); }
  void answerFile(const std::optional<QString>& r) { fileAnswers_.push_back({!r.has_value(), r.value_or(QString())}); }

  const QVector<MessageRequest>& messages() const { return messages_; }
  QStringList messageTexts() const;
  const QVector<MessageRequest>& notices() const { return notices_; }
  const QVector<InputRequest>& inputs() const { return inputs_; }
  const QVector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
  int beeps() const { return beeps_; }
  void clear();

private:
  std::deque<MsgResult> messageAnswers_;
  struct Answer {
    bool cancelled;
    QString text;
  };
  static std::optional<QString> take(std::deque<Answer>& answers);
  std::deque<Answer> inputAnswers_;
  std::deque<Answer> fileAnswers_;
  QVector<MessageRequest> messages_;
  QVector<MessageRequest> notices_;
  QVector<InputRequest> inputs_;
  QVector<FileDialogRequest> fileDialogs_;
  int beeps_ = 0;
};

// The buttons of a message box in their order on screen.
QVector<MsgResult> buttonsOf(MsgButtons buttons);

// Shorthands on the installed prompts.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = QString(), int defaultButton = 0);
// A message on the installed prompts that waits for no answer.
void Notice(const QString& text, MsgIcon icon = MsgIcon::None, const QString& title = QString());
// The system's warning beep.
void Beep();

// What a notice on screen asks of the windows above it. The wiring sets it.
#define VYN_NOTICE_SLOTS(SLOT)                                                                     \
  /* The part of the screen a notice must leave in view (the race screen's lane rows), in screen \
     pixels; empty for none. Unset: none. */                                                     \
  SLOT(QRect(), KeepInView)
struct NoticeCalls {
  VYN_HOOK_SLOTS(VYN_NOTICE_SLOTS)
};
NoticeCalls& noticeCalls();

// Where a notice whose frame has the size frame goes: the top-left point of its frame in the
// corner of the screen's usable area that covers the least of keepInView, then the least of
// window (the window it belongs to); of equal corners the first of top right, bottom right, top
// left, bottom left.
QPoint NoticeCorner(const QRect& usable, const QSize& frame, const QRect& keepInView, const QRect& window);

}  // namespace vyn
