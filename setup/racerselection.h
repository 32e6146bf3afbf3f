#pragma once
// The racer selection without its window: the roster and race lists, the lane rows and the 90
// sit-out slots on three pages, every move between them, the random draw, the load of
// qualifiers, and the accept that turns the places into the racer table (with the round-robin
// field file). The window (setup/ui/frmselectracers) shows this state and forwards clicks.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vyn {

// Race types that use sit-out slots: 1, 4, 5, 7, 9, 10.
bool isSitOutFormat(int raceType);

namespace frmSelectRacers {

inline constexpr int kSlots = 90;
inline constexpr int kSlotsPerPage = 30;
inline constexpr int32_t kOpenSlotColor = 0xFFFFFF;
// The system colour of a closed slot's label (the active border colour).
inline constexpr int32_t kClosedSlotColor = int32_t(0x8000000A);

// A lane row or a sit-out slot: its button and its name label.
struct Place {
  bool Enabled = true;
  bool Visible = true;
  QString Caption = QStringLiteral(">");
  QString Name;
};

struct Button {
  bool Enabled = true;
  QString Caption;
};

class RacerSelection {
public:
  std::array<Place, 9> lanes;            // 1..8
  std::array<Place, kSlots + 1> sitOuts;   // 1..90
  QStringList lstRacers;                 // the roster
  QStringList lstRace;                   // chosen, not yet placed
  int lstRaceIndex = -1;                 // the selected race-list entry
  int page = 0;                          // 0..2: sit-out slots 1-30, 31-60, 61-90
  Button cmdNext{true, QStringLiteral("Next Sit-outs")};
  Button cmdPrevious{true, QStringLiteral("Clear all Sit-Out")};
  QString cmdClearCaption = QStringLiteral("Clear Racers && Sit-Outs");
  QString Caption;
  int16_t TotalRacers = 0;
  int16_t SitOutSlots = 0;

  void Form_Load();
  // Appends the roster's names to the roster list, each name once.
  void LoadRacersAll();
  // The roster list read again (after the roster window's OK): every roster name that is not
  // chosen or placed yet, each once.
  void ReloadRoster();
  void countRacers();
  void RemoveBlank();
  void ActivateLanesForSeq();
  void ActivateAllLanesForSeq();
  void RaceFormatMSG();
  static void ActivateButton(Place& place, int number);
  static void DeActivateButton(Place& place, int number);
  static void RemoveNameFromList(QStringList& list, const QString& name);
  // Slot i is open (its button enabled).
  bool slotOpen(int slot) const { return sitOuts[size_t(slot)].Enabled; }

  // Moves between the lists; marked holds the marked roster rows.
  void cmdAdd_Click(const QList<int>& marked);
  void cmdAddAll_Click();
  QString cmdAddAllToolTip() const;
  void cmdRemove_Click();
  void cmdRemoveAll_Click();
  // A lane row's or a sit-out slot's button: empties a filled place, or fills an empty one with
  // the selected race-list name.
  void cmdOK_Click(int lane);
  void cmdSitOut_Click(int slot);
  void cmdClear_Click();
  void cmdNext_Click();
  void cmdPrevious_Click();
  // Asks for a qualifying file first; only a file read whole replaces the places and lists.
  void mnuLoadQualifiers_Click();
  // The race list drawn at random into the free lanes, then the open empty slots.
  void cmdRandom_Click();
  // Accepts the field: the racer table, the rotation, the lane names, the round-robin field file.
  // False when refused (a missing sit-out, or a field too big for the tables): nothing changed.
  bool CommandOK_Click();
  // Closing without accepting: the main window's lane names come back from the racer name list.
  void cmdCancel_Click();
  // Racers 1..u from the lanes of the sequence; with sitOuts in a heat format also the racers of
  // the filled slots up to the first empty one. Returns the racers defined.
  int DefineRacers(bool withSitOuts);
  // Restores the waiting racers of the last accepted field into the sit-out slots.
  void OpenFileRoundRobinChamp();

private:
  void placeName(int lane, const QString& name);
};

}  // namespace frmSelectRacers
}  // namespace vyn
