#include "engine/ui/frmvyntimer.h"
#include "platform/services.h"
#include "settings/defaults.h"
#include "settings/modfiles.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace vyn;

TEST(MainWindow, ShowsOneRowPerLane) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  modFiles::FileMkDir();  // the shipped settings first, then the lane count under test
  for (int lanes = 1; lanes <= 8; ++lanes) {
    InstallationFile installation = defaultInstallation();
    installation.LanesIndex = int16_t(lanes - 1);
    vyntest::writeFile(folders.dataFolder() + "settings/VynInstallation.dat",
                       installationFileText(installation).toLatin1());
    frmVynTimer window;
    ASSERT_TRUE(window.Form_Load());
    window.show();
    EXPECT_EQ(window.numLanes(), lanes);
    for (int row = 1; row <= 8; ++row) {
      EXPECT_EQ(window.lblName[size_t(row)]->isVisible(), row <= lanes) << lanes << " lanes, row " << row;
      EXPECT_EQ(window.lblLapTime[size_t(row)]->isVisible(), row <= lanes);
    }
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}

TEST(MainWindow, DamagedInstallationFileGivesFourLanes) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  for (const QByteArray& content : {QByteArray("\"x\"\r\n"), QByteArray("12\r\n"), QByteArray("")}) {
    vyntest::writeFile(folders.dataFolder() + "settings/VynInstallation.dat", content);
    frmVynTimer window;
    window.Form_Load();
    EXPECT_EQ(window.numLanes(), 4) << content.constData();
  }
}
