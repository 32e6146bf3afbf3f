/*
 * Builds the windows that show race results, summary, laps, live laps, best laps and qualifiers,
 * and the commands that open, refill, print and close them. A window is a frame round one
 * GridModel in the shared resultGrids: race code or a data file fills the model, and the view
 * inside repaints from it. Load and Unload bracket a window's use: Load restores the placement and
 * runs Form_Load, the unload step saves the placement and runs Form_Unload, and the object itself
 * is kept for the next opening. ResultWindows makes the windows on first demand and links them
 * through callbacks. Filling a table and loading its window must happen in a set order, which
 * differs between the summary and the race results.
 */
#include "results/ui/resultwindows.h"

#include "settings/captions.h"
#include "engine/startsequence.h"
#include "model/racestate.h"
#include "results/datafiles.h"
#include "results/livelaps.h"
#include "results/qualify.h"
#include "results/resultgrids.h"
#include "results/savecommands.h"
#include "results/textreports.h"
#include "results/viewlaps.h"
#include "results/viewresults.h"
#include "results/viewsummary.h"
#include "platform/ui/busypointer.h"
#include "model/racers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLayout>
#include "platform/ui/resizeloader.h"

namespace vyn {
namespace {

// A save, export or print command, run under the busy pointer.
template <typename Command>
std::function<void()> busy(Command command) {
  // The command is copied into the returned function, so the menu item can call it long after busy
  // has returned. The pointer object lives until the command ends, also when it ends by an
  // exception.
  return [command] {
    BusyPointer pointer;
    command();
  };
}

}  // namespace

// Load is left to the derived classes or their owner: a virtual Form_Load called from here would
// not reach the derived version, and the menu items it needs would not exist yet. visibleFlag may
// be null; otherwise it must outlive the window.
ResultWindow::ResultWindow(GridModel& grid, bool* visibleFlag, QWidget* parent)
    : QMainWindow(parent, Qt::Window), view_(new GridView(grid, this)), visible_(visibleFlag) {
  setCentralWidget(view_);
  resize(700, 400);
}

// Cleared here because hide events sent while the base classes are being destroyed no longer reach
// this class's hideEvent, and the flag would stay true.
ResultWindow::~ResultWindow() {
  if (visible_) *visible_ = false;
}

void ResultWindow::showCaption(const QString& caption) { setWindowTitle(caption); }

// Does nothing while the window is loaded, so the accessors of ResultWindows can call it at every
// use. The flag is set before Form_Load, so a nested call returns at once. The placement is
// restored after any size set earlier in a constructor and so can replace it.
void ResultWindow::Load() {
  if (loaded_) return;
  loaded_ = true;
  modFormSettings::LoadPlacementQuietly(this);
  Form_Load();
}

// Shared by Unload and closeEvent. The flag lets it run once per Load, so closing a window that
// was already unloaded neither saves its placement again nor runs Form_Unload a second time.
void ResultWindow::unloadStep() {
  if (!loaded_) return;
  loaded_ = false;
  // The window closes all the same when its placement cannot be written.
  modFormSettings::SavePlacementQuietly(this, saveWhen_);
  Form_Unload();
}

// Hides the window without sending it a close event, hence the direct call of the unload step. The
// object and its menus stay, and the next Load starts it afresh.
void ResultWindow::Unload() {
  unloadStep();
  hide();
}

void ResultWindow::closeEvent(QCloseEvent* event) {
  unloadStep();
  QMainWindow::closeEvent(event);
}

void ResultWindow::showEvent(QShowEvent* event) {
  if (visible_) *visible_ = true;
  QMainWindow::showEvent(event);
}

// Qt also sends a hide event when the window system minimises the window, so the flag can be false
// while isVisible() still answers true.
void ResultWindow::hideEvent(QHideEvent* event) {
  if (visible_) *visible_ = false;
  QMainWindow::hideEvent(event);
}

// An empty key gives an item without a shortcut. An empty handler is allowed too: the item then
// does nothing when chosen, as the summary's Open shows. The handler is copied into the
// connection.
QAction* ResultWindow::addItem(QMenu* menu, const QString& text, const QKeySequence& key, const std::function<void()>& handler) {
  QAction* a = menu->addAction(text);
  if (!key.isEmpty()) a->setShortcut(key);
  connect(a, &QAction::triggered, this, [handler] {
    if (handler) handler();
  });
  return a;
}

// --- Race results ---

frmVynResults::frmVynResults(QWidget* parent) : ResultWindow(resultGrids.grdRR, &resultGrids.resultsVisible, parent) {
  setObjectName(QStringLiteral("frmVynResults"));
  setWindowTitle(QStringLiteral("Race Results"));
  QFont f(QStringLiteral("Lucida Console"));
  f.setStyleHint(QFont::Monospace);
  f.setPointSizeF(14.25);
  f.setBold(true);
  grid()->setFont(f);
  // The columns keep their widths unless a title, name or number needs more; the table scrolls.
  grid()->setTextFit(GridView::TextFit::Widen);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  addItem(file, QStringLiteral("&Save to Excel"), QKeySequence(QStringLiteral("Ctrl+S")), [this] { mnuSaveToExcel_Click(); });
  file->addSeparator();
  addItem(file, QStringLiteral("&Print"), QKeySequence(QStringLiteral("Ctrl+P")), [this] { mnuPrint_Click(); });
  file->addSeparator();
  addItem(file, QStringLiteral("&Exit"), QKeySequence(QStringLiteral("Ctrl+Q")), [this] { close(); });
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  mnuAdjustLaps = addItem(edit, QStringLiteral("Adjust &Laps"), {}, [] { resultsTable::mnuAdjustLaps_Click(resultGrids.grdRR); });
  // Runs the same command as Adjust Laps, but first goes back to the race results, so that the
  // adjusting does not start from the best laps display.
  mnuAdjustPoints = addItem(edit, QStringLiteral("Adjust &Points"), {}, [this] {
    mnuRaceResults_Click();
    resultsTable::mnuAdjustLaps_Click(resultGrids.grdRR);
  });
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  addItem(view, QStringLiteral("Summary"), QKeySequence(QStringLiteral("Ctrl+U")), [this] {
    if (showSummary) showSummary();
  });
  // Closing comes first and runs the unload step, which saves the placement and cuts the results
  // table to one row. The callback is empty until ResultWindows has set it.
  addItem(view, QStringLiteral("Laps"), QKeySequence(QStringLiteral("Ctrl+L")), [this] {
    BusyPointer pointer;
    close();
    if (showLaps) showLaps();
  });
  addItem(view, QStringLiteral("Best Laps"), QKeySequence(QStringLiteral("Ctrl+B")), [this] { mnuBestLAps_Click(); });
  mnuRaceResults = addItem(view, QStringLiteral("&Race Results"), {}, [this] { mnuRaceResults_Click(); });
  mnuRaceResults->setEnabled(false);
  // The view has stored the pressed cell in the model before it emits this signal, so mouseRow and
  // mouseCol belong to this press. Left passes 1, right -1, and another button 0.
  connect(grid(), &GridView::gridMouseDown, this, [](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    GridModel& g2 = resultGrids.grdRR;
    const int d = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? -1 : 0;
    resultsTable::AdjustCell(g2, g2.mouseRow(), g2.mouseCol(), d);
  });
  connect(grid(), &GridView::gridDoubleClick, this, [] {
    if (resultsTable::SortsOnDoubleClick()) modGrid::SortGridOnHeaderClick(resultGrids.grdRR);
  });
  // Must stay last: Form_Load uses the menu items made above.
  Load();
}

void frmVynResults::Form_Load() {
  setWindowTitle(QStringLiteral("Race Results    ") + g.RaceTitle);
  // Two rows more than there are racers: 8 racers give 10 rows. The clamp keeps a negative count
  // at 2 rows and a large one at kMaxRacers + 2.
  resultGrids.grdRR.setRows(std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers) + 2);
  mnuRaceResults->setEnabled(false);
  const resultsTable::AdjustModes modes = resultsTable::ResultsWindowModes();
  mnuAdjustLaps->setEnabled(modes.adjustLaps);
  mnuAdjustPoints->setEnabled(modes.adjustPoints);
  mnuAdjustPoints->setVisible(true);
  resultGrids.grdRR.setToolTipText(modes.tip);
}

