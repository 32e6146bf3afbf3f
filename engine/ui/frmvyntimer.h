#pragma once
// The main window: the race screen with one row of labels per lane.
#include "engine/startup.h"
#include "engine/ui/racecolumns.h"
#include "model/mainmenus.h"
#include "model/racescreen.h"
#include "resize/resize_class.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QKeyEvent;

namespace vyn {

namespace modVynTimer {
struct PointerTip;
}
struct StartWindows;

// The key code of a key as the keyboard handler reads it: "0".."9" 48..57 (from the physical key,
// also with Shift), letters 65..90, the numeric keypad's digits 96..105, F1..F12 112..123.
int vbKeyCode(const QKeyEvent& e);
// The shift state: 1 Shift, 2 Ctrl, 4 Alt, their sum for several (which matches nothing).
int vbShiftState(Qt::KeyboardModifiers modifiers);

class frmVynTimer : public QMainWindow, private StartUpWindow {
  Q_OBJECT
public:
  explicit frmVynTimer(QWidget* parent = nullptr);
  ~frmVynTimer() override;

  // The load step (RunStartUp), drawing what it asks of the window. The check for another running
  // copy comes before it; it returns true.
  bool Form_Load();
  // Shows the window, then the end of start-up (EndStartUp): the lane power flash.
  void Form_Show();

  int numLanes() const { return numLanes_; }

  // Gives a menu item its command and makes it usable (within the race's menu rules).
  void SetMenuCommand(MainMenuItem item, std::function<void()> command);
  // A menu item's action: its state and shortcut as the operator sees them; triggering it is the
  // operator's choice of the item.
  QAction* menuAction(MainMenuItem item) const;
  // Draws the menu model: each item enabled when the race allows it, it has a command and its
  // menu is enabled; "Sell Time" shown while selling time is enabled.
  void ShowMenus();

  // The start sequence windows race control opens.
  StartWindows& startSequenceWindows() { return *startWindows; }

  // Shows rows 1..lanes and hides the others.
  void ShowLaneRows(int lanes);
  // Where the column headers and the lane rows are on the screen; empty while the window is hidden
  // or minimized.
  QRect laneRowsOnScreen() const;
  // Draws the race screen model: lane rows, clock, start and abort buttons.
  void ShowRaceScreen() override;
  // The per-lane controls of the lane count, the total-laps column included.
  void ShowLaneControls();
  // Draws the window model: caption, race title, flag picture, race-over colour, lane rows shown.
  void ShowTitles();
  // The window height for a height in twips (the lane count's height plus the caption).
  void SetHeightTwips(int32_t twips);
  // The width of the first start: names of 20 characters and every number column at the row font.
  void SetDesignWidth();
  // Gives each column of the race screen its width and the font its cells are drawn in: the name
  // column what the longest name of the event needs, each number column what its widest value
  // needs, the fonts made smaller when the window is too narrow for them all. Runs when the
  // window's size, the fonts, the names, the column headers or the lane rows change.
  void LayOutRaceColumns();

  // Every key, before the control with the focus: KeyCode (vbKeyCode) set to 0 swallows the key.
  void Form_KeyDown(int& KeyCode, int Shift);
  void lblBestLap_Click();
  void lblLag_Click();
  void lblLapNumber_Click();
  // Hides every lane's name list.
  void CloseComboNames();
  // A click on a lane's name: its list of names, with the shown name selected (no race under way,
  // formats without heats only).
  void lblName_Click(int lane);
  // The operator chose a name in the lane's list.
  void Select_Name_Click(int lane, const QString& chosen);
  // Font size of the lane rows one point smaller or larger, within 16..59.
  void ReduceFontSize();
  void IncreaseFontSize();
  // The pointer and tip of a control under the mouse.
  void Control_MouseMove(QWidget* control);

protected:
  // Clicks on the column headers choose what the columns show.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window manager's close button: as File > Exit while File is enabled, else nothing.
  void closeEvent(QCloseEvent* event) override;
  // Keeps the controls in proportion once start-up is over (Form_Resize).
  void resizeEvent(QResizeEvent* event) override;

public:
  // The end of the program: port closed, result windows closed, column choices written, timers
  // stopped, the program ends (also after the installation window saved a new lane count). An
  // error in a step shows its description and the end goes on.
  void Form_Unload();

public slots:
  // File > Exit: the questions, the port closed, the window unloaded.
  void mnuExit_Click();
  void cmdStart_Click();
  void cmdAbort_Click();

private:
  // The start-up's window steps.
  void LayOutLanes(int lanes, int32_t heightTwips) override;
  void LoadPlacementWindows() override;
  // The controls, each with its own name as its object name (a lane row's cells and name lists
  // with the row: "lblName_1", "Select_Name_1"). Label arrays indexed by screen row 1..8 (index 0
  // unused).
  std::array<QLabel*, 9> lblName{};
  std::array<QLabel*, 9> lblLapNum{};
  std::array<QLabel*, 9> lblLapNumT{};
  std::array<QLabel*, 9> lblLapTime{};
  std::array<QLabel*, 9> lblBest{};
  std::array<QLabel*, 9> lblLagTime{};
  // Column headers.
  QLabel* lblNameHeader = nullptr;
  QLabel* lblLapNumber = nullptr;
  QLabel* lblTlap = nullptr;  // header of the total-laps column
  QLabel* lblLapTimeHeader = nullptr;
  QLabel* lblBestLap = nullptr;
  QLabel* lblLag = nullptr;
  QLabel* lblDemo = nullptr;  // "DEMO", shown as the race screen model has it
  QLabel* lblClock = nullptr;
  QLabel* lblSellTime = nullptr;  // "Sell Time" beside the clock, shown while selling time is on
  QLabel* lblRaceOver = nullptr;
  QLabel* lblOnDeck = nullptr;      // the racer of the next heat
  QLabel* lblRaceFormat = nullptr;  // the race title
  QLabel* imgQuorvel = nullptr;     // the flag picture
  QPushButton* cmdStart = nullptr;
  QPushButton* cmdAbort = nullptr;
  // The racer-name lists over the name labels (rows 1..8), hidden except while a name is chosen.
  std::array<QComboBox*, 9> Select_Name{};

