// The main window's keyboard (it sees every key before its controls, reads it and hands it to
// race::KeyDown), the clicks on its labels, the lane name lists, the pointers and tips of the
// labels and the font size of the lane rows.
#include "settings/captions.h"
#include "engine/columnheaders.h"
#include "engine/keys.h"
#include "engine/labelcommands.h"
#include "engine/ui/frmvyntimer.h"
#include "model/racescreen.h"
#include "platform/prompts.h"
#include "settings/modfiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vyn {

namespace {

using race::kKey0;
using race::kKeyF1;
using race::kKeyNumpad0;
using race::kKeySpace;

// The digit of a main-keyboard key, read from the physical key so that Shift (which turns "1"
// into "!") still gives the digit: X11 and Wayland key numbers 10..19 are the keys "1".."0".
int mainDigit(const QKeyEvent& e) {
  if (e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9) return e.key() - Qt::Key_0;
  const quint32 scan = e.nativeScanCode();
  // Key number 10 gives 10 - 9 = 1 and 18 gives 9; 19 is the "0" key, which sits after "9" in the
  // row and so needs its own case.
  if (scan >= 10 && scan <= 19) return scan == 19 ? 0 : int(scan) - 9;
  // A platform without key numbers: the shifted digits of the common layout.
  static const QString shifted = QStringLiteral(")!@#$%^&*(");
  const QString text = e.text();
  if (text.size() == 1) {
    // The position in the string is the digit: ")" is at 0, "!" at 1 and "(" at 9. Text that is
    // not in it falls through to -1.
    const qsizetype digit = shifted.indexOf(text[0]);
    if (digit >= 0) return int(digit);
  }
  // Not a digit: vbKeyCode goes on to its letter, function and named keys.
  return -1;
}

}  // namespace

int vbKeyCode(const QKeyEvent& e) {
  const int key = e.key();
  // Qt gives both sets of digit keys the same key(), so the keypad modifier has to be tested
  // before the digit is read: 5 on the keypad becomes 96 + 5 = 101, on the main keyboard 48 + 5 =
  // 53. With Num Lock off a keypad key arrives as Home, Left and so on, and is found in the switch
  // below.
  if (e.modifiers() & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return kKeyNumpad0 + (key - Qt::Key_0);
  } else {
    const int digit = mainDigit(e);
    if (digit >= 0) return kKey0 + digit;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 65..90
  // F1 gives 112 and F24 gives 112 + 23 = 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kKeyF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Shift+8 on the main keyboard does not get this far when its key number is known: 17 - 9 = 8
    // has already returned 56. The signs from here to the slash are not tested for the keypad, so
    // the main keyboard's minus also gives 109.
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Slash: return 111;
    default: break;
  }
  // Every other key (punctuation, letters of other alphabets) lies above the letters.
  return key == 0 ? 0 : 186;
}

// Each modifier has its own bit, so Ctrl+Shift gives 3. With the Meta key held, Ctrl gives 10
// instead of 2 and a test for plain Ctrl fails.
int vbShiftState(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= 1;
  if (modifiers & Qt::ControlModifier) shift |= 2;
  if (modifiers & Qt::AltModifier) shift |= 4;
  if (modifiers & Qt::MetaModifier) shift |= 8;  // matches nothing
  return shift;
}

// race::KeyDown decides what the key means; this method only carries out its result on the window.
// The two callbacks let it start the race and close the name lists here. The redraw comes last, so
// it already shows a changed font size.
void frmVynTimer::Form_KeyDown(int& KeyCode, int Shift) {
  const race::KeyResult result =
      race::KeyDown(KeyCode, Shift, {[this] { cmdStart_Click(); }, [this] { CloseComboNames(); }});
  if (result.fontStep < 0) ReduceFontSize();
  if (result.fontStep > 0) IncreaseFontSize();
  // Zero is how keyEvent learns that the key must not reach the control with the focus.
  if (result.swallowed) KeyCode = 0;
  if (result.redraw) ShowRaceScreen();
}

// The click is handled by the race code first and drawn afterwards by ShowRaceScreen, which reads
// the model; the other header clicks keep the same order.
void frmVynTimer::lblBestLap_Click() {
  CloseComboNames();
  race::lblBestLap_Click();
  ShowRaceScreen();
}

void frmVynTimer::lblLag_Click() {
  CloseComboNames();
  race::lblLag_Click();
  ShowRaceScreen();
}

void frmVynTimer::lblLapNumber_Click() {
  race::lblLapNumber_Click();
  ShowRaceScreen();
}

void frmVynTimer::CloseComboNames() {
  for (int lane = 1; lane <= 8; ++lane) hideNameList(lane);
}

void frmVynTimer::hideNameList(int lane) {
  QComboBox* list = Select_Name[size_t(lane)];
  if (list->isVisible()) list->hide();
}