// Drops the filled rows when the window is closed or unloaded. Whoever needs the table's contents,
// such as a printout, must use them before that; the next opening sizes the table in Form_Load and
// fills it through ViewResults.
void frmVynResults::Form_Unload() {
  GridModel& grid = resultGrids.grdRR;
  GridBatch batch(grid);
  grid.setRows(1);
  grid.setToolTipText(QString());
  MarkResultsChanged();
}

// The way back from the best laps display: the cell colours are reset before the table is filled
// again, and the caption is read after the fill. The menu item greys itself, as there is nothing
// left to go back to.
void frmVynResults::mnuRaceResults_Click() {
  resultsTable::ResetColors(resultGrids.grdRR);
  modViewResults::ViewResults(resultGrids.grdRR);
  showCaption(resultGrids.resultsCaption);
  mnuRaceResults->setEnabled(false);
  show();
}

// Marks the best laps in the same table the race results use, then enables Race Results so that
// the user can return.
void frmVynResults::mnuBestLAps_Click() {
  resultsTable::mnuBestLAps_Click(resultGrids.grdRR);
  showCaption(resultGrids.resultsCaption);
  mnuRaceResults->setEnabled(true);
}

void frmVynResults::mnuPrint_Click() {
  BusyPointer pointer;
  resultsTable::PrintResultsSlip(resultGrids.grdRR, true);
}

