/*
 * Runs the racer selection without its window. Names move between the roster (lstRacers), the
 * chosen list (lstRace), the lanes and the sit-out slots, and countRacers follows these moves to
 * work out how many slots and pages are open. Form_Load must run first, with the race format and
 * LaneSequence already set. Lane clicks write through to the main window at once, while the
 * racers, the rotation and the saved field change only when CommandOK_Click has passed its checks.
 */
#include "setup/racerselection.h"

#include "common/apperror.h"
#include "common/textfile.h"
#include "settings/captions.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/modfiles.h"
#include "setup/field.h"
#include "setup/qualifyfile.h"
#include "setup/raceformatdialog.h"
#include "settings/roster.h"
#include "setup/rotation.h"

#include <algorithm>
#include <cmath>

namespace vyn {

bool isSitOutFormat(int raceType) {
  switch (raceType) {
    case 1: case 4: case 5: case 7: case 9: case 10: return true;
    default: return false;
  }
}

namespace frmSelectRacers {

namespace {

int lanesShown() { return std::clamp<int>(g.NumLanes, 0, kMaxLanes); }
// A plain text search is enough because lanes go up to 8, one digit each. A 0 in the sequence, a
// sit-out, matches no lane.
bool inSequence(int lane) { return modRotation::LaneSequence.contains(QString::number(lane)); }
QString& mainLaneCaption(int lane) { return raceScreen.lblName[size_t(lane)].Caption; }
QString formatText() {
  return QString::fromLatin1(kRaceFormatNames[size_t(std::clamp<int>(g.RaceFormat.RaceType, 0, RaceTypes::Last))]);
}
// The captions are state, not just text: "< 3" marks place 3 as filled and "> 3" as empty, and the
// click, clear and paging code tests them. A changed format must be changed in those tests too.
QString filled(int number) { return QStringLiteral("< %1").arg(number); }
QString empty(int number) { return QStringLiteral("> %1").arg(number); }

}  // namespace

// The caption is chosen from Name, so Name must be set before the call.
void RacerSelection::ActivateButton(Place& place, int number) {
  place.Enabled = true;
  place.Caption = place.Name.isEmpty() ? empty(number) : filled(number);
}

void RacerSelection::DeActivateButton(Place& place, int number) {
  place.Enabled = false;
  place.Caption = empty(number);
  place.Name.clear();
}

// Takes out the first exact match only, which is enough for the roster as LoadRacersAll fills it,
// without duplicates. A name not in the list changes nothing.
void RacerSelection::RemoveNameFromList(QStringList& list, const QString& name) { list.removeOne(name); }

void RacerSelection::LoadRacersAll() {
  for (const QString& name : readRoster()) {
    if (!lstRacers.contains(name)) lstRacers << name;
  }
}

void RacerSelection::ReloadRoster() {
  lstRacers.clear();
  LoadRacersAll();
  // Names placed or chosen are offered again only once they go back to the roster.
  const auto taken = [this](const QString& name) {
    if (!name.isEmpty()) RemoveNameFromList(lstRacers, name);
  };
  for (const Place& place : lanes) taken(place.Name.trimmed());
  for (const Place& place : sitOuts) taken(place.Name);
  // A chosen entry may be a plain name or a qualifying line, so both the whole text and the name
  // inside it are taken off the roster.
  for (const QString& entry : lstRace) {
    taken(entry);
    taken(modQualify::QualifyLineName(entry));  // a qualifier listed with its rank
  }
}

void RacerSelection::Form_Load() {
  for (int lane = lanesShown() + 1; lane <= kMaxLanes; ++lane) lanes[size_t(lane)].Visible = false;
  try {
    LoadRacersAll();
  } catch (const AppError& e) {
    if (readFailureToTell(e)) {
      MsgBox(withFileName(QStringLiteral("File for Racers not found"), e), MsgButtons::Ok, MsgIcon::Information,
             QStringLiteral("File not found"));
    }
  }
  // The names must be in the lanes before the format switch below: ActivateButton picks the filled
  // or empty caption from them.
  for (int lane = 1; lane <= lanesShown(); ++lane) {
    const QString name = mainLaneCaption(lane).trimmed();
    if (!name.isEmpty()) lanes[size_t(lane)].Name = name;
  }
  // Formats 1, 4, 5, 7 and 10 also bring back the waiting racers of the last field. Their lanes
  // are activated first because the lane names decide who counts as waiting.
  switch (g.RaceFormat.RaceType) {
    case 1: case 4: case 5: case 7: case 10:
      ActivateLanesForSeq();
      OpenFileRoundRobinChamp();
      RemoveBlank();
      cmdClearCaption = QStringLiteral("Clear all Racers && Sit-Outs");
      break;
    case 0: case 2: case 3:
      ActivateAllLanesForSeq();
      cmdClearCaption = QStringLiteral("Clear Racers in Lanes");
      cmdNext.Enabled = false;
      cmdPrevious.Enabled = false;
      break;
    case 6: case 8:
      ActivateLanesForSeq();
      RemoveBlank();
      cmdClearCaption = QStringLiteral("Clear Racers");
      cmdNext.Enabled = false;
      cmdPrevious.Enabled = false;
      break;
    case 9:
      // The time trials run the lanes of the sequence like the other sit-out formats.
      ActivateLanesForSeq();
      break;
    default:
      break;
  }
  Caption = QStringLiteral("Select Racers for ") + formatText();
  countRacers();
  // Comes after countRacers, which sets SitOutSlots. With 45 slots, Next leads to 31-60; on the
  // first page Previous has no page to go back to and serves as the clear button.
  if (SitOutSlots > kSlotsPerPage) cmdNext = {true, QStringLiteral("Sit-Out 31-60")};
  if (SitOutSlots > 1) cmdPrevious = {true, QStringLiteral("Clear all Sit-Out")};
}

void RacerSelection::ActivateLanesForSeq() {
  for (int lane = 1; lane <= lanesShown(); ++lane) {
    Place& place = lanes[size_t(lane)];
    if (inSequence(lane)) {
      ActivateButton(place, lane);
      place.Name = mainLaneCaption(lane).trimmed();
      RemoveNameFromList(lstRacers, place.Name);
    } else {
      // The lane's name is dropped here but not taken off lstRacers, so a racer on the roster
      // whose lane is not run can be chosen again.
      DeActivateButton(place, lane);
    }
  }
}

// Opens the lanes without regard to LaneSequence, for the formats that do not run by a sequence.
void RacerSelection::ActivateAllLanesForSeq() {
  for (int lane = 1; lane <= lanesShown(); ++lane) {
    Place& place = lanes[size_t(lane)];
    ActivateButton(place, lane);
    place.Name = mainLaneCaption(lane).trimmed();
    RemoveNameFromList(lstRacers, place.Name);
  }
}

// Must run after each change to the lanes, slots or lstRace, since the buttons, RaceFormatMSG and
// cmdRandom_Click rely on its totals.
void RacerSelection::countRacers() {
  int filledSlots = 0;
  for (int slot = 1; slot <= kSlots; ++slot) filledSlots += sitOuts[size_t(slot)].Name.isEmpty() ? 0 : 1;
  const int used = modRotation::UsedLanes();
  TotalRacers = int16_t(used + filledSlots + lstRace.size());
  // Lanes of the sequence count as used whether or not they hold a name. With 8 lanes, 6 used, 4
  // filled slots and 3 chosen racers, TotalRacers is 13 and SitOutSlots is 2 + 13 - 8 = 7: the 4
  // waiting and the 3 still to be placed.
  SitOutSlots = isSitOutFormat(g.RaceFormat.RaceType) ? int16_t((lanesShown() - used) + TotalRacers - g.NumLanes) : 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    Place& place = sitOuts[size_t(slot)];
    if (slot <= SitOutSlots) {
      place.Enabled = true;
    } else if (place.Name.isEmpty()) {
      // A slot beyond the count closes only when it is empty; one that still holds a name stays as
      // it is, so that the racer can be taken out again.
      place.Enabled = false;
    }
  }
  const int s = SitOutSlots;
  if (s == 0) {
    cmdPrevious.Enabled = false;
  } else if (s <= kSlotsPerPage) {
    cmdNext.Enabled = false;
    cmdPrevious.Enabled = true;
  } else if (s <= 2 * kSlotsPerPage) {
    // With 31 to 60 slots there are two pages, so Next works on page 0 only; above 60 it works on
    // pages 0 and 1.
    cmdNext.Enabled = page == 0;
  } else {
    cmdNext.Enabled = page < 2;
  }
}

void RacerSelection::RemoveBlank() {
  // Goes from the end so that a removal does not shift the entries still to be looked at.
  for (qsizetype i = lstRace.size() - 1; i >= 0; --i) {
    if (lstRace[i].trimmed().isEmpty()) lstRace.removeAt(i);
  }
  // An index past the end goes to the first entry, or to -1 for an empty list; a valid index is
  // kept. Callers that need another selection set it themselves.
  if (lstRaceIndex >= lstRace.size()) lstRaceIndex = lstRace.isEmpty() ? -1 : 0;
  countRacers();
}

// Only informs; the racers stay chosen. It reads TotalRacers, so countRacers has to come first.
void RacerSelection::RaceFormatMSG() {
  if (isSitOutFormat(g.RaceFormat.RaceType) || TotalRacers <= g.NumLanes) return;
  MsgBox(QStringLiteral("Race Format is currently set to: ") + formatText() +
             QStringLiteral("\r\nTo use sit-outs, select Round Robin or Championship format."),
         MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Sit-Outs"));
}

void RacerSelection::cmdAdd_Click(const QList<int>& marked) {
  // From the last row up, so that the marked row numbers stay right while rows are removed. Marked
  // rows 1 and 3 therefore arrive in lstRace as 3, then 1.
  for (qsizetype row = lstRacers.size() - 1; row >= 0; --row) {
    if (!marked.contains(int(row))) continue;
    lstRace << lstRacers[row];
    lstRacers.removeAt(row);
    lstRaceIndex = 0;
  }
  countRacers();
  RaceFormatMSG();
  RemoveBlank();
}

void RacerSelection::cmdAddAll_Click() {
  if (lstRacers.isEmpty()) return;
  for (qsizetype row = lstRacers.size() - 1; row >= 0; --row) {
    lstRace << lstRacers[row];
    lstRacers.removeAt(row);
  }
  lstRaceIndex = 0;
  countRacers();
  RaceFormatMSG();
  RemoveBlank();
}

QString RacerSelection::cmdAddAllToolTip() const { return QStringLiteral("Select All racers for ") + formatText(); }

void RacerSelection::cmdRemove_Click() {
  if (lstRace.isEmpty()) {
    MsgBox(QStringLiteral(" No Racers to Remove"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Racer"));
    return;
  }
  // Blank entries go first, as removing them can move the index that is used next.
  RemoveBlank();
  if (lstRaceIndex >= 0 && lstRaceIndex < lstRace.size()) {
    lstRacers << lstRace[lstRaceIndex];
    lstRace.removeAt(lstRaceIndex);
  }
  countRacers();
  lstRaceIndex = lstRace.isEmpty() ? -1 : 0;
}

void RacerSelection::cmdRemoveAll_Click() {
  if (lstRace.isEmpty()) return;
  RemoveBlank();
  // Going backwards undoes the reversal of cmdAddAll_Click: A, B, C is chosen as C, B, A and comes
  // back to an empty roster as A, B, C.
  for (qsizetype row = lstRace.size() - 1; row >= 0; --row) lstRacers << lstRace[row];
  lstRace.clear();
  lstRaceIndex = -1;
  countRacers();
}

void RacerSelection::placeName(int lane, const QString& name) {
  Place& place = lanes[size_t(lane)];
  place.Name = name;
  place.Caption = filled(lane);
  // The main window's caption carries a leading blank, which is why the code that reads it back
  // trims it.
  mainLaneCaption(lane) = QStringLiteral(" ") + name;
}

// A click toggles the lane. A filled lane gives its name back to lstRace, not to the roster; an
// empty one takes the selected entry. Placing a racer in a lane lowers SitOutSlots by one, because
// lstRace is counted and lane names are not.
void RacerSelection::cmdOK_Click(int lane) {
  if (lane < 1 || lane > kMaxLanes) return;
  Place& place = lanes[size_t(lane)];
  if (place.Caption != empty(lane)) {
    const QString name = place.Name;
    place.Name.clear();
    mainLaneCaption(lane).clear();
    place.Caption = empty(lane);
    if (!name.isEmpty() && name != QLatin1String("Select Name")) lstRace << name;
  } else if (lstRaceIndex >= 0 && lstRaceIndex < lstRace.size()) {
    const QString name = modQualify::QualifyLineName(lstRace[lstRaceIndex]);
    // An entry that yields no name stays in lstRace and the lane stays empty.
    if (!name.isEmpty()) {
      placeName(lane, name);
      g.RacerNameByLane[size_t(lane)] = name;
      lstRace.removeAt(lstRaceIndex);
    }
  }
  if (!lstRace.isEmpty()) lstRaceIndex = 0;
  countRacers();
  RemoveBlank();
}

// Toggles a slot as cmdOK_Click does a lane, but the main window is not touched. A named racer
// moved between lstRace and a slot leaves SitOutSlots unchanged, since both are counted.
void RacerSelection::cmdSitOut_Click(int slot) {
  if (slot < 1 || slot > kSlots) return;
  Place& place = sitOuts[size_t(slot)];
  if (place.Caption != empty(slot)) {
    if (!place.Name.isEmpty()) lstRace << place.Name;
    place.Name.clear();
    place.Caption = empty(slot);
  } else if (lstRaceIndex >= 0 && lstRaceIndex < lstRace.size()) {
    place.Name = modQualify::QualifyLineName(lstRace[lstRaceIndex]);
    lstRace.removeAt(lstRaceIndex);
    place.Caption = filled(slot);
  }
  if (!lstRace.isEmpty()) lstRaceIndex = 0;
  countRacers();
  RemoveBlank();
}

void RacerSelection::cmdClear_Click() {
  for (int lane = 1; lane <= lanesShown(); ++lane) {
    // Only filled places are clicked: a click on an empty one would put a racer from lstRace into
    // it, including one just cleared.
    if (lanes[size_t(lane)].Caption.contains(u'<')) cmdOK_Click(lane);
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (sitOuts[size_t(slot)].Caption.contains(u'<')) cmdSitOut_Click(slot);
  }
}

void RacerSelection::cmdNext_Click() {
  if (page == 0) {
    page = 1;
    cmdPrevious = {true, QStringLiteral("Sit-Out 1-30")};
    cmdNext.Caption = QStringLiteral("Sit-Out 61-90");
  } else if (page == 1) {
    page = 2;
    cmdNext.Enabled = false;
    cmdPrevious = {true, QStringLiteral("Sit-Out 31-60")};
  }
  // Settles whether Next still leads anywhere: with 45 slots it is disabled on reaching page 1,
  // whatever its caption says.
  countRacers();
}

void RacerSelection::cmdPrevious_Click() {
  // The caption decides what the button does, so this text must match the one set in Form_Load and
  // on the return to page 0. After a clear the page is still 0 and neither branch below runs.
  if (cmdPrevious.Caption == QLatin1String("Clear all Sit-Out")) {
    if (MsgBox(QStringLiteral("Are you sure you want to clear all Sit-Outs?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Clear Sit-Outs")) != MsgResult::Yes) {
      return;
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (sitOuts[size_t(slot)].Caption.contains(u'<')) cmdSitOut_Click(slot);
    }
  }
  if (page == 1) {
    page = 0;
    cmdNext = {true, QStringLiteral("Sit-Out 31-60")};
    cmdPrevious = {true, QStringLiteral("Clear all Sit-Out")};
  } else if (page == 2) {
    page = 1;
    cmdNext = {true, QStringLiteral("Sit-Out 61-90")};
    cmdPrevious.Caption = QStringLiteral("Sit-Out 1-30");
  }
  countRacers();
}

void RacerSelection::mnuLoadQualifiers_Click() {
  FileDialogRequest request;
  request.folder = QualifiersFolder;
  request.filter = QStringLiteral("Qualifing Files (*.txt)");
  const auto file = services().prompts().openFile(request);
  if (!file) return;
  QStringList qualifiers;
  try {
    // Read before anything is cleared, so that a failed read or a cancelled file choice leaves the
    // selection as it was.
    qualifiers = modQualify::ReadQualifyFile(*file);
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("mnuLoadQualifiers_Click"), ObjectKind::Form, QStringLiteral("frmSelectRacers")));
    return;
  }
  // Slots start out closed; countRacers at the end opens as many as there are qualifiers in a
  // sit-out format.
  for (int slot = 1; slot <= kSlots; ++slot) {
    sitOuts[size_t(slot)] = {false, true, empty(slot), QString()};
  }
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    lanes[size_t(lane)].Caption = empty(lane);
    lanes[size_t(lane)].Name.clear();
  }
  // The roster is emptied because the qualifiers take its place: only the racers of the file are
  // on offer afterwards.
  lstRacers.clear();
  lstRace = qualifiers;
  lstRaceIndex = lstRace.isEmpty() ? -1 : 0;
  countRacers();
}

void RacerSelection::cmdRandom_Click() {
  if (lstRace.isEmpty()) return;
  const int type = g.RaceFormat.RaceType;
  const auto isFreeLane = [this](int lane) { return lanes[size_t(lane)].Name.isEmpty() && lanes[size_t(lane)].Enabled; };
  // In these formats racers without a lane can wait, so the limit is the 90 slots: SitOutSlots of
  // 93 asks for 3 to be removed. In the others each chosen racer needs a free lane: 6 racers for 4
  // free lanes asks for 2.
  if (g.RaceFormat.HeatRace != 0 && type != RaceTypes::RotationTimedHeats && type != RaceTypes::RotationLapHeats) {
    if (SitOutSlots > kSlots) {
      MsgBox(QStringLiteral("Too many Racers to place in Sit-outs\r\nRemove %1 Racers to continue").arg(SitOutSlots - kSlots),
             MsgButtons::Ok, MsgIcon::None, QStringLiteral("Selected Racers"));
      return;
    }
  } else {
    int free = 0;
    for (int lane = 1; lane <= lanesShown(); ++lane) free += isFreeLane(lane) ? 1 : 0;
    if (lstRace.size() > free) {
      MsgBox(QStringLiteral("Too many Racers to place in Lanes or use a Round Robin race format\r\n"
                            "Remove %1 Racers to continue")
                 .arg(lstRace.size() - free),
             MsgButtons::Ok, MsgIcon::None, QStringLiteral("Selected Racers"));
      return;
    }
  }
  // Keeps blank entries out of the draw and refreshes which slots are open. It can empty the list,
  // so the loops test for that before each draw.
  RemoveBlank();
  Random& random = services().random();
  const auto draw = [&]() {
    // With 5 racers and a draw of 0.62, 3.1 is floored to index 3. The clamp covers a draw of
    // exactly 1. The list must not be empty, or the clamp's upper bound falls below its lower one.
    const int index = std::clamp(int(std::floor(random.next() * double(lstRace.size()))), 0, int(lstRace.size()) - 1);
    const QString name = modQualify::QualifyLineName(lstRace[index]);
    lstRace.removeAt(index);
    return name;
  };
  // Lanes are filled before slots, and places that already hold a name are passed over.
  for (int lane = 1; lane <= lanesShown(); ++lane) {
    if (!lstRace.isEmpty() && isFreeLane(lane)) placeName(lane, draw());
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    Place& place = sitOuts[size_t(slot)];
    if (!lstRace.isEmpty() && place.Enabled && place.Name.isEmpty()) {
      place.Name = draw();
      place.Caption = filled(slot);
    }
  }
  lstRaceIndex = lstRace.isEmpty() ? -1 : 0;
  countRacers();
}

int RacerSelection::DefineRacers(bool withSitOuts) {
  std::array<QString, 9> names;
  for (int lane = 1; lane <= kMaxLanes; ++lane) names[size_t(lane)] = lanes[size_t(lane)].Name;
  const int used = DefineLaneRacers(names);
  if (!withSitOuts || g.RaceFormat.HeatRace == 0) return used;
  QStringList waiting;
  // Waiting racers are read up to the first empty slot: with slots 1, 2 and 4 filled, two are
  // taken. CommandOK_Click counts them the same way for its check.
  for (int slot = 1; slot <= kSlots && !sitOuts[size_t(slot)].Name.isEmpty(); ++slot) waiting << sitOuts[size_t(slot)].Name;
  DefineWaitingRacers(waiting);
  return used + int(waiting.size());
}

bool RacerSelection::CommandOK_Click() {
  countRacers();
  const bool heats = g.RaceFormat.HeatRace != 0;
  if (heats) {
    // In a sit-out format a racer left in lstRace also opens a slot, so a slot without a name can
    // mean either a gap or an unplaced racer; the message offers both cures.
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (slotOpen(slot) && sitOuts[size_t(slot)].Name.isEmpty()) {
        MsgBox(QStringLiteral("Racer missing in Sit-Out %1 Correct or empty Selected racers box").arg(slot), MsgButtons::Ok,
               MsgIcon::None, QStringLiteral("Missing Sit-Out"));
        return false;
      }
    }
  }
  // The lane sequence of the format first, so that the lanes are numbered by the sequence the
  // rotation is built from.
  const QString seq = frmVynRaceFormat::sequenceOf(g.RaceFormat, lanesShown());
  // A null sequence means a format without heats, which keeps the LaneSequence already set.
  const QString runSeq = seq.isNull() ? modRotation::LaneSequence : seq;
  const int used = modRotation::UsedLanesOf(runSeq, lanesShown());
  int waiting = 0;
  if (heats) {
    while (waiting < kSlots && !sitOuts[size_t(waiting + 1)].Name.isEmpty()) ++waiting;
  }
  // Checked before the sequence, racers or rotation are touched, so a refusal leaves the current
  // event as it is.
  if (heats && !CheckField(used + waiting, runSeq, g.RaceFormat.NumRepeat, g.RaceFormat.NumRotations)) return false;

