/*
 * Runs the modal race format dialog, whose state and rules are held in a model with a plain
 * Controls record, c. User input is copied into c, the model reacts to format, sequence and button
 * choices, and refresh draws c back to the widgets. The refreshing_ flag breaks the loop between
 * the two directions, since drawing also fires change signals. A button that leads to another
 * window only notes it in next_ and accepts; ShowRaceFormatDialog opens that window once the
 * dialog has finished.
 */
#include "setup/ui/frmvynraceformat.h"

#include "setup/ui/frmselectracers.h"
#include "setup/ui/frmvynchampionshippoints.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vyn {

namespace {

// Leaves a box with the same entries untouched, because clear would drop its current choice and
// send change signals for nothing. Lists of equal length are compared entry by entry, up to the
// first difference.
void setList(QComboBox* box, const QStringList& items) {
  if (box->count() == items.size()) {
    bool same = true;
    for (int i = 0; i < items.size() && same; ++i) same = box->itemText(i) == items[i];
    if (same) return;
  }
  box->clear();
  box->addItems(items);
}

void setText(QComboBox* box, const QString& text) {
  // A text that is not in the list gives -1, which leaves the box with no choice instead of a
  // wrong one.
  const int at = box->findText(text);
  box->setCurrentIndex(at);
}

}  // namespace

