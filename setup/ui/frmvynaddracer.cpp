/*
 * Shows the editable list of racer names and passes each button press to the RosterEditor model,
 * which does the actual work. A click travels from the button to its handler, which calls the
 * model with the selected rows where it needs them, and refresh then copies the model's names and
 * quantity text back to the widgets. The list widget is only a picture of the model, so row
 * numbers match between the two as long as refresh follows each change.
 */
#include "setup/ui/frmvynaddracer.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vyn {

frmVynAddRacerWindow::frmVynAddRacerWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynAddRacer"));
  setWindowTitle(QString::fromLatin1(frmVynAddRacer::kCaption));
  auto* layout = new QGridLayout(this);
  lstRacers = new QListWidget(this);
  lstRacers->setObjectName(QStringLiteral("lstRacers"));
  lstRacers->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lblQty = new QLabel(this);
  lblQty->setObjectName(QStringLiteral("lblQty"));
  const auto button = [this](const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    if (tip) b->setToolTip(QString::fromLatin1(tip));
    return b;
  };
  cmdAdd = button("cmdAdd", "&Add", "Add new racer");
  cmdModify = button("cmdModify", "&Modify", "Select racer from list to modify");
  cmdDelete = button("cmdDelete", "&Delete", "Select racer from list to delete");
  cmdOk = button("cmdOk", "OK", nullptr);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  layout->addWidget(lstRacers, 0, 0, 5, 1);
  layout->addWidget(picture, 0, 1);
  layout->addWidget(cmdAdd, 1, 1);
  layout->addWidget(cmdModify, 2, 1);
  layout->addWidget(cmdDelete, 3, 1);
  layout->addWidget(cmdOk, 4, 1);
  layout->addWidget(lblQty, 5, 0, 1, 2);
  connect(cmdAdd, &QPushButton::clicked, this, &frmVynAddRacerWindow::cmdAdd_Click);
  connect(cmdModify, &QPushButton::clicked, this, &frmVynAddRacerWindow::cmdModify_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmVynAddRacerWindow::cmdDelete_Click);
  connect(cmdOk, &QPushButton::clicked, this, &frmVynAddRacerWindow::cmdOK_Click);
  // The model loads before the first refresh, because refresh draws only what the model holds.
  model_.Form_Load();
  refresh();
}

// Returns zero-based rows from top to bottom, whatever order they were selected in; with nothing
// selected the list is empty and still goes to the model.
QList<int> frmVynAddRacerWindow::selectedRows() const {
  QList<int> rows;
  for (int row = 0; row < lstRacers->count(); ++row) {
    if (lstRacers->item(row)->isSelected()) rows << row;
  }
  return rows;
}

void frmVynAddRacerWindow::refresh() {
  // Equal counts mean the items stay and only their texts are rewritten, so a rename among 12
  // names keeps selection and scroll position. A different count rebuilds the list.
  if (lstRacers->count() != model_.lstRacers.size()) {
    lstRacers->clear();
    lstRacers->addItems(model_.lstRacers);
  } else {
    for (int row = 0; row < lstRacers->count(); ++row) lstRacers->item(row)->setText(model_.lstRacers[row]);
  }
  lblQty->setText(model_.lblQty());
}

void frmVynAddRacerWindow::cmdAdd_Click() {
  model_.cmdAdd_Click();
  refresh();
}

void frmVynAddRacerWindow::cmdModify_Click() {
  model_.cmdModify_Click(selectedRows());
  refresh();
}

void frmVynAddRacerWindow::cmdDelete_Click() {
  model_.cmdDelete_Click(selectedRows());
  // Emptying the list first drops the old selection, even when the model's count did not change;
  // refresh then fills it again.
  lstRacers->clear();
  refresh();
}

void frmVynAddRacerWindow::cmdOK_Click() {
  model_.cmdOK_Click();
  // The callback is optional, and calling an empty std::function would throw. It runs after the
  // model's OK work and before the window closes.
  if (afterOk) afterOk();
  accept();
}

}  // namespace vyn
