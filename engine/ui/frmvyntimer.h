#pragma once
// The main window: the race screen with one row of labels per lane.
#include "engine/racetimer.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <array>

class QGridLayout;

namespace vyn {

class frmVynTimer : public QMainWindow {
  Q_OBJECT
public:
  explicit frmVynTimer(QWidget* parent = nullptr);
  ~frmVynTimer() override;

  // The load step: data folders, settings, lane rows, the race reset, then the track interface's
  // port (unless in demo mode), the relay flash and the pause. The check for another running copy
  // comes before it; it returns true.
  bool Form_Load();
  // After the window is shown: the demo-mode notice, in demo mode only.
  void ShowDemoNotice();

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
  QLabel* lblClock = nullptr;
  QLabel* lblRaceOver = nullptr;
  QLabel* lblRaceFormat = nullptr;  // the race title
  QLabel* imgQuorvel = nullptr;     // the flag picture
  QPushButton* cmdStart = nullptr;
  QPushButton* cmdAbort = nullptr;

  // The race loop's timer: 30 ms, precise; each event runs one tick and redraws the window.
  RaceTimer Timer1;
  // Delays the pause after a track call by the penalty delay.
  QTimer tmrPenaltyDelay;

  // Shows rows 1..lanes and hides the others.
  void ShowLaneRows(int lanes);
  // Draws the race screen model: lane rows, clock, start and abort buttons.
  void ShowRaceScreen();
  // The per-lane controls of the lane count, the total-laps column included.
  void ShowLaneControls();
  // Draws the window model: caption, race title, flag picture, race-over colour, lane rows shown.
  void ShowTitles();
  // The window height for a height in twips (the lane count's height plus the caption).
  void SetHeightTwips(int32_t twips);

protected:
  // Clicks on the column headers choose what the columns show.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The end of the program keeps the column choices.
  void closeEvent(QCloseEvent* event) override;

public slots:
  void mnuExit_Click();
  void cmdStart_Click();
  void cmdAbort_Click();
  void Timer1_Timer(int32_t Milliseconds);
  // A track call while racing: the race pauses after delay seconds (at once for 0).
  void PauseButton(float delay);
  void tmrPenaltyDelay_Timer();

private:
  void buildWindow();
  void buildTitles();
  int16_t shownFlag_ = -1;
  int32_t shownRaceOverColor_ = -1;
  int numLanes_ = 4;
  QGridLayout* grid_ = nullptr;
};


}  // namespace vyn
