#pragma once
// The installation window "  Installations Settings": the track, its hardware, selling time and
// the settings password. It is made hidden at start-up and kept for the whole run; OK and Cancel
// hide it. Its logic is in engine/installationwindow.h; the window copies its controls to and
// from an InstallationForm.
#include "engine/installationwindow.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vyn {

class frmVynInstallation : public QDialog {
  Q_OBJECT
public:
  explicit frmVynInstallation(QWidget* parent = nullptr);

  // The program's one installation window (nullptr until the main window made it).
  static frmVynInstallation* Default();
  static void setDefault(frmVynInstallation* window);

  // The controls from a form, and a form from the controls.
  void setForm(const installationwindow::InstallationForm& form);
  installationwindow::InstallationForm form() const;
  // The port list again (AddPorts); the box keeps its text.
  void refreshPorts();
  // Shows the window modal (returns at once).
  void showModal();

  QComboBox* cmbNoOfLanes = nullptr;
  QComboBox* cmbScale = nullptr;
  QLineEdit* txtTrackName = nullptr;
  std::array<QComboBox*, 9> cmbLane{};
  std::array<QLineEdit*, 9> txtTrack{};
  std::array<QCheckBox*, 9> chkDisable{};
  std::array<QLineEdit*, 9> txtTrackLength{};
  std::array<QLabel*, 9> lblLaneNumber{};
  QCheckBox* chkDemo = nullptr;
  QPushButton* cmdAutoSetCom = nullptr;  // the port search
  QComboBox* cmbCommPort = nullptr;
  QComboBox* cmbRelay = nullptr;
  QComboBox* cmbSensorType = nullptr;
  QComboBox* cmbDeglitch = nullptr;
  QCheckBox* chkSellTime = nullptr;
  QCheckBox* chkSellTimeHardwareInstalled = nullptr;
  QCheckBox* chkWirelessSellTime = nullptr;
  QComboBox* cmbTrackNumber = nullptr;
  QCheckBox* chkPassWord = nullptr;
  QLineEdit* txtPassWord = nullptr;
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;

public slots:
  void cmdOk_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  // "Auto Set Com Port": demo mode off, then the search for the port on which the interface
  // answers; a port found goes into the port list (used after OK) and is confirmed.
  void cmdAutoSetCom_Click();
  // Shows the per-lane controls of lanes 1..NumLanes.
  void ShowLaneControls();

protected:
  void reject() override;  // Escape: as Cancel

private:
  void build();
  void connectRules();
  // The controls' effects, run only while the operator edits (not while a form is set).
  bool filling_ = false;
  installationwindow::InstallationForm shown_;
};

}  // namespace vyn
