#pragma once
// The racer selection window: the roster, the chosen racers, the lane rows and the 90 sit-out
// slots on three pages. Its state and rules live in frmSelectRacers::RacerSelection.
#include "setup/racerselection.h"

#include <QDialog>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace vyn {

class frmSelectRacersWindow : public QDialog {
  Q_OBJECT
public:
  explicit frmSelectRacersWindow(QWidget* parent = nullptr);
  frmSelectRacers::RacerSelection& model() { return model_; }

  QListWidget* lstRacers = nullptr;
  QListWidget* lstRace = nullptr;
  std::array<QPushButton*, 9> cmdOK{};
  std::array<QLabel*, 9> lblName{};
  std::array<QLabel*, 9> lblColor{};
  std::array<QPushButton*, frmSelectRacers::kSlots + 1> cmdSitOut{};
  std::array<QLabel*, frmSelectRacers::kSlots + 1> lblNameSitOut{};
  QStackedWidget* pages = nullptr;
  std::array<QWidget*, 3> fraSitout{};
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdAddAll = nullptr;
  QPushButton* cmdRemove = nullptr;
  QPushButton* cmdRemoveAll = nullptr;
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdNext = nullptr;
  QPushButton* cmdPrevious = nullptr;
  QPushButton* cmdRandom = nullptr;
  QPushButton* cmdAddRacer = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QAction* mnuLoadQualifiers = nullptr;
  QAction* mnuExit = nullptr;

  // Accepts the field (OK and File > Exit); the window stays open when the accept is refused.
  void CommandOK_Click();
  // Opens the roster window; names added there join the roster list here.
  void cmdAddRacer_Click();
  // Cancel, Esc and the close box: the main window's lane names come back from the racer names.
  void reject() override;
  // Draws the model.
  void refresh();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildWindow();
  void run(void (frmSelectRacers::RacerSelection::*action)());
  frmSelectRacers::RacerSelection model_;
};

// Shows the one racer selection window: modally (from the race-format dialog) or without waiting.
frmSelectRacersWindow* ShowSelectRacers(QWidget* parent, bool modal);

}  // namespace vyn
