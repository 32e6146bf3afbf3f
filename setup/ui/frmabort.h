#pragma once
// The abort dialog of heat races: Cancel, Restart Heat or Abort Race. Modal; Esc and the close box
// act as Cancel.
#include <QDialog>

class QPushButton;

namespace vyn {

class frmAbortWindow : public QDialog {
  Q_OBJECT
public:
  explicit frmAbortWindow(QWidget* parent = nullptr);

  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdStartHeat = nullptr;
  QPushButton* cmdAbortRace = nullptr;

  void cmdCancel_Click();
  void cmdStartHeat_Click();
  void cmdAbortRace_Click();
};

// Shows the abort dialog modally over parent and returns when one of its buttons closed it.
void ShowAbortDialog(QWidget* parent);

}  // namespace vyn