frmVynRaceFormatWindow::frmVynRaceFormatWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynRaceFormat"));
  setWindowTitle(QString::fromLatin1(frmVynRaceFormat::kCaption));
  setModal(true);
  auto* layout = new QGridLayout(this);
  const auto named = [](QWidget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  auto* label1 = new QLabel(QStringLiteral("Race Format:"), this);
  named(label1, "Label1");
  cmbRaceFormat = new QComboBox(this);
  named(cmbRaceFormat, "cmbRaceFormat");
  // The order of the names matters: the index of the chosen entry goes to the model as the format
  // number.
  for (const char* text : kRaceFormatNames) cmbRaceFormat->addItem(QString::fromLatin1(text));
  lblLapOrTimeFormat = new QLabel(this);
  named(lblLapOrTimeFormat, "lblLapOrTimeFormat");
  cmbTime = new QComboBox(this);
  named(cmbTime, "cmbTime");
  cmbLaps = new QComboBox(this);
  named(cmbLaps, "cmbLaps");
  layout->addWidget(label1, 0, 0);
  layout->addWidget(cmbRaceFormat, 0, 1, 1, 2);
  layout->addWidget(lblLapOrTimeFormat, 1, 0);
  layout->addWidget(cmbTime, 1, 1);
  layout->addWidget(cmbLaps, 1, 2);

  fraRotation = new QGroupBox(QStringLiteral("Rotation and Round Robin Races"), this);
  named(fraRotation, "fraRotation");
  auto* rotation = new QGridLayout(fraRotation);
  const char* options[] = {"Straight:", "European:", "Custom:"};
  for (int i = 0; i < 3; ++i) {
    optSeq[size_t(i)] = new QRadioButton(QString::fromLatin1(options[i]), fraRotation);
    optSeq[size_t(i)]->setObjectName(QStringLiteral("optSeq_%1").arg(i));
    lblSequence[size_t(i)] = new QLabel(fraRotation);
    lblSequence[size_t(i)]->setObjectName(QStringLiteral("lblSequence_%1").arg(i));
    rotation->addWidget(optSeq[size_t(i)], i, 0);
    rotation->addWidget(lblSequence[size_t(i)], i, 1);
    connect(optSeq[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // Changing the choice fires toggled twice, off for the old button and on for the new one.
      // Only the second counts, so the model reacts once.
      if (refreshing_ || !on) return;
      // All flags are cleared before one is set, so choosing European leaves c.optSeq as false,
      // true, false when optSeq_Click reads it.
      model_.c.optSeq = {};
      model_.c.optSeq[size_t(i)] = true;
      model_.optSeq_Click();
      refresh();
    });
  }
  txtSequence = new QLineEdit(fraRotation);
  named(txtSequence, "txtSequence");
  rotation->addWidget(txtSequence, 2, 2);
  lblRepeat = new QLabel(QStringLiteral("Repeat Lane"), fraRotation);
  named(lblRepeat, "lblRepeat");
  cmbNumRepeat = new QComboBox(fraRotation);
  named(cmbNumRepeat, "cmbNumRepeat");
  lblRepeatTrack = new QLabel(QStringLiteral("Repeat Track"), fraRotation);
  named(lblRepeatTrack, "lblRepeatTrack");
  cmbNumRotations = new QComboBox(fraRotation);
  named(cmbNumRotations, "cmbNumRotations");
  auto* lblQualifyLane = new QLabel(QStringLiteral("Qualify Lane"), fraRotation);
  named(lblQualifyLane, "lblQualifyLane");
  cmbQualifyLane = new QComboBox(fraRotation);
  named(cmbQualifyLane, "cmbQualifyLane");
  rotation->addWidget(lblRepeat, 3, 0);
  rotation->addWidget(cmbNumRepeat, 3, 1);
  rotation->addWidget(lblRepeatTrack, 4, 0);
  rotation->addWidget(cmbNumRotations, 4, 1);
  rotation->addWidget(lblQualifyLane, 5, 0);
  rotation->addWidget(cmbQualifyLane, 5, 1);
  layout->addWidget(fraRotation, 2, 0, 1, 3);

  cmdPoints = new QPushButton(QStringLiteral("Championship Point System"), this);
  named(cmdPoints, "cmdPoints");
  cmdSelectRacers = new QPushButton(QStringLiteral("Select Racers"), this);
  named(cmdSelectRacers, "cmdSelectRacers");
  cmdOk = new QPushButton(QStringLiteral("&OK"), this);
  named(cmdOk, "cmdOk");
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  named(cmdCancel, "cmdCancel");
  layout->addWidget(cmdPoints, 3, 0, 1, 3);
  layout->addWidget(cmdSelectRacers, 4, 0, 1, 3);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons, 5, 0, 1, 3);

  // The activated signal comes only from the user, not from setCurrentIndex, so this handler needs
  // no refreshing_ check. A new format can change lists and enabled states, hence the full
  // refresh.
  connect(cmbRaceFormat, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    model_.c.cmbRaceFormat = index;
    model_.cmbRaceFormat_Click();
    refresh();
  });
  // Unlike activated, currentIndexChanged also fires when refresh fills or sets the box, so the
  // guard keeps those steps out of the model.
  connect(cmbTime, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!refreshing_) model_.c.cmbTime = index;
  });
  connect(cmbLaps, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!refreshing_) model_.c.cmbLaps = index;
  });
  // Ties a box to a string in the model, which stores the chosen text rather than its index. The
  // pointer is captured by value and points into model_, a member of this window, so it stays
  // valid while the signals can arrive.
  const auto follow = [this](QComboBox* box, QString* text) {
    connect(box, &QComboBox::currentTextChanged, this, [this, text](const QString& t) {
      if (!refreshing_) *text = t;
    });
  };
  follow(cmbNumRepeat, &model_.c.cmbNumRepeat);
  follow(cmbNumRotations, &model_.c.cmbNumRotations);
  follow(cmbQualifyLane, &model_.c.cmbQualifyLane);
  // The textEdited signal is sent for typing but not for setText, so refresh cannot write back
  // through it.
  connect(txtSequence, &QLineEdit::textEdited, this, [this](const QString& t) { model_.c.txtSequence = t; });
  connect(cmdOk, &QPushButton::clicked, this, &frmVynRaceFormatWindow::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmVynRaceFormatWindow::reject);
  connect(cmdPoints, &QPushButton::clicked, this, &frmVynRaceFormatWindow::cmdPoints_Click);
  connect(cmdSelectRacers, &QPushButton::clicked, this, &frmVynRaceFormatWindow::cmdSelectRacers_Click);

  // Loading comes after the widgets and connections exist, and refresh then draws the loaded state
  // under its guard.
  model_.Form_Load();
  refresh();
}

