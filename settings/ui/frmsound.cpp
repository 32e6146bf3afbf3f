/*
 * Shows the sound settings in a dialog whose widgets hold the edited values until OK. The
 * constructor builds the widgets and fills them through setForm(); form() reads them back, and
 * cmdOK_Click passes the result on to be saved. Choosing a lap sound takes two steps: Change fills
 * the file list and remembers which sound is meant, then a click in the list sets that sound's
 * label. Mouse presses that have no suitable signal are caught in eventFilter().
 */
#include "settings/ui/frmsound.h"

#include "settings/appshell.h"
#include "settings/soundswindow.h"
#include "settings/ui/settingscontrols.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vyn {
namespace {

constexpr const char* kFrameColor = "#E0E0E0";
constexpr const char* kTestColor = "#00FF00";

// The style sheet also reaches child widgets, so the selector names only group boxes and check
// boxes; the buttons inside a frame keep their normal look.
void paint(QWidget* w, const char* color) {
  w->setStyleSheet(QStringLiteral("QGroupBox, QCheckBox { background-color: %1; }").arg(QLatin1String(color)));
}

}  // namespace

frmSound::frmSound(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSound"));
  setWindowTitle(QStringLiteral("Sounds"));

  auto* cars = new QGroupBox(QStringLiteral("Select car sounds:"), this);
  auto* carsLayout = new QVBoxLayout(cars);
  const QStringList captions = lapSoundCaptions();
  for (int k = 0; k < 3; ++k) {
    const auto i = size_t(k);
    fraSound[i] = new QGroupBox(captions.value(k), this);
    fraSound[i]->setObjectName(QStringLiteral("fraSound_%1").arg(k));
    chkPlay[i] = new QCheckBox(this);
    chkPlay[i]->setObjectName(QStringLiteral("chkPlay_%1").arg(k));
    lblSound[i] = new QLabel(this);
    lblSound[i]->setObjectName(QStringLiteral("lblSound_%1").arg(k));
    cmdChange[i] = new QPushButton(QStringLiteral("Change"), this);
    cmdChange[i]->setObjectName(QStringLiteral("cmdChange_%1").arg(k));
    cmdTest[i] = new QPushButton(QStringLiteral("Test"), this);
    cmdTest[i]->setObjectName(QStringLiteral("cmdTest_%1").arg(k));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    for (QPushButton* b : {cmdChange[i], cmdTest[i]}) b->setAutoDefault(false);
    auto* row = new QHBoxLayout(fraSound[i]);
    row->addWidget(chkPlay[i]);
    row->addWidget(lblSound[i], 1);
    row->addWidget(cmdChange[i]);
    row->addWidget(cmdTest[i]);
    paint(fraSound[i], kFrameColor);
    carsLayout->addWidget(fraSound[i]);
    // k is captured by value because the click comes long after the loop has ended.
    connect(cmdChange[i], &QPushButton::clicked, this, [this, k] { cmdChange_Click(k); });
    connect(cmdTest[i], &QPushButton::clicked, this, [this, k] { cmdTest_Click(k); });
  }
  lblSelectSound = new QLabel(QStringLiteral("Instructions"), this);
  lblSelectSound->setObjectName(QStringLiteral("lblSelectSound"));
  // A QLabel has no clicked signal, so its presses are taken from the event filter.
  lblSelectSound->installEventFilter(this);
  lblInstruction = new QLabel(QString::fromLatin1(soundswindow::kInstructionText), this);
  lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
  lblInstruction->setWordWrap(true);
  FileSounds = new QListWidget(this);
  FileSounds->setObjectName(QStringLiteral("FileSounds"));
  // Disabled until a Change button has said which lap sound a pick is for.
  FileSounds->setEnabled(false);
  carsLayout->addWidget(lblSelectSound);
  carsLayout->addWidget(lblInstruction);
  carsLayout->addWidget(FileSounds);
  connect(FileSounds, &QListWidget::itemClicked, this, &frmSound::FileSounds_Click);

  auto* race = new QGroupBox(QStringLiteral("Select sounds  to play:"), this);
  auto* raceLayout = new QVBoxLayout(race);
  lstRaceSounds = new QListWidget(this);
  lstRaceSounds->setObjectName(QStringLiteral("lstRaceSounds"));
  // Selection is the on/off state of a race sound, so rows have to be selectable independently of
  // each other.
  lstRaceSounds->setSelectionMode(QAbstractItemView::MultiSelection);
  // The row number serves as the race sound number in setForm(), form() and the test play, so this
  // list must stay unsorted.
  lstRaceSounds->addItems(raceSoundNames());  // AddRaceWavFiles
  // Mouse events of an item view go to its viewport, not to the list widget itself.
  lstRaceSounds->viewport()->installEventFilter(this);
  raceLayout->addWidget(lstRaceSounds);
  chkAnnounceLapTimes = new QCheckBox(QStringLiteral("Announce Lap Times"), this);
  chkAnnounceLapTimes->setObjectName(QStringLiteral("chkAnnounceLapTimes"));
  chkAnnounceLapTimes->setToolTip(QStringLiteral("Anounces Lap times,  may not keep up if lap times are short and often"));
  raceLayout->addWidget(chkAnnounceLapTimes);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
  cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
  for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) b->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &frmSound::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSound::cmdCancel_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmSound::cmdHelp_Click);

  auto* frames = new QHBoxLayout();
  frames->addWidget(cars, 1);
  frames->addWidget(race, 1);
  settingscontrols::layOutFramesAndButtons(this, frames, cmdHelp, cmdCancel, cmdOK);

  tmrSound.setInterval(333);
  connect(&tmrSound, &QTimer::timeout, this, &frmSound::tmrSound_Timer);
  // Comes last because setForm() writes into the widgets created above.
  setForm(soundswindow::Form_Load());
}

