// The end of a heat or race and the automatic delay between heats, without a window: the decision
// between heat and race, the next action of the start button, each output step under its own
// error report, and the two one-second count-downs with their re-entrancy and modal-window rules.
#include "engine/raceover.h"

#include "common/textfile.h"
#include "engine/racecontrol.h"
#include "engine/startsequence.h"
#include "platform/racetimer.h"
#include "enginefixture.h"
#include "platform/printer.h"
#include "settings/options.h"
#include "settings/raceformatfile.h"
#include "setup/field.h"
#include "setup/rotation.h"
#include "track/selltime.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>


using namespace vyn;

namespace {

class EndOfHeat : public vyntest::DemoRaceTest {
protected:
  void SetUp() override {
    DemoRaceTest::SetUp();
    ModSound::RaceSoundOn.fill(-1);
  }
  // Heat curHeat of numHeats of a round robin with lap heats on four lanes.
  void heatOf(int16_t curHeat, int16_t numHeats) {
    g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
    g.RaceFormat.RaceEndBy = QString::fromLatin1(kRaceEndByLaps);
    g.RaceFormat.NumLaps = 10;
    vyntest::heatOne(numHeats, "1234");
    modRotation::CurHeat = curHeat;
  }
  // The position of a delay text in the options' delay list.
  static int16_t delayIndex(const char* text) { return int16_t(delayMinSecList().indexOf(QLatin1String(text))); }
};

}  // namespace

TEST_F(EndOfHeat, TheEndOfAHeatOrOfTheRaceSetsTheNextAction) {
  struct Case {
    int16_t heatRace;
    int16_t type;
    int16_t curHeat;
    int16_t numHeats;
    int16_t autoDelay;
    const char* caption;
    const char* label;
    const char* sound;
  };
  const Case cases[] = {
      {-1, RaceTypes::RoundRobinLapHeats, 3, 8, 0, "Rotate", "Heat Over", "Heat Over.wav"},
      {-1, RaceTypes::RoundRobinLapHeats, 3, 8, 1, "Auto Delay", "Heat Over", "Heat Over.wav"},
      {-1, RaceTypes::RoundRobinLapHeats, 8, 8, 1, "Reset", "Race Over", "Race Over.wav"},
      // Practice with round robin runs its heats in a cycle: every end is that of a heat.
      {-1, RaceTypes::PracticeRoundRobin, 4, 4, 0, "Rotate", "Heat Over", "Heat Over.wav"},
      // A heat count that the current heat has passed, or none, ends the event.
      {-1, RaceTypes::RoundRobinLapHeats, 9, 8, 0, "Reset", "Race Over", "Race Over.wav"},
      {-1, RaceTypes::RoundRobinLapHeats, 1, 0, 0, "Reset", "Race Over", "Race Over.wav"},
      {0, RaceTypes::LapRace, 1, 1, 1, "Reset", "Race Over", "Race Over.wav"},
  };
  for (const Case& c : cases) {
    SetUp();  // each case from an engine at rest
    g.RaceFormat.HeatRace = c.heatRace;
    g.RaceFormat.RaceType = c.type;
    g.RaceFormat.AutoDelay = c.autoDelay;
    g.RaceFormat.DelayViewSec = 10;
    modRotation::CurHeat = c.curHeat;
    modRotation::NumHeats = c.numHeats;
    race::DisableMenus();
    raceScreen.cmdStartState = StartButton::Pause;
    flagDisplay.FlagState = FlagPicture::Checkered;
    race::RaceOrHeatOver();
    const std::string what = std::to_string(c.type) + " heat " + std::to_string(c.curHeat) + "/" +
                             std::to_string(c.numHeats);
    EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), c.caption) << what;
    EXPECT_EQ(raceScreen.lblRaceOverCaption, c.label) << what;
    EXPECT_TRUE(raceScreen.lblRaceOverVisible);
    EXPECT_EQ(flagDisplay.RaceOverForeColor, kColorRed);
    EXPECT_EQ(sounds(), QStringList{c.sound}) << what;
    EXPECT_TRUE(mainMenus.mnuFile);
    EXPECT_FALSE(mainMenus.mnuRaceFormat);
    EXPECT_EQ(flagDisplay.FlagState, FlagPicture::None);
    EXPECT_EQ(race::tmrDelayView().isEnabled(), QLatin1String(c.caption) == "Auto Delay") << what;
    EXPECT_FALSE(race::tmrDelayRotate().isEnabled());
  }
}