// The lane is checked before it indexes the arrays, whose entry 0 is unused. The other lanes'
// lists close before this lane's permission is asked, so at most one list is open, even when this
// one is refused.
void frmVynTimer::lblName_Click(int lane) {
  if (!race::NameListsUsed() || lane < 1 || lane > 8) return;
  for (int other = 1; other <= 8; ++other) {
    if (other != lane) hideNameList(other);
  }
  if (!race::NameListAllowed(lane)) return;
  QComboBox* list = Select_Name[size_t(lane)];
  const QStringList& names = windowTitles.SelectName[size_t(lane)];
  if (list->count() != names.size() || list->itemText(0) != names.value(0)) {
    list->clear();
    list->addItems(names);
  }
  // The entry that the label shows, else the last one.
  const QString shown = lblName[size_t(lane)]->text().trimmed();
  // The last entry stands if nothing matches: index 3 of four. An empty list gives -1, which Qt
  // takes as no selection. Blank entries are skipped, so a blank label does not select the first
  // of them.
  int index = list->count() - 1;
  for (int k = 0; k < list->count(); ++k) {
    if (!list->itemText(k).isEmpty() && list->itemText(k) == shown) {
      index = k;
      break;
    }
  }
  list->setCurrentIndex(index);
  list->show();
  // The list shares its grid cell with the name label and has to be lifted above it.
  list->raise();
  // Without the focus the list would get no FocusOut, which is what makes labelEvent close it when
  // the operator turns to something else.
  list->setFocus();
}

void frmVynTimer::Select_Name_Click(int lane, const QString& chosen) {
  QComboBox* list = Select_Name[size_t(lane)];
  // A choice from a list that is no longer on the screen is dropped, and the lane keeps its racer.
  if (!list->isVisible()) return;
  modVynTimer::Select_Name_Click(lane, chosen);
  hideNameList(lane);
  ShowRaceScreen();
}

void frmVynTimer::ReduceFontSize() { setLaneFontSize(-1); }
void frmVynTimer::IncreaseFontSize() { setLaneFontSize(+1); }

// The new size is worked out from row 1 and given to the cells of every lane in use. When
// StepFontSize returns no value, nothing changes.
void frmVynTimer::setLaneFontSize(int step) {
  const auto size = modVynTimer::StepFontSize(lblName[1]->font().pointSizeF(), step);
  if (!size) return;
  for (int row = 1; row <= numLanes_; ++row) {
    for (auto* cells : {&lblName, &lblLapNum, &lblLapNumT, &lblLapTime, &lblLagTime, &lblBest}) {
      QLabel* cell = (*cells)[size_t(row)];
      // Changing a copy of the cell's font keeps its family and bold setting; only the size is
      // new.
      QFont font = cell->font();
      font.setPointSize(*size);
      cell->setFont(font);
    }
  }
  // The column widths were worked out for the old size. The fit starts from row 1's font, so it
  // has to run after the loop.
  LayOutRaceColumns();
}

void frmVynTimer::showPointer(QWidget* control, const modVynTimer::PointerTip& pointer) {
  // An override cursor, such as a busy pointer, hides the cursors of all widgets, so it goes
  // before the control's own cursor is set.
  QApplication::restoreOverrideCursor();
  switch (pointer.pointer) {
    case modVynTimer::Pointer::Hand:
      control->setCursor(handCursor_);
      break;
    case modVynTimer::Pointer::Racer:
      control->setCursor(racerCursor_);
      break;
    case modVynTimer::Pointer::Default:
      control->unsetCursor();
      break;
  }
  control->setToolTip(pointer.tip);
}

void frmVynTimer::Control_MouseMove(QWidget* control) {
  using namespace modVynTimer;
  if (control == lblBestLap) return showPointer(control, lblBestLapPointer());
  if (control == lblLag) return showPointer(control, lblLagPointer());
  if (control == lblLapNumber) return showPointer(control, lblLapNumberPointer());
  if (control == lblRaceFormat) return showPointer(control, lblRaceFormatPointer());
  for (int row = 1; row <= 8; ++row) {
    if (control == lblBest[size_t(row)]) return showPointer(control, lblBestPointer(row));
    if (control == lblName[size_t(row)]) {
      // When the model has no pointer for this name, the cell keeps the cursor and tip it had.
      if (const auto pointer = lblNamePointer(row)) {
        control->setToolTip(QString());
        showPointer(control, *pointer);
      }
      return;
    }
  }
  // Every other control: the default pointer (which also ends a busy pointer).
  QApplication::restoreOverrideCursor();
}

