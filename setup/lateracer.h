#pragma once
// A racer who arrives after an event with sit-outs has started: appended as the last waiting
// racer, the rotation rebuilt, but only while every heat already run stays as it was.
#include <QString>
#include <QStringList>

namespace vyn::frmVynLateRacer {

inline constexpr const char* kCaption = "Add Late Racer";
QString tooLateMessage();       // "Too Late to add racer"
QString noNameMessage();

// True when the event has room for one racer more: the field and its rotation would still fit
// the tables and no racer would share a lane. Otherwise shows why (the event is full, or the
// lane sequence would put two racers on one lane) and returns false. Changes nothing.
bool CheckLateRacerFits();

// True when a racer added now would leave heats 1..CurHeat as they are and the field would still
// fit the tables. Changes nothing and shows nothing.
bool LateRacerKeepsHeatsRun();

// Appends the racer, renumbers the waiting racers' start slots and rebuilds the rotation. Refused
// with a message (and nothing changed) when the name is empty, the field or its rotation would not
// fit, or the rebuilt rotation would change a heat already run.
bool AddLateRacer(const QString& name);

// The window's state: the roster list and the name chosen.
class LateRacer {
public:
  QStringList lstRacers;
  QString LateRacerName;  // the name chosen in the list
  // Reads the roster; a failure shows its description once and keeps the names read so far.
  void Form_Load();
  void lstRacers_Click(int row);
  // Adds the name keyed in (when there is one) or the one chosen in the list.
  bool cmdOK_Click(const QString& typed);
};

}  // namespace vyn::frmVynLateRacer