// The end of a heat writes its files itself and asks the windows for the rest, in this order: the
// event's running result files, the lap table's spreadsheet (its save dialog), the prints, the
// race text file, the result windows, the results shown before the view delay runs (its press
// would already move on). A step that fails is reported and the next one runs. Each window step
// notes which files were there when it ran.
TEST_F(EndOfHeat, EachOutputStepRunsInItsOrderAndAFailureIsReportedAndTheEndGoesOn) {
  heatOf(3, 8);
  g.RaceFormat.AutoDelay = 1;
  g.RaceFormat.AutoSaveXls = 1;
  g.RaceFormat.AutoPrint = 1;
  g.RaceFormat.AutoSaveTxt = 1;
  g.RaceFormat.AutoDisplayResults = 1;
  g.RaceFileName = "261217-0930";
  const auto written = [this] {
    QStringList out;
    for (const char* file : {"DefaultRaceFile.txt", "DefaultRaceFileWithLaps.txt", "261217-0930.txt",
                             "10 Lap Race261217-0941.txt"}) {
      if (QFile::exists(DataFolder + file)) out << file;
    }
    if (!QDir(QualifiersFolder).entryList({"Qualify*.txt"}, QDir::Files).isEmpty()) out << "qualifiers";
    for (const FileDialogRequest& d : seams.prompts.fileDialogs()) out << d.title;
    return out.join(", ");
  };
  QStringList calls;
  race::RaceOverCalls& c = race::raceOverCalls();
  // The printer fails on the summary.
  c.AutoPrintSummary = [&](bool flag) {
    calls << QStringLiteral("AutoPrintSummary %1: %2").arg(flag).arg(written());
    throw AppError(kPrinterError, "Printer error");
  };
  c.AutoPrintResults = [&](bool flag) { calls << QStringLiteral("AutoPrintResults %1: %2").arg(flag).arg(written()); };
  c.ReshowResultWindows = [&] { calls << "ReshowResultWindows: " + written(); };
  c.ShowQualify = [&] { calls << "ShowQualify: " + written(); };
  c.ShowRaceResults = [&] {
    calls << QStringLiteral("ShowRaceResults heat %1 %2 timer %3")
                 .arg(modRotation::CurHeat)
                 .arg(startButtonCaption(raceScreen.cmdStartState))
                 .arg(race::tmrDelayView().isEnabled());
  };
  race::RaceOrHeatOver();
  EXPECT_EQ(calls, (QStringList{
                       "AutoPrintSummary 0: DefaultRaceFile.txt, DefaultRaceFileWithLaps.txt, Save Race Data",
                       "AutoPrintResults 1: DefaultRaceFile.txt, DefaultRaceFileWithLaps.txt, Save Race Data",
                       "ReshowResultWindows: DefaultRaceFile.txt, DefaultRaceFileWithLaps.txt, 261217-0930.txt, "
                       "Save Race Data",
                       "ShowRaceResults heat 3 Auto Delay timer 0"}));
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList{"Error 482 (Printer error) in procedure RaceOrHeatOver of Form frmVynTimer"});
  EXPECT_TRUE(race::tmrDelayView().isEnabled());
  EXPECT_EQ(flagDisplay.FlagState, FlagPicture::None);
  // The heat's block in each file; the file with laps has the lap block after it. The spreadsheet
  // was offered in the lap statistics folder (the dialog was cancelled: nothing written).
  const QByteArray heatBlock = vyntest::readFile(DataFolder + "DefaultRaceFile.txt");
  EXPECT_TRUE(heatBlock.contains("Heat 3 of 8\t"));
  const QByteArray withLaps = vyntest::readFile(DataFolder + "DefaultRaceFileWithLaps.txt");
  EXPECT_TRUE(withLaps.startsWith(heatBlock));
  EXPECT_TRUE(withLaps.mid(heatBlock.size()).startsWith("\tLane 1\tLane 2\tLane 3\tLane 4\r\n"));
  EXPECT_EQ(vyntest::readFile(DataFolder + "261217-0930.txt"), heatBlock);
  ASSERT_EQ(seams.prompts.fileDialogs().size(), 1);
  EXPECT_TRUE(seams.prompts.fileDialogs()[0].fileName.startsWith(DataFolder + "Stats/Laps "));

  // A lap race writes its text file named after the format and the time of its end; the last heat
  // of a qualifying writes the qualifying file and shows its window instead of printing.
  calls.clear();
  seams.prompts.clear();
  for (const char* file : {"DefaultRaceFile.txt", "DefaultRaceFileWithLaps.txt", "261217-0930.txt"}) {
    QFile::remove(DataFolder + file);
  }
  g.RaceFormat.HeatRace = 0;
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  g.RaceFormat.RaceFormatName = "10 Lap Race";
  g.RaceFormat.AutoSaveXls = 0;
  g.RaceFormat.AutoPrint = 0;
  modRotation::CurHeat = 1;
  modRotation::NumHeats = 1;
  seams.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 41)));
  race::RaceOrHeatOver();
  EXPECT_EQ(calls, QStringList{"ReshowResultWindows: 10 Lap Race261217-0941.txt"});
  calls.clear();
  QFile::remove(DataFolder + "10 Lap Race261217-0941.txt");
  g.RaceFormat.HeatRace = -1;
  g.RaceFormat.RaceType = RaceTypes::QualifyTimed;
  g.RaceFormat.AutoSaveTxt = 0;
  g.RaceFormat.AutoPrint = 1;
  race::RaceOrHeatOver();
  EXPECT_EQ(calls, (QStringList{"ReshowResultWindows: DefaultRaceFile.txt, DefaultRaceFileWithLaps.txt, qualifiers",
                                "ShowQualify: DefaultRaceFile.txt, DefaultRaceFileWithLaps.txt, qualifiers"}));
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}

