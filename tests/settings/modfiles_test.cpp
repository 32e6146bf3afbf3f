/*
 * Checks how the program's data folders are made and filled from the install folder, how lane
 * names are saved, and how leftovers of interrupted saves are cleared. Each test gets its own
 * temporary folders and a record of the prompts shown. FileMkDir must run first, as it sets the
 * shared folder paths the tests then read. It decides folder by folder: one already present is
 * left alone, a missing one is made and filled, and an error ends that run with a message.
 */
#include "common/textfile.h"
#include "platform/services.h"
#include "settings/modfiles.h"
#include "support/diskfaults.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vyn;

namespace {
// Sorted by name so that two folders can be compared as lists. Hidden files are left out, and a
// missing folder gives an empty list just as an empty one does.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
}  // namespace

class FileMkDirTest : public ::testing::Test {
protected:
  vyntest::TempFolders folders;
  ScopedTestServices seams;
};

TEST_F(FileMkDirTest, FirstRunMakesAndFillsEveryFolder) {
  modFiles::FileMkDir();
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  const QString data = folders.dataFolder();
  EXPECT_EQ(DataFolder, data);
  EXPECT_EQ(SettingsFolder, data + "settings/");
  EXPECT_EQ(QualifiersFolder, data + "qualifiers/");
  EXPECT_EQ(LapSoundFolder, data + "LapSound/");
  EXPECT_EQ(SoundFolder, data + "Vynsound/");
  EXPECT_EQ(ManualsFolder, data + "manuals/");
  // The settings folder is filled from the install folder VynDat; the sound and manual folders
  // have sources of their own name.
  EXPECT_EQ(filesIn(SettingsFolder), filesIn(folders.install() + "VynDat"));
  EXPECT_EQ(filesIn(data + "racers"), (QStringList{"Racers.txt", "Racers_all.txt"}));
  EXPECT_TRUE(filesIn(QualifiersFolder).isEmpty());
  // Needed beside the check above, which a missing folder would pass too.
  EXPECT_TRUE(QFileInfo(QualifiersFolder).isDir());
  for (const char* sub : {"manuals", "Vynsound", "LapSound"}) {
    EXPECT_EQ(filesIn(data + sub), filesIn(folders.install() + sub)) << sub;
    // Without this, two empty lists would count as a good copy.
    EXPECT_FALSE(filesIn(data + sub).isEmpty()) << sub;
  }
  // Whole copies, byte for byte, and no half-written file left beside them.
  for (const auto& [from, to] : {std::pair{folders.install() + "VynDat/", SettingsFolder},
                                 std::pair{folders.install() + "Vynsound/", SoundFolder}}) {
    for (const QString& name : filesIn(from)) {
      QFile source(from + name), copy(to + name);
      ASSERT_TRUE(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly)) << name.toStdString();
      EXPECT_EQ(copy.readAll(), source.readAll()) << name.toStdString();
    }
    EXPECT_TRUE(QDir(to).entryList({"*.part"}, QDir::Files).isEmpty());
    // Hidden is asked for because the temporary names of saves begin with a dot and would
    // otherwise not be listed.
    EXPECT_TRUE(QDir(to).entryList({"*vynsave*"}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

TEST_F(FileMkDirTest, ExistingFoldersAreNeverRefilled) {
  modFiles::FileMkDir();
  const QString edited = SettingsFolder + "TIPOFDAY.TXT";
  vyntest::writeFile(edited, "my own tips\r\n");
  // Removes one file but leaves its folder, which still counts as present, so the file must not
  // come back. The sound folder below goes as a whole and must be filled again.
  QFile::remove(folders.dataFolder() + "racers/Racers_all.txt");
  QDir(SoundFolder).removeRecursively();

  modFiles::FileMkDir();
  EXPECT_EQ(vyntest::readFile(edited), QByteArray("my own tips\r\n"));
  EXPECT_FALSE(QFileInfo::exists(folders.dataFolder() + "racers/Racers_all.txt"));
  // A deleted folder comes back with its shipped files.
  EXPECT_EQ(filesIn(SoundFolder), filesIn(folders.install() + "Vynsound"));
}

TEST_F(FileMkDirTest, AFolderOfAnotherCaseCountsAsPresent) {
  QDir().mkpath(folders.dataFolder() + "SETTINGS");
  vyntest::writeFile(folders.dataFolder() + "SETTINGS/mine.dat", "1\r\n");
  modFiles::FileMkDir();
  // The path takes the spelling found on the disk, so later saves go to the folder that exists and
  // no second one is made beside it.
  EXPECT_EQ(SettingsFolder, folders.dataFolder() + "SETTINGS/");
  // A folder found under another case is not filled either: only the user's file is in it.
  EXPECT_EQ(filesIn(SettingsFolder), QStringList{"mine.dat"});
}

TEST_F(FileMkDirTest, EmptyInstallFolderStopsThisStartAndTheNextGoesOn) {
  QDir(folders.install() + "manuals").removeRecursively();
  // The folder is made again but empty, so the error comes from finding no file to copy, not from
  // a missing folder.
  QDir().mkpath(folders.install() + "manuals");

  modFiles::FileMkDir();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages().front().text,
            QStringLiteral("Error 53 (File not found) in procedure FileMkDir of Module modFiles"));
  // The target folder is made before its files are looked for, so it remains after the error. The
  // qualifiers and Vynsound steps come later and are not reached.
  EXPECT_TRUE(QFileInfo(folders.dataFolder() + "manuals").isDir());
  EXPECT_FALSE(QFileInfo::exists(folders.dataFolder() + "qualifiers"));
  EXPECT_FALSE(QFileInfo::exists(folders.dataFolder() + "Vynsound"));

  // The empty manuals folder now counts as present, so this run passes over it and makes the
  // folders still missing.
  modFiles::FileMkDir();
  EXPECT_EQ(seams.prompts.messages().size(), 1);  // the manuals step is not retried
  EXPECT_TRUE(QFileInfo(folders.dataFolder() + "qualifiers").isDir());
  EXPECT_FALSE(filesIn(folders.dataFolder() + "Vynsound").isEmpty());
  EXPECT_FALSE(filesIn(folders.dataFolder() + "LapSound").isEmpty());
}

TEST_F(FileMkDirTest, MissingRacerFileIsReported) {
  QFile::remove(folders.install() + "VynDat/Racers_all.txt");
  modFiles::FileMkDir();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_TRUE(seams.prompts.messages().front().text.startsWith("Error 53 (File not found)"));
  // The first racer file is kept although the second could not be copied.
  EXPECT_TRUE(QFileInfo::exists(folders.dataFolder() + "racers/Racers.txt"));
}

TEST_F(FileMkDirTest, DocumentsFolderIsCreatedWithItsParents) {
  // Three levels are missing here: deep, er and Documents.
  const QString nested = folders.documents() + "deep/er/Documents";
  modFiles::setDocumentsFolder(nested);
  EXPECT_EQ(modFiles::GetMyDocumentsPath(), nested + "/");
  EXPECT_TRUE(QFileInfo(nested).isDir());
}

TEST_F(FileMkDirTest, SaveLaneNamesWritesEightLinesUnchanged) {
  modFiles::FileMkDir();
  // Four names still give eight lines: the four names, then four empty lines, each ended by CR LF.
  // Leading spaces and the comma in " Bob, Jr" are written as they are, without quotes.
  modFiles::SaveLaneNames({" Ann", " Bob, Jr", " Disabled", " Dee"});
  EXPECT_EQ(vyntest::readFile(folders.dataFolder() + "racers/Racers.txt"),
            QByteArray(" Ann\r\n Bob, Jr\r\n Disabled\r\n Dee\r\n\r\n\r\n\r\n\r\n"));
  // The name list is found whatever the case of its name.
  QFile::rename(folders.dataFolder() + "racers/Racers.txt", folders.dataFolder() + "racers/racers.txt");
  modFiles::SaveLaneNames({"x", "y", "z", "w", "v", "u", "t", "s"});
  // The pattern fits Racers.txt and racers.txt but not Racers_all.txt, so a second list made
  // beside the renamed one would show up as an extra entry.
  EXPECT_EQ(QDir(folders.dataFolder() + "racers").entryList({"*acers.txt"}, QDir::Files),
            QStringList{"racers.txt"});
}

// Saves cut off by a kill in every folder the program saves to leave their temporary files; the
// clean-up takes those away and leaves the files, and every other name, as they were.
TEST_F(FileMkDirTest, LeftoversOfInterruptedSavesAreRemovedFromEveryFolderItSavesTo) {
  modFiles::FileMkDir();
  const QString data = folders.dataFolder();
  QDir().mkpath(data + "Stats");
  // One file for each folder the clean-up must cover: the data folder itself and seven folders
  // below it.
  const QStringList files = {data + "DefaultRaceFile.txt",   SettingsFolder + "VynOptions.dat",
                             data + "racers/Racers.txt",     QualifiersFolder + "Qualify261217-0905.txt",
                             data + "Stats/Laps 2026 12 17", SoundFolder + "go.wav",
                             LapSoundFolder + "goby1.wav",   ManualsFolder + "manual.html"};
  QStringList leftovers;
  for (const QString& file : files) {
    vyntest::writeFile(file, "kept\r\n");
    const QString left = vyntest::interruptedSave(file, "cut off\r\n");
    // An empty name would mean that no leftover was made, and the removal check below would then
    // prove nothing.
    ASSERT_FALSE(left.isEmpty()) << file.toStdString();
    leftovers << QFileInfo(file).absolutePath() + "/" + left;
  }
  // Names that are not the program's own stay, and so does a leftover in a folder it never saves to.
  const QStringList mine = {data + "notes.txt.backup", SettingsFolder + "VynOptions.dat.part",
                            data + ".DefaultRaceFile.txt.swp", data + "elsewhere/.x.dat.vynsave-Ab12Cd"};
  for (const QString& file : mine) vyntest::writeFile(file, "mine");

  modFiles::RemoveLeftoverSaves();
  for (const QString& left : leftovers) EXPECT_FALSE(QFileInfo::exists(left)) << left.toStdString();
  // Still "kept" and not "cut off": the clean-up drops the unfinished text and does not put it in
  // the file's place.
  for (const QString& file : files) EXPECT_EQ(vyntest::readFile(file), QByteArray("kept\r\n")) << file.toStdString();
  for (const QString& file : mine) EXPECT_EQ(vyntest::readFile(file), QByteArray("mine")) << file.toStdString();
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}