void frmVynRaceFormatWindow::refresh() {
  // Without the flag, clear in setList would send an empty text or index -1 to the handlers, and
  // they would overwrite the very fields of c that the next lines read. For example, cmbLaps would
  // be reset before its index is restored.
  refreshing_ = true;
  const frmVynRaceFormat::Controls& c = model_.c;
  cmbRaceFormat->setCurrentIndex(c.cmbRaceFormat);
  lblLapOrTimeFormat->setText(c.lblLapOrTimeFormat);
  lblLapOrTimeFormat->setEnabled(c.lblLapOrTimeFormatEnabled);
  // Each list is filled before its choice is set, because an index or text can only be selected
  // once its entry exists.
  setList(cmbTime, c.cmbTimeList);
  cmbTime->setCurrentIndex(c.cmbTime);
  cmbTime->setEnabled(c.cmbTimeEnabled);
  cmbTime->setVisible(c.cmbTimeVisible);
  setList(cmbLaps, c.cmbLapsList);
  cmbLaps->setCurrentIndex(c.cmbLaps);
  cmbLaps->setEnabled(c.cmbLapsEnabled);
  cmbLaps->setVisible(c.cmbLapsVisible);
  fraRotation->setEnabled(c.fraRotationEnabled);
  for (size_t i = 0; i < 3; ++i) {
    optSeq[i]->setChecked(c.optSeq[i]);
    optSeq[i]->setEnabled(c.optSeqEnabled[i]);
    lblSequence[i]->setText(c.lblSequence[i]);
  }
  lblSequence[0]->setEnabled(c.lblSequenceEnabled[0]);
  lblSequence[1]->setEnabled(c.lblSequenceEnabled[1]);
  // Setting the text moves the cursor to the end, so it is skipped when nothing differs and the
  // user's place in the field is kept.
  if (txtSequence->text() != c.txtSequence) txtSequence->setText(c.txtSequence);
  txtSequence->setEnabled(c.txtSequenceEnabled);
  lblRepeat->setEnabled(c.lblRepeatEnabled);
  lblRepeatTrack->setEnabled(c.lblRepeatTrackEnabled);
  setList(cmbNumRepeat, c.cmbNumRepeatList);
  setText(cmbNumRepeat, c.cmbNumRepeat);
  setList(cmbNumRotations, c.cmbNumRotationsList);
  setText(cmbNumRotations, c.cmbNumRotations);
  setList(cmbQualifyLane, c.cmbQualifyLaneList);
  setText(cmbQualifyLane, c.cmbQualifyLane);
  cmdPoints->setEnabled(c.cmdPointsEnabled);
  refreshing_ = false;
}

// A refusal leaves the dialog open. If the sequence caused it, the field gets the focus with its
// text selected, so that typing replaces it.
void frmVynRaceFormatWindow::cmdOk_Click() {
  if (model_.cmdOk_Click()) {
    accept();
    return;
  }
  if (model_.SequenceError) {
    txtSequence->setFocus();
    txtSequence->selectAll();
  }
}

// The model can refuse, and then nothing changes. Otherwise the dialog closes as accepted, so the
// caller sees the same result as after OK.
void frmVynRaceFormatWindow::cmdPoints_Click() {
  if (!model_.cmdPoints_Click()) return;
  next_ = Next::Points;
  accept();
}

void frmVynRaceFormatWindow::cmdSelectRacers_Click() {
  if (!model_.cmdSelectRacers_Click()) return;
  next_ = Next::SelectRacers;
  accept();
}

// The Cancel button, Esc and the close box all come through here, so the model's cancel step runs
// before the dialog closes whichever one is used.
void frmVynRaceFormatWindow::reject() {
  model_.cmdCancel_Click();
  QDialog::reject();
}

void FocusRaceFormatTimeList() {
  // Finds the dialog among the application's top-level windows, so callers need no pointer to it.
  // With no visible race format dialog, nothing happens.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<frmVynRaceFormatWindow*>(top);
    if (dialog == nullptr || !dialog->isVisible()) continue;
    dialog->raise();
    dialog->activateWindow();
    // The time list, or the lap list where the format is limited by laps.
    QComboBox* list = dialog->cmbTime->isVisibleTo(dialog) ? dialog->cmbTime : dialog->cmbLaps;
    list->setFocus();
  }
}

bool ShowRaceFormatDialog(QWidget* parent) {
  // The dialog lives on the stack and outlasts exec, so next can still be read after it closes.
  frmVynRaceFormatWindow dialog(parent);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (dialog.next() == frmVynRaceFormatWindow::Next::Points) {
    // The follow-up window gets the dialog's own parent, since a child of the local dialog would
    // be destroyed on return. The points window does not wait; the racer selection is opened as
    // modal.
    ShowChampionshipPoints(parent);
  } else if (dialog.next() == frmVynRaceFormatWindow::Next::SelectRacers) {
    ShowSelectRacers(parent, true);
  }
  // True also covers leaving through the points or racer buttons, as both accept the dialog. The
  // result of the follow-up window plays no part.
  return accepted;
}

}  // namespace vyn
