#include "setup/raceformatdialog.h"

#include "common/apperror.h"
#include "common/textformat.h"
#include "settings/appsettings.h"
#include "settings/captions.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "settings/raceformatfile.h"
#include "settings/roster.h"
#include "setup/field.h"
#include "setup/racerselection.h"
#include "setup/rotation.h"
#include "common/textfile.h"

#include <algorithm>

namespace vyn {

namespace frmVynRaceFormat {

namespace {

int lanesShown() { return std::clamp<int>(g.NumLanes, 0, kMaxLanes); }

// Lanes whose digit is not in seq lose their name on the main window.
void clearNamesOutside(const QString& seq) {
  for (int lane = 1; lane <= lanesShown(); ++lane) {
    if (!seq.contains(QString::number(lane))) raceScreen.lblName[size_t(lane)].Caption.clear();
  }
}

bool readListNumber(const QString& text, int16_t* value) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) return false;
  *value = int16_t(std::clamp(v, -32768, 32767));
  return true;
}

}  // namespace

QString sequenceErrorMessage() {
  return QStringLiteral("Enter numbers that corrrespond to Lane numbers only.\r\n"
                        "Or use \"0\"(zero) where needed for sit-outs.");
}

QString sequenceOf(const RaceFormatRecord& rf, int lanes) {
  if (rf.RaceType == RaceTypes::QualifyTimed) return QString::number(rf.QualifyLane);
  if (!isHeatRaceType(rf.RaceType)) return QString();
  switch (rf.SequenceOption) {
    case 1: return modRotation::EuropeanSequence(lanes);
    case 2: return rf.Sequence[2].trimmed();
    default: return modRotation::StraightSequence(lanes);
  }
}

void Sequence() {
  const QString seq = sequenceOf(g.RaceFormat, lanesShown());
  if (seq.isNull()) return;
  modRotation::LaneSequence = seq;
  if (g.RaceFormat.RaceType == RaceTypes::QualifyTimed || g.RaceFormat.SequenceOption == 2) clearNamesOutside(seq);
}

QString totalLapsHeader(int raceType) {
  return raceType == RaceTypes::QualifyTimed ? QStringLiteral("POS") : QStringLiteral("T-Lap");
}