// The filter sits on the whole application, so controls of other windows are turned away first.
// Focus and mouse movement are only observed and return false, so the control still gets them; a
// handled click returns true and ends here.
bool frmVynTimer::labelEvent(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control || control->window() != this) return false;
  if (event->type() == QEvent::FocusOut) {
    // Select_Name_LostFocus: the list closes (not while its own drop-down is open).
    for (int lane = 1; lane <= 8; ++lane) {
      if (watched == Select_Name[size_t(lane)] &&
          static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        hideNameList(lane);
      }
    }
    return false;
  }
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    Control_MouseMove(control);
    return false;
  }
  if (event->type() != QEvent::MouseButtonRelease) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  if (watched == lblBestLap) {
    lblBestLap_Click();
  } else if (watched == lblLag) {
    lblLag_Click();
  } else if (watched == lblLapNumber) {
    lblLapNumber_Click();
  } else if (watched == lblRaceFormat) {
    modVynTimer::lblRaceFormat_Click();
    ShowTitles();
  } else if (watched == imgQuorvel) {
    // The flag picture goes through the menu item, so it follows the menu's rules: while About has
    // no command or Help is greyed, the click does nothing.
    QAction* about = menuAction(MainMenuItem::mnuAbout);
    if (raceScreen.cmdStartState == StartButton::Start && about->isEnabled()) about->trigger();
  } else if (watched == lblDemo) {
    MsgBox(QStringLiteral("Go to settings>installation settings>hardware to remove Demo mode"));
  } else {
    for (int row = 1; row <= 8; ++row) {
      if (watched == lblBest[size_t(row)]) {
        modVynTimer::lblBest_Click(row);
      } else if (watched == lblLagTime[size_t(row)]) {
        modVynTimer::lblLagTime_Click(row);
      } else if (watched == lblName[size_t(row)]) {
        // Opening a list changes nothing in the model, so this branch returns before the redraw
        // that the best and lag cells need.
        lblName_Click(row);
        return true;
      } else {
        continue;
      }
      ShowRaceScreen();
      return true;
    }
    return false;
  }
  return true;
}

// A key is read here first, then sent to its control as a copy. That copy passes through this same
// filter, and forwardingKey_ lets it by; without the flag each copy would be read and sent again
// without end.
bool frmVynTimer::keyEvent(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || forwardingKey_) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  int code = vbKeyCode(*key);
  Form_KeyDown(code, vbShiftState(key->modifiers()));
  if (code == 0) return true;  // swallowed
  // The key goes on to the control it was meant for, once (not again to each parent).
  QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                 key->nativeModifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
  forwardingKey_ = true;
  QCoreApplication::sendEvent(watched, &copy);
  // sendEvent returns only after the control has handled the copy, so the flag can be cleared at
  // once for the next key.
  forwardingKey_ = false;
  return true;
}

// Needs the labels and the grid to exist already, as it sets fonts on the cells and puts the name
// lists into the grid.
void frmVynTimer::buildLabelCommands() {
  const auto icon = [](const char* file, Qt::CursorShape fallback) {
    const QString path = modFiles::installFolder() + QStringLiteral("Images/") + QLatin1String(file);
    QPixmap picture;
    // A picture that is missing or cannot be read leaves the system's pointer shape. The hot spot
    // of a loaded one is its top left corner.
    if (QFile::exists(path) && picture.load(path)) return QCursor(picture, 0, 0);
    return QCursor(fallback);
  };
  handCursor_ = icon("handred.ico", Qt::PointingHandCursor);
  racerCursor_ = icon("racer.ico", Qt::PointingHandCursor);
  QFont rowFont(QStringLiteral("Arial"));
  rowFont.setPointSizeF(21.75);
  rowFont.setBold(true);
  for (int row = 1; row <= 8; ++row) {
    for (auto* cells : {&lblName, &lblLapNum, &lblLapNumT, &lblLapTime, &lblLagTime, &lblBest}) {
      QLabel* cell = (*cells)[size_t(row)];
      cell->setFont(rowFont);
      // Without tracking, Qt reports mouse movement only while a button is held, and the pointer
      // and tip would not follow the mouse.
      cell->setMouseTracking(true);
    }
    auto* list = new QComboBox(this);
    list->setObjectName(QStringLiteral("Select_Name_%1").arg(row));
    list->setFont(rowFont);
    // The list takes the name column's width; its entries never widen the column.
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    list->hide();
    Select_Name[size_t(row)] = list;
    grid_->addWidget(list, row, 0);
    // Only the operator's choice takes a name; selecting an entry from code does not.
    connect(list, &QComboBox::activated, this, [this, row, list](int index) {
      Select_Name_Click(row, list->itemText(index));
    });
  }
  for (QLabel* label : {lblBestLap, lblLag, lblLapNumber, lblRaceFormat}) label->setMouseTracking(true);
  // Comes last because the event handlers use the Select_Name entries without a null check, and
  // the loop above is what fills them.
  qApp->installEventFilter(this);
}

}  // namespace vyn