void frmVynResults::mnuSaveToExcel_Click() {
  BusyPointer pointer;
  resultCommands::ResultsSaveToExcel();
}

// --- Summary ---

frmVynSummary::frmVynSummary(QWidget* parent) : ResultWindow(resultGrids.grdSum, &resultGrids.summaryVisible, parent) {
  setObjectName(QStringLiteral("frmVynSummary"));
  setWindowTitle(QStringLiteral("View Summary"));
  resultGrids.grdSum.setFontName(QStringLiteral("arial"));
  // The font follows the window's width as far as every title, name and number stays whole.
  grid()->setTextFit(GridView::TextFit::Shrink);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  // Open stays greyed: File > Open of the main window fills this window.
  mnuOpen = addItem(file, QStringLiteral("Open"), QKeySequence(QStringLiteral("Ctrl+O")), {});
  mnuOpen->setEnabled(false);
  file->addSeparator();
  mnuSaveToTextFile = addItem(file, QStringLiteral("Save To TextFile"), {}, busy(&resultCommands::SummarySaveToTextFile));
  mnuSaveToExcel = addItem(file, QStringLiteral("&Save to Excel"), QKeySequence(QStringLiteral("Ctrl+S")),
                           busy(&resultCommands::SummarySaveToExcel));
  file->addSeparator();
  mnuPrint = addItem(file, QStringLiteral("&Print"), QKeySequence(QStringLiteral("Ctrl+P")), busy(&resultCommands::SummaryPrint));
  file->addSeparator();
  addItem(file, QStringLiteral("E&xit"), QKeySequence(QStringLiteral("Ctrl+Q")), [this] { close(); });
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  mnuViewHeats = addItem(view, QStringLiteral("&Race Results"), QKeySequence(QStringLiteral("Ctrl+R")), [this] {
    BusyPointer pointer;
    close();
    if (showResults) showResults();
  });
  // A first value for a window opened from a file; mnuSummary_Click sets it again each time it
  // shows the summary.
  mnuViewHeats->setEnabled(windowTitles.mnuViewHeatsEnabled);
  addItem(view, QStringLiteral("&Laps"), QKeySequence(QStringLiteral("Ctrl+L")), [this] {
    BusyPointer pointer;
    close();
    if (showLaps) showLaps();
  });
  // At its default width the window is as tall as its menu bar and the table's rows need at the
  // font that width gives them: no row is cut and the table does not scroll.
  constexpr int kDefaultWidth = 900;
  // The layout is reckoned in twips. With 15 twips to a pixel, 900 pixels are 13500. The window's
  // height is what is being worked out here, so the width is passed in its place to get the font
  // size.
  const double t = modFormSettings::TwipsPerPixel(this);
  const auto atDefault = modViewSummary::SummaryLayoutFor(int(kDefaultWidth * t), int(kDefaultWidth * t));
  // Counts the rows the table has at this moment. That is why mnuSummary_Click and mnuOpen_Click
  // fill the table before they call summary(), which may build this window.
  const int rows = resultGrids.grdSum.rows() * grid()->fittedRowHeight(atDefault.fontSize) + 2 * grid()->frameWidth();
  resize(kDefaultWidth, menuBar()->sizeHint().height() + rows);
  resize_ = createResizeObject();
  if (resize_) {
    // Activating the layout gives the child widgets their geometry for the new size before
    // InitResizeClass is handed the window. createResizeObject may return null, and the window
    // then does without it.
    if (layout()) layout()->activate();
    resize_->InitResizeClass(this);
  }
  Load();
}