namespace {

// The main window's lane names, lanes 1..NumLanes.
std::array<QString, 9> laneCaptions() {
  std::array<QString, 9> names;
  for (int lane = 1; lane <= lanesShown(); ++lane) names[size_t(lane)] = raceScreen.lblName[size_t(lane)].Caption;
  return names;
}

// The field of a heat format after its lane racers 1..used: kept in step with the format, then
// its rotation built.
void defineWaitingAndRotation(int used) {
  using namespace modRotation;
  const int type = g.RaceFormat.RaceType;
  // Rotation formats run the lanes of the sequence only; the others keep their waiting racers,
  // renumbered from the first slot so that no racer after the lanes starts in a lane.
  if (type == RaceTypes::RotationTimedHeats || type == RaceTypes::RotationLapHeats ||
      type == RaceTypes::RoundRobinTimeTrials || NumRacers < used) {
    NumRacers = int16_t(used);
  }
  for (int racer = used + 1; racer <= std::min<int>(NumRacers, kMaxRacers); ++racer) {
    Racers(racer).StartLane = 0;
    Racers(racer).StartSitOutSlot = waitingStartSlot(racer - used, g.RaceFormat.NumRepeat);
  }
  BuildRotation(NumRacers, LaneSequence);
}

// The message naming the racers of the last accepted field that the event has no place for.
QString leftOutMessage(const QStringList& names) {
  return QStringLiteral("The last accepted field does not fit this event on %1 lanes; left out: %2")
      .arg(lanesShown())
      .arg(names.join(QStringLiteral(", ")));
}

// At start-up, after the lane racers 1..used: the racers of the last accepted field (the field
// file) that wait, in the formats whose racer selection brings them back, in the order it shows
// them (at most its 90 slots). A field file that cannot be read is told where the waiting racers
// come from it; the event then has the lane racers alone. Racers of the field that find no place
// (beyond the slots, or in a lane that a smaller lane count took away in a format of lane racers
// alone) are named.
void restoreAcceptedField(int used, const std::array<QString, 9>& lanes) {
  const bool waits = frmSelectRacers::restoresWaitingRacers(g.RaceFormat.RaceType);
  QStringList accepted;
  try {
    readRoundRobinField(&accepted);
  } catch (const AppError& e) {
    if (waits) {
      reportSettingsLoadError(e, QStringLiteral("Form_Load"), QStringLiteral("frmVynTimer"), kRoundRobinFileName);
    }
    return;
  }
  QStringList leftOut;
  if (waits) {
    QStringList waiting = frmSelectRacers::waitingNamesOf(accepted, lanes);
    leftOut = waiting.mid(frmSelectRacers::kSlots);
    waiting = waiting.mid(0, frmSelectRacers::kSlots);
    frmSelectRacers::DefineWaitingRacers(waiting);
    modRotation::NumRacers = int16_t(used + waiting.size());
  } else {
    for (int lane = lanesShown() + 1; lane <= kMaxLanes; ++lane) {
      const QString name = g.RacerNameByLane[size_t(lane)].trimmed();
      const auto same = [&name](const QString& other) { return other.trimmed() == name; };
      const bool inField = std::any_of(lanes.begin() + 1, lanes.end(), same);
      if (!name.isEmpty() && !inField && std::any_of(accepted.begin(), accepted.end(), same)) leftOut << name;
    }
  }
  if (!leftOut.isEmpty()) {
    MsgBox(leftOutMessage(leftOut), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Racers left out"));
  }
}

}  // namespace

void DefineFieldAndRotation() {
  const int used = frmSelectRacers::DefineLaneRacers(laneCaptions());
  if (g.RaceFormat.HeatRace == 0) return;
  defineWaitingAndRotation(used);
}

void ApplyStoredFormat() {
  raceScreen.lblTlap = totalLapsHeader(g.RaceFormat.RaceType);
  // The lane racers, then in a heat format the rest of the field the operator accepted last.
  const std::array<QString, 9> lanes = laneCaptions();
  const int used = frmSelectRacers::DefineLaneRacers(lanes);
  modRotation::NumRacers = int16_t(used);
  if (g.RaceFormat.HeatRace != 0) {
    restoreAcceptedField(used, lanes);
    defineWaitingAndRotation(used);
  }
  modVynTimer::UpdateCaptions();
}

RaceFormatDialog* loadedDialog = nullptr;

bool LimitsUnset() { return loadedDialog != nullptr && loadedDialog->c.cmbTime < 0 && loadedDialog->c.cmbLaps < 0; }

RaceFormatDialog::~RaceFormatDialog() {
  if (loadedDialog == this) loadedDialog = nullptr;
}

void RaceFormatDialog::Form_Load() {
  if (!loaded_) {
    kept_ = {g.RaceFormat, modRotation::NumRacers, optionBoxesEnabled, raceScreen.lblLapNumber,
             raceScreen.lblOnDeckVisible};
    loaded_ = true;
  }
  accepted_ = false;
  c.cmbTimeList = raceTimeListTexts(displayLocale());
  c.cmbLapsList = raceLapsListTexts();
  c.cmbNumRepeatList = c.cmbNumRotationsList = QStringList{"1", "2", "3", "4"};
  c.cmbQualifyLaneList.clear();
  for (int lane = 1; lane <= lanesShown(); ++lane) c.cmbQualifyLaneList << QString::number(lane);
  loadedDialog = this;
  modRotation::ShowLaneSequences();
  try {
    LoadRaceFormatFile(QString::fromLatin1(kRaceFormatFileName), g.RaceFormat);
  } catch (const AppError& e) {
    if (readFailureToTell(e)) MsgBox(withFileName(e.description(), e));
    clampRaceFormat(g.RaceFormat);
  }
  const RaceFormatRecord& rf = g.RaceFormat;
  // A record may hold 5 repeats, one more than the lists offer: the list gets the entry.
  if (rf.NumRepeat == 5) c.cmbNumRepeatList << QStringLiteral("5");
  if (rf.NumRotations == 5) c.cmbNumRotationsList << QStringLiteral("5");
  c.cmbNumRepeat = QString::number(rf.NumRepeat);
  c.cmbNumRotations = QString::number(rf.NumRotations);
  c.cmbQualifyLane = QString::number(rf.QualifyLane);
  c.cmbLaps = rf.LapsIndex;
  c.cmbTime = rf.TimeIndex;
  c.cmbRaceFormat = rf.RaceType;
  cmbRaceFormat_Click();
  c.lblLapOrTimeFormat = g.RaceFormat.RaceEndBy;
  c.lblSequence[2] = g.RaceFormat.Sequence[2];
  c.txtSequence = g.RaceFormat.Sequence[2];
  c.optSeq = {};
  c.optSeq[size_t(std::clamp<int>(g.RaceFormat.SequenceOption, 0, 2))] = true;
  optSeq_Click();
}

void RaceFormatDialog::cmbRaceFormat_Click() {
  const int type = c.cmbRaceFormat;
  if (type < 0 || type > RaceTypes::Last) return;
  RaceFormatRecord& rf = g.RaceFormat;
  const QString name = QString::fromLatin1(kRaceFormatNames[size_t(type)]);
  const auto limit = [this](const char* caption) {
    c.lblLapOrTimeFormatEnabled = true;
    c.lblLapOrTimeFormat = QString::fromLatin1(caption);
  };
  const auto timeShown = [this](bool shown) {
    c.cmbTimeVisible = shown;
    c.cmbTimeEnabled = shown;
    c.cmbLapsVisible = !shown;
    c.cmbLapsEnabled = !shown;
  };
  appSettings().ApplyFormatFlags(type);
  rf.RaceFormatName = name;
  // Formats whose racers all drive every heat have nobody on deck.
  if (type <= RaceTypes::TimedRace || type == RaceTypes::RotationTimedHeats || type == RaceTypes::RotationLapHeats ||
      type == RaceTypes::RoundRobinTimeTrials) {
    raceScreen.lblOnDeckVisible = false;
  }
  switch (type) {
    case RaceTypes::Practice:
      c.lblLapOrTimeFormatEnabled = false;
      c.cmbTimeEnabled = false;
      c.cmbLapsEnabled = false;
      break;
    case RaceTypes::PracticeRoundRobin:
      limit(kRaceEndByMinutes);
      rf.RaceEndBy = QString::fromLatin1(kRaceEndByMinutes);
      timeShown(true);
      rf.RaceFormatName = QString::fromLatin1(kRaceFormatNames[0]);
      break;
    case RaceTypes::LapRace:
      limit(kRaceEndByLaps);
      timeShown(false);
      break;
    case RaceTypes::TimedRace:
      limit(kRaceEndByMinutes);
      timeShown(true);
      break;
    case RaceTypes::Championship:
      limit(kRaceEndByLaps);
      timeShown(false);
      rf.AutoPrint = 0;
      break;
    case RaceTypes::RoundRobinTimedHeats:
    case RaceTypes::QualifyTimed:
      limit(kRaceEndByMinutes);
      timeShown(true);
      break;
    case RaceTypes::RotationTimedHeats:
      limit(kRaceEndByMinutes);
      timeShown(true);
      modRotation::NumRacers = g.NumLanes;
      break;
    case RaceTypes::RoundRobinLapHeats:
      limit(kRaceEndByLaps);
      timeShown(false);
      break;
    case RaceTypes::RotationLapHeats:
      limit(kRaceEndByLaps);
      timeShown(false);
      modRotation::NumRacers = g.NumLanes;
      break;
    case RaceTypes::RoundRobinTimeTrials:
      limit(kRaceEndByLaps);
      timeShown(false);
      c.cmbLaps = 1;
      modRotation::NumRacers = g.NumLanes;
      break;
    default:
      break;
  }
  const bool heats = rf.HeatRace != 0;
  c.fraRotationEnabled = heats;
  c.optSeqEnabled = {heats, heats, heats};
  c.lblSequenceEnabled = {heats, heats};
  c.lblRepeatEnabled = heats;
  c.lblRepeatTrackEnabled = heats;
  c.txtSequenceEnabled = heats && c.optSeq[2];
  c.cmdPointsEnabled = rf.RaceFormatName == QLatin1String(kRaceFormatNames[RaceTypes::Championship]);
  raceScreen.lblLapNumber = LapColumn::Lap;
}

void RaceFormatDialog::optSeq_Click() { c.txtSequenceEnabled = c.optSeq[2] && c.optSeqEnabled[2]; }

void RaceFormatDialog::Sequence() {
  const QString lanes = c.cmbQualifyLane;
  if (g.RaceFormat.RaceType == RaceTypes::QualifyTimed) {
    modRotation::LaneSequence = lanes;
    clearNamesOutside(lanes);
    return;
  }
  if (!c.optSeqEnabled[2]) return;
  if (c.optSeq[0]) {
    modRotation::LaneSequence = c.lblSequence[0];
  } else if (c.optSeq[1]) {
    modRotation::LaneSequence = c.lblSequence[1];
  } else if (c.optSeq[2]) {
    modRotation::LaneSequence = c.txtSequence.trimmed();
    clearNamesOutside(modRotation::LaneSequence);
  }
}

bool RaceFormatDialog::cmdOk_Click() {
  SequenceError = false;
  RaceFormatRecord rf = g.RaceFormat;
  rf.RaceType = int16_t(std::clamp(c.cmbRaceFormat, 0, int(RaceTypes::Last)));
  rf.RaceEndBy = c.lblLapOrTimeFormat;
  rf.TimeIndex = int16_t(c.cmbTime);
  if (c.cmbTime >= 0 && c.cmbTime < c.cmbTimeList.size()) {
    QString text = c.cmbTimeList[c.cmbTime];
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) text[comma] = u'.';
    rf.RaceMinutes = text.toFloat();
  }
  rf.LapsIndex = int16_t(c.cmbLaps);
  if (c.cmbLaps >= 0 && c.cmbLaps < c.cmbLapsList.size()) rf.NumLaps = int16_t(c.cmbLapsList[c.cmbLaps].toInt());
  for (int option = 0; option < 3; ++option) {
    if (c.optSeq[size_t(option)]) {
      rf.SequenceOption = int16_t(option);
      break;
    }
  }
  rf.Sequence[0] = c.lblSequence[0].trimmed();
  rf.Sequence[1] = c.lblSequence[1].trimmed();
  rf.Sequence[2] = c.txtSequence.trimmed();
  rf.RaceFormatName = QString::fromLatin1(kRaceFormatNames[size_t(rf.RaceType)]);

