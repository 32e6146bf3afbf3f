/*
 * Builds a modal row of three buttons, passes each click to the frmAbort function of the same name
 * and then closes the dialog. ShowAbortDialog ignores the dialog's result, so what the operator
 * chose takes effect only through those frmAbort calls.
 */
#include "setup/ui/frmabort.h"

#include "engine/abortdialog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vyn {

frmAbortWindow::frmAbortWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbort"));
  setWindowTitle(QString::fromLatin1(frmAbort::kCaption));
  setModal(true);
  const auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one;
    // a stray key could restart the heat or abort the race.
    b->setAutoDefault(false);
    return b;
  };
  cmdCancel = button(frmAbort::kCancel, "cmdCancel");
  cmdStartHeat = button(frmAbort::kRestartHeat, "cmdStartHeat");
  cmdAbortRace = button(frmAbort::kAbortRace, "cmdAbortRace");
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(cmdCancel);
  layout->addWidget(cmdStartHeat);
  layout->addWidget(cmdAbortRace);
  connect(cmdCancel, &QPushButton::clicked, this, &frmAbortWindow::cmdCancel_Click);
  connect(cmdStartHeat, &QPushButton::clicked, this, &frmAbortWindow::cmdStartHeat_Click);
  connect(cmdAbortRace, &QPushButton::clicked, this, &frmAbortWindow::cmdAbortRace_Click);
}

void frmAbortWindow::cmdCancel_Click() {
  frmAbort::cmdCancel_Click();
  reject();
}

void frmAbortWindow::cmdStartHeat_Click() {
  frmAbort::cmdStartHeat_Click();
  accept();
}

void frmAbortWindow::cmdAbortRace_Click() {
  frmAbort::cmdAbortRace_Click();
  accept();
}

void ShowAbortDialog(QWidget* parent) {
  frmAbortWindow dialog(parent);
  dialog.exec();
}

}  // namespace vyn
