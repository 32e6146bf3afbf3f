#pragma once
// The tip-of-the-day window. Nothing in the program shows it; its start-up switch is the per-user
// setting "Show Tips at Startup", mirrored with the options window's box.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vyn {

class frmTip : public QDialog {
  Q_OBJECT
public:
  explicit frmTip(QWidget* parent = nullptr);

  // False when the load found the switch off: the window closes itself at once.
  bool loaded() const { return loaded_; }
  // Reads the tips of a file, shows a random one; false when the file cannot be loaded.
  bool LoadTips(const QString& file);
  void DisplayCurrentTip();

  QCheckBox* chkLoadTipsAtStartup = nullptr;
  QPushButton* cmdNextTip = nullptr;
  QLabel* lblTipText = nullptr;
  QPushButton* cmdOK = nullptr;

public slots:
  void cmdNextTip_Click();
  void chkLoadTipsAtStartup_Click();

private:
  QStringList tips_;
  int32_t currentTip_ = 0;
  bool loaded_ = false;
};

}  // namespace vyn