  if (c.optSeqEnabled[2] && c.optSeq[2] && !modRotation::ValidSequence(rf.Sequence[2], g.NumLanes)) {
    MsgBox(sequenceErrorMessage(), MsgButtons::Ok, MsgIcon::None, QString::fromLatin1(kSequenceTitle));
    SequenceError = true;
    return false;
  }
  if (!readListNumber(c.cmbNumRepeat, &rf.NumRepeat) || !readListNumber(c.cmbNumRotations, &rf.NumRotations) ||
      !readListNumber(c.cmbQualifyLane, &rf.QualifyLane)) {
    MsgBox(errorDescription(int(ErrorNo::TypeMismatch)));
    return false;
  }
  clampRaceFormat(rf);

  // The field this format would run, and whether its rotation fits, before anything is kept.
  const QString seq = c.optSeqEnabled[2] || rf.RaceType == RaceTypes::QualifyTimed
                          ? sequenceOf(rf, lanesShown())
                          : modRotation::LaneSequence;
  if (rf.HeatRace != 0) {
    const int used = modRotation::UsedLanesOf(seq, lanesShown());
    const bool lanesOnly = rf.RaceType == RaceTypes::RotationTimedHeats || rf.RaceType == RaceTypes::RotationLapHeats ||
                           rf.RaceType == RaceTypes::RoundRobinTimeTrials;
    const int racers = lanesOnly ? used : std::max<int>(used, modRotation::NumRacers);
    if (!CheckField(racers, seq, rf.NumRepeat, rf.NumRotations)) return false;
  }

