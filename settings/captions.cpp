/*
 * Works out what the main window shows: caption, column headers, menus, race title, lane controls,
 * height and name lists. Small functions build the texts, and UpdateCaptions runs them in a fixed
 * order, storing the results in windowTitles, raceScreen and g. Later steps there may replace
 * earlier results, as when a practice race type overrides the caption chosen by start method. The
 * steps for lanes, height and name lists take their lane count from g.NumLanes, which must be in
 * effect before they run.
 */
#include "settings/captions.h"

#include "common/apperror.h"
#include "common/itemform.h"
#include "common/textfile.h"
#include "common/textformat.h"
#include "model/enginetables.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/selltimewindow.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"
#include "settings/defaults.h"
#include "settings/modfiles.h"
#include "settings/options.h"
#include "settings/racescreen.h"
#include "settings/roster.h"

#include <algorithm>
#include <cmath>

namespace vyn {

WindowTitles windowTitles;

ProgramVersion programVersion() { return {VYN_VERSION_MAJOR, VYN_VERSION_MINOR, VYN_VERSION_PATCH}; }

namespace modVynTimer {

namespace {

const QString kTitleStart = QStringLiteral("Vyn Timer Track#");

// The captions of RaceLag.dat; those of a new installation when the file is missing, and for
// the items of a damaged file that cannot be used.
RaceLagFile readRaceLagOrDefaults(const ReadErrorSink& unreadable) {
  RaceLagFile lag = defaultRaceLag();
  try {
    readRaceLagFile(lag);
  } catch (const AppError& e) {
    if (unreadable) unreadable(e);
  }
  return lag;
}

}  // namespace

// An unknown start method gives a null string, which UpdateCaptions takes as a sign to keep the
// caption it has. The delay appears only in the Drag and Formula 1 texts.
QString StartMethodCaption(int16_t startMethod, const QString& trackNumber, int16_t startDelaySec,
                           float minLapSec) {
  const QString start = kTitleStart + trackNumber + QStringLiteral(" - ");
  const QString minimum = singleText(minLapSec) + QStringLiteral(" seconds minimum lap time");
  switch (startMethod) {
    case StartMethods::Instant:
      return start + QStringLiteral(" Instant Start - ") + minimum;
    case StartMethods::Drag:
      return start + QString::number(startDelaySec) + QStringLiteral(" seconds delay before DragRacing Start - ") +
             minimum;
    case StartMethods::Formula1:
      return start + QString::number(startDelaySec) + QStringLiteral(" seconds delay before Formula 1 start - ") +
             minimum;
    default:
      return QString();
  }
}

QString VersionCaption(const QString& trackNumber) {
  const ProgramVersion v = programVersion();
  return kTitleStart + trackNumber + QStringLiteral(" - Version %1.%2%3").arg(v.major).arg(v.minor).arg(v.revision);
}

// Heat 3 of 12 in type 5 or 7 gives "Round Robin #3/12", and type 2 with 20 laps gives "20 Lap
// Race". A type outside 0..10 gives a null string.
QString RaceTitleFor(const RaceFormatRecord& rf, int curHeat, int numHeats) {
  const QString heat = QStringLiteral("#%1/%2").arg(curHeat).arg(numHeats);
  switch (rf.RaceType) {
    case 0:
      return QStringLiteral("Practice");
    case 1:
      return QStringLiteral("Practice / Rotation");
    case 2:
      return QString::number(rf.NumLaps) + QStringLiteral(" Lap Race");
    case 3:
      return singleText(rf.RaceMinutes) + QStringLiteral(" Minute Race");
    case 4:
      return QStringLiteral("Championship ") + heat;
    case 5:
    case 7:
      return QStringLiteral("Round Robin ") + heat;
    case 6:
    case 8:
      return QStringLiteral("Rotation ") + heat;
    case 9:
      return QStringLiteral("Round Robin Trial ") + heat;
    case 10:
      return QStringLiteral("Qualify Timed ") + heat;
    default:
      return QString();
  }
}

int32_t FormHeightFor(int lanes) { return formHeightForLanes(lanes); }

// UpdateCaptions calls this without a sink, so there a failed read goes untold. The choices are
// read afresh each time, and g takes whatever the record then holds, defaults included.
void LoadColumnChoices(const ReadErrorSink& unreadable) {
  const RaceLagFile lag = readRaceLagOrDefaults(unreadable);
  g.LagColumnCaption = lag.LagColumnCaption;
  g.BestColumnCaption = lag.BestColumnCaption;
  g.TimeIncrementIndex = lag.TimeIncrementIndex;
}

void LoadFormHeight(const ReadErrorSink& unreadable) {
  const int16_t laneHeight = formHeightForLanes(g.NumLanes);
  // A height of 0 means there is none for this lane count, and the general default steps in. The
  // same fallback serves the reader and the catch block, so g.FormHeight is set on both paths.
  const int16_t fallbackHeight = laneHeight != 0 ? laneHeight : defaultFormHeight();
  try {
    g.FormHeight = readFormHeightFile(fallbackHeight);
  } catch (const AppError& e) {
    g.FormHeight = fallbackHeight;
    if (unreadable) unreadable(e);
  }
}

void UpdateCaptions() {
  // The minimum lap time as the options show it.
  AppSettings& settings = appSettings();
  settings.ApplyMinLapTime();

  // The column choices.
  LoadColumnChoices();

  // The window caption by the start method.
  const QString& trackNumber = settings.installation.TrackNumber;
  // Must follow ApplyMinLapTime, since the text is built from g.MinLapTimeSec. The null test
  // below, unlike a test for emptiness, matches only the unknown-method result.
  const QString byStart = StartMethodCaption(settings.startMethod(), trackNumber, g.StartDelaySec, g.MinLapTimeSec);
  if (!byStart.isNull()) windowTitles.Caption = byStart;

  // The column headers.
  raceScreen.lblLag = LagHeader::fromCaption(g.LagColumnCaption);
  raceScreen.lblBestLap = BestHeader::fromCaption(g.BestColumnCaption);

  // By race type: caption, menus and race title.
  const int16_t type = g.RaceFormat.RaceType;
  const auto menus = [](bool results, bool sequence, bool viewHeats) {
    windowTitles.mnuRaceResultsEnabled = results;
    windowTitles.mnuHeatSequenceEnabled = sequence;
    windowTitles.mnuViewHeatsEnabled = viewHeats;
  };
  switch (type) {
    case 0:
      // Replaces the caption set by start method above. Only types 0 and 1 do this; the other
      // types keep that one.
      windowTitles.Caption = VersionCaption(trackNumber);
      menus(false, false, false);
      break;
    case 1:
      windowTitles.Caption = kTitleStart + trackNumber + QStringLiteral(" - Practice with Round Robin");
      menus(true, true, false);
      break;
    case 2:
    case 3:
      // For lap and timed races the results menu is left as it was, and only the two heat menus
      // are turned off.
      windowTitles.mnuHeatSequenceEnabled = false;
      windowTitles.mnuViewHeatsEnabled = false;
      break;
    default:
      // A type below 0 or above RaceTypes::Last changes no menu, and the test further down
      // likewise keeps the race title it had.
      if (type >= 4 && type <= RaceTypes::Last) menus(true, true, true);
      break;
  }
  if (type >= 0 && type <= RaceTypes::Last) {
    g.RaceTitle = RaceTitleFor(g.RaceFormat, modRotation::CurHeat, modRotation::NumHeats);
  }
  // Practice shows its own lag modes only.
  if ((type == 0 || type == 1) && raceScreen.lblLag.mode != LagColumn::BestLap &&
      raceScreen.lblLag.mode != LagColumn::Median) {
    // Only the displayed header changes; g.LagColumnCaption keeps the user's choice. As the header
    // is rebuilt from that caption at each update, the chosen mode returns once the race type is
    // no longer practice.
    raceScreen.lblLag = LagColumn::Median;
  }

  // The race clock and the race title.
  race::clock();
  // Copied after the title has been worked out above; done earlier, the label would show the title
  // of the previous update.
  windowTitles.lblRaceFormat = g.RaceTitle;
}

void ShowLaneControls() {
  const int lanes = std::clamp<int>(g.NumLanes, 0, kMaxLanes);
  // The loop covers all kMaxLanes entries, not just those in use, so lanes left over from a larger
  // count are hidden: with 4 lanes, 1..4 become true and the rest false.
  for (int lane = 1; lane <= kMaxLanes; ++lane) windowTitles.LaneControlsVisible[size_t(lane)] = lane <= lanes;
}

void SetFormHeight() {
  const int32_t height = FormHeightFor(g.NumLanes);
  // A height of 0 means none is known for this lane count. The window and g then keep their
  // height, and that value is still written to the file below.
  if (height != 0) {
    g.FormHeight = int16_t(height);
    windowTitles.HeightTwips = height;
  }
  try {
    writeFormHeightFile(g.FormHeight);
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("SetFormHeight"), ObjectKind::Module, QStringLiteral("modVynTimer")));
  }
}

