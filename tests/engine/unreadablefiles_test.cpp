// Settings files that cannot be read: a folder in the place of the file, or a file the program
// has no right to read. Each is named in one message, at the start-up or at the first window that
// reads it, and is not told again while it stays so, however often it is read.
#include "common/textfile.h"
#include "engine/nostartupwindow.h"
#include "engine/startup.h"
#include "enginefixture.h"
#include "settings/captions.h"
#include "settings/installation.h"
#include "settings/options.h"
#include "settings/pointsystemfile.h"
#include "settings/raceformatfile.h"
#include "settings/racescreen.h"
#include "settings/roster.h"
#include "settings/sounds.h"
#include "setup/lateracer.h"
#include "setup/raceformatdialog.h"
#include "setup/racerselection.h"
#include "setup/rosteredit.h"
#include "support/diskfaults.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vyn;

namespace {

using NoWindow = vyntest::NoStartUpWindow;

class UnreadableSettings : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    setMSComm1(&link);
  }
  void TearDown() override {
    setMSComm1(nullptr);
    vyntest::clearEngine();
  }

  // Every reader of the settings files once more: the race resets of the next heats, the windows
  // of the racers and the race format opened (a format with sit-outs, so the field of the last
  // event is read).
  static void readEveryFileAgain() {
    race::Reset();
    race::Reset();
    modVynTimer::LoadNamesIntoComboBoxes();
    frmVynRaceFormat::RaceFormatDialog format;
    format.Form_Load();
    g.RaceFormat.RaceType = RaceTypes::RoundRobinTimedHeats;
    g.RaceFormat.HeatRace = -1;
    for (int opening = 1; opening <= 2; ++opening) {
      frmSelectRacers::RacerSelection selection;
      selection.Form_Load();
      frmVynAddRacer::RosterEditor roster;
      roster.Form_Load();
      frmVynLateRacer::LateRacer late;
      late.Form_Load();
    }
  }

  ScopedTestServices seams;
  MemoryLink link;
};

enum class Fault { Folder, NoRight };

}  // namespace

// Each settings file, a folder in its place or kept from the program: one message, the text of the
// procedure that reads it with the file's name on a line of its own.
TEST_F(UnreadableSettings, EachFileIsNamedInOneMessage) {
  struct Case {
    const char* file;  // in the data folder
    const char* told;  // the message's first line after "Error 75 (Path/File access error"
  };
  const Case cases[] = {
      {"settings/VynInstallation.dat", ") in procedure Form_Load of Form frmVynInstallation"},
      {"settings/VynOptions.dat", ") in procedure Form_Load of Form frmVynOptions"},
      {"settings/VynSounds.dat", ") in procedure Form_Load of Form frmSound"},
      {"settings/VynRaceFormatSettings.dat", ") in procedure LoadRaceFormatFile of Form frmVynRaceFormat"},
      {"settings/RaceLag.dat", ") in procedure Form_Load of Form frmVynTimer"},
      {"settings/FormHeight.dat", ") in procedure Form_Load of Form frmVynTimer"},
      {"settings/VynSpeedMultiplier.dat", ") in procedure Form_Load of Form frmVynTimer"},
      {"settings/VynPointSystem.dat", ") in procedure LoadPointSystem of Module modVynTimer"},
      {"racers/Racers_all.txt", ") in procedure LoadNamesIntoComboBoxes of Module modVynTimer"},
      {"racers/Racers.txt", ") in procedure LoadNames of Form frmVynTimer"},
      {"settings/RoundRobinChamp.dat", nullptr},  // read by the racer selection alone
  };
  for (const Fault fault : {Fault::Folder, Fault::NoRight}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.file) + (fault == Fault::Folder ? ", a folder" : ", no right to read it"));
      vyntest::clearEngine();
      const vyntest::TempFolders folders;
      modFiles::FileMkDir();
      const QString path = DataFolder + QString::fromLatin1(c.file);
      // The file as the program writes it (the field of a heat event of four lanes and a waiting
      // racer), then out of the program's reach.
      vyntest::writeFile(DataFolder + "settings/RoundRobinChamp.dat", "R1\r\nR2\r\nR3\r\nR4\r\nW1\r\n");
      vyntest::writeFile(DataFolder + "racers/Racers.txt", "R1\r\nR2\r\nR3\r\nR4\r\n\r\n\r\n\r\n\r\n");
      std::optional<vyntest::NoRightToRead> kept;
      if (fault == Fault::Folder) {
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkpath(path));
      } else {
        kept.emplace(path);
        ASSERT_TRUE(kept->valid());
      }
      seams.prompts.clear();
      NoWindow window;
      RunStartUp(window);
      readEveryFileAgain();

      const QString first = c.told ? QStringLiteral("Error 75 (Path/File access error") + QString::fromLatin1(c.told)
                                   : QStringLiteral("File for previous Racers not found");
      // Each message told, one after the other.
      EXPECT_EQ(seams.prompts.messageTexts().join("\n--\n").toStdString(),
                (first + "\r\n" + QDir::toNativeSeparators(path)).toStdString());
    }
  }
}
