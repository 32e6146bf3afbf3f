/*
 * Puts a password question in front of an action. RunProtected() either runs the action directly
 * or hands it to a login window, which keeps it until the right password is given. A wrong
 * password leaves the window open, and Cancel drops the action with the window.
 */
#include "settings/ui/frmvynlogin.h"

#include "platform/ui/busypointer.h"
#include "settings/login.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vyn {

frmVynLogin::frmVynLogin(std::function<void()> protectedAction, QWidget* parent)
    : QDialog(parent), action_(std::move(protectedAction)) {
  setObjectName(QStringLiteral("frmVynLogin"));
  setWindowTitle(QStringLiteral("Password"));
  setModal(true);

  auto* picture = new QLabel(this);
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  auto* label = new QLabel(QStringLiteral("Password:"), this);
  txtPassword = new QLineEdit(this);
  txtPassword->setObjectName(QStringLiteral("txtPassword"));
  txtPassword->setEchoMode(QLineEdit::Password);
  label->setBuddy(txtPassword);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  auto* entry = new QHBoxLayout();
  entry->addWidget(picture);
  entry->addWidget(label);
  entry->addWidget(txtPassword, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(entry);
  outer->addLayout(buttons);

  connect(cmdOK, &QPushButton::clicked, this, &frmVynLogin::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmVynLogin::cmdCancel_Click);
  txtPassword->setFocus();
}

void frmVynLogin::cmdOK_Click() {
  // Declared outside the block so that the busy pointer ends with the check, before the window
  // reacts to the result.
  bool ok = false;
  {
    // The check hashes the typed text slowly on purpose (about a second and a half on a slow PC).
    const BusyPointer busy;
    ok = login::PasswordOk(txtPassword->text());
  }
  if (!ok) {
    txtPassword->setFocus();
    txtPassword->selectAll();
    return;
  }
  // Emptied first, so the password does not stay in the box while the action runs.
  txtPassword->clear();
  accept();
  // WA_DeleteOnClose deletes through the event loop, not inside accept(), so action_ still exists
  // here. An empty function is skipped, as calling one would throw.
  if (action_) action_();
}

void frmVynLogin::cmdCancel_Click() {
  txtPassword->clear();
  reject();
}

frmVynLogin* RunProtected(std::function<void()> protectedAction, QWidget* parent) {
  if (!login::LoginNeeded()) {
    if (protectedAction) protectedAction();
    return nullptr;
  }
  auto* window = new frmVynLogin(std::move(protectedAction), parent);
  // The window frees itself after closing, so a caller must not use the returned pointer beyond
  // that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

}  // namespace vyn
