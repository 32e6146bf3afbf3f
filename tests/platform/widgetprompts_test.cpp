#include "platform/ui/widgetprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vyn;

namespace {
// Presses a button of the next message box as soon as it shows.
void pressWhenShown(QMessageBox::StandardButton button) {
  QTimer::singleShot(0, [button] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
        box->button(button)->click();
        return;
      }
    }
    pressWhenShown(button);
  });
}
}  // namespace

TEST(WidgetPrompts, ReturnsTheButtonPressed) {
  WidgetPrompts prompts;
  pressWhenShown(QMessageBox::No);
  EXPECT_EQ(prompts.message({"Exit?", "Files not saved", MsgButtons::YesNo, MsgIcon::Exclamation, 0}),
            MsgResult::No);
  pressWhenShown(QMessageBox::Ok);
  EXPECT_EQ(prompts.message({"Application is already running", "", MsgButtons::Ok, MsgIcon::Critical, 0}),
            MsgResult::Ok);
}