void frmVynSummary::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  // An inch has 1440 twips, so at 96 dots per inch a pixel is 15 twips and a window 900 pixels
  // wide is 13500 twips.
  const double tx = 1440.0 / logicalDpiX();
  const double ty = 1440.0 / logicalDpiY();
  const auto layout = modViewSummary::SummaryLayoutFor(int(width() * tx), int(height() * ty));
  if (!layout.ok) return;
  GridModel& grid = resultGrids.grdSum;
  GridBatch batch(grid);
  // This is the largest size the text can get. The change reaches the view through the model, and
  // its Shrink fit then lowers the drawn font if a text would not fit its column. A minimised
  // window or a layout that is not ok leaves the table as it was.
  grid.setFontSize(layout.fontSize);
  for (int c = 0; c < 13; ++c) grid.setColWidth(c, layout.colWidth[c]);
}

// --- Lap times ---

frmVynViewLaps::frmVynViewLaps(QWidget* parent) : ResultWindow(resultGrids.grdLaps, &resultGrids.lapsVisible, parent) {
  setObjectName(QStringLiteral("frmVynViewLaps"));
  setPlacementSavedWhen(modFormSettings::SaveWhen::NormalState);
  setWindowTitle(QStringLiteral("View Lap Times"));
  resultGrids.grdLaps.setFontName(QStringLiteral("arial"));
  grid()->setTextFit(GridView::TextFit::Shrink);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  mnuOpen = addItem(file, QStringLiteral("&Open"), {}, [this] {
    if (openFile) openFile();
  });
  file->addSeparator();
  mnuSaveToTextFile = addItem(file, QStringLiteral("Save To TextFile"), {}, busy(&resultCommands::LapsSaveToTextFile));
  mnuSaveToExcel = addItem(file, QStringLiteral("&Save to Excel"), {}, busy(&resultCommands::LapsSaveToExcel));
  file->addSeparator();
  mnuPrint = addItem(file, QStringLiteral("&Print"), {}, busy(&resultCommands::LapsPrint));
  file->addSeparator();
  addItem(file, QStringLiteral("&Exit"), {}, [this] { close(); });
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  addItem(view, QStringLiteral("&Race Results"), {}, [this] {
    BusyPointer pointer;
    close();
    if (showResults) showResults();
  });
  addItem(view, QStringLiteral("&Summary"), {}, [this] {
    close();
    if (showSummary) showSummary();
  });
  QMenu* sort = menuBar()->addMenu(QStringLiteral("Sor&t"));
  mnuSort = sort->menuAction();
  mnuSortByLapTime = sort->addAction(QStringLiteral(" By Lap &Time"));
  // No Load at the end, unlike in the other result windows: ResultWindows::laps() calls it once it
  // has set the callbacks.
  mnuSortByLap = sort->addAction(QStringLiteral(" By &Lap"));
}

