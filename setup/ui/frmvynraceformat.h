#pragma once
// The race-format dialog: the race type, its time or lap limit, the lane sequence, the repeats and
// the qualify lane. Its state and rules live in frmVynRaceFormat::RaceFormatDialog.
#include "setup/raceformatdialog.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vyn {

class frmVynRaceFormatWindow : public QDialog {
  Q_OBJECT
public:
  // What the operator asked for besides OK: the point-system window or the racer selection.
  enum class Next { None, Points, SelectRacers };

  explicit frmVynRaceFormatWindow(QWidget* parent = nullptr);
  Next next() const { return next_; }
  frmVynRaceFormat::RaceFormatDialog& model() { return model_; }

  QComboBox* cmbRaceFormat = nullptr;
  QLabel* lblLapOrTimeFormat = nullptr;
  QComboBox* cmbTime = nullptr;
  QComboBox* cmbLaps = nullptr;
  QGroupBox* fraRotation = nullptr;
  std::array<QRadioButton*, 3> optSeq{};
  std::array<QLabel*, 3> lblSequence{};
  QLineEdit* txtSequence = nullptr;
  QLabel* lblRepeat = nullptr;
  QComboBox* cmbNumRepeat = nullptr;
  QLabel* lblRepeatTrack = nullptr;
  QComboBox* cmbNumRotations = nullptr;
  QComboBox* cmbQualifyLane = nullptr;
  QPushButton* cmdPoints = nullptr;
  QPushButton* cmdSelectRacers = nullptr;
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

  void cmdOk_Click();
  void cmdPoints_Click();
  void cmdSelectRacers_Click();
  // Cancel, Esc and the close box: everything the dialog changed is put back.
  void reject() override;

private:
  void refresh();
  frmVynRaceFormat::RaceFormatDialog model_;
  Next next_ = Next::None;
  bool refreshing_ = false;
};

// Shows the dialog modally, then the window asked for by its points or select-racers button.
// True when the race format was accepted.
bool ShowRaceFormatDialog(QWidget* parent);
// An open race-format dialog brought forward with the focus on its time list (its lap list where
// the format is limited by laps).
void FocusRaceFormatTimeList();

}  // namespace vyn
