// The settings windows offscreen: each one's main path and its refusals, through its controls.
#include "support/programwindows.h"
#include "common/textfile.h"
#include "engine/programstate.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "engine/startup.h"
#include "engine/ui/frmvyntimer.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/clocktimer.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/appshell.h"
#include "settings/installation.h"
#include "engine/installationwindow.h"
#include "settings/login.h"
#include "settings/modfiles.h"
#include "settings/modsound.h"
#include "settings/optionswindow.h"
#include "settings/passwordhash.h"
#include "settings/ui/frmsound.h"
#include "settings/ui/frmtip.h"
#include "settings/ui/frmvynabout.h"
#include "settings/ui/frmvyninstallation.h"
#include "settings/ui/frmvynlogin.h"
#include "settings/ui/frmvynoptions.h"
#include "settings/ui/frmvynsplash1.h"
#include "support/tempfolder.h"
#include "track/iprotocol.h"
#include "track/opencomport.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vyn;
using vyntest::control;

namespace {

// Notes, at each message, whether the busy pointer is up, and keeps the messages' texts.
class PointerPrompts final : public Prompts {
public:
  // The cursor is read while the message is being asked, since the caller may take the busy
  // pointer down right after. With no override cursor Qt returns null, which counts as not busy.
  // The answer is Ok, so the asking code goes on without a user.
  MsgResult message(const MessageRequest& request) override {
    const QCursor* cursor = QApplication::overrideCursor();
    busy << (cursor != nullptr && cursor->shape() == Qt::WaitCursor);
    texts << request.text;
    return MsgResult::Ok;
  }
  std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
  std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  QVector<bool> busy;
  QStringList texts;
};

// The shipped settings of a first start loaded, the per-user store in a folder of the test's own.
class SettingsWindows : public ::testing::Test {
protected:
  // The order matters: QSettings::setPath reaches only QSettings objects made after it, so it
  // comes before the settings are loaded. Program state is reset first because it is shared by the
  // whole process and would carry values over from the test before.
  void SetUp() override {
    ResetProgramState();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userStore.path());
    modFiles::FileMkDir();
    LoadSettingsAtStartUp();
    g.InstallationReady = -1;
  }
  void TearDown() override { ResetProgramState(); }
  QString file(const char* name) const { return readAnsiFile(SettingsFolder + name); }

  QTemporaryDir userStore;
  vyntest::TempFolders folders;
  ScopedTestServices seams;
};

}  // namespace