// Counterpart of form(): what one writes to a widget the other reads from it, so a new setting
// needs a line in both. The race loop is bounded by the rows as well as by the array, so neither
// is overrun if their lengths differ.
void frmSound::setForm(const SoundsFile& f) {
  for (size_t k = 0; k < 3; ++k) {
    chkPlay[k]->setChecked(f.LapSoundOn[k] != 0);
    lblSound[k]->setText(f.LapSoundFile[k]);
  }
  for (int k = 0; k < lstRaceSounds->count() && k < kRaceSoundCount; ++k) {
    lstRaceSounds->item(k)->setSelected(f.RaceSoundOn[size_t(k)] != 0);
  }
  chkAnnounceLapTimes->setChecked(f.AnnounceLapTimes != 0);
}

SoundsFile frmSound::form() const {
  SoundsFile f;
  for (size_t k = 0; k < 3; ++k) {
    f.LapSoundOn[k] = chkPlay[k]->isChecked() ? 1 : 0;
    // The label text is the only place the dialog keeps the chosen file name, so the label must
    // show the bare name with nothing added.
    f.LapSoundFile[k] = lblSound[k]->text();
  }
  for (int k = 0; k < lstRaceSounds->count() && k < kRaceSoundCount; ++k) {
    f.RaceSoundOn[size_t(k)] = lstRaceSounds->item(k)->isSelected() ? int16_t(-1) : int16_t(0);
  }
  f.AnnounceLapTimes = chkAnnounceLapTimes->isChecked() ? 1 : 0;
  return f;
}

void frmSound::cmdOK_Click() {
  soundswindow::cmdOK_Click(form());
  accept();
}

// Nothing needs undoing, since the edits exist only in the widgets.
void frmSound::cmdCancel_Click() { reject(); }

void frmSound::cmdHelp_Click() { appshell::OpenHelp(); }

// The folder is listed anew at each press, so files added while the dialog is open appear. The old
// rows are cleared first, or they would be listed twice. SoundBeingChanged then directs every pick
// to this sound's label until another Change button is pressed.
void frmSound::cmdChange_Click(int lapSound) {
  if (lapSound < 0 || lapSound > 2) return;
  lblSelectSound->setText(soundswindow::SelectCaption(lapSound));
  lblSelectSound->show();
  lblInstruction->hide();
  FileSounds->clear();
  FileSounds->addItems(soundswindow::LapSoundFiles());
  FileSounds->setEnabled(true);
  SoundBeingChanged = lapSound;
}

// Only the label changes here, and the list stays enabled, so the operator can go on picking until
// the right name shows.
void frmSound::FileSounds_Click() {
  const QListWidgetItem* item = FileSounds->currentItem();
  if (!item || !FileSounds->isEnabled()) return;
  lblSound[size_t(SoundBeingChanged)]->setText(soundswindow::PickedFileName(item->text()));
}

// Ends the choice of a file. SoundBeingChanged keeps its old number, which has no effect while the
// list is disabled.
void frmSound::lblSelectSound_Click() {
  lblInstruction->show();
  lblSelectSound->setText(QStringLiteral("Instructions"));
  FileSounds->setEnabled(false);
}

void frmSound::cmdTest_Click(int lapSound) {
  if (lapSound < 0 || lapSound > 2) return;
  // Restarting gives the newest test its full 333 ms of colour: with a second press 200 ms after
  // the first, the frames turn back 533 ms after the first.
  tmrSound.stop();
  tmrSound.start();
  paint(fraSound[size_t(lapSound)], kTestColor);
  soundswindow::cmdTest_Click(lblSound[size_t(lapSound)]->text());
}

// All three frames are repainted because the timer does not know which was tested, and two quick
// tests can leave two of them coloured.
void frmSound::tmrSound_Timer() {
  for (QGroupBox* frame : fraSound) paint(frame, kFrameColor);
}

bool frmSound::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the label already sends events here during construction,
  // before lstRaceSounds has been created.
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == lblSelectSound) {
      lblSelectSound_Click();
      // The press on the label is used up here, while a press on the race list goes on to the list
      // below, which still has to toggle the row.
      return true;
    }
    if (watched == lstRaceSounds->viewport()) {
      // A press plays the sound under the pointer, whether it is selected or not.
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // Below the last row there is no item, and nothing plays.
      if (const QListWidgetItem* item = lstRaceSounds->itemAt(at)) soundswindow::PlayRaceSound(lstRaceSounds->row(item));
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vyn
