#pragma once
// The settings login window "Password": asks for the settings password and, when it is right,
// carries out the action its caller gave it.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace vyn {

class frmVynLogin : public QDialog {
  Q_OBJECT
public:
  // protectedAction runs after a right password, once the window is gone.
  explicit frmVynLogin(std::function<void()> protectedAction, QWidget* parent = nullptr);

  QLineEdit* txtPassword = nullptr;  // masked
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

public slots:
  // A right password closes the window and runs the protected action; a wrong one is reported,
  // and the box keeps its text, selected, for another try.
  void cmdOK_Click();
  // Closes the window; nothing is opened.
  void cmdCancel_Click();

private:
  std::function<void()> action_;
};

// Runs a protected action: at once when the settings are not password protected, otherwise
// after a right password in the login window, which is shown modal and returned at once (it
// closes itself; nullptr when no login was needed).
frmVynLogin* RunProtected(std::function<void()> protectedAction, QWidget* parent = nullptr);

}  // namespace vyn
