/*
 * Builds the tables of who races on which lane in each heat, and works out totals and screen names
 * from them. The lane sequence becomes one string of lane digits and '0' sit-outs; each racer gets
 * a start position in it and moves on one position per heat. BuildRotation needs the racers' start
 * lanes and sit-out slots set beforehand, and fills the tables that the totals, LoadHeatNames and
 * ShowOnDeck read. FindSharedLane walks the same kind of string without touching the tables, to
 * find two racers on one lane.
 */
#include "setup/rotation.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "common/counts.h"
#include "model/raceformat.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "setup/field.h"
#include "setup/raceformatdialog.h"

namespace vyn::modRotation {

namespace {

// The lane number indexes fixed arrays below, so the track's count is held within kMaxLanes.
int lanesOfTrack() { return std::clamp<int>(g.NumLanes, 0, kMaxLanes); }

// Repeat counts below 1 (a record that was never loaded) count as 1.
int numRepeat() { return std::max<int>(g.RaceFormat.NumRepeat, 1); }
int numRotations() { return std::max<int>(g.RaceFormat.NumRotations, 1); }

// Racers and heats bounded to the tables.
int racersInTables() { return std::clamp<int>(NumRacers, 0, kMaxRacers); }
int heatsSoFar() { return std::clamp<int>(CurHeat, 0, kMaxHeats); }

// Positions count from 1, and the character must already be known to be a digit.
int digitAt(const QString& s, int position) { return s.at(position - 1).unicode() - u'0'; }

// The heat tables of a rotation under construction.
struct HeatTables {
  Table2<int16_t, kMaxRacers + 1, kMaxHeats + 1> laneByRacerHeat;
  Table2<int16_t, 9, kMaxHeats + 1> racerByLaneHeat;
  Table2<int16_t, kMaxRacers + 1, kMaxHeats + 1> runByRacerHeat;
};

// Heats 1..CurHeat in which the racer has a lane, with the run and lane of each.
template <typename Visit>
void forEachRun(int racer, Visit visit) {
  const int heats = heatsSoFar();
  for (int heat = 1; heat <= heats; ++heat) {
    const int lane = LaneByRacerHeat(racer, heat);
    if (lane == 0) continue;
    const int run = RunByRacerHeat(racer, heat);
    if (RunLaneTable<int16_t>::contains(run, lane)) visit(heat, run, lane);
  }
}

// Sets one total of every racer 0..NumRacers to the sum of a run table over its runs in heats
// 1..CurHeat, held at the range of the total.
template <typename Total, typename Value>
void sumRuns(Total RacerRecord::*total, RunLaneTable<Value> RacerRecord::*byRun) {
  // Totals restart from zero on each call, so repeating a call does not add the runs twice. Record
  // 0 is included.
  const int racers = racersInTables();
  for (int r = 0; r <= racers; ++r) {
    RacerRecord& racer = Racers(r);
    int64_t sum = 0;
    forEachRun(r, [&](int, int run, int lane) { sum += (racer.*byRun)(run, lane); });
    racer.*total = heldInRange<Total>(sum);
  }
}

// Each digit is repeated in place: "12" with repeat 2 gives "1122", so a racer stays on a lane for
// consecutive heats.
QString expanded(const QString& seq, int repeat) {
  QString text;
  text.reserve(seq.size() * repeat);
  for (const QChar c : seq) text += QString(repeat, c);
  return text;
}

// The rotation string: the expanded sequence padded with sit-out positions to nRacers x repeat,
// written rotations times.
QString rotationString(const QString& seq, int nRacers, int repeat, int rotations) {
  // For "123", 5 racers, repeat 1 and 2 rotations, "123" is padded to "12300" and the result is
  // "1230012300". A sequence already longer than racers x repeat gets no padding.
  QString s = expanded(seq, repeat);
  const int padded = std::max<int>(int(s.size()), nRacers * repeat);
  s += QString(padded - int(s.size()), QLatin1Char('0'));
  return s.repeated(rotations);
}

// The position of a racer in heat h of a rotation string of length L, from its start position p
// (0 places it on position L in heat 1).
int positionInHeat(int p, int h, int L) {
  // With L = 5 and p = 4 the heats 1, 2, 3 give positions 4, 5, 1. The remainder 0 stands for the
  // last position.
  const int pos = (p + h - 1) % L;
  return pos == 0 ? L : pos;
}

}  // namespace

QString ExpandSequence(const QString& seq) { return expanded(seq, numRepeat()); }

// Returns a position counted from 1, or 0 when there is none. A lane missing from the string also
// gives 0, since indexOf returns -1.
int StartPosition(int lane, int slot, const QString& s) {
  if (lane != 0) {
    if (lane < 1 || lane > 9) return 0;
    return int(s.indexOf(QChar(u'0' + char16_t(lane)))) + 1;
  }
  const int zeros = int(s.count(QLatin1Char('0')));
  // The search takes one step per zero counted and gives up after as many steps as s is long.
  if (slot < 1 || zeros == 0 || slot > s.size()) return 0;
  // Slots beyond the number of zeros wrap around: in "12300" slot 3 becomes the first zero again,
  // at position 4.
  const int wanted = (slot - 1) % zeros + 1;
  int seen = 0;
  for (int p = 0; p < s.size(); ++p) {
    if (s.at(p) == QLatin1Char('0') && ++seen == wanted) return p + 1;
  }
  return 0;
}

bool BuildRotation(int nRacers, const QString& seq) {
  nRacers = std::max(nRacers, 0);
  const int lanes = lanesOfTrack();
  // The sequence may hold '0' and the lanes of the track. On 4 lanes a '5' is refused, before this
  // function has written any table.
  for (const QChar c : seq) {
    if (c < QLatin1Char('0') || c.unicode() > u'0' + lanes) {
      MsgBox(frmVynRaceFormat::sequenceErrorMessage(), MsgButtons::Ok, MsgIcon::None,
             QString::fromLatin1(frmVynRaceFormat::kSequenceTitle));
      return false;
    }
  }

  if (!CheckFieldCapacity(nRacers, seq)) return false;

  const int repeat = numRepeat();
  const int rotations = numRotations();
  // Counted from LaneSequence and not from seq, so both must name the same lanes when this is
  // called.
  const int used = UsedLanes();
  const QString s = rotationString(seq, nRacers, repeat, rotations);
  const int L = int(s.size());

  auto built = std::make_unique<HeatTables>();
  for (int i = 1; i <= nRacers; ++i) {
    // A waiting racer starts on the slot of its mirror among the waiting racers, so the first
    // waiting racer sits on the last sit-out position and is the first to get a lane.
    const int slot = i > used ? Racers(nRacers - i + used + 1).StartSitOutSlot : 0;
    // With 6 racers and 4 lanes in use, racer 5 starts on the slot of racer 6, and racer 6 on that
    // of racer 5.
    const int p = StartPosition(Racers(i).StartLane, slot, s);
    std::array<int16_t, 10> visits{};
    // One heat per position, so each racer passes through the whole string exactly once.
    for (int h = 1; h <= L; ++h) {
      const int lane = digitAt(s, positionInHeat(p, h, L));
      built->laneByRacerHeat(i, h) = int16_t(lane);
      if (lane == 0) continue;
      built->racerByLaneHeat(lane, h) = int16_t(i);
      // The run number counts a racer's visits to this one lane, starting at 1; run and lane
      // together address the lap, time and point tables.
      built->runByRacerHeat(i, h) = ++visits[size_t(lane)];
    }
  }

  // The heats one racer spends on lanes when each lane is named once: 4 lanes, 2 rotations and
  // repeat 1 give 8.
  NumHeatColumns = count16(int64_t(used) * rotations * repeat);
  NumHeats = int16_t(L);
  LaneByRacerHeat = built->laneByRacerHeat;
  RacerByLaneHeat = built->racerByLaneHeat;
  RunByRacerHeat = built->runByRacerHeat;
  return true;
}

// A lane counts once however often the sequence names it, and digits above the lane count are
// ignored: "1213" on 4 lanes gives 3.
int UsedLanesOf(const QString& seq, int lanes) {
  int used = 0;
  for (int lane = 1; lane <= std::min(lanes, kMaxLanes); ++lane) used += seq.contains(QChar(u'0' + char16_t(lane))) ? 1 : 0;
  return used;
}

int16_t UsedLanes() { return int16_t(UsedLanesOf(LaneSequence, lanesOfTrack())); }

SharedLane FindSharedLane(const QString& seq, int lanes, int nRacers, int repeat, int rotations) {
  SharedLane shared;
  repeat = std::max(repeat, 1);
  rotations = std::max(rotations, 1);
  nRacers = std::clamp(nRacers, 0, kMaxRacers);
  lanes = std::clamp(lanes, 0, kMaxLanes);
  for (const QChar c : seq) {
    // A sequence with other characters is reported as having no shared lane; BuildRotation refuses
    // it with its own message.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return shared;
  }
  const QString s = rotationString(seq, nRacers, repeat, rotations);
  const int L = int(s.size());
  if (L == 0) return shared;
  // Start positions as the field would get them: lane racers on their lane's first digit, the
  // waiting racer i on the slot of its mirror nRacers - i + used + 1.
  std::vector<int> start(size_t(nRacers) + 1, 0);
  int used = 0;
  for (int lane = 1; lane <= lanes && used < nRacers; ++lane) {
    if (seq.contains(QChar(u'0' + char16_t(lane)))) start[size_t(++used)] = StartPosition(lane, 0, s);
  }
  for (int i = used + 1; i <= nRacers; ++i) {
    // With 6 racers and 4 lanes in use, racer 5 asks for waiting place 2 and racer 6 for place 1.
    start[size_t(i)] = StartPosition(0, waitingStartSlot(nRacers - i + 1, repeat), s);
  }
  std::vector<bool> raced(size_t(nRacers) + 1, false);
  for (int h = 1; h <= L; ++h) {
    std::array<int, 10> holder{};
    for (int i = 1; i <= nRacers; ++i) {
      const int lane = digitAt(s, positionInHeat(start[size_t(i)], h, L));
      if (lane == 0) continue;
      // Only the first clash is kept, which is the one the message names.
      if (holder[size_t(lane)] != 0 && shared.heat == 0) shared = {h, lane, 0};
      holder[size_t(lane)] = i;
    }
    // Only the last racer found on a lane counts as having raced. With "11" and two racers both
    // are on lane 1 in each heat, racer 2 holds it, and racer 1 counts as never racing. Empty
    // lanes mark the unused entry 0.
    for (int lane = 1; lane <= 9; ++lane) raced[size_t(holder[size_t(lane)])] = true;
  }
  if (shared.heat != 0) {
    for (int i = 1; i <= nRacers; ++i) shared.neverRacing += raced[size_t(i)] ? 0 : 1;
  }
  return shared;
}

QString sharedLaneMessage(const SharedLane& shared, int nRacers) {
  QString text = QStringLiteral("This lane sequence names a lane more than once: with %1 racers it puts two racers "
                                "on lane %2 in heat %3")
                     .arg(nRacers)
                     .arg(shared.lane)
                     .arg(shared.heat);
  if (shared.neverRacing == 1) {
    text += QStringLiteral(", and one racer would never race");
  } else if (shared.neverRacing > 1) {
    text += QStringLiteral(", and %1 racers would never race").arg(shared.neverRacing);
  }
  return text + QStringLiteral(".\r\nChange the sequence or the number of racers.");
}

bool CheckNoSharedLane(const QString& seq, int nRacers, int repeat, int rotations) {
  const SharedLane shared = FindSharedLane(seq, lanesOfTrack(), nRacers, repeat, rotations);
  if (shared.heat == 0) return true;
  MsgBox(sharedLaneMessage(shared, nRacers), MsgButtons::Ok, MsgIcon::Exclamation,
         QString::fromLatin1(frmVynRaceFormat::kSequenceTitle));
  return false;
}

QString StraightSequence(int lanes) {
  QString text;
  for (int lane = 1; lane <= lanes; ++lane) text += QString::number(lane);
  return text;
}

// Odd lanes upwards, then even lanes downwards: 5 lanes give "13542" and 4 lanes give "1342". One
// or two lanes leave nothing to reorder.
QString EuropeanSequence(int lanes) {
  if (lanes <= 2) return StraightSequence(lanes);
  QString text;
  for (int lane = 1; lane <= lanes; lane += 2) text += QString::number(lane);
  for (int lane = lanes - lanes % 2; lane >= 2; lane -= 2) text += QString::number(lane);
  return text;
}

void ShowLaneSequences() {
  frmVynRaceFormat::RaceFormatDialog* dialog = frmVynRaceFormat::loadedDialog;
  if (!dialog) return;
  dialog->c.lblSequence[0] = StraightSequence(lanesOfTrack());
  dialog->c.lblSequence[1] = EuropeanSequence(lanesOfTrack());
}

void ComputeTotalLaps() { sumRuns(&RacerRecord::TotalLaps, &RacerRecord::LapsByRun); }

void ComputeTotalTime() { sumRuns(&RacerRecord::TotalTime, &RacerRecord::TimeByRun); }

// Sets the points of the current heat only, then sums all heats again. Before the first heat no
// points are set and just the totals are refreshed.
void ComputePoints() {
  const int racers = racersInTables();
  const int heat = heatsSoFar();
  for (int r = 0; r <= racers && heat >= 1; ++r) {
    RacerRecord& racer = Racers(r);
    const int lane = LaneByRacerHeat(r, heat);
    const int run = RunByRacerHeat(r, heat);
    // Points go only to the racer whom RacerByLaneHeat names for the lane, and ComputeTotalPoints
    // applies the same test.
    if (lane != 0 && RunLaneTable<int16_t>::contains(run, lane) && RacerByLaneHeat(lane, heat) == r) {
      const int place = g.PositionByLane[size_t(lane)];
      // A place outside the points table earns 0, though laps may still be added below.
      int64_t points = PointsByPlace.contains(place) ? PointsByPlace(place) : 0;
      if (AddLapsToPoints != 0) points += racer.LapsByRun(run, lane);
      racer.PointsByRun(run, lane) = count16(points);
    }
  }
  ComputeTotalPoints();
}

void ComputeTotalPoints() {
  const int racers = racersInTables();
  for (int r = 0; r <= racers; ++r) {
    RacerRecord& racer = Racers(r);
    int64_t total = 0;
    forEachRun(r, [&](int h, int run, int lane) {
      if (RacerByLaneHeat(lane, h) == r) total += racer.PointsByRun(run, lane);
    });
    racer.TotalPoints = count16(total);
  }
}

void LoadHeatNames() {
  const int lanes = lanesOfTrack();
  const int heat = CurHeat;
  for (int lane = 1; lane <= lanes; ++lane) {
    const int r = RacerByLaneHeat.contains(lane, heat) ? RacerByLaneHeat(lane, heat) : 0;
    QString& name = g.RacerNameByLane[size_t(lane)];
    if (r != 0 && Racers.contains(r)) {
      name = Racers(r).Name;
    } else if (LaneSequence.contains(QChar(u'0' + char16_t(lane)))) {
      // A lane in the sequence without a racer this heat is blanked, while a lane outside the
      // sequence keeps its name and label.
      name.clear();
    } else {
      continue;
    }
    raceScreen.lblName[size_t(lane)].Caption = QStringLiteral(" ") + name;
  }
}

void ShowOnDeck() {
  // With no more racers than lanes in use nobody waits, and the on-deck display is left as it is.
  if (NumRacers <= UsedLanes()) return;
  raceScreen.lblOnDeckVisible = true;
  int next = CurHeat + 1;
  // Practice starts over after its last heat, so the racer shown then is the one of heat 1.
  if (g.RaceFormat.RaceType == RaceTypes::PracticeRoundRobin && CurHeat == NumHeats) next = 1;
  int lane = 0;
  if (g.RaceFormat.RaceType == RaceTypes::QualifyTimed) {
    lane = g.RaceFormat.QualifyLane;
  } else {
    const int option = g.RaceFormat.SequenceOption;
    if (option >= 0 && option <= 2) {
      const QString& sequence = g.RaceFormat.Sequence[size_t(option)];
      // Racers move forward through the string, so one coming off the last sit-out lands on its
      // first position. That makes the first digit of the chosen sequence the lane to look up.
      if (!sequence.isEmpty() && sequence.at(0) >= QLatin1Char('0') && sequence.at(0) <= QLatin1Char('9')) {
        lane = sequence.at(0).unicode() - u'0';
      }
    }
  }
  // After the last heat there is no next one, and the text becomes empty.
  const bool inTables = next <= NumHeats && RacerByLaneHeat.contains(lane, next);
  const int r = inTables ? RacerByLaneHeat(lane, next) : 0;
  raceScreen.lblOnDeck = r != 0 && Racers.contains(r) ? QStringLiteral(" On Deck: ") + Racers(r).Name : QString();
}

}  // namespace vyn::modRotation
