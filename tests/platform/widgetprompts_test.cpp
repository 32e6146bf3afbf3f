#include "platform/ui/busypointer.h"
#include "platform/ui/widgetprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vyn;

namespace {
// Presses a button of the next message box as soon as it shows, after running onShown.
void pressWhenShown(QMessageBox::StandardButton button, const std::function<void()>& onShown = {}) {
  QTimer::singleShot(0, [button, onShown] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
        if (onShown) onShown();
        box->button(button)->click();
        return;
      }
    }
    pressWhenShown(button, onShown);
  });
}

// The shape of the application-wide pointer; ArrowCursor stands for "none set" too, so the
// tests check overrideCursor() itself where "none" matters.
Qt::CursorShape pointerShape() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}
}  // namespace

TEST(BusyPointer, GuardsNestAndLeaveNoPointerBehind) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    BusyPointer outer;
    EXPECT_EQ(pointerShape(), Qt::WaitCursor);
    {
      BusyPointer inner;
      EXPECT_EQ(pointerShape(), Qt::WaitCursor);
    }
    // The inner guard's end leaves the outer operation busy.
    EXPECT_EQ(pointerShape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The on/off form, for a busy span across calls.
  BusyPointer::Show(true);
  EXPECT_EQ(pointerShape(), Qt::WaitCursor);
  BusyPointer::Show(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, APromptInALongOperationShowsTheNormalPointerAndTheBusyOneComesBack) {
  WidgetPrompts prompts;
  {
    BusyPointer busy;
    Qt::CursorShape whileShown = Qt::WaitCursor;
    pressWhenShown(QMessageBox::Ok, [&whileShown] { whileShown = pointerShape(); });
    prompts.message({"Saved", "", MsgButtons::Ok, MsgIcon::Information, 0});
    EXPECT_EQ(whileShown, Qt::ArrowCursor);
    EXPECT_EQ(pointerShape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Outside a long operation a prompt sets no pointer of its own.
  bool setWhileShown = true;
  pressWhenShown(QMessageBox::Ok, [&setWhileShown] { setWhileShown = QApplication::overrideCursor() != nullptr; });
  prompts.message({"Saved", "", MsgButtons::Ok, MsgIcon::Information, 0});
  EXPECT_FALSE(setWhileShown);
}

TEST(WidgetPrompts, ReturnsTheButtonPressed) {
  WidgetPrompts prompts;
  pressWhenShown(QMessageBox::No);
  EXPECT_EQ(prompts.message({"Exit?", "Files not saved", MsgButtons::YesNo, MsgIcon::Exclamation, 0}),
            MsgResult::No);
  pressWhenShown(QMessageBox::Ok);
  EXPECT_EQ(prompts.message({"Application is already running", "", MsgButtons::Ok, MsgIcon::Critical, 0}),
            MsgResult::Ok);
}

namespace {
// The message boxes on screen.
QList<QMessageBox*> shownBoxes() {
  QList<QMessageBox*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) out << box;
  return out;
}
}  // namespace

TEST(WidgetPrompts, ANoticeStaysOnScreenWithoutHoldingUpTheProgramAndALaterOneTakesItsPlace) {
  WidgetPrompts prompts;
  QWidget main;
  main.show();
  main.activateWindow();
  // Back at once, the box on screen: not modal, and the window in use keeps the keyboard.
  prompts.notice({"Saved as a.pdf", "Print", MsgButtons::Ok, MsgIcon::Information, 0});
  ASSERT_EQ(shownBoxes().size(), 1);
  QMessageBox* box = shownBoxes().front();
  EXPECT_EQ(box->text(), "Saved as a.pdf");
  EXPECT_EQ(box->windowTitle(), "Print");
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
  // The next notice of the same kind while it is up: the same box with the new text.
  prompts.notice({"Saved as b.pdf", "Print", MsgButtons::Ok, MsgIcon::Information, 0});
  ASSERT_EQ(shownBoxes().size(), 1);
  EXPECT_EQ(shownBoxes().front(), box);
  EXPECT_EQ(box->text(), "Saved as b.pdf");
  // Closed by the operator: gone, and the next notice comes in a box of its own.
  box->button(QMessageBox::Ok)->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shownBoxes().isEmpty());
  prompts.notice({"Saved as c.pdf", "Print", MsgButtons::Ok, MsgIcon::Information, 0});
  ASSERT_EQ(shownBoxes().size(), 1);
  EXPECT_EQ(shownBoxes().front()->text(), "Saved as c.pdf");
  shownBoxes().front()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
