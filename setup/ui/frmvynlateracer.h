#pragma once
// The late racer window: a racer of the roster (or a name keyed in) joins the running event as
// its last waiting racer.
#include "setup/lateracer.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vyn {

class frmVynLateRacerWindow : public QDialog {
  Q_OBJECT
public:
  explicit frmVynLateRacerWindow(QWidget* parent = nullptr);
  frmVynLateRacer::LateRacer& model() { return model_; }

  QListWidget* lstRacers = nullptr;
  QLineEdit* txtLateRacer = nullptr;
  QPushButton* cmdOK = nullptr;

  void cmdOK_Click();

private:
  frmVynLateRacer::LateRacer model_;
};

}  // namespace vyn
