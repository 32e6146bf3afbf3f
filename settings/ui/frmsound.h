#pragma once
// The sound settings window "Sounds": the race announcements wanted, the three lap sounds (file
// and on/off) and the spoken lap times. OK saves and closes, Cancel closes. Its logic is in
// settings/soundswindow.h.
#include "settings/sounds.h"

#include <QDialog>
#include <QTimer>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vyn {

class frmSound : public QDialog {
  Q_OBJECT
public:
  explicit frmSound(QWidget* parent = nullptr);

  void setForm(const SoundsFile& form);
  SoundsFile form() const;

  std::array<QGroupBox*, 3> fraSound{};
  std::array<QCheckBox*, 3> chkPlay{};
  std::array<QLabel*, 3> lblSound{};
  std::array<QPushButton*, 3> cmdChange{};
  std::array<QPushButton*, 3> cmdTest{};
  QListWidget* FileSounds = nullptr;
  QLabel* lblSelectSound = nullptr;
  QLabel* lblInstruction = nullptr;
  QListWidget* lstRaceSounds = nullptr;
  QCheckBox* chkAnnounceLapTimes = nullptr;
  QTimer tmrSound;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;
  int SoundBeingChanged = 0;

public slots:
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void cmdChange_Click(int lapSound);
  void cmdTest_Click(int lapSound);
  // A file picked in the file list becomes the lap sound being changed (shown capitalised).
  void FileSounds_Click();
  // Back to the instructions.
  void lblSelectSound_Click();
  void tmrSound_Timer();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vyn
