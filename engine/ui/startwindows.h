#pragma once
// The start sequence windows: the count-down (modal), the Formula-1 lights, the drag-racing tree
// and the rotation count-down. Each draws its model of engine/startsequence.h; one of each lives
// as long as the main window.
#include "engine/startsequence.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vyn {

class frmVynCountdown : public QDialog {
  Q_OBJECT
public:
  explicit frmVynCountdown(QWidget* parent = nullptr);
  // Shows the window modally and returns when it has closed (the count done or skipped).
  void ShowModal();
  startseq::Countdown model;
  QLabel* lblCountDown = nullptr;
  QPushButton* cmdPauseDelay = nullptr;
  QPushButton* cmdSkip = nullptr;
  void refresh();

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Leaving the screen: the placement is stored.
  void hideEvent(QHideEvent* event) override;
};

// The Formula-1 lights (a row across the top of the screen) or the drag tree (a column at the
// right edge).
class LightsWindow : public QWidget {
  Q_OBJECT
public:
  LightsWindow(startseq::Lights::Kind kind, QWidget* parent = nullptr);
  // Loads and shows the lights in front; nothing while they run already.
  void ShowLights();
  startseq::Lights model;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

class frmRotationCountDown : public QWidget {
  Q_OBJECT
public:
  explicit frmRotationCountDown(QWidget* parent = nullptr);
  // Before it shows: its saved position and the on-deck label.
  void Form_Load();
  startseq::RotationCountdown model;
  QLabel* lblCountDown = nullptr;
  QPushButton* cmdPause = nullptr;
  QPushButton* cmdSkip = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;
  // Leaving the screen: the placement is stored.
  void hideEvent(QHideEvent* event) override;
};

// The start windows of the main window.
struct StartWindows {
  explicit StartWindows(QWidget* owner);
  frmVynCountdown frmVynCountdown_;
  LightsWindow frmVynFormula1;
  LightsWindow frmVynDragRacing;
  frmRotationCountDown frmRotationCountDown_;
};

}  // namespace vyn