  // The start sequence windows: count-down, Formula-1 lights, drag tree, rotation count-down.
  std::unique_ptr<StartWindows> startWindows;

  // The resize object (null when the resize library is missing) and its recording of the layout.
  void InitResize();
  void Form_Resize();
  std::unique_ptr<vynresize::IResize> resize_;
  void buildWindow();
  void buildTitles();
  void buildMenus();
  void buildLabelCommands();
  bool keyEvent(QObject* watched, QEvent* event);
  bool labelEvent(QObject* watched, QEvent* event);
  void hideNameList(int lane);
  void setLaneFontSize(int step);
  void showPointer(QWidget* control, const modVynTimer::PointerTip& pointer);
  QCursor handCursor_;
  QCursor racerCursor_;
  bool forwardingKey_ = false;
  bool unloading_ = false;
  void closePort();
  // The menu bar, one entry per MainMenuItem (model/mainmenus.h), each action named as its item.
  // Top-level menus are the menus' own actions; "Options", "S&ound", "Sell Time" (F2) and "Test"
  // are commands on the bar itself. An item runs the command given to it by SetMenuCommand; an
  // item without one stays greyed. The race greys and enables items through `mainMenus`; an item
  // of a greyed menu is greyed with it.
  struct MenuItem {
    QAction* item = nullptr;
    const bool* allowed = nullptr;  // the race's switch of the item, or null
    int menu = -1;                  // the top-level menu holding it, or -1
    bool hasCommand = false;
  };
  std::array<MenuItem, kMainMenuItems> menuItems_{};
  struct ShownMenus {
    MainMenus menus;
    bool raceResults = false, heatSequence = false, sellTime = false, heatRace = false;
    bool operator==(const ShownMenus&) const = default;
  };
  ShownMenus shownMenus_;
  bool menusShown_ = false;
  // Shows the count-down to the next heat while the model has it on screen (race control's delay
  // timers count it), hides it otherwise.
  void ShowRotationCountDown();
  // Draws the clock's colour and the sell-time label from the model.
  void DrawSellTimeIndicator();
  int32_t shownClockColor_ = -1;
  int16_t shownFlag_ = -1;
  int32_t shownRaceOverColor_ = -1;
  int numLanes_ = 4;
  QGridLayout* grid_ = nullptr;
  // The race screen's columns: names, lap, total laps, lap time, best, lag.
  static constexpr int kRaceColumns = 6;
  std::array<QLabel*, kRaceColumns> columnHeaders() const;
  std::array<const std::array<QLabel*, 9>*, kRaceColumns> columnCells() const;
  // The texts each column may show, for its width.
  std::vector<RaceColumnTexts> raceColumnTexts(bool designNames) const;
  // The width the columns share: the central area less its margins.
  int raceColumnsWidth() const;
  int raceColumnsMargins() const;
  // Per column, the longest text (in characters) its width was worked out for: a longer value
  // lays the columns out again.
  std::array<qsizetype, kRaceColumns> fittedChars_{};
  // The names the name column's width was worked out for.
  QSet<QString> fittedNames_;
  // The modes the lap, best and lag headers show.
  LapHeader shownLapHeader_ = LapColumn::Lap;
  BestHeader shownBestHeader_ = BestColumn::BestLap;
  LagHeader shownLagHeader_ = LagColumn::LagFirst;
};


}  // namespace vyn
