#pragma once
// The race-format dialog without its window: the state of every control, the format click, OK,
// Cancel and the lane sequence of the chosen format. The window (setup/ui/frmvynraceformat) shows
// this state and forwards the operator's choices to it.
#include "model/raceformat.h"
#include "model/racescreen.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>

namespace vyn {

namespace frmVynRaceFormat {

inline constexpr const char* kCaption = "  Race Format";
inline constexpr const char* kSequenceTitle = "Custom Sequence";
// The message of a refused custom sequence.
QString sequenceErrorMessage();

struct Controls {
  int cmbRaceFormat = -1;
  QString lblLapOrTimeFormat;
  bool lblLapOrTimeFormatEnabled = true;
  QStringList cmbTimeList;
  int cmbTime = -1;
  bool cmbTimeEnabled = true;
  bool cmbTimeVisible = true;
  QStringList cmbLapsList;
  int cmbLaps = -1;
  bool cmbLapsEnabled = true;
  bool cmbLapsVisible = true;
  bool fraRotationEnabled = true;
  std::array<bool, 3> optSeq{};
  std::array<bool, 3> optSeqEnabled{true, true, true};
  std::array<QString, 3> lblSequence;
  std::array<bool, 2> lblSequenceEnabled{true, true};
  QString txtSequence;
  bool txtSequenceEnabled = false;
  bool lblRepeatEnabled = true;
  bool lblRepeatTrackEnabled = true;
  QStringList cmbNumRepeatList;
  QStringList cmbNumRotationsList;
  QStringList cmbQualifyLaneList;
  QString cmbNumRepeat;
  QString cmbNumRotations;
  QString cmbQualifyLane;
  bool cmdPointsEnabled = false;
};

class RaceFormatDialog {
public:
  ~RaceFormatDialog();
  Controls c;
  // True after OK refused the custom sequence.
  bool SequenceError = false;

  // Keeps what the dialog may change, fills the lists, reads the race-format file (defaults when
  // missing) and puts the record into the controls, running the format and option clicks.
  void Form_Load();
  // The format chosen in c.cmbRaceFormat: limits, lists, practice and heat flags, options boxes.
  void cmbRaceFormat_Click();
  // The sequence option chosen in c.optSeq.
  void optSeq_Click();
  // Checks the custom sequence, the repeat texts and whether the field's rotation fits, then copies
  // the controls into RaceFormat, sets LaneSequence, saves the file, defines the lane racers and
  // rebuilds the rotation. False when refused (the dialog stays open and nothing is kept).
  bool cmdOk_Click();
  // Puts back everything the dialog changed since its load (also for Esc and the close box).
  void cmdCancel_Click();
  // OK, then the point tables are read for the point-system window. False when OK refused.
  bool cmdPoints_Click();
  // OK for the racer selection. False when OK refused.
  bool cmdSelectRacers_Click();
  // LaneSequence from the controls (qualify lane, or the chosen sequence of a heat format); lanes
  // outside a custom sequence or the qualify lane lose their name on the main window.
  void Sequence();
  bool accepted() const { return accepted_; }

private:
  struct Kept {
    RaceFormatRecord RaceFormat;
    int16_t NumRacers = 0;
    OptionBoxesEnabled boxes;
    LapHeader lblLapNumber;
    bool lblOnDeckVisible = false;
  };
  Kept kept_;
  bool loaded_ = false;
  bool accepted_ = false;
};

// The dialog loaded last, while it lives (the straight and European labels are written into it).
extern RaceFormatDialog* loadedDialog;
// True while a loaded dialog has neither a time nor a lap count chosen: a race cannot go on
// without its limit.
bool LimitsUnset();

// LaneSequence from the race-format record, as the dialog would set it (for callers while the
// dialog is not open: the accept of the racer selection, the start-up).
void Sequence();
// The lane sequence that a record runs on a lane count: the qualify lane for "Qualify Timed", the
// chosen sequence in the other heat formats; a null text for formats without heats.
QString sequenceOf(const RaceFormatRecord& rf, int lanes);
// The header of the race screen's total-laps column: "POS" for "Qualify Timed" (the column shows
// the racer's place there), else "T-Lap".
QString totalLapsHeader(int raceType);
// At start-up, once the lane names are shown: the lane racers of the stored format and, for a heat
// format, the rest of the field accepted last and its rotation (the flags and the lane sequence
// were set when the settings were read). In the formats whose racer selection brings back the
// waiting racers (1, 4, 5, 7, 10) they come from the field file in the order it shows them; a
// field file that cannot be read there is told, naming it, and the event has the lane racers
// alone. Racers of the field left without a place are named in one message.
void ApplyStoredFormat();
// The lane racers of LaneSequence from the main window's names (the selection's lanes only),
// the field kept in step with the format (rotation formats: the lanes only; others: at least
// the lanes, the racers after them waiting), then the rotation of a heat format.
void DefineFieldAndRotation();

}  // namespace frmVynRaceFormat
}  // namespace vyn