TEST_F(SettingsWindows, InstallationWindowShowsTheSettingsAndItsOkSavesThem) {
  frmVynInstallation window;
  EXPECT_EQ(window.windowTitle(), "  Installations Settings");
  EXPECT_EQ(window.cmbNoOfLanes->currentText(), "4");
  EXPECT_TRUE(window.chkDemo->isChecked());
  EXPECT_TRUE(window.txtPassWord->text().isEmpty());
  EXPECT_FALSE(window.txtPassWord->isEnabled());
  // isVisibleTo asks whether the box would show if the window did; plain isVisible would be false
  // for both, as the window is not open yet. With four lanes box 4 counts as visible and box 5 as
  // hidden.
  EXPECT_TRUE(window.txtTrackLength[4]->isVisibleTo(&window));
  EXPECT_FALSE(window.txtTrackLength[5]->isVisibleTo(&window));
  EXPECT_EQ(window.cmbTrackNumber->count(), 11);
  EXPECT_EQ(window.cmbScale->count(), 13);

  window.showModal();
  // Click rules: a lane colour paints its swatch, reed switches set the debounce to 1, no sell
  // hardware turns selling off.
  window.cmbLane[1]->setCurrentIndex(2);  // Blue
  // The number holds blue in its highest byte: 0xFF8080 is blue 255, green 128, red 128. Read in
  // the usual red-first order it would be a light red.
  EXPECT_EQ(window.txtTrack[1]->property("backColor").toInt(), 0xFF8080);
  window.cmbDeglitch->setCurrentIndex(3);
  // Goes to another sensor first, because a combo box sends no change signal when it is set to the
  // index it already has. This sensor leaves the debounce at 4; the move back to index 0 sets it
  // to 1.
  window.cmbSensorType->setCurrentIndex(1);
  EXPECT_EQ(window.cmbDeglitch->currentText(), "4");
  window.cmbSensorType->setCurrentIndex(0);
  EXPECT_EQ(window.cmbDeglitch->currentText(), "1");
  window.chkSellTimeHardwareInstalled->setChecked(true);
  window.chkSellTime->setChecked(true);
  window.chkSellTimeHardwareInstalled->setChecked(false);
  EXPECT_FALSE(window.chkSellTime->isChecked());
  EXPECT_FALSE(window.chkSellTime->isEnabled());
  window.chkPassWord->setChecked(true);
  EXPECT_TRUE(window.txtPassWord->isEnabled());
  window.txtPassWord->setText("Gr33n");
  window.txtTrackName->setText("Hillside");

  window.cmdOk->click();
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(appSettings().laneColor(1), 0xFF8080);
  EXPECT_EQ(appSettings().installation.TrackName, "Hillside");
  EXPECT_TRUE(file(kInstallationFileName).contains("\"Hillside\""));
  // The stored value is compared through passwordMatches, not as text, because the settings keep a
  // hash of the password. The save also empties the box, so the typed password does not stay in
  // the window.
  EXPECT_TRUE(passwordMatches("Gr33n", appSettings().installation.SettingsPassword));
  EXPECT_TRUE(window.txtPassWord->text().isEmpty());

  // Help opens the manual the installation ships.
  window.cmdHelp->click();
  ASSERT_EQ(seams.shell.requests.size(), 1);
  EXPECT_TRUE(seams.shell.requests[0].document.endsWith("manuals/VynTimer961-Manual.html"));
}

TEST_F(SettingsWindows, InstallationWindowRefusesALengthThatIsNotANumberAndCancelRestores) {
  frmVynInstallation window;
  window.showModal();
  const QString before = file(kInstallationFileName);
  window.txtTrackLength[2]->setText("twenty");
  // A valid change made next to the bad length. It must not be saved either, which shows that one
  // bad entry holds back the whole save.
  window.chkDisable[1]->setChecked(true);
  window.cmdOk->click();
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{"Value must be numeric"});
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.txtTrackLength[2]->selectedText(), "twenty");
  EXPECT_EQ(file(kInstallationFileName), before);
  EXPECT_FALSE(appSettings().laneDisabled(1));

  // Cancel fills the controls again from the saved settings: the length goes back to 30 and the
  // lane's tick disappears, so nothing is left over when the same window is opened again.
  window.cmdCancel->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.txtTrackLength[2]->text(), "30");
  EXPECT_FALSE(window.chkDisable[1]->isChecked());
}

TEST_F(SettingsWindows, LaneCountAnsweredCancelKeepsTheCount) {
  frmVynInstallation window;
  window.showModal();
  // The answer is queued before the index changes, because the question is asked from inside
  // setCurrentIndex. On Cancel the box goes back to 4, and g.NumLanes and the length boxes stay as
  // they were.
  seams.prompts.answerMessage(MsgResult::Cancel);
  window.cmbNoOfLanes->setCurrentIndex(5);
  EXPECT_EQ(window.cmbNoOfLanes->currentText(), "4");
  EXPECT_EQ(g.NumLanes, 4);
  EXPECT_FALSE(window.txtTrackLength[6]->isVisibleTo(&window));
}

