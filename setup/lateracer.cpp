#include "setup/lateracer.h"

#include "common/apperror.h"
#include "settings/captions.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "setup/field.h"
#include "settings/roster.h"
#include "setup/rotation.h"
#include "common/textfile.h"

#include <memory>

namespace vyn::frmVynLateRacer {

namespace {

// Whether the field with one racer more fits the tables and gives every racer its lane to itself
// in every heat; told with the reason when tell is set.
bool oneMoreFits(bool tell) {
  using namespace modRotation;
  const int racers = NumRacers + 1;
  const int repeat = g.RaceFormat.NumRepeat;
  const int rotations = g.RaceFormat.NumRotations;
  if (tell) return CheckField(racers, LaneSequence, repeat, rotations);
  const RotationSize size = rotationSize(LaneSequence, racers, repeat, rotations);
  return racers <= kMaxRacers && size.heats <= kMaxHeats && size.runsPerLane <= kMaxRuns &&
         FindSharedLane(LaneSequence, g.NumLanes, racers, repeat, rotations).heat == 0;
}

// Appends the racer and renumbers the waiting racers; false when the field would not fit.
bool appendRacer(const QString& name, bool tell) {
  using namespace modRotation;
  if (!oneMoreFits(tell)) return false;
  NumRacers = int16_t(NumRacers + 1);
  Racers(NumRacers).Name = name;
  const int used = UsedLanes();
  for (int k = 1; k <= NumRacers - used; ++k) {
    RacerRecord& r = Racers(used + k);
    r.StartSitOutSlot = waitingStartSlot(k, g.RaceFormat.NumRepeat);
    r.StartLane = 0;
  }
  return true;
}

// Tries the racer: true when it joined; otherwise everything is as before.
bool tryLateRacer(const QString& name, bool tell) {
  auto kept = std::make_unique<EventTables>();
  kept->keep();
  if (!appendRacer(name, tell) || !modRotation::BuildRotation(modRotation::NumRacers, modRotation::LaneSequence)) {
    kept->putBack();
    return false;
  }
  if (!kept->sameHeats(modRotation::CurHeat)) {
    kept->putBack();
    if (tell) MsgBox(tooLateMessage());
    return false;
  }
  return true;
}

}  // namespace

QString tooLateMessage() { return QStringLiteral("Too Late to add racer"); }
QString noNameMessage() { return QStringLiteral("Choose the late racer's name from the list or key it in."); }

bool CheckLateRacerFits() { return oneMoreFits(true); }

bool LateRacerKeepsHeatsRun() {
  auto kept = std::make_unique<EventTables>();
  kept->keep();
  const bool joins = tryLateRacer(QString(), false);
  kept->putBack();
  return joins;
}

bool AddLateRacer(const QString& name) {
  if (name.trimmed().isEmpty()) {
    MsgBox(noNameMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QString::fromLatin1(kCaption));
    return false;
  }
  if (!tryLateRacer(name, true)) return false;
  modVynTimer::UpdateCaptions();
  modRotation::ShowOnDeck();
  return true;
}

void LateRacer::Form_Load() {
  lstRacers.clear();
  try {
    lstRacers = readRoster();
  } catch (const AppError& e) {
    if (readFailureToTell(e)) MsgBox(withFileName(e.description(), e));
  }
}

void LateRacer::lstRacers_Click(int row) {
  if (row >= 0 && row < lstRacers.size()) LateRacerName = lstRacers[row];
}

bool LateRacer::cmdOK_Click(const QString& typed) {
  return AddLateRacer(typed.trimmed().isEmpty() ? LateRacerName : typed.trimmed());
}

}  // namespace vyn::frmVynLateRacer