void frmVynViewLaps::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  const double t = modFormSettings::TwipsPerPixel(this);
  const auto layout = modViewLaps::LapWindowLayoutFor(int(width() * t), int(height() * t));
  if (!layout.ok) return;
  // The table keeps the columns its builder gave it: an extra column would be saved as one more
  // lane, and a wider table opened from a file would lose lanes.
  GridModel& grid = resultGrids.grdLaps;
  GridBatch batch(grid);
  grid.setFontSize(layout.fontSize);
  // Starts at 1 because column 0 holds the lap labels and keeps its own width; the lane columns
  // share one width.
  for (int c = 1; c < grid.cols(); ++c) grid.setColWidth(c, layout.laneColWidth);
}

// Enables the Sort menu at every load. A caller that wants it greyed, as mnuOpen_Click does for a
// list from a file, must do so after the window was loaded.
void frmVynViewLaps::Form_Load() {
  mnuSort->setEnabled(true);
  mnuSortByLap->setEnabled(false);
  // The main window's caption and race title brought up to date.
  modVynTimer::UpdateCaptions();
  if (startseq::mainWindowCalls().showTitles) startseq::mainWindowCalls().showTitles();
}

// --- Live laps ---

FrmViewlaps2Window::FrmViewlaps2Window(QWidget* parent)
    : ResultWindow(resultGrids.liveLaps, &resultGrids.liveLapsVisible, parent) {
  setObjectName(QStringLiteral("FrmViewlaps2"));
  setPlacementSavedWhen(modFormSettings::SaveWhen::NormalState);
  setWindowTitle(QStringLiteral("View Laps"));
  // These flags and the attribute keep the window above the others without taking the keyboard
  // from the main window. They are set before the first show because Qt hides a visible window
  // when its flags change.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  grid()->setFocusPolicy(Qt::NoFocus);
  QFont f(QStringLiteral("Lucida Console"));
  f.setStyleHint(QFont::Monospace);
  grid()->setFont(f);
  grid()->setTextFit(GridView::TextFit::Shrink);
  resize(400, 500);
  Load();
}

void FrmViewlaps2Window::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  const double t = modFormSettings::TwipsPerPixel(this);
  // The layout also depends on the number of lanes and decides how many columns there are. The
  // count is set before the widths, so that each width goes to a column that exists.
  const auto layout = FrmViewlaps2::LayoutFor(int(width() * t), int(height() * t), g.NumLanes);
  if (!layout.ok) return;
  GridModel& grid = resultGrids.liveLaps;
  GridBatch batch(grid);
  grid.setFontSize(layout.fontSize);
  grid.setCols(layout.cols);
  for (int c = 0; c < layout.cols; ++c) grid.setColWidth(c, layout.colWidth);
}

// Runs once per load, starting from a reset display. A window that is already loaded gets newer
// laps from mnuLapTimes_Click, which calls LoadLaps itself.
void FrmViewlaps2Window::Form_Load() {
  FrmViewlaps2::Reset();
  FrmViewlaps2::LoadLaps();
}

// --- Best laps ---

frmBestLapsWindow::frmBestLapsWindow(QWidget* parent)
    : ResultWindow(resultGrids.grdBestLaps, &resultGrids.bestLapsVisible, parent) {
  setObjectName(QStringLiteral("frmBestLaps"));
  grid()->setTextFit(GridView::TextFit::Widen);
  Load();
}

// The grid is set up before Update puts the laps in, and the caption is taken last. While the
// window stays loaded this is not run again; ReshowResultWindows refreshes the laps instead.
void frmBestLapsWindow::Form_Load() {
  frmBestLaps::SetupGrid(resultGrids.grdBestLaps);
  frmBestLaps::Update(resultGrids.grdBestLaps);
  showCaption(resultGrids.bestLapsCaption);
}

// --- Qualifiers ---