  frmVynRaceFormat::Sequence();
  modRotation::NumRacers = int16_t(DefineRacers(true));
  modRotation::BuildRotation(modRotation::NumRacers, modRotation::LaneSequence);
  modVynTimer::UpdateCaptions();
  QStringList captions;
  for (int lane = 1; lane <= kMaxLanes; ++lane) captions << mainLaneCaption(lane);
  try {
    // A failed save is told but does not refuse the OK: the field is already defined in memory. If
    // this first save throws, the field file is not written either.
    modFiles::SaveLaneNames(captions);
    if (heats) writeRoundRobinField(FieldNames());
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("CommandOK_Click"), ObjectKind::Form, QStringLiteral("frmSelectRacers")));
  }
  modRotation::ShowOnDeck();
  return true;
}

// Lane clicks have already changed the names on the main window, so closing the selection's own
// state would not be enough.
void RacerSelection::cmdCancel_Click() { race::LoadNames(); }

void RacerSelection::OpenFileRoundRobinChamp() {
  for (int slot = 1; slot <= kSlots; ++slot) sitOuts[size_t(slot)].Caption = empty(slot);
  QStringList names;
  bool told = false;
  // Shows one message at most per load, so a read failure already told is not followed by the note
  // about too many racers.
  const auto tellOnce = [&told](const QString& text) {
    if (told) return;
    told = true;
    MsgBox(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("File not found"));
  };
  try {
    readRoundRobinField(&names);
  } catch (const AppError& e) {
    if (readFailureToTell(e)) tellOnce(withFileName(QStringLiteral("File for previous Racers not found"), e));
  }
  std::array<QString, 9> laneNames;
  for (int lane = 1; lane <= kMaxLanes; ++lane) laneNames[size_t(lane)] = lanes[size_t(lane)].Name;
  int slot = 1;
  for (const QString& name : waitingNamesOf(names, laneNames)) {
    if (slot > kSlots) {
      tellOnce(QStringLiteral("The last field has more waiting racers than there are sit-out slots; "
                              "those after slot 90 were not placed."));
      break;
    }
    Place& place = sitOuts[size_t(slot)];
    // Name goes in before ActivateButton so that the slot gets its filled caption. Slots are
    // filled from 1 without gaps, as DefineRacers stops at the first empty one.
    place.Name = name;
    ActivateButton(place, slot);
    RemoveNameFromList(lstRacers, name);
    ++slot;
  }
  // Covers the lanes beyond the lane count too, which the activation does not reach.
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    if (lanes[size_t(lane)].Name.isEmpty()) lanes[size_t(lane)].Caption = empty(lane);
  }
}

}  // namespace frmSelectRacers
}  // namespace vyn