TEST_F(EndOfHeat, TheAutomaticDelayShowsTheResultsThenCountsDownToTheNextHeat) {
  heatOf(1, 3);
  g.RaceFormat.AutoDelay = 1;
  g.RaceFormat.DelayViewIndex = delayIndex("0:10");
  g.RaceFormat.DelayRotateIndex = delayIndex("1:05");
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  timer.setEnabled(false);
  g.RaceOverState = RaceOver::Over;
  race::RaceOrHeatOver();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Auto Delay");
  race::cmdStart_Click();  // a press does nothing
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Auto Delay");
  EXPECT_EQ(modRotation::CurHeat, 1);

  // Ten seconds of results.
  for (int s = 1; s <= 9; ++s) race::tmrDelayView_Timer();
  EXPECT_EQ(modRotation::CurHeat, 1);
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Heat Over");
  race::tmrDelayView_Timer();
  EXPECT_EQ(modRotation::CurHeat, 2);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Auto Delay");
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Rotate Now");
  EXPECT_TRUE(raceScreen.lblRaceOverVisible);
  EXPECT_FALSE(race::tmrDelayView().isEnabled());
  EXPECT_TRUE(race::tmrDelayRotate().isEnabled());
  EXPECT_TRUE(raceScreen.delay.frmRotationCountDownVisible);
  race::tmrDelayView_Timer();  // off: nothing more
  EXPECT_EQ(modRotation::CurHeat, 2);

  // 1:05 counted down: each tick shows the count, then takes a second off.
  seams.sounds.plays.clear();
  QStringList shown;
  for (int s = 1; s <= 65; ++s) {
    race::tmrDelayRotate_Timer();
    shown << raceScreen.delay.lblCountDown;
    if (s == 30) g.RaceFormat.DelayRotateSec = 300;  // the options loaded again: the count goes on
  }
  EXPECT_EQ(shown.first(), "1:05");
  EXPECT_EQ(shown[4], "1:01");
  EXPECT_EQ(shown[24], "0:41");
  EXPECT_EQ(shown.last(), "0:01");
  EXPECT_EQ(sounds(), (QStringList{"Race Starts in 1 min.wav", "Race Starts in 40 sec.wav",
                                   "Race Starts in 20 sec.wav", "Race Starts in 5 sec.wav"}));
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Auto Delay");
  race::tmrDelayRotate_Timer();  // shows 0:00 and starts
  EXPECT_EQ(raceScreen.delay.lblCountDown, "0:00");
  EXPECT_FALSE(raceScreen.delay.frmRotationCountDownVisible);
  EXPECT_FALSE(race::tmrDelayRotate().isEnabled());
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_TRUE(timer.isEnabled());
  EXPECT_EQ(sounds().last(), "Go.wav");
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

// A two-heat event left to itself with no window, on the program's clock alone: the race loop and
// the two count-downs between heats raise their events as the test clock moves, ten milliseconds
// at a time. Worked out from the delays: the view delay of 0:10 arms at the end of heat 1 and
// prepares heat 2 on its tenth second; the rotate delay of 0:25 arms then, shows 0:25 on its first
// second down to 0:01 on its twenty-fifth (announcing 20 seconds when it shows 0:21 and 5 seconds
// at 0:06) and starts heat 2 on its twenty-sixth, when it shows 0:00. Heat 2 ends the event.
TEST_F(EndOfHeat, ATwoHeatEventRunsThroughItsDelaysOnTheProgramsClock) {
  g.NumLanes = 2;
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
  g.RaceFormat.HeatRace = -1;
  g.RaceFormat.RaceEndBy = QString::fromLatin1(kRaceEndByLaps);
  g.RaceFormat.NumLaps = 3;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  g.RaceFormat.AutoDelay = 1;
  g.RaceFormat.DelayViewIndex = delayIndex("0:10");
  g.RaceFormat.DelayRotateIndex = delayIndex("0:25");
  g.IsPractice = 0;
  std::array<QString, 9> names;
  names[1] = QStringLiteral("Ann");
  names[2] = QStringLiteral("Bob");
  modRotation::LaneSequence = QStringLiteral("12");
  modRotation::NumRacers = int16_t(frmSelectRacers::DefineLaneRacers(names));
  ASSERT_TRUE(modRotation::BuildRotation(2, QStringLiteral("12")));
  ASSERT_EQ(modRotation::NumHeats, 2);
  modRotation::CurHeat = 1;
  modRotation::LoadHeatNames();

  // The program's clock moves on by ms; each step raises every event then due.
  const auto runFor = [this](int ms) {
    for (int t = 0; t < ms; t += 10) {
      seams.clock.advance(10);
      race::Timer1().fire();
      race::tmrDelayView().poll();
      race::tmrDelayRotate().poll();
    }
  };
  // The race loop until the heat is over (bounded by ten minutes of the clock).
  const auto runHeat = [&runFor] {
    for (int t = 0; t < 600000 && race::Timer1().isEnabled(); t += 10) runFor(10);
  };
  const auto caption = [] { return startButtonCaption(raceScreen.cmdStartState); };

  race::cmdStart_Click();
  ASSERT_EQ(caption(), "Pause");
  runHeat();
  ASSERT_EQ(g.RaceOverState, RaceOver::Over);
  EXPECT_EQ(caption(), "Auto Delay");
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Heat Over");
  EXPECT_TRUE(race::tmrDelayView().isEnabled());

  // Ten seconds of results: the last hundredth before them still shows heat 1.
  runFor(9990);
  EXPECT_EQ(modRotation::CurHeat, 1);
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Heat Over");
  EXPECT_FALSE(raceScreen.delay.frmRotationCountDownVisible);
  seams.sounds.plays.clear();
  runFor(10);
  ASSERT_EQ(modRotation::CurHeat, 2);
  EXPECT_EQ(caption(), "Auto Delay");
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Rotate Now");
  EXPECT_TRUE(raceScreen.delay.frmRotationCountDownVisible);
  EXPECT_EQ(raceScreen.delay.lblCountDown, "0:25");
  EXPECT_FALSE(race::tmrDelayView().isEnabled());
  EXPECT_TRUE(race::tmrDelayRotate().isEnabled());
  EXPECT_EQ(raceScreen.lblName[1].Caption.trimmed(), "Bob");  // heat 2: the racers change lanes
  EXPECT_EQ(raceScreen.lblName[2].Caption.trimmed(), "Ann");

  // The count to the start: 0:25 after one second, 0:01 after twenty-five.
  runFor(1000);
  EXPECT_EQ(raceScreen.delay.lblCountDown, "0:25");
  runFor(24000);
  EXPECT_EQ(raceScreen.delay.lblCountDown, "0:01");
  EXPECT_EQ(sounds(), (QStringList{"Race Starts in 20 sec.wav", "Race Starts in 5 sec.wav"}));
  runFor(990);
  EXPECT_EQ(caption(), "Auto Delay");
  EXPECT_FALSE(race::Timer1().isEnabled());
  runFor(10);
  ASSERT_EQ(caption(), "Pause");
  EXPECT_TRUE(race::Timer1().isEnabled());
  EXPECT_FALSE(race::tmrDelayRotate().isEnabled());
  EXPECT_FALSE(raceScreen.delay.frmRotationCountDownVisible);
  EXPECT_EQ(sounds().last(), "Go.wav");

  // Heat 2 is the last: the event is over and nothing runs on.
  runHeat();
  ASSERT_EQ(g.RaceOverState, RaceOver::Over);
  EXPECT_EQ(modRotation::CurHeat, 2);
  EXPECT_EQ(caption(), "Reset");
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Race Over");
  EXPECT_FALSE(race::tmrDelayView().isEnabled());
  EXPECT_FALSE(race::tmrDelayRotate().isEnabled());
  runFor(60000);
  EXPECT_EQ(caption(), "Reset");
  EXPECT_FALSE(race::Timer1().isEnabled());
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}

// The race format is saved whole at any time (the sell-time window's OK saves it too). Saved
// while the automatic delay counts down between heats, it holds the delays the options gave it,
// not the seconds the counts have reached: the same bytes as a save with no count running.
TEST_F(EndOfHeat, TheRaceFormatSavedDuringTheAutomaticDelayHoldsTheOptionsDelays) {
  heatOf(1, 3);
  g.RaceFormat.AutoDelay = 1;
  g.RaceFormat.DelayViewIndex = delayIndex("0:10");
  g.RaceFormat.DelayRotateIndex = delayIndex("1:05");
  const QString path = SettingsFolder + kRaceFormatFileName;
  // The file's bytes in hexadecimal, as the sell-time window's OK saves it.
  const auto saved = [&path] {
    frmTime::cmdOK_Click();
    return readFileBytes(path).toHex(' ');
  };
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  const QByteArray options = saved();
  RaceFormatRecord read;
  ASSERT_EQ(readRaceFormatImage(QByteArray::fromHex(options), read), kRaceFormatItems);
  EXPECT_EQ(read.DelayViewSec, 10);
  EXPECT_EQ(read.DelayRotateSec, 65);  // 1:05

  timer.setEnabled(false);
  g.RaceOverState = RaceOver::Over;
  race::RaceOrHeatOver();
  for (int s = 1; s <= 4; ++s) race::tmrDelayView_Timer();
  ASSERT_EQ(raceScreen.delay.ViewLeftSec, 6);
  EXPECT_EQ(saved(), options) << "four seconds into the results";
  for (int s = 5; s <= 10; ++s) race::tmrDelayView_Timer();
  ASSERT_TRUE(race::tmrDelayRotate().isEnabled());
  EXPECT_EQ(saved(), options) << "the results' time over";
  for (int s = 1; s <= 20; ++s) race::tmrDelayRotate_Timer();
  ASSERT_EQ(raceScreen.delay.RotateLeftSec, 45);
  EXPECT_EQ(saved(), options) << "twenty seconds into the count to the next heat";
  startseq::RotationCountdown().cmdSkip_Click();
  EXPECT_EQ(saved(), options) << "the count skipped";
  race::tmrDelayRotate_Timer();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_EQ(modRotation::CurHeat, 2);
  EXPECT_EQ(saved(), options) << "the next heat started";
}

TEST_F(EndOfHeat, TimerTicksDuringTheStartsModalWindowsNeverStartTwice) {
  heatOf(2, 3);
  int countdowns = 0;
  // The count-down before the start is modal: both delay timers go on firing while it is up.
  race::raceControlCalls().ShowCountdown = [&countdowns] {
    ++countdowns;
    for (int k = 0; k < 5; ++k) {
      race::tmrDelayRotate_Timer();
      race::tmrDelayView_Timer();
    }
  };
  appSettings().options.StartDelayIndex = 5;  // "5" seconds
  appSettings().ApplyOptions();                // as the options window's OK does
  raceScreen.cmdStartState = StartButton::AutoDelay;
  race::tmrDelayRotate().setEnabled(true);
  raceScreen.delay.RotateLeftSec = 0;
  race::tmrDelayRotate_Timer();
  EXPECT_EQ(countdowns, 1);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(EndOfHeat, AModalWindowHoldsTheCountDownWithOneNotice) {
  heatOf(2, 3);
  bool modal = true;
  race::raceOverCalls().ModalWindowOpen = [&modal] { return modal; };
  raceScreen.cmdStartState = StartButton::AutoDelay;
  race::tmrDelayRotate().setEnabled(true);
  raceScreen.delay.RotateLeftSec = 3;
  for (int k = 0; k < 4; ++k) race::tmrDelayRotate_Timer();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Please close \"Option Menu\" to continue Race");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Auto-Delay");
  EXPECT_EQ(raceScreen.delay.RotateLeftSec, 3);
  EXPECT_TRUE(race::tmrDelayRotate().isEnabled());

  modal = false;
  race::tmrDelayRotate_Timer();
  EXPECT_EQ(raceScreen.delay.lblCountDown, "0:03");
  EXPECT_EQ(raceScreen.delay.RotateLeftSec, 2);
  modal = true;  // a new spell gives a new notice
  race::tmrDelayRotate_Timer();
  race::tmrDelayRotate_Timer();
  EXPECT_EQ(seams.prompts.messages().size(), 2);
  EXPECT_EQ(raceScreen.delay.RotateLeftSec, 2);
}

namespace {

// Message boxes that take their time: each is answered once the clock has moved on by readMs,
// and then runs closed (the operator closes the window the box spoke of).
class SlowReader final : public Prompts {
public:
  SlowReader(ManualClock& clock, int64_t readMs, std::function<void()> closed)
      : clock_(clock), readMs_(readMs), closed_(std::move(closed)) {}
  MsgResult message(const MessageRequest& request) override {
    texts << request.text;
    clock_.advance(readMs_);
    closed_();
    return MsgResult::Ok;
  }
  std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
  std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  QStringList texts;

private:
  ManualClock& clock_;
  int64_t readMs_;
  std::function<void()> closed_;
};

}  // namespace

// The notice that a modal window holds up the start is read for thirty seconds, and the modal
// window closed meanwhile: the count-down stood still all that time and goes on a second after the
// notice closed, from where it stood; the thirty seconds are not counted off afterwards.
TEST_F(EndOfHeat, TheTimeANoticeIsUpIsNotCountedOffWhenItCloses) {
  heatOf(2, 3);
  bool modal = false;
  race::raceOverCalls().ModalWindowOpen = [&modal] { return modal; };
  SlowReader reader(seams.clock, 30000, [&modal] { modal = false; });
  services().setPrompts(&reader);
  const auto promptsBack = qScopeGuard([this] { services().setPrompts(&seams.prompts); });
  raceScreen.cmdStartState = StartButton::AutoDelay;
  raceScreen.delay.RotateLeftSec = 10;
  seams.clock.setMs(0);
  race::tmrDelayRotate().setEnabled(true);
  const auto at = [this](int64_t ms) {
    seams.clock.setMs(ms);
    race::tmrDelayRotate().poll();
  };
  at(1000);
  ASSERT_EQ(raceScreen.delay.RotateLeftSec, 9);
  modal = true;  // a window opens
  at(2000);      // the notice, read until 32000
  ASSERT_EQ(reader.texts, QStringList{"Please close \"Option Menu\" to continue Race"});
  EXPECT_EQ(raceScreen.delay.RotateLeftSec, 9);
  at(32000);
  at(32999);
  EXPECT_EQ(raceScreen.delay.RotateLeftSec, 9);
  at(33000);
  EXPECT_EQ(raceScreen.delay.lblCountDown, "0:09");
  EXPECT_EQ(raceScreen.delay.RotateLeftSec, 8);
  EXPECT_EQ(reader.texts.size(), 1);
}

TEST_F(EndOfHeat, TheViewDelayClosesTheOptionsWindowBeforeItMovesOn) {
  heatOf(1, 3);
  QStringList order;
  race::raceOverCalls().CloseOptions = [&order] {
    order << QStringLiteral("close options, timer %1").arg(race::tmrDelayView().isEnabled());
  };
  raceScreen.cmdStartState = StartButton::AutoDelay;
  race::tmrDelayView().setEnabled(true);
  raceScreen.delay.ViewLeftSec = 1;
  race::tmrDelayView_Timer();
  EXPECT_EQ(order, QStringList{"close options, timer 0"});
  EXPECT_EQ(modRotation::CurHeat, 2);
}
