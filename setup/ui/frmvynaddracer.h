#pragma once
// The roster window: every racer name the track knows, added, renamed and deleted here.
#include "setup/rosteredit.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace vyn {

class frmVynAddRacerWindow : public QDialog {
  Q_OBJECT
public:
  explicit frmVynAddRacerWindow(QWidget* parent = nullptr);
  frmVynAddRacer::RosterEditor& model() { return model_; }

  QListWidget* lstRacers = nullptr;
  QLabel* lblQty = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdModify = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdOk = nullptr;

  // Run by OK after the main window's name lists are read again (the racer selection reloads its
  // roster list).
  std::function<void()> afterOk;

  void cmdAdd_Click();
  void cmdModify_Click();
  void cmdDelete_Click();
  void cmdOK_Click();

private:
  QList<int> selectedRows() const;
  void refresh();
  frmVynAddRacer::RosterEditor model_;
};

}  // namespace vyn
