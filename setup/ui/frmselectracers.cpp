/*
 * Shows a RacerSelection model and passes the operator's clicks to it. An action changes the model
 * first, and refresh() then copies the model into the widgets, so the model decides what is on
 * screen. Two things flow the other way: the marks in lstRacers, read when cmdAdd is clicked, and
 * the current row of lstRace, stored as it changes. OK closes the dialog only when the model
 * accepts the selection; Cancel, Esc and the close box end in reject(), which tells the model
 * first.
 */
#include "setup/ui/frmselectracers.h"
#include "platform/ui/bgrcolor.h"

#include "common/apperror.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/ui/busypointer.h"
#include "settings/appsettings.h"
#include "setup/ui/frmvynaddracer.h"
#include "settings/ui/formsettings.h"
#include "common/textfile.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vyn {

namespace {


// A label paints no background of its own until auto-fill is on. The palette is changed as a copy
// and set again, so the label's other colours stay.
void setBack(QLabel* label, const QColor& color) {
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, color);
  label->setPalette(palette);
}

// Leaves a list alone when its texts are already right. refresh() runs after nearly every click,
// and clearing the list each time would drop the operator's marks and scroll position. The counts
// are compared first, so item(i) exists for each i tested.
void fillList(QListWidget* list, const QStringList& items) {
  bool same = list->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = list->item(i)->text() == items[i];
  if (same) return;
  list->clear();
  list->addItems(items);
}

}  // namespace

frmSelectRacersWindow::frmSelectRacersWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelectRacers"));
  // The widgets must exist before refresh() writes into them, and the model must be loaded before
  // there is anything to show.
  buildWindow();
  model_.Form_Load();
  refresh();
}

