#pragma once
// The sell-time window "Time": one row per lane with its sold and remaining time, the selling
// controls behind "Sell Time", and the 500 ms count-down tick. It draws the core's sell-time
// window and forwards its events to the procedures there. It is not modal; while selling time is
// enabled closing it only hides it, and the count-down goes on.
#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vyn {

class RaceCell;

class frmTimeWindow : public QDialog {
  Q_OBJECT
public:
  explicit frmTimeWindow(QWidget* parent = nullptr);

  // Indexed by lane 1..8.
  std::array<QLabel*, 9> lblLaneNumber{};
  std::array<QCheckBox*, 9> chkSelect{};
  std::array<RaceCell*, 9> lblTimeSold{};
  std::array<RaceCell*, 9> lblTimeRemaining{};
  QGroupBox* fraLaneTime = nullptr;
  QGroupBox* fraTrackLength = nullptr;
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QPushButton* cmdIncrease = nullptr;
  QPushButton* cmdDecrease = nullptr;
  QComboBox* cmbTimeIncrement = nullptr;
  QPushButton* cmdReset = nullptr;
  QPushButton* cmdSelectAll = nullptr;
  QPushButton* cmdDeSelectAll = nullptr;
  QPushButton* cmdSellTime = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdHelp = nullptr;
  QTimer tmrSellTime;

  // Draws the core's sell-time window.
  void ShowModel();
  // The load step, then the window shown (the main window's "Sell Time").
  void ShowWindow();

public slots:
  void tmrSellTime_Timer();

  // Esc closes the window as its close box does.
  void reject() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  // Runs a procedure of the core, then draws the window.
  void run(const std::function<void()>& procedure);
};

// The program's one sell-time window, made on first use with the main window as its parent.
frmTimeWindow& SellTimeWindowOf(QWidget* mainWindow);

}  // namespace vyn
