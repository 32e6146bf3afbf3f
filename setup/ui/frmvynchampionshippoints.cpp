/*
 * Edits the points given for each finishing place, plus the switch that adds laps to points.
 * Values go from the file into shared tables, from the tables into the combo boxes, and back the
 * same way when the window closes. Saving is tied to closing, so each way out passes through save,
 * which does its work once per window. One window exists at a time; it deletes itself on close and
 * the next request builds a new one.
 */
#include "setup/ui/frmvynchampionshippoints.h"

#include "common/apperror.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "setup/pointsystem.h"
#include "model/racers.h"
#include "settings/ui/formsettings.h"
#include "common/textfile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace vyn {

frmVynChampionshipPoints::frmVynChampionshipPoints(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynChampionshipPoints"));
  setWindowTitle(QStringLiteral("Championship Point System"));
  // Deletion on close clears the QPointer in ShowChampionshipPoints, so the next opening starts
  // with a new window whose saved_ is false.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QGridLayout(this);
  auto* menu = new QMenuBar(this);
  QMenu* file = menu->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* saveExit = file->addAction(QStringLiteral("&Save && Exit"));
  saveExit->setObjectName(QStringLiteral("mnuSaveExit"));
  connect(saveExit, &QAction::triggered, this, &frmVynChampionshipPoints::mnuSaveExit_Click);
  layout->setMenuBar(menu);
  auto* label1 = new QLabel(QStringLiteral("Placement  /"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  auto* label2 = new QLabel(QStringLiteral("Points"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  layout->addWidget(label1, 0, 0);
  layout->addWidget(label2, 0, 1);
  const char* places[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth"};
  for (int place = 1; place <= 8; ++place) {
    // Places count from 1 and index the widget arrays directly, leaving element 0 null; only the
    // name table is zero-based, so place 3 takes places[2], "Third".
    lblPlacment[size_t(place)] = new QLabel(QString::fromLatin1(places[place - 1]), this);
    lblPlacment[size_t(place)]->setObjectName(QStringLiteral("lblPlacment_%1").arg(place));
    cmbPoints[size_t(place)] = new QComboBox(this);
    cmbPoints[size_t(place)]->setObjectName(QStringLiteral("cmbPoints_%1").arg(place));
    layout->addWidget(lblPlacment[size_t(place)], place, 0);
    layout->addWidget(cmbPoints[size_t(place)], place, 1);
  }
  chkAddLapsToPoints = new QCheckBox(QStringLiteral("Add Laps to Points"), this);
  chkAddLapsToPoints->setObjectName(QStringLiteral("chkAddLapsToPoints"));
  layout->addWidget(chkAddLapsToPoints, 9, 0, 1, 2);
}

void frmVynChampionshipPoints::LoadPointSystem() {
  // The choices are added once, since this method also runs when an open window is shown again and
  // would otherwise append the same entries.
  if (cmbPoints[1]->count() < 15) {
    for (int place = 1; place <= 8; ++place) cmbPoints[size_t(place)]->addItems(pointsList());
  }
  try {
    modVynTimer::LoadPointSystem();
  } catch (const AppError& e) {
    // Some read errors are passed over without a message; readFailureToTell decides which. Either
    // way the code goes on and shows what the tables hold.
    if (readFailureToTell(e)) {
      MsgBox(errorReport(e, QStringLiteral("LoadPointSystem"), ObjectKind::Module, QStringLiteral("modVynTimer")));
    }
  }
  chkAddLapsToPoints->setChecked(modRotation::AddLapsToPoints != 0);
  for (int place = 1; place <= 8; ++place) {
    cmbPoints[size_t(place)]->setCurrentIndex(modRotation::PointsIndexByPlace(place));
  }
  // One place per lane: the places beyond the lane count are hidden (they keep their points) and
  // the window's height follows the lane count.
  const int lanes = std::clamp<int>(g.NumLanes, 1, kMaxPlaces);
  // With 4 lanes, places 1 to 4 show and 5 to 8 are hidden. Hidden boxes were still filled above,
  // so save writes their points back unchanged.
  for (int place = 1; place <= kMaxPlaces; ++place) {
    lblPlacment[size_t(place)]->setVisible(place <= lanes);
    cmbPoints[size_t(place)]->setVisible(place <= lanes);
  }
  // The layout takes in the hidden rows now, so that the resize below is not held to the minimum
  // height of the earlier set of rows.
  layout()->activate();
  const double twipsPerPixel = modFormSettings::TwipsPerPixel(this);
  // Twips become whole pixels by rounding: at 15 twips per pixel, 3000 twips give 200 pixels. The
  // width stays as it is.
  resize(width(), int(std::lround(modVynTimer::PointSystemHeightTwips(lanes) / twipsPerPixel)));
  // Its height follows the lane count: it stays whole on the screen.
  modFormSettings::KeepWholeOnScreen(this);
}

// One close can arrive here twice, because QDialog's closeEvent rejects a visible dialog and that
// calls done. The flag is set before writing, so a failed write is reported once and not tried
// again by the second call.
void frmVynChampionshipPoints::save() {
  if (saved_) return;
  saved_ = true;
  std::array<int, 9> positions{};
  for (int place = 1; place <= 8; ++place) positions[size_t(place)] = cmbPoints[size_t(place)]->currentIndex();
  modVynTimer::TakePointChoices(positions, chkAddLapsToPoints->isChecked());
  try {
    modVynTimer::SavePointSystem();
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("mnuSaveExit_Click"), ObjectKind::Form, QStringLiteral("frmVynChampionshipPoints")));
  }
}

void frmVynChampionshipPoints::mnuSaveExit_Click() { close(); }

void frmVynChampionshipPoints::closeEvent(QCloseEvent* event) {
  save();
  QDialog::closeEvent(event);
}

// Esc reaches done without a close event, so saving only in closeEvent would miss it.
void frmVynChampionshipPoints::done(int result) {
  save();
  QDialog::done(result);
}

frmVynChampionshipPoints* ShowChampionshipPoints(QWidget* parent) {
  static QPointer<frmVynChampionshipPoints> window;
  if (!window) window = new frmVynChampionshipPoints(parent);
  // Showing a window that is already open reads the file again and replaces the choices on screen.
  window->LoadPointSystem();
  window->show();
  window->raise();
  return window;
}

}  // namespace vyn
