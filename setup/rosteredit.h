#pragma once
// Editing the racer roster (racers/Racers_all.txt) without the window: the list as the roster
// window shows it, adding, renaming and deleting names, each change written to the file.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vyn {

// A name that the roster file can hold: no comma and no double quote (either would split the
// name or swallow the names after it when the file is read back).
bool isStorableRacerName(const QString& name);
QString badRacerNameMessage();

namespace frmVynAddRacer {

inline constexpr const char* kCaption = "  Quorvel - Racers";

class RosterEditor {
public:
  // The roster as the list shows it.
  QStringList lstRacers;
  // Called with each name added while the racer selection is open (its roster list gets it too).
  std::function<void(const QString&)> addedToSelection;

  // Reads the roster file into the list; a failure shows its description and keeps the names
  // read so far, and the file is then never rewritten from that partial list. A damaged roster
  // shows the names that could be read.
  void Form_Load();
  // "Total number of Racers: " and the count.
  QString lblQty() const;
  // Asks for a name, puts it in proper case and appends it to the file, then to the list (a
  // damaged roster is rewritten whole from the list and the name instead, so that the name is
  // not lost among what cannot be read). False when nothing was added.
  bool cmdAdd_Click();
  // Renames the first selected entry (lowest position) and rewrites the file.
  void cmdModify_Click(const QList<int>& selected);
  // Removes every selected entry and rewrites the file.
  void cmdDelete_Click(const QList<int>& selected);
  // The main window's lane name lists are read again from the roster.
  void cmdOK_Click();

private:
  bool loadFailed_ = false;
  bool loadDamaged_ = false;
  // True when the list holds the whole file (read again after a failed load).
  bool listIsWhole();
  bool rewrite();
};

}  // namespace frmVynAddRacer
}  // namespace vyn
