#pragma once
// The options window "Options": how a race is started and run, and the automation between heats.
// OK (after its check) and Cancel close it; each opening shows the saved options. Its logic is in
// settings/optionswindow.h.
#include "settings/optionswindow.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vyn {

class frmVynOptions : public QDialog {
  Q_OBJECT
public:
  explicit frmVynOptions(QWidget* parent = nullptr);

  void setForm(const optionswindow::OptionsForm& form);
  optionswindow::OptionsForm form() const;

  std::array<QRadioButton*, 3> optStartMethod{};
  QComboBox* cmbDelay = nullptr;
  QRadioButton* optBeforeGreen = nullptr;
  QRadioButton* optWithGreen = nullptr;
  QComboBox* cmbMinLapTime = nullptr;
  QCheckBox* chkBreakOut = nullptr;
  QComboBox* cmbFirstLap = nullptr;
  QComboBox* cmbCoastTime = nullptr;
  QComboBox* cmbCoastTimeInclude = nullptr;
  QComboBox* cmbPenaltyDelay = nullptr;
  QCheckBox* chkTrackCallInstant = nullptr;
  QCheckBox* chkShowTips = nullptr;
  QCheckBox* chkAutoDelay = nullptr;
  QLabel* lblViewDelay = nullptr;
  QLabel* lblRotateDelay = nullptr;
  QComboBox* cmbDelayView = nullptr;
  QComboBox* cmbDelayRotate = nullptr;
  QCheckBox* chkAutoPrint = nullptr;
  QCheckBox* chkAutoDisplayResults = nullptr;
  std::array<QCheckBox*, 3> chkAutoSave{};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;

public slots:
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  // The two delay lists and their labels follow the auto-delay box.
  void AutoDelay();
};

}  // namespace vyn
