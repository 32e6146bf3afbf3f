#pragma once
// The result windows: race results, summary, lap times, live laps, best laps and qualifiers. Each
// shows one table of `resultGrids` through a GridView and marks it visible while shown, so the
// race loop's redraw tick refreshes it.
//
// A window is loaded when it is made and again when a command touches it after it was closed; its
// load step (Form_Load) runs then. Closing it (File > Exit, the window's close button, Unload) runs
// its unload step (Form_Unload); the window object stays for the next load. A load puts the window
// where it was last closed, and an unload keeps that placement in the window's file of the
// settings folder, in the window states the window allows.
#include "resize/resize_class.h"
#include "results/ui/gridview.h"
#include "settings/ui/formsettings.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace vyn {

class ResultWindow : public QMainWindow {
  Q_OBJECT
public:
  ResultWindow(GridModel& grid, bool* visibleFlag, QWidget* parent = nullptr);
  ~ResultWindow() override;
  GridView* grid() { return view_; }
  // The caption from the table's builder.
  void showCaption(const QString& caption);
  // Runs the load step unless the window is loaded.
  void Load();
  // Runs the unload step of a loaded window and hides it.
  void Unload();
  bool isLoaded() const { return loaded_; }

protected:
  virtual void Form_Load() {}
  virtual void Form_Unload() {}
  // In which states closing the window keeps its placement (default: unless minimized).
  void setPlacementSavedWhen(modFormSettings::SaveWhen when) { saveWhen_ = when; }
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QAction* addItem(QMenu* menu, const QString& text, const QKeySequence& key, const std::function<void()>& handler);

private:
  GridView* view_;
  bool* visible_;
  bool loaded_ = false;
  modFormSettings::SaveWhen saveWhen_ = modFormSettings::SaveWhen::NotMinimized;
  void unloadStep();
};

class frmVynResults : public ResultWindow {
  Q_OBJECT
public:
  explicit frmVynResults(QWidget* parent = nullptr);
  QAction* mnuAdjustLaps = nullptr;
  QAction* mnuAdjustPoints = nullptr;
  QAction* mnuRaceResults = nullptr;
  void mnuRaceResults_Click();
  void mnuBestLAps_Click();
  void mnuPrint_Click();
  void mnuSaveToExcel_Click();
  // What the window's View menu asks of the main window.
  std::function<void()> showSummary, showLaps;

protected:
  // Caption, Adjust menus and tool tip by race type; rows for the racers.
  void Form_Load() override;
  // The table goes with the window: its racer rows, adjust mode and best-lap colours are gone.
  void Form_Unload() override;
};

class frmVynSummary : public ResultWindow {
  Q_OBJECT
public:
  explicit frmVynSummary(QWidget* parent = nullptr);
  QAction* mnuViewHeats = nullptr;
  QAction* mnuOpen = nullptr;
  QAction* mnuSaveToTextFile = nullptr;
  QAction* mnuSaveToExcel = nullptr;
  QAction* mnuPrint = nullptr;
  std::function<void()> showResults, showLaps;
  // The resize object that recorded the window's layout at load (null without the library); the
  // window lays its grid out itself and never asks it to resize.
  const vynresize::IResize* resizeObject() const { return resize_.get(); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  std::unique_ptr<vynresize::IResize> resize_;
};

class frmVynViewLaps : public ResultWindow {
  Q_OBJECT
public:
  explicit frmVynViewLaps(QWidget* parent = nullptr);
  QAction* mnuOpen = nullptr;
  QAction* mnuSaveToTextFile = nullptr;
  QAction* mnuSaveToExcel = nullptr;
  QAction* mnuPrint = nullptr;
  // The Sort menu: offered by the load, taken away by File > Open, which is the only way this
  // window is shown, so its items never run and hold no command.
  QAction* mnuSort = nullptr;
  QAction* mnuSortByLapTime = nullptr;
  QAction* mnuSortByLap = nullptr;
  // File > Open of the main window, which this window's Open runs too.
  std::function<void()> showResults, showSummary, openFile;

protected:
  // The Sort menu offered; the main window's caption and race title brought up to date. The window
  // is loaded by whoever made it, once its calls are set.
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;
};

// Stays above the other windows and never takes the keyboard from the main window.
class FrmViewlaps2Window : public ResultWindow {
  Q_OBJECT
public:
  explicit FrmViewlaps2Window(QWidget* parent = nullptr);

protected:
  void resizeEvent(QResizeEvent* event) override;
  // Emptied, then every lap of the race so far.
  void Form_Load() override;
};

class frmBestLapsWindow : public ResultWindow {
  Q_OBJECT
public:
  explicit frmBestLapsWindow(QWidget* parent = nullptr);

protected:
  // Filled when the window loads; while it is shown the redraw tick and the end of a heat keep it
  // up to date with the race.
  void Form_Load() override;
};

class frmQualify : public ResultWindow {
  Q_OBJECT
public:
  explicit frmQualify(QWidget* parent = nullptr);

protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The result windows of the main window, made on first use, and its View menu's commands. The
// wiring reaches them while this object lives (a QObject, so that it can tell when it goes).
class ResultWindows : public QObject {
public:
  explicit ResultWindows(QWidget* main);
  ~ResultWindows();
  void mnuLapTimes_Click();
  void mnuSummary_Click();
  // Rebuilds the results table and shows the window, unless the options window is on screen.
  void mnuRaceResults_Click();
  void mnuBestLaps2_Click();
  void mnuQualifyResults_Click();
  // File > Open: a summary or lap data file into its window (a lap file closes a shown summary),
  // a ".txt" name to the desktop's program for text, another name holding ".txt" into a
  // read-only text window.
  void mnuOpen_Click();
  // The automatic prints after a heat: a closed window is opened (filled) for the print and
  // closed again; one already open stays open. The flag is handed on to the printout.
  void AutoPrintSummary(bool flag);
  void AutoPrintResults(bool flag);
  // The end of a heat: a summary on screen is built again; a lap-times window on screen gives
  // way to the live lap window; the best laps on screen take the heat's final positions.
  void ReshowResultWindows();
  // The end of a qualifying heat: the qualifiers on screen with the focus.
  void ShowQualify();
  // The end of a heat with results shown automatically: in time trials an open results window
  // marks the best-lap holders; a results window that the main window covers is closed; then the
  // results are rebuilt and shown.
  void ShowRaceResults();
  // Each window on screen shows the caption of what its table now holds (a table rebuilt from the
  // race after a file was shown loses the file's name).
  void ShowCaptions();
  // Closes every result window (the program's end).
  void UnloadAll();
  // Closes the results, summary and lap-times windows that are on screen (the options window
  // opens).
  void UnloadForOptions();
  frmVynResults* results();
  frmVynSummary* summary();
  frmVynViewLaps* laps();
  FrmViewlaps2Window* liveLaps();
  frmBestLapsWindow* bestLaps();
  frmQualify* qualify();

private:
  QWidget* main_;
  QPointer<frmVynResults> results_;
  QPointer<frmVynSummary> summary_;
  QPointer<frmVynViewLaps> laps_;
  QPointer<FrmViewlaps2Window> live_;
  QPointer<frmBestLapsWindow> best_;
  QPointer<frmQualify> qualify_;
  QPointer<QWidget> textView_;
};

}  // namespace vyn