  g.RaceFormat = rf;
  raceScreen.lblTlap = totalLapsHeader(rf.RaceType);
  Sequence();
  try {
    modVynTimer::SaveRaceFormatFile(QString::fromLatin1(kRaceFormatFileName), g.RaceFormat);
  } catch (const AppError& e) {
    MsgBox(e.description());
    return false;
  }
  DefineFieldAndRotation();
  modVynTimer::UpdateCaptions();
  accepted_ = true;
  return true;
}

void RaceFormatDialog::cmdCancel_Click() {
  if (!loaded_ || accepted_) return;
  // The practice flag of the format put back, then the record as it was (its heat flag with it).
  appSettings().ApplyFormatFlags(kept_.RaceFormat.RaceType);
  g.RaceFormat = kept_.RaceFormat;
  modRotation::NumRacers = kept_.NumRacers;
  optionBoxesEnabled = kept_.boxes;
  raceScreen.lblLapNumber = kept_.lblLapNumber;
  raceScreen.lblOnDeckVisible = kept_.lblOnDeckVisible;
}

bool RaceFormatDialog::cmdPoints_Click() { return cmdOk_Click(); }

bool RaceFormatDialog::cmdSelectRacers_Click() { return cmdOk_Click(); }

}  // namespace frmVynRaceFormat
}  // namespace vyn
