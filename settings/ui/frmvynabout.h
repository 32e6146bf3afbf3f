#pragma once
// The about box: the program's name and version, and the system information of this computer.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vyn {

class frmVynAbout : public QDialog {
  Q_OBJECT
public:
  explicit frmVynAbout(QWidget* parent = nullptr);

  QLabel* lblVersion = nullptr;
  QLabel* lblDescription = nullptr;
  QPushButton* cmdSysInfo = nullptr;
  QPushButton* cmdOK = nullptr;

  // Shows what this system can tell about itself (also the main window's "System Info").
  static void StartSysInfo();
};

}  // namespace vyn
