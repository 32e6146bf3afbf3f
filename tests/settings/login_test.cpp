/*
 * Checks how a typed password is judged and when the action it guards may run. The fixture turns
 * protection on with a hashed settings password, and the tests either call the password check
 * directly or go through the login window with an action that counts its runs. Refusals are read
 * from the prompts recorded by the test services. The app settings and the master password are
 * shared state, so a test that needs other values sets them before it asks.
 */
#include "engine/programstate.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/installation.h"
#include "settings/login.h"
#include "settings/modfiles.h"
#include "settings/passwordhash.h"
#include "settings/ui/frmvynlogin.h"
#include "support/tempfolder.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vyn;

namespace {

// Password protection on with a stored settings password; every protected action counts its runs.
class Login : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    modFiles::FileMkDir();
    appSettings().installation.PasswordEnabled = 1;
    // The explicit count of 10 replaces the default of 600000, which keeps each check quick.
    appSettings().installation.SettingsPassword = hashPassword("Track42", "0123456789abcdef", 10);
  }
  void TearDown() override {
    // Takes back the master password some tests write. TearDown runs before the fixture's members
    // are destroyed, so the temporary folders still exist here.
    writeMasterPassword("");
  }
  // The action holds the fixture's pointer, so it must not be run after the test has ended.
  std::function<void()> counted() {
    return [this] { ++runs; };
  }
  // The size is tested first, as it guards the access to the first message. Messages add up until
  // cleared, so an older refusal would make this false.
  bool refusedOnce() const {
    return seams.prompts.messages().size() == 1 &&
           seams.prompts.messages()[0].text == "Invalid Password, Password is case sensitive try again!" &&
           seams.prompts.messages()[0].title == "Login";
  }

  vyntest::TempFolders folders;
  ScopedTestServices seams;
  int runs = 0;
};

}  // namespace

TEST_F(Login, AcceptsTheSettingsOrMasterPasswordExactlyAndRefusesOthersWithTheMessage) {
  struct Case {
    // "hashed" is a marker that the loop replaces with a hash of Track42; other values are stored
    // as plain text.
    const char* stored;  // settings password as the file holds it
    const char* typed;
    bool accepted;
  } cases[] = {
      {"hashed", "Track42", true},   {"hashed", "track42", false}, {"hashed", "Track42 ", false},
      {"hashed", "", false},         {"Track42", "Track42", true}, {"Track42", "TRACK42", false},
      {"Track42", "Track4", false},  {"", "", true},               {"", "x", false},
      {"hashed", "Master!", true},   {"", "Master!", true},        {"hashed", "master!", false},
  };
  // Stays set for every row, so a refused row matches neither password.
  writeMasterPassword("Master!");
  for (const Case& c : cases) {
    appSettings().installation.SettingsPassword =
        QString(c.stored) == "hashed" ? hashPassword("Track42", "salt-of-16-bytes", 10) : c.stored;
    seams.prompts.clear();
    EXPECT_EQ(login::PasswordOk(c.typed), c.accepted) << c.stored << " / " << c.typed;
    EXPECT_EQ(refusedOnce(), !c.accepted) << c.typed;
  }
}

TEST_F(Login, WithoutProtectionTheActionRunsAtOnce) {
  appSettings().installation.PasswordEnabled = 0;
  EXPECT_EQ(RunProtected(counted()), nullptr);
  EXPECT_EQ(runs, 1);
}

TEST_F(Login, WrongPasswordKeepsTheWindowForAnotherTryThenARightOneRunsTheCallersAction) {
  QPointer<frmVynLogin> window = RunProtected(counted());
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isModal());
  EXPECT_EQ(window->windowTitle(), "Password");
  EXPECT_EQ(window->txtPassword->echoMode(), QLineEdit::Password);

  window->txtPassword->setText("track42");
  window->cmdOK->click();
  EXPECT_TRUE(refusedOnce());
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(window->isVisible());
  // The refused entry stays selected, so typing replaces it.
  EXPECT_EQ(window->txtPassword->selectedText(), "track42");

  window->txtPassword->setText("Track42");
  window->cmdOK->click();
  EXPECT_EQ(runs, 1);
  // The pointer turns null if the window is deleted, so both a deleted and a merely hidden window
  // pass.
  EXPECT_FALSE(window && window->isVisible());
}

TEST_F(Login, CancelOpensNothing) {
  frmVynLogin window(counted());
  window.show();
  // The right password is typed, so only Cancel can be what keeps the action from running.
  window.txtPassword->setText("Track42");
  window.cmdCancel->click();
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

// A stored settings password that is a damaged hash: its own text and every other typed text are
// refused with a message that the password must be set again; only the master password opens,
// and says the same. Without a master password nothing opens.
TEST_F(Login, ADamagedStoredHashOpensOnlyWithTheMasterPasswordAndAsksForANewPassword) {
  const QString damaged = "$pbkdf2-sha256$600000$c2FsdA==$EgH7EiQbKU5v";
  appSettings().installation.SettingsPassword = damaged;
  writeMasterPassword("Master!");
  struct Case {
    QString typed;
    bool accepted;
    const char* text;
  } cases[] = {
      {damaged, false, login::kDamagedPasswordRefusedText},
      {"", false, login::kDamagedPasswordRefusedText},
      {"Track42", false, login::kDamagedPasswordRefusedText},
      {"Master!", true, login::kDamagedPasswordOpenedText},
  };
  for (const Case& c : cases) {
    seams.prompts.clear();
    EXPECT_EQ(login::PasswordOk(c.typed), c.accepted) << c.typed.toStdString();
    // Even the accepted password must give one message here, unlike an ordinary login.
    ASSERT_EQ(seams.prompts.messages().size(), 1) << c.typed.toStdString();
    EXPECT_EQ(seams.prompts.messages()[0].text, c.text);
    EXPECT_EQ(seams.prompts.messages()[0].title, "Login");
  }
  writeMasterPassword("");
  seams.prompts.clear();
  EXPECT_FALSE(login::PasswordOk("Master!"));
  EXPECT_FALSE(login::PasswordOk(damaged));
}