frmQualify::frmQualify(QWidget* parent) : ResultWindow(resultGrids.QualifyGrid, &resultGrids.qualifyVisible, parent) {
  setObjectName(QStringLiteral("frmQualify"));
  setPlacementSavedWhen(modFormSettings::SaveWhen::Always);
  setWindowTitle(QStringLiteral("Qualifiers"));
  grid()->setTextFit(GridView::TextFit::Shrink);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  addItem(file, QStringLiteral("Print"), {}, [] { modQualify::PrintMSFlexGrid(resultGrids.QualifyGrid); });
  resize(500, 500);
  // This window has no Form_Load of its own: its rows are filled by QualifyBestLapDisplay, which
  // mnuQualifyResults_Click calls before the window is shown.
  Load();
}

void frmQualify::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isMinimized()) return;
  const double t = modFormSettings::TwipsPerPixel(this);
  const auto layout = modQualify::QualifyLayoutFor(int(width() * t), int(height() * t));
  if (!layout.ok) return;
  GridModel& grid = resultGrids.QualifyGrid;
  GridBatch batch(grid);
  // One row more than there are racers: 8 racers give 9 rows, and a count of zero or less gives 1.
  grid.setRows(std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers) + 1);
  grid.setCols(3);
  grid.setFontName(QStringLiteral("arial"));
  grid.setFontSize(layout.fontSize);
  for (int c = 0; c < 3; ++c) grid.setColWidth(c, layout.colWidth[c]);
}

// --- The main window's commands ---

namespace {
// Finds the options window by its object name among the top-level widgets, so this name must match
// the one that window sets. If they differ, the answer is false and the results window is shown
// over the options.
bool optionsOnScreen() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmVynOptions") && w->isVisible()) return true;
  return false;
}

// Leaves alone a window that is loaded but hidden; unloadIfLoaded below takes that one too. In
// both, a window that was never made or is already destroyed is a null QPointer and is skipped.
template <typename W>
void unloadIfVisible(const QPointer<W>& w) {
  if (w && w->isVisible()) w->Unload();
}

template <typename W>
void unloadIfLoaded(const QPointer<W>& w) {
  if (w && w->isLoaded()) w->Unload();
}
}  // namespace

ResultWindows::ResultWindows(QWidget* main) : main_(main) {}

ResultWindows::~ResultWindows() {
  // Windows without a parent are this object's; the main window's children go with it.
  if (main_ == nullptr) {
    // A window that was never made or has already been destroyed is null here, and deleting null
    // does nothing.
    delete results_;
    delete summary_;
    delete laps_;
    delete live_;
    delete best_;
    delete qualify_;
    delete textView_;
  }
}

// Makes the window on first use, and again if it was destroyed meanwhile. The constructor has
// already loaded a new window, so the Load below matters for one that was closed or unloaded
// since. The other accessors follow the same pattern.
frmVynResults* ResultWindows::results() {
  if (!results_) {
    results_ = new frmVynResults(main_);
    results_->showSummary = [this] { mnuSummary_Click(); };
    results_->showLaps = [this] { mnuLapTimes_Click(); };
  }
  results_->Load();
  return results_;
}

frmVynSummary* ResultWindows::summary() {
  if (!summary_) {
    summary_ = new frmVynSummary(main_);
    summary_->showResults = [this] { mnuRaceResults_Click(); };
    summary_->showLaps = [this] { mnuLapTimes_Click(); };
  }
  summary_->Load();
  return summary_;
}

frmVynViewLaps* ResultWindows::laps() {
  if (!laps_) {
    laps_ = new frmVynViewLaps(main_);
    laps_->showResults = [this] { mnuRaceResults_Click(); };
    laps_->showSummary = [this] { mnuSummary_Click(); };
    laps_->openFile = [this] { mnuOpen_Click(); };
  }
  laps_->Load();
  return laps_;
}

FrmViewlaps2Window* ResultWindows::liveLaps() {
  if (!live_) live_ = new FrmViewlaps2Window(main_);
  live_->Load();
  return live_;
}

