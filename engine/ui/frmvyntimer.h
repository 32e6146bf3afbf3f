#pragma once
// The main window: the race screen with one row of labels per lane.
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <array>

class QGridLayout;

namespace vyn {

class frmVynTimer : public QMainWindow {
  Q_OBJECT
public:
  explicit frmVynTimer(QWidget* parent = nullptr);

  // The load step: makes the data folders, reads the lane count and lays out the lane rows.
  // Returns false when the program must end at once (another copy is running).
  bool Form_Load();

  int numLanes() const { return numLanes_; }

  // Label arrays indexed by screen row 1..8 (index 0 unused).
  std::array<QLabel*, 9> lblName{};
  std::array<QLabel*, 9> lblLapNum{};
  std::array<QLabel*, 9> lblLapNumT{};
  std::array<QLabel*, 9> lblLapTime{};
  std::array<QLabel*, 9> lblBest{};
  std::array<QLabel*, 9> lblLagTime{};
  // Column headers.
  QLabel* lblNameHeader = nullptr;
  QLabel* lblLapNumber = nullptr;
  QLabel* lblLapTimeHeader = nullptr;
  QLabel* lblBestLap = nullptr;
  QLabel* lblLag = nullptr;
  QLabel* lblDemo = nullptr;
  QPushButton* cmdStart = nullptr;
  QPushButton* cmdAbort = nullptr;

  // Shows rows 1..lanes and hides the others.
  void ShowLaneRows(int lanes);

public slots:
  void mnuExit_Click();

private:
  void buildWindow();
  int numLanes_ = 4;
  QGridLayout* grid_ = nullptr;
};


}  // namespace vyn