TEST_F(SettingsWindows, OptionsWindowSavesAndRefusesACountedCoastLongerThanTheCoast) {
  frmVynOptions window;
  EXPECT_EQ(window.windowTitle(), "Options");
  EXPECT_EQ(window.cmbMinLapTime->count(), 401);
  EXPECT_EQ(window.cmbDelayView->count(), 66);
  // Relay "None" in the installation: no track-power choice.
  EXPECT_FALSE(window.optBeforeGreen->isEnabled());
  EXPECT_FALSE(window.optWithGreen->isEnabled());
  window.show();

  const QString before = file(kOptionsFileName);
  // A counted part of 1.25 s does not fit into a coast of 1.00 s, so the first OK must fail. The
  // minimum lap time of 3.50 is valid and is set with it to show that nothing is applied when one
  // entry is refused.
  window.cmbCoastTime->setCurrentText("1.00");
  window.cmbCoastTimeInclude->setCurrentText("1.25");
  window.cmbMinLapTime->setCurrentText("3.50");
  window.cmdOK->click();
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{"Coast Time NOT included can not be greater then Coast Time"});
  EXPECT_EQ(seams.prompts.messages()[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(file(kOptionsFileName), before);
  EXPECT_NE(g.MinLapTimeSec, 3.5f);

  // With the two values swapped the same window can be saved. The minimum lap time is not entered
  // again: the refusal left 3.50 in its box, and this OK saves it.
  window.cmbCoastTime->setCurrentText("1.25");
  window.cmbCoastTimeInclude->setCurrentText("1.00");
  window.chkAutoDelay->setChecked(true);
  window.cmbDelayView->setCurrentText("2:35");
  window.chkShowTips->setChecked(false);
  window.cmdOK->click();
  EXPECT_FALSE(window.isVisible());
  // The texts in seconds become milliseconds: 1.25 gives 1250 in total, 1.00 gives 1000 counted,
  // and the uncounted part is the rest, 1250 - 1000 = 250.
  EXPECT_EQ(g.CoastTimeMs, 1250);
  EXPECT_EQ(g.CoastCountedMs, 1000);
  EXPECT_EQ(g.CoastUncountedMs, 250);
  EXPECT_FLOAT_EQ(g.MinLapTimeSec, 3.5f);
  // The view time is written as minutes and seconds: 2:35 is 2 * 60 + 35 = 155 seconds.
  EXPECT_EQ(g.RaceFormat.DelayViewSec, 155);
  EXPECT_EQ(appSettings().minLapTimeText(), "3.50");
  // VynOptions.dat: min lap position 35 (3.50), coast 5 (1.25), counted 4 (1.00); the tips off.
  const QStringList items = file(kOptionsFileName).trimmed().split(',');
  // Stops the test on a short file, since the highest index read below is 12. The time items hold
  // list positions, not times: 5 * 0.25 is the coast of 1.25 and 4 * 0.25 the counted 1.00, so a
  // changed list would change what a saved file means.
  ASSERT_EQ(items.size(), 13);
  EXPECT_EQ(items[2], "35");
  EXPECT_EQ(items[8], "0");
  EXPECT_EQ(items[9], "5");
  EXPECT_EQ(items[12], "4");
  EXPECT_EQ(optionswindow::ShowTipsAtStartup(), 0);

  // Reopened, the window shows the saved options; Cancel changes nothing.
  frmVynOptions again;
  EXPECT_EQ(again.cmbMinLapTime->currentText(), "3.50");
  again.cmbMinLapTime->setCurrentText("9.00");
  again.cmdCancel->click();
  EXPECT_FLOAT_EQ(g.MinLapTimeSec, 3.5f);
  EXPECT_EQ(appSettings().minLapTimeText(), "3.50");
}

TEST_F(SettingsWindows, OptionsWindowAutomationFollowsTheRaceFormatsChoices) {
  // Set before the window is built. The printing box is then ticked from code, which Qt allows
  // even on a disabled box, so the test reaches a state that a user's click could not.
  optionswindow::automationEnabled().AutoPrint = false;
  frmVynOptions window;
  window.chkAutoPrint->setChecked(true);
  window.chkAutoDelay->setChecked(false);
  EXPECT_FALSE(window.cmbDelayView->isEnabled());
  EXPECT_TRUE(window.optStartMethod[0]->isEnabled());
  window.chkAutoDelay->setChecked(true);
  EXPECT_TRUE(window.cmbDelayRotate->isEnabled());
  window.cmdOK->click();
  EXPECT_EQ(g.RaceFormat.AutoPrint, 0);  // a disabled box prints nothing
  EXPECT_EQ(g.RaceFormat.AutoDelay, 1);
}

TEST_F(SettingsWindows, SoundWindowPicksTestsAndSavesTheLapSounds) {
  frmSound window;
  EXPECT_EQ(window.windowTitle(), "Sounds");
  EXPECT_EQ(window.lstRaceSounds->count(), 19);
  EXPECT_EQ(window.lblInstruction->text(), "Click on \"Change\" Button to change Wav file then select wav file");
  window.show();

  // Written after the window was built, so the file is found only if the list is read later than
  // that. The content can be plain zeros, because the test player just records the file name.
  vyntest::writeFile(LapSoundFolder + "squeal tyres.WAV", QByteArray(44, '\0'));
  window.cmdChange[1]->click();
  EXPECT_EQ(window.lblSelectSound->text(), "Select\r\nEach Lap:");
  EXPECT_FALSE(window.lblInstruction->isVisible());
  const QList<QListWidgetItem*> found = window.FileSounds->findItems("squeal tyres.WAV", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  window.FileSounds->setCurrentItem(found[0]);
  // Called by hand, because setCurrentItem sends no itemClicked signal. The label then shows the
  // name with capital first letters and a small extension: squeal tyres.WAV becomes Squeal
  // Tyres.wav.
  window.FileSounds_Click();
  EXPECT_EQ(window.lblSound[1]->text(), "Squeal Tyres.wav");

  window.cmdTest[1]->click();
  ASSERT_FALSE(seams.sounds.plays.isEmpty());
  EXPECT_TRUE(seams.sounds.plays.last().file.endsWith("LapSound/Squeal Tyres.wav"));
  EXPECT_TRUE(window.fraSound[1]->styleSheet().contains("#00FF00"));
  window.tmrSound_Timer();
  EXPECT_FALSE(window.fraSound[1]->styleSheet().contains("#00FF00"));

  window.lstRaceSounds->item(9)->setSelected(true);  // White Flag
  window.chkAnnounceLapTimes->setChecked(true);
  window.cmdOK->click();
  EXPECT_FALSE(window.isVisible());
  const QStringList lines = file(kSoundsFileName).split("\r\n");
  EXPECT_EQ(lines.value(4), "\"Squeal Tyres.wav\"");
  EXPECT_EQ(lines.value(6 + 9), "#TRUE#");
  EXPECT_EQ(lines.value(25), "1");
  EXPECT_EQ(ModSound::LapSoundFile[1], "Squeal Tyres.wav");
  EXPECT_EQ(ModSound::RaceSoundOn[9], -1);
  EXPECT_EQ(appSettings().announceLapTimes(), 1);
}

TEST_F(SettingsWindows, SoundWindowCancelKeepsTheFileAndNamesNeverLeaveTheFolder) {
  const QString before = file(kSoundsFileName);
  {
    frmSound window;
    window.lblSound[0]->setText("Other.wav");
    window.cmdCancel->click();
  }
  EXPECT_EQ(file(kSoundsFileName), before);
  frmSound again;
  EXPECT_NE(again.lblSound[0]->text(), "Other.wav");

  // A lap sound named with a folder part in the file plays nothing from outside the folder.
  SoundsFile damaged = appSettings().sounds;
  // A name that climbs out of the sound folder and ends at another file. It goes into appSettings
  // and through applySoundSwitches, and must come out empty both in ModSound and in a newly opened
  // window.
  damaged.LapSoundFile[2] = "../../settings/VynInstallation.dat";
  appSettings().sounds = damaged;
  applySoundSwitches(damaged);
  EXPECT_EQ(ModSound::LapSoundFile[2], "");
  frmSound window;
  EXPECT_EQ(window.lblSound[2]->text(), "");
}

TEST_F(SettingsWindows, SplashEndsOnceOnAKeyAClickOrItsTimer) {
  // Counts the callback's runs over three splash windows, so the expected totals are 1, 2 and 3.
  // It is declared outside the blocks because each callback holds it by reference.
  int shown = 0;
  {
    frmVynSplash1 splash([&shown] { ++shown; });
    EXPECT_EQ(splash.lblVersion->text(), "Version 9.6.1");
    EXPECT_EQ(splash.lblProductName->text(), "Slot Car Racing Software");
    EXPECT_EQ(splash.tmrDragSplash.interval(), 1000);
    EXPECT_TRUE(splash.tmrDragSplash.isActive());
    splash.show();
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(splash.isVisible());
    // A second end must not run the callback again, as a key, a click and the timer can all end
    // the same splash.
    splash.EndSplash();
    EXPECT_EQ(shown, 1);
  }
  {
    frmVynSplash1 splash([&shown] { ++shown; });
    splash.show();
    QTest::mouseClick(splash.lblVersion, Qt::LeftButton);
    EXPECT_EQ(shown, 2);
  }
  {
    frmVynSplash1 splash([&shown] { ++shown; });
    // The first tick, brought forward: a zero interval fires at the next event processing.
    splash.tmrDragSplash.start(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 3);
  }
}

TEST_F(SettingsWindows, AboutBoxAndSystemInformation) {
  frmVynAbout about;
  EXPECT_EQ(about.lblVersion->text(), "Quorvel Vyn Timer Version 9.61");
  EXPECT_EQ(about.lblDescription->text(), "Slot Car racing software.");
  about.cmdSysInfo->click();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  const QString info = seams.prompts.messages()[0].text;
  EXPECT_TRUE(info.contains("Operating system: ")) << info.toStdString();
  EXPECT_TRUE(info.contains("Qt version: "));
  EXPECT_TRUE(info.contains("Data folder: " + DataFolder));
}

TEST_F(SettingsWindows, TipWindowFollowsItsSwitchAndShowsARandomTip) {
  // The two draws are used in order: 0.0 for the tip shown first and 0.99 for Next. The window
  // made while tips are off must take none, or the next window would start with 0.99 and show the
  // wrong tip.
  seams.random = SequenceRandom({0.0, 0.99});
  optionswindow::SetShowTipsAtStartup(0);
  {
    frmTip tip;
    EXPECT_FALSE(tip.loaded());
  }
  optionswindow::SetShowTipsAtStartup(1);
  frmTip tip;
  ASSERT_TRUE(tip.loaded());
  EXPECT_TRUE(tip.chkLoadTipsAtStartup->isChecked());
  // The shipped tip file: the first tip (random 0), then the last (0.99).
  QStringList tips;
  ASSERT_TRUE(appshell::LoadTips(appshell::TipFile(), &tips));
  ASSERT_FALSE(tips.isEmpty());
  EXPECT_EQ(tip.lblTipText->text(), tips.first());
  tip.cmdNextTip->click();
  EXPECT_EQ(tip.lblTipText->text(), tips.last());

  EXPECT_FALSE(tip.LoadTips(""));
  EXPECT_FALSE(tip.LoadTips(folders.dataFolder() + "nothing.txt"));
  tip.chkLoadTipsAtStartup->click();
  EXPECT_EQ(optionswindow::ShowTipsAtStartup(), 0);
  EXPECT_EQ(appSettings().showTips(), 0);
}

TEST_F(SettingsWindows, MainWindowMenuOpensTheSettingsWindowsThroughTheLoginWhenProtected) {
  vyntest::ProgramWindows program;
  frmVynTimer& main = program.main;
  ASSERT_TRUE(main.Form_Load());
  main.show();
  frmVynInstallation* installation = frmVynInstallation::Default();
  ASSERT_NE(installation, nullptr);
  EXPECT_FALSE(installation->isVisible());
  auto* mnuInstallation = main.findChild<QAction*>("mnuInstallation");
  ASSERT_NE(mnuInstallation, nullptr);
  mnuInstallation->trigger();
  EXPECT_TRUE(installation->isVisible());
  installation->cmdCancel->click();

  // Protection is switched on in memory while the program runs, and the next trigger obeys it, so
  // the menu goes by the current settings. The login comes first, and the installation window
  // stays hidden until the password is accepted.
  appSettings().installation.PasswordEnabled = 1;
  appSettings().installation.SettingsPassword = hashPassword("Pits", "0123456789abcdef", 10);
  mnuInstallation->trigger();
  EXPECT_FALSE(installation->isVisible());
  auto* login = main.findChild<frmVynLogin*>();
  ASSERT_NE(login, nullptr);
  login->txtPassword->setText("Pits");
  login->cmdOK->click();
  EXPECT_TRUE(installation->isVisible());
  installation->cmdCancel->click();

  for (const char* name : {"mnuOptions", "mnuSound"}) {
    auto* action = main.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
  EXPECT_NE(main.findChild<frmVynOptions*>(), nullptr);
  EXPECT_NE(main.findChild<frmSound*>(), nullptr);
}

// An installation file whose stored settings password is a damaged hash, with protection on: the
// login refuses the damaged text itself with the message that the password must be set again, the
// master password opens the installation settings with the same news, and a new password saved
// there opens from then on. The check runs under the busy pointer, and the installation file (it
// holds the hash) is readable by the user alone, as is the master password's file.
TEST_F(SettingsWindows, ADamagedStoredPasswordOpensOnlyWithTheMasterPasswordUntilItIsSetAgain) {
  const QString damaged = "$pbkdf2-sha256$600000$c2FsdA==$EgH7EiQ";
  QString text = file(kInstallationFileName);
  // Proves that the part to be replaced is there. QString::replace changes nothing when it finds
  // no match, and the test would then run on an undamaged file.
  ASSERT_TRUE(text.contains(",0,0,\"\",0,1,0,\"00\"")) << text.toStdString();
  text.replace(",0,0,\"\",0,1,0,\"00\"", ",0,1,\"" + damaged + "\",0,1,0,\"00\"");
  writeAnsiFile(SettingsFolder + kInstallationFileName, text);
  writeMasterPassword("Chief#1");
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  // The mask drops bits that are not compared: Qt can also report the rights of the current user
  // as separate flags, which would make a plain comparison with ownerOnly fail.
  EXPECT_EQ(QFileInfo(modFiles::installFolder() + kMasterPasswordFileName).permissions() & (ownerOnly | others),
            ownerOnly);
  // SetUp has already loaded the undamaged file, so memory is cleared and the changed file is read
  // as at a program start.
  appSettings() = AppSettings{};
  LoadSettingsAtStartUp();
  PointerPrompts prompts;
  services().setPrompts(&prompts);

  vyntest::ProgramWindows program;
  frmVynTimer& main = program.main;
  ASSERT_TRUE(main.Form_Load());
  main.show();
  frmVynInstallation* installation = frmVynInstallation::Default();
  ASSERT_NE(installation, nullptr);
  auto* mnuInstallation = main.findChild<QAction*>("mnuInstallation");
  ASSERT_NE(mnuInstallation, nullptr);
  mnuInstallation->trigger();
  auto* login = main.findChild<frmVynLogin*>();
  ASSERT_NE(login, nullptr);
  // Typing the stored text itself must fail. A login that fell back to comparing plain text would
  // accept it.
  login->txtPassword->setText(damaged);
  login->cmdOK->click();
  EXPECT_FALSE(installation->isVisible());
  EXPECT_TRUE(login->isVisible());
  login->txtPassword->setText("Chief#1");
  login->cmdOK->click();
  EXPECT_TRUE(installation->isVisible());
  EXPECT_EQ(prompts.texts, (QStringList{login::kDamagedPasswordRefusedText, login::kDamagedPasswordOpenedText}));
  EXPECT_EQ(prompts.busy, (QVector<bool>{true, true}));
  // Qt keeps override cursors on a stack, and each one set must be taken back. Null here means
  // that the stack is empty after both attempts.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The new password: saved hashed, in a file only the user may read, and it opens.
  installation->txtPassWord->setText("Fresh9");
  installation->cmdOk->click();
  EXPECT_FALSE(installation->isVisible());
  EXPECT_TRUE(isHashedPassword(appSettings().installation.SettingsPassword));
  EXPECT_EQ(QFileInfo(SettingsFolder + kInstallationFileName).permissions() & (ownerOnly | others), ownerOnly);
  prompts.texts.clear();
  mnuInstallation->trigger();
  login = nullptr;
  // Earlier login windows can remain as hidden children, and findChild could return one of them,
  // so the visible one is looked for.
  for (frmVynLogin* window : main.findChildren<frmVynLogin*>()) {
    if (window->isVisible()) login = window;
  }
  ASSERT_NE(login, nullptr);
  login->txtPassword->setText("Fresh9");
  login->cmdOK->click();
  EXPECT_TRUE(installation->isVisible());
  EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join('\n').toStdString();
  installation->cmdCancel->click();
  writeMasterPassword("");
}

// The sell-time switches of the installation settings show on the main window: while "Sell Time
// by Lane" or "Wireless Sell Time Installed" is ticked, its sell-time label is shown and its clock
// is green; with neither, the label hides and the clock is white. Cancel puts back what was saved,
// OK keeps what it saved, and the next start shows the saved switches.
TEST_F(SettingsWindows, TheSellTimeSwitchesShowTheMainWindowsSellTimeLabelAndAGreenClock) {
  const auto clockColor = [](const frmVynTimer& w) {
    return control(w, "lblClock")->palette().color(QPalette::WindowText);
  };
  const QColor green(0, 255, 0);
  const QColor white(255, 255, 255);
  auto main = std::make_unique<frmVynTimer>();
  auto mainResults = vyntest::wireProgram(*main);
  ASSERT_TRUE(main->Form_Load());
  main->show();
  ASSERT_NE(control(*main, "lblSellTime"), nullptr);
  EXPECT_FALSE(control(*main, "lblSellTime")->isVisibleTo(main.get()));
  EXPECT_EQ(clockColor(*main), white);

  frmVynInstallation* installation = frmVynInstallation::Default();
  ASSERT_NE(installation, nullptr);
  main->menuAction(MainMenuItem::mnuInstallation)->trigger();
  ASSERT_TRUE(installation->isVisible());
  installation->chkSellTimeHardwareInstalled->setChecked(true);
  installation->chkSellTime->setChecked(true);
  // The label reacts to the tick itself, before OK, so the main window previews a choice that is
  // not saved yet.
  EXPECT_TRUE(control(*main, "lblSellTime")->isVisibleTo(main.get()));
  EXPECT_EQ(control(*main, "lblSellTime")->text(), "Sell Time");
  EXPECT_EQ(clockColor(*main), green);
  installation->chkWirelessSellTime->setChecked(true);
  installation->chkSellTime->setChecked(false);
  EXPECT_TRUE(control(*main, "lblSellTime")->isVisibleTo(main.get()));  // wireless selling still on
  installation->chkWirelessSellTime->setChecked(false);
  EXPECT_FALSE(control(*main, "lblSellTime")->isVisibleTo(main.get()));
  EXPECT_EQ(clockColor(*main), white);
  installation->chkSellTime->setChecked(true);
  // Unticking the hardware clears the lane box from code, and the label has to follow that change
  // as it follows a direct tick.
  installation->chkSellTimeHardwareInstalled->setChecked(false);  // takes "Sell Time by Lane" off
  EXPECT_FALSE(installation->chkSellTime->isChecked());
  EXPECT_FALSE(control(*main, "lblSellTime")->isVisibleTo(main.get()));

  // Cancel: nothing was saved, nothing shows.
  installation->chkSellTimeHardwareInstalled->setChecked(true);
  installation->chkSellTime->setChecked(true);
  installation->cmdCancel->click();
  EXPECT_FALSE(control(*main, "lblSellTime")->isVisibleTo(main.get()));
  EXPECT_EQ(clockColor(*main), white);

  // OK: saved and shown.
  main->menuAction(MainMenuItem::mnuInstallation)->trigger();
  installation->chkSellTimeHardwareInstalled->setChecked(true);
  installation->chkSellTime->setChecked(true);
  installation->cmdOk->click();
  ASSERT_FALSE(installation->isVisible());
  EXPECT_EQ(appSettings().installation.SellTimeEnabled, 1);
  EXPECT_TRUE(control(*main, "lblSellTime")->isVisibleTo(main.get()));
  EXPECT_EQ(clockColor(*main), green);

  // The next start shows the saved switch at once.
  mainResults.reset();
  main.reset();
  appSettings() = AppSettings{};
  ShowSellTimeIndicator(false);
  auto next = std::make_unique<frmVynTimer>();
  ASSERT_TRUE(next->Form_Load());
  next->show();
  EXPECT_TRUE(control(*next, "lblSellTime")->isVisibleTo(next.get()));
  EXPECT_EQ(clockColor(*next), green);
  ShowSellTimeIndicator(false);
}

// An options window left open while the automatic delay shows the results is closed without
// saving when the viewing time ends, and the count-down to the next heat begins.
TEST_F(SettingsWindows, TheEndOfTheResultsViewingTimeClosesTheOptionsWindowWithoutSaving) {
  vyntest::ProgramWindows program;
  frmVynTimer& main = program.main;
  ASSERT_TRUE(main.Form_Load());
  main.show();
  main.menuAction(MainMenuItem::mnuOptions)->trigger();
  // A QPointer turns null when the window is deleted, so the check after the viewing time holds
  // whether the window was only hidden or destroyed.
  QPointer<frmVynOptions> options = main.findChild<frmVynOptions*>();
  ASSERT_TRUE(options);
  ASSERT_TRUE(options->isVisible());
  const QString savedOptions = file(kOptionsFileName);
  // Flips a box so that the window differs from the file. Without this a wrong save could write
  // the same text and go unnoticed.
  options->chkAutoPrint->setChecked(!options->chkAutoPrint->isChecked());

  // The state of a running automatic delay is set by hand: 2 seconds of viewing, then 30 until the
  // next heat.
  raceScreen.cmdStartState = StartButton::AutoDelay;
  raceScreen.delay.ViewLeftSec = 2;
  raceScreen.delay.RotateLeftSec = 30;
  race::tmrDelayView().setEnabled(true);
  // Time moves by the test clock alone. Each advance of 1000 ms with its poll takes one second
  // off: 2 becomes 1 and the window stays, 1 becomes 0 and it closes.
  seams.clock.advance(1000);
  race::tmrDelayView().poll();
  EXPECT_TRUE(options->isVisible());  // one second of the viewing time left
  seams.clock.advance(1000);
  race::tmrDelayView().poll();
  EXPECT_FALSE(options && options->isVisible());
  EXPECT_EQ(file(kOptionsFileName), savedOptions);
  EXPECT_TRUE(race::tmrDelayRotate().isEnabled());
  EXPECT_EQ(raceScreen.lblRaceOverCaption, "Rotate Now");
  race::StopTimers();
  raceScreen.delay = {};
  raceScreen.cmdStartState = StartButton::Start;
}
