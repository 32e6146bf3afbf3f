/*
 * Keeps the list of the roster window and the roster file in step. Form_Load fills the list and
 * records whether the read failed or found damage, and the add, modify and delete handlers use
 * these flags to decide how the file may be written. Adding writes the file first and the list
 * after; modifying and deleting change the list first and put the old content back when the write
 * fails.
 */
#include "setup/rosteredit.h"

#include "common/apperror.h"
#include "settings/captions.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/sounds.h"
#include "settings/roster.h"
#include "common/textfile.h"

#include <algorithm>

namespace vyn {

bool isStorableRacerName(const QString& name) {
  return !name.contains(u',') && !name.contains(u'"');
}

QString badRacerNameMessage() { return QStringLiteral("A racer name cannot contain a comma or a double quote."); }

namespace frmVynAddRacer {

void RosterEditor::Form_Load() {
  lstRacers.clear();
  loadFailed_ = false;
  loadDamaged_ = false;
  try {
    lstRacers = readRoster(&loadDamaged_);
  } catch (const AppError& e) {
    // Set for each AppError, also when readFailureToTell keeps the message from being shown,
    // because the later writes depend on it.
    loadFailed_ = true;
    if (readFailureToTell(e)) MsgBox(withFileName(e.description(), e));
  }
}

QString RosterEditor::lblQty() const { return QStringLiteral("Total number of Racers: %1").arg(lstRacers.size()); }

bool RosterEditor::cmdAdd_Click() {
  const auto answer = services().prompts().input(
      {QStringLiteral("Enter new Racer name"), QStringLiteral("Add Racer"), QString()});
  // A cancelled prompt and a blank entry both become an empty name, which ends the add without a
  // message.
  const QString name = properCase(answer.value_or(QString()).trimmed());
  if (name.isEmpty()) return false;
  if (lstRacers.contains(name)) {
    MsgBox(name + QStringLiteral(" already exists"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Racer"));
    return false;
  }
  if (!isStorableRacerName(name)) {
    MsgBox(badRacerNameMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Add Racer"));
    return false;
  }
  // The file first: the list never shows a name that was not saved.
  try {
    // After a failed load the list may lack names, so the file is only appended to. Clearing
    // loadDamaged_ after the rewrite lets the next add append again.
    if (loadDamaged_ && !loadFailed_) {
      rewriteRoster(lstRacers + QStringList{name});
      loadDamaged_ = false;
    } else {
      appendRosterName(name);
    }
  } catch (const AppError& e) {
    MsgBox(e.description());
    return false;
  }
  lstRacers << name;
  if (addedToSelection) addedToSelection(name);
  return true;
}

// May replace lstRacers by reading the file again, so row numbers taken before the call can point
// at other names afterwards. Callers keep the names themselves.
bool RosterEditor::listIsWhole() {
  if (!loadFailed_) return true;
  Form_Load();
  return !loadFailed_;
}

bool RosterEditor::rewrite() {
  try {
    rewriteRoster(lstRacers);
    return true;
  } catch (const AppError& e) {
    MsgBox(e.description());
    return false;
  }
}

void RosterEditor::cmdModify_Click(const QList<int>& selected) {
  QList<int> rows;
  for (int row : selected) {
    if (row >= 0 && row < lstRacers.size()) rows << row;
  }
  if (rows.isEmpty()) {
    MsgBox(QStringLiteral("Select name from list to modify"), MsgButtons::Ok, MsgIcon::Information,
           QStringLiteral("Modify Racer"));
    return;
  }
  const int row = *std::min_element(rows.begin(), rows.end());
  const QString old = lstRacers[row];
  const auto answer = services().prompts().input({QStringLiteral("Modify Racer name"), QStringLiteral("Modify Racer"), old});
  const QString name = properCase(answer.value_or(QString()));
  if (!isStorableRacerName(name)) {
    MsgBox(badRacerNameMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Modify Racer"));
    return;
  }
  if (!listIsWhole()) return;
  // The list read again holds the same names unless the file changed meanwhile.
  const int at = lstRacers.indexOf(old);
  // The name has gone from the file since it was selected, so there is nothing to rename and
  // nothing is written.
  if (at < 0) return;
  if (!name.isEmpty()) lstRacers[at] = name;
  if (!rewrite()) lstRacers[at] = old;
}

void RosterEditor::cmdDelete_Click(const QList<int>& selected) {
  QStringList names;
  for (int row : selected) {
    if (row >= 0 && row < lstRacers.size()) names << lstRacers[row];
  }
  if (names.isEmpty()) {
    MsgBox(QStringLiteral("Select name from list to delete"), MsgButtons::Ok, MsgIcon::Information,
           QStringLiteral("Delete Racer"));
    return;
  }
  // Taken before listIsWhole, which clears loadFailed_ when its new read succeeds.
  const bool reread = loadFailed_;
  if (!listIsWhole()) return;
  const QStringList before = lstRacers;
  if (reread) {
    // The rows belong to the old list, so the names are looked up instead, one removal for each
    // selected row.
    for (const QString& name : names) lstRacers.removeOne(name);
  } else {
    QList<int> rows = selected;
    // Highest row first, so that a removal does not shift the rows still to come. A selection of
    // 1, 3, 3 becomes 3, 1, and row 3 is removed once.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
      if (row >= 0 && row < lstRacers.size()) lstRacers.removeAt(row);
    }
  }
  if (!rewrite()) lstRacers = before;
}

void RosterEditor::cmdOK_Click() { modVynTimer::LoadNamesIntoComboBoxes(); }

}  // namespace frmVynAddRacer
}  // namespace vyn