void LoadNamesIntoComboBoxes() {
  const int lanes = std::clamp<int>(g.NumLanes, 0, kMaxLanes);
  // The row colours first: a roster that cannot be read leaves the race screen readable.
  for (int lane = 1; lane <= lanes; ++lane) g.RowColorByLane[size_t(lane)] = appSettings().laneColor(lane);
  try {
    QStringList roster;  // read once, at the first lane, for every lane
    for (int lane = 1; lane <= lanes; ++lane) {
      QStringList& box = windowTitles.SelectName[size_t(lane)];
      box.clear();
      if (lane == 1) roster = readRoster();
      for (const QString& name : roster) box << name;
      // "Empty" comes after the names, so its position equals the number of names; with no names
      // it is the only entry.
      box << QStringLiteral("Empty");
    }
  } catch (const AppError& e) {
    if (readFailureToTell(e)) {
      MsgBox(errorReport(e, QStringLiteral("LoadNamesIntoComboBoxes"), ObjectKind::Module,
                         QStringLiteral("modVynTimer")));
    }
  }
}

}  // namespace modVynTimer

namespace race {

// Names are stored for every lane the list covers, but captions are set only for the lanes in use.
// A failed read returns before the captions are touched, so the screen keeps what it showed.
void LoadNames() {
  try {
    const QStringList names = modFiles::ReadLaneNames();
    // The list counts from 0 and lanes from 1, so names[0] belongs to lane 1. If the list is
    // shorter than the lanes, the remaining lanes keep their earlier names.
    for (int lane = 1; lane <= kMaxLanes && lane <= names.size(); ++lane) g.RacerNameByLane[size_t(lane)] = names[lane - 1];
  } catch (const AppError& e) {
    if (readFailureToTell(e)) {
      MsgBox(errorReport(e, QStringLiteral("LoadNames"), ObjectKind::Form, QStringLiteral("frmVynTimer")));
    }
    return;
  }
  const int lanes = lanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    QString& caption = raceScreen.lblName[size_t(lane)].Caption;
    const QString& name = g.RacerNameByLane[size_t(lane)];
    // Being disabled outranks a name: the lane shows kDisabled here and in the sell-time window
    // even if a racer is entered for it.
    if (appSettings().laneDisabled(lane)) {
      caption = kDisabled;
      sellTimeWindow.lblTimeSold[size_t(lane)].Caption = kDisabled;
    } else if (!name.isEmpty()) {
      // In a heat race, a named lane outside the current sequence shows a single blank, while its
      // name stays in g for later heats. Outside heat races the name is shown whatever the
      // sequence.
      caption = (g.RaceFormat.HeatRace == 0 || laneInSequence(lane)) ? QStringLiteral(" ") + name : QStringLiteral(" ");
    } else {
      caption.clear();
    }
  }
}

}  // namespace race
}  // namespace vyn