void frmSelectRacersWindow::buildWindow() {
  auto* outer = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QMenu* file = menu->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  mnuLoadQualifiers = file->addAction(QStringLiteral("&Load Qualifiers"));
  mnuLoadQualifiers->setObjectName(QStringLiteral("mnuLoadQualifiers"));
  file->addSeparator();
  mnuExit = file->addAction(QStringLiteral("&Exit"));
  mnuExit->setObjectName(QStringLiteral("mnuExit"));
  outer->setMenuBar(menu);

  const auto button = [this](const QString& name, const QString& caption, const QString& tip = QString()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
  };

  auto* top = new QHBoxLayout();
  auto* fraSelectNames = new QGroupBox(QStringLiteral("Select Racers"), this);
  fraSelectNames->setObjectName(QStringLiteral("fraSelectNames"));
  lstRacers = new QListWidget(fraSelectNames);
  lstRacers->setObjectName(QStringLiteral("lstRacers"));
  // A click marks or unmarks a racer without Ctrl, so several can be gathered before cmdAdd moves
  // them.
  lstRacers->setSelectionMode(QAbstractItemView::MultiSelection);
  (new QVBoxLayout(fraSelectNames))->addWidget(lstRacers);
  auto* moves = new QVBoxLayout();
  cmdAdd = button(QStringLiteral("cmdAdd"), QStringLiteral(">"),
                  QStringLiteral("Add checked racers to \"Selected Racers\" listbox"));
  cmdAddAll = button(QStringLiteral("cmdAddAll"), QStringLiteral(">>"),
                     QStringLiteral("Add all racers to \"Selected Racers\" listbox"));
  cmdAddAll->installEventFilter(this);
  cmdRemove = button(QStringLiteral("cmdRemove"), QStringLiteral("<"),
                     QStringLiteral("Remove highlited racer  from \"Selected Racers\" listbox"));
  cmdRemoveAll = button(QStringLiteral("cmdRemoveAll"), QStringLiteral("<<"),
                        QStringLiteral("Remove all racers from \"Selected Racers\" listbox"));
  for (QPushButton* b : {cmdAdd, cmdAddAll, cmdRemove, cmdRemoveAll}) moves->addWidget(b);
  auto* fraRaces = new QGroupBox(QStringLiteral("Selected Racers"), this);
  fraRaces->setObjectName(QStringLiteral("fraRaces"));
  lstRace = new QListWidget(fraRaces);
  lstRace->setObjectName(QStringLiteral("lstRace"));
  lstRace->setSelectionMode(QAbstractItemView::SingleSelection);
  (new QVBoxLayout(fraRaces))->addWidget(lstRace);
  auto* fraLaneRacers = new QGroupBox(QStringLiteral("Racers in lanes"), this);
  fraLaneRacers->setObjectName(QStringLiteral("fraLaneRacers"));
  auto* laneGrid = new QGridLayout(fraLaneRacers);
  // Lanes count from 1 here as in the model, so element 0 of these arrays and row 0 of the grid
  // stay unused.
  for (int lane = 1; lane <= 8; ++lane) {
    cmdOK[size_t(lane)] = button(QStringLiteral("cmdOK_%1").arg(lane), QStringLiteral(">"));
    lblName[size_t(lane)] = new QLabel(fraLaneRacers);
    lblName[size_t(lane)]->setObjectName(QStringLiteral("lblName_%1").arg(lane));
    lblColor[size_t(lane)] = new QLabel(fraLaneRacers);
    lblColor[size_t(lane)]->setObjectName(QStringLiteral("lblColor_%1").arg(lane));
    lblColor[size_t(lane)]->setToolTip(QStringLiteral("Go to Settings to change color"));
    lblColor[size_t(lane)]->setMinimumWidth(24);
    laneGrid->addWidget(cmdOK[size_t(lane)], lane, 0);
    laneGrid->addWidget(lblName[size_t(lane)], lane, 1);
    laneGrid->addWidget(lblColor[size_t(lane)], lane, 2);
    // The lane is captured by value, since the loop variable is gone by the time of a click.
    connect(cmdOK[size_t(lane)], &QPushButton::clicked, this, [this, lane] {
      model_.cmdOK_Click(lane);
      refresh();
    });
  }
  // The names' column is at least this wide and else as wide as its longest name: the window grows
  // when a longer name is placed, so no name is cut.
  laneGrid->setColumnMinimumWidth(1, 140);
  top->addWidget(fraSelectNames);
  top->addLayout(moves);
  top->addWidget(fraRaces);
  top->addWidget(fraLaneRacers);
  outer->addLayout(top);

  pages = new QStackedWidget(this);
  // The slots of the first page in its four groups; each further page adds 30. Group 2 of page 1
  // is 47-54 and the last group of page 2 is 85-90. Together the pages make slots 1..90, and
  // kSlots must not go beyond that, because refresh() writes to the widgets of every slot up to
  // it.
  const int groups[][2] = {{1, 8}, {9, 16}, {17, 24}, {25, 30}};
  for (int p = 0; p < 3; ++p) {
    auto* frame = new QWidget(pages);
    frame->setObjectName(QStringLiteral("fraSitout_%1").arg(p));
    auto* grid = new QGridLayout(frame);
    for (int group = 0; group < 4; ++group) {
      const int first = groups[group][0] + p * 30;
      const int last = groups[group][1] + p * 30;
      auto* caption = new QLabel(QStringLiteral("Sit-Out %1-%2").arg(first).arg(last), frame);
      caption->setObjectName(QStringLiteral("lblRacersSitOut_%1").arg(p * 4 + group));
      grid->addWidget(caption, 0, group * 2, 1, 2);
      for (int slot = first; slot <= last; ++slot) {
        auto* b = new QPushButton(QStringLiteral(">"), frame);
        b->setObjectName(QStringLiteral("cmdSitOut_%1").arg(slot));
        auto* name = new QLabel(frame);
        name->setObjectName(QStringLiteral("lblNameSitOut_%1").arg(slot));
        // Each group takes two columns, button and name, below its caption. Slot 47 is the first
        // of group 2 on page 1, so it stands in row 1, columns 4 and 5.
        grid->addWidget(b, 1 + slot - first, group * 2);
        grid->addWidget(name, 1 + slot - first, group * 2 + 1);
        cmdSitOut[size_t(slot)] = b;
        lblNameSitOut[size_t(slot)] = name;
        connect(b, &QPushButton::clicked, this, [this, slot] {
          model_.cmdSitOut_Click(slot);
          refresh();
        });
      }
    }
    // The odd columns hold the names; they keep this width while their labels are still empty.
    for (int group = 0; group < 4; ++group) grid->setColumnMinimumWidth(group * 2 + 1, 110);
    fraSitout[size_t(p)] = frame;
    // Pages are added in slot order, so model_.page serves directly as the index of the page to
    // show.
    pages->addWidget(frame);
  }
  outer->addWidget(pages);

  auto* bottom = new QHBoxLayout();
  // The doubled ampersand shows as one; a single one would mark a shortcut key, as in the caption
  // of CommandOK.
  cmdClear = button(QStringLiteral("cmdClear"), QStringLiteral("Clear Racers && Sit-Outs"));
  cmdPrevious = button(QStringLiteral("cmdPrevious"), QStringLiteral("Clear all Sit-Out"));
  cmdNext = button(QStringLiteral("cmdNext"), QStringLiteral("Next Sit-outs"));
  cmdRandom = button(QStringLiteral("cmdRandom"), QStringLiteral("Place Random"),
                     QStringLiteral("Click here to randomly place racers in lanes or sit-outs"));
  cmdAddRacer = button(QStringLiteral("cmdAddRacer"), QStringLiteral("Add Racer To List"),
                       QStringLiteral("Click here to add racers name to database list"));
  CommandOK = button(QStringLiteral("CommandOK"), QStringLiteral("&OK"));
  cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
  for (QPushButton* b : {cmdClear, cmdPrevious, cmdNext, cmdRandom, cmdAddRacer, CommandOK, cmdCancel}) bottom->addWidget(b);
  outer->addLayout(bottom);

  connect(cmdAdd, &QPushButton::clicked, this, [this] {
    // Row numbers, collected in full before the model acts, because the refresh afterwards may
    // refill the list. They fit the model's list as fillList keeps both in the same order.
    QList<int> marked;
    for (int row = 0; row < lstRacers->count(); ++row) {
      if (lstRacers->item(row)->isSelected()) marked << row;
    }
    model_.cmdAdd_Click(marked);
    refresh();
  });
  connect(cmdAddAll, &QPushButton::clicked, this, [this] { run(&frmSelectRacers::RacerSelection::cmdAddAll_Click); });
  connect(cmdRemove, &QPushButton::clicked, this, [this] { run(&frmSelectRacers::RacerSelection::cmdRemove_Click); });
  connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { run(&frmSelectRacers::RacerSelection::cmdRemoveAll_Click); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { run(&frmSelectRacers::RacerSelection::cmdClear_Click); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { run(&frmSelectRacers::RacerSelection::cmdNext_Click); });
  connect(cmdPrevious, &QPushButton::clicked, this, [this] { run(&frmSelectRacers::RacerSelection::cmdPrevious_Click); });
  connect(cmdRandom, &QPushButton::clicked, this, [this] {
    // Lives to the end of the lambda, so the busy pointer also covers the refresh inside run().
    BusyPointer busy;
    run(&frmSelectRacers::RacerSelection::cmdRandom_Click);
  });
  connect(mnuLoadQualifiers, &QAction::triggered, this,
          [this] { run(&frmSelectRacers::RacerSelection::mnuLoadQualifiers_Click); });
  connect(cmdAddRacer, &QPushButton::clicked, this, &frmSelectRacersWindow::cmdAddRacer_Click);
  connect(CommandOK, &QPushButton::clicked, this, &frmSelectRacersWindow::CommandOK_Click);
  // Exit does the same as OK, not Cancel: the selection is checked and, if accepted, taken.
  connect(mnuExit, &QAction::triggered, this, &frmSelectRacersWindow::CommandOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSelectRacersWindow::reject);
  // The model's actions receive no row, so the chosen one has to be in the model before a button
  // is clicked. It is -1 when no row is current.
  connect(lstRace, &QListWidget::currentRowChanged, this, [this](int row) { model_.lstRaceIndex = row; });
}

// For actions without arguments: calls the given member on the model and shows the outcome.
// Actions that need a lane, a slot or marked rows have handlers of their own that end in the same
// refresh.
void frmSelectRacersWindow::run(void (frmSelectRacers::RacerSelection::*action)()) {
  (model_.*action)();
  refresh();
}

void frmSelectRacersWindow::refresh() {
  setWindowTitle(model_.Caption);
  fillList(lstRacers, model_.lstRacers);
  {
    // Clearing the list or setting its row emits currentRowChanged, whose handler writes
    // model_.lstRaceIndex. Unblocked, a refill with row 2 chosen would store -1 there before the
    // line below reads it, and the choice would be lost.
    const QSignalBlocker block(lstRace);
    fillList(lstRace, model_.lstRace);
    lstRace->setCurrentRow(model_.lstRaceIndex);
  }
  for (int lane = 1; lane <= 8; ++lane) {
    const frmSelectRacers::Place& place = model_.lanes[size_t(lane)];
    cmdOK[size_t(lane)]->setText(place.Caption);
    cmdOK[size_t(lane)]->setEnabled(place.Enabled);
    lblName[size_t(lane)]->setText(place.Name);
    // The casts give the braced list one element type, as buttons and labels are different
    // classes. The three widgets of a lane appear and vanish together.
    for (QWidget* w : {static_cast<QWidget*>(cmdOK[size_t(lane)]), static_cast<QWidget*>(lblName[size_t(lane)]),
                       static_cast<QWidget*>(lblColor[size_t(lane)])}) {
      w->setVisible(place.Visible);
    }
    // Read from the settings at each refresh, so a changed lane colour shows after the next click.
    setBack(lblColor[size_t(lane)], bgrColor(appSettings().laneColor(lane)));
  }
  // Sit-out places that are not enabled take the colour of a button and the others are white,
  // which shows at a glance where a racer can go.
  const QColor closed = palette().color(QPalette::Button);
  for (int slot = 1; slot <= frmSelectRacers::kSlots; ++slot) {
    const frmSelectRacers::Place& place = model_.sitOuts[size_t(slot)];
    cmdSitOut[size_t(slot)]->setText(place.Caption);
    cmdSitOut[size_t(slot)]->setEnabled(place.Enabled);
    lblNameSitOut[size_t(slot)]->setText(place.Name);
    setBack(lblNameSitOut[size_t(slot)], place.Enabled ? QColor(Qt::white) : closed);
  }
  pages->setCurrentIndex(model_.page);
  cmdNext->setText(model_.cmdNext.Caption);
  cmdNext->setEnabled(model_.cmdNext.Enabled);
  cmdPrevious->setText(model_.cmdPrevious.Caption);
  cmdPrevious->setEnabled(model_.cmdPrevious.Enabled);
  cmdClear->setText(model_.cmdClearCaption);
  // Long names widen the window (its layout gives it the room): it stays whole on the screen.
  modFormSettings::KeepWholeOnScreen(this);
}

bool frmSelectRacersWindow::eventFilter(QObject* watched, QEvent* event) {
  // The tip is fetched as the pointer enters, before Qt shows it, so its text comes from the
  // model's present state. The event still goes on to the button.
  if (watched == cmdAddAll && event->type() == QEvent::Enter) cmdAddAll->setToolTip(model_.cmdAddAllToolTip());
  return QDialog::eventFilter(watched, event);
}

// The inner block ends the busy pointer before the window is refreshed or closed. The refresh also
// runs when the model refuses, so whatever it changed is visible in the dialog that stays open.
// accept() does not pass through reject(), so the model gets no cancel after an OK.
void frmSelectRacersWindow::CommandOK_Click() {
  bool accepted = false;
  {
    BusyPointer busy;
    accepted = model_.CommandOK_Click();
  }
  refresh();
  if (accepted) accept();
}

void frmSelectRacersWindow::cmdAddRacer_Click() {
  frmVynAddRacerWindow roster(this);
  // Both callbacks must be set before exec(), which returns only when the roster dialog is closed.
  // This one puts a new name straight into the model's list, without reading the roster again.
  roster.model().addedToSelection = [this](const QString& name) {
    model_.lstRacers << name;
    refresh();
  };
  roster.afterOk = [this] {
    // Qt does not support exceptions passing through its event handling, so a failed read is
    // caught here. readFailureToTell decides whether the operator gets a message; the refresh
    // follows either way.
    try {
      model_.ReloadRoster();
    } catch (const AppError& e) {
      if (readFailureToTell(e)) MsgBox(withFileName(e.description(), e));
    }
    refresh();
  };
  roster.exec();
}

// Overrides the QDialog slot, so Esc and the close box come here as well as the Cancel button. The
// model is told first, while the dialog is still open.
void frmSelectRacersWindow::reject() {
  model_.cmdCancel_Click();
  QDialog::reject();
}

frmSelectRacersWindow* ShowSelectRacers(QWidget* parent, bool modal) {
  // Becomes null by itself when the window is deleted, so the next call builds a new window with a
  // newly loaded model.
  static QPointer<frmSelectRacersWindow> window;
  // An open window is only brought to the front; modal has no effect on it.
  if (window) {
    window->raise();
    window->activateWindow();
    return window;
  }
  window = new frmSelectRacersWindow(parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (modal) {
    window->exec();
    // exec() has returned, so the dialog is closed and, with WA_DeleteOnClose, deleted; there is
    // no window to hand back.
    return nullptr;
  }
  window->show();
  return window;
}

}  // namespace vyn