frmBestLapsWindow* ResultWindows::bestLaps() {
  if (!best_) best_ = new frmBestLapsWindow(main_);
  best_->Load();
  return best_;
}

frmQualify* ResultWindows::qualify() {
  if (!qualify_) qualify_ = new frmQualify(main_);
  qualify_->Load();
  return qualify_;
}

// Opens the live laps, not the lap list of laps(), which is opened from a data file. LoadLaps is
// called here because liveLaps() loads the laps only when the window was not loaded. The main
// window is activated afterwards so that it keeps the keyboard.
void ResultWindows::mnuLapTimes_Click() {
  FrmViewlaps2Window* w = liveLaps();
  FrmViewlaps2::LoadLaps();
  w->show();
  if (main_) main_->activateWindow();
}

// The table is filled before summary() is called, because a window made there takes its height
// from the table's row count.
void ResultWindows::mnuSummary_Click() {
  modViewSummary::ViewSummary(resultGrids.grdSum);
  resultGrids.summaryFromRace();
  frmVynSummary* w = summary();
  w->showCaption(resultGrids.summaryCaption);
  w->mnuViewHeats->setEnabled(windowTitles.mnuViewHeatsEnabled);
  w->show();
}

// The window is loaded first here, the opposite of the summary: its Form_Load sets the row count
// and would disturb rows already filled. While the options are on screen the table is filled but
// the window is not shown.
void ResultWindows::mnuRaceResults_Click() {
  frmVynResults* w = results();
  modViewResults::ViewResults(resultGrids.grdRR);
  w->showCaption(resultGrids.resultsCaption);
  if (!optionsOnScreen()) w->show();
}

void ResultWindows::mnuBestLaps2_Click() { bestLaps()->show(); }

void ResultWindows::mnuQualifyResults_Click() {
  modQualify::QualifyBestLapDisplay(resultGrids.QualifyGrid);
  ShowQualify();
}

// Touches windows on screen only. The summary is unloaded and opened again with fresh figures, a
// lap list gives way to the live laps that mnuLapTimes_Click opens, and the best laps are
// refreshed in place.
void ResultWindows::ReshowResultWindows() {
  if (summary_ && summary_->isVisible()) {
    summary_->Unload();
    mnuSummary_Click();
  }
  if (laps_ && laps_->isVisible()) {
    laps_->Unload();
    mnuLapTimes_Click();
  }
  // The heat's final positions and the caption of the best laps on screen.
  if (best_ && best_->isVisible()) {
    results::RefreshBestLaps();
    best_->showCaption(resultGrids.bestLapsCaption);
  }
}

void ResultWindows::ShowQualify() {
  frmQualify* w = qualify();
  w->show();
  w->activateWindow();
}

// Shows the file the user picked in the window for its kind. For laps and summaries the table,
// lane count and caption in resultGrids are replaced, so the window and the save and print
// commands find the file's data there.
void ResultWindows::mnuOpen_Click() {
  datafiles::OpenChoice choice = datafiles::mnuOpen_Click();
  switch (choice.kind) {
    case datafiles::OpenChoice::Laps: {
      if (summary_ && summary_->isVisible()) summary_->close();
      datafiles::ApplyLaps(choice.file, resultGrids.grdLaps);
      resultGrids.lapsFileLanes = choice.file.lanes;
      resultGrids.lapsFileTitle = choice.file.title;
      MarkResultsChanged();
      frmVynViewLaps* w = laps();
      // Must follow laps(), whose Load may run Form_Load and enable the menu again.
      w->mnuSort->setEnabled(false);
      resultGrids.lapsCaption = choice.path;
      w->showCaption(resultGrids.lapsCaption);
      w->show();
      break;
    }
    case datafiles::OpenChoice::Summary: {
      // Filled before summary() for the same reason as in mnuSummary_Click: a new window is made
      // as tall as the file's rows need.
      datafiles::ApplySummary(choice.file, resultGrids.grdSum);
      resultGrids.summaryFileLanes = choice.file.lanes;
      resultGrids.summaryCaption = choice.path;
      MarkResultsChanged();
      frmVynSummary* w = summary();
      w->showCaption(resultGrids.summaryCaption);
      w->show();
      break;
    }
    case datafiles::OpenChoice::TextView: {
      if (!textView_) {
        auto* view = new QPlainTextEdit(main_);
        // With the main window as parent the text box would otherwise be drawn inside it; the flag
        // makes it a window of its own. It is made once and reused for later files.
        view->setWindowFlag(Qt::Window, true);
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setStyleHint(QFont::Monospace);
        view->setFont(f);
        view->resize(700, 500);
        textView_ = view;
      }
      // The cast holds because textView_ is given nothing but the QPlainTextEdit made above.
      static_cast<QPlainTextEdit*>(textView_.data())->setPlainText(choice.text);
      textView_->setWindowTitle(choice.path);
      textView_->show();
      break;
    }
    case datafiles::OpenChoice::Shell:
    case datafiles::OpenChoice::Nothing:
      break;
  }
}

// A summary that is not on screen is opened for the printout and closed again after it; one the
// user has open stays open and is not filled anew. The flag is PrintSummary's endJob, so false can
// leave the job open for a following printout.
void ResultWindows::AutoPrintSummary(bool flag) {
  const bool wasVisible = summary_ && summary_->isVisible();
  if (!wasVisible) mnuSummary_Click();
  race::PrintSummary(flag);
  if (!wasVisible) summary()->close();
}

void ResultWindows::AutoPrintResults(bool flag) {
  const bool wasVisible = results_ && results_->isVisible();
  if (!wasVisible) mnuRaceResults_Click();
  resultsTable::PrintResultsSlip(resultGrids.grdRR, flag);
  // Closed only after printing, since the unload step cuts the table to one row and the slip is
  // printed from that table.
  if (!wasVisible) results()->close();
}

void ResultWindows::ShowRaceResults() {
  if (results_ && results_->isVisible() && resultsTable::MarksBestLapsAtRaceOver())
    results_->mnuBestLAps_Click();
  if (results_ && results_->isLoaded() && main_ && !main_->isMinimized()) {
    const QRect m = main_->frameGeometry();
    const QRect r = results_->frameGeometry();
    // Compares the main window's right and bottom edges with the left and top of the results. With
    // the main window at 0,0 and 1000 by 700, results at 900,100 are unloaded (1000 > 900 and 700
    // > 100), while results at 1000,100 stay. The call below loads an unloaded window again.
    if (m.x() + m.width() > r.x() && m.y() + m.height() > r.y()) results_->Unload();
  }
  mnuRaceResults_Click();
}

// Passes changed captions to windows on screen. A hidden one takes its caption from resultGrids
// when it is next opened.
void ResultWindows::ShowCaptions() {
  if (results_ && results_->isVisible()) results_->showCaption(resultGrids.resultsCaption);
  if (summary_ && summary_->isVisible()) summary_->showCaption(resultGrids.summaryCaption);
  if (laps_ && laps_->isVisible()) laps_->showCaption(resultGrids.lapsCaption);
  if (best_ && best_->isVisible()) best_->showCaption(resultGrids.bestLapsCaption);
}

// Goes by loaded, not visible, so a hidden window that is still loaded also saves its placement
// and runs its Form_Unload. The windows are not destroyed. The text view has no load step and is
// left as it is.
void ResultWindows::UnloadAll() {
  unloadIfLoaded(summary_);
  unloadIfLoaded(laps_);
  unloadIfLoaded(results_);
  unloadIfLoaded(qualify_);
  unloadIfLoaded(live_);
  unloadIfLoaded(best_);
}

// Takes down the results, summary and lap list when they are on screen; the live laps, best laps
// and qualifiers stay. optionsOnScreen then keeps mnuRaceResults_Click from showing the results
// while the options are visible.
void ResultWindows::UnloadForOptions() {
  unloadIfVisible(results_);
  unloadIfVisible(summary_);
  unloadIfVisible(laps_);
}

}  // namespace vyn
