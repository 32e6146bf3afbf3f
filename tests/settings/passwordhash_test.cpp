#include "settings/passwordhash.h"

#include <gtest/gtest.h>

using namespace vyn;

TEST(PasswordHash, Pbkdf2MatchesKnownVectors) {
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    const char* hex;
  } cases[] = {
      {"password", "salt", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {"password", "salt", 2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
      {"password", "salt", 4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pbkdf2Sha256(c.password, c.salt, c.iterations, 32).toHex(), QByteArray(c.hex)) << c.iterations;
  }
}

TEST(PasswordHash, StoredFormNeverHoldsThePasswordAndMatchesOnlyItExactly) {
  const QString stored = hashPassword("Secret9");
  EXPECT_TRUE(isHashedPassword(stored));
  EXPECT_FALSE(stored.contains("Secret9"));
  EXPECT_TRUE(passwordMatches("Secret9", stored));
  EXPECT_FALSE(passwordMatches("secret9", stored));
  EXPECT_FALSE(passwordMatches("", stored));
  // Two hashes of one password differ by their salt.
  EXPECT_NE(hashPassword("Secret9"), stored);
  EXPECT_EQ(hashPassword("x", "0123456789abcdef", 3), hashPassword("x", "0123456789abcdef", 3));
}

TEST(PasswordHash, PlainPasswordOfAnOlderFileIsAcceptedAndHashedWhenSaved) {
  EXPECT_FALSE(isHashedPassword("Secret9"));
  EXPECT_TRUE(passwordMatches("Secret9", "Secret9"));
  EXPECT_FALSE(passwordMatches("SECRET9", "Secret9"));
  const QString saved = storedPasswordForm("Secret9");
  EXPECT_TRUE(isHashedPassword(saved));
  EXPECT_TRUE(passwordMatches("Secret9", saved));
  EXPECT_EQ(storedPasswordForm(saved), saved);
  // No password ever set: nothing to hash, and an empty entry is accepted.
  EXPECT_EQ(storedPasswordForm(""), "");
  EXPECT_TRUE(passwordMatches("", ""));
  // The password box: empty keeps the stored value, a typed one replaces it.
  EXPECT_EQ(passwordToStore("", saved), saved);
  EXPECT_TRUE(passwordMatches("New1", passwordToStore("New1", saved)));
}

// A stored text made as a hash that no longer reads as one (a damaged file) is no password at
// all: not even its own text opens, and a save keeps it as it is rather than hashing it as if it
// were a plain password.
TEST(PasswordHash, DamagedStoredHashesMatchNothingAndAreKeptAsTheyAre) {
  for (const char* damaged : {"$pbkdf2-sha256$", "$pbkdf2", "$pbkdf2-sha256$0$c2FsdA==$AAAA",
                              "$pbkdf2-sha256$99999999999$a$b",
                              // A count too high to check in reasonable time (an edited file).
                              "$pbkdf2-sha256$2000001$c2FsdA==$EgH7EiQbKU5v9W8lyeV0m0i6rP3ow7mVaGMpq5z2Jtc=",
                              "$pbkdf2-sha256$10000000$c2FsdA==$EgH7EiQbKU5v9W8lyeV0m0i6rP3ow7mVaGMpq5z2Jtc=",
                              "$pbkdf2-sha256$10$!!$AAAA", "$pbkdf2-sha256$10$c2FsdA==$c2hvcnQ=",
                              // Cut short: the last characters of a whole hash missing.
                              "$pbkdf2-sha256$10$c2FsdA==$EgH7EiQbKU5v9W8lyeV0m0i6rP3ow7mVaGMpq5z2"}) {
    EXPECT_FALSE(isHashedPassword(damaged)) << damaged;
    EXPECT_TRUE(isDamagedPasswordHash(damaged)) << damaged;
    EXPECT_FALSE(passwordMatches(damaged, damaged)) << damaged;
    EXPECT_FALSE(passwordMatches("", damaged)) << damaged;
    EXPECT_EQ(storedPasswordForm(damaged), damaged);
    EXPECT_EQ(passwordToStore("", damaged), damaged);
    // A typed password replaces it.
    EXPECT_TRUE(passwordMatches("New1", passwordToStore("New1", damaged)));
  }
  // Plain passwords of older files and whole hashes are not damaged.
  for (const QString& fine : {QString("Secret9"), QString(""), QString("$ecret"), QString("pbkdf2"),
                              hashPassword("x", "0123456789abcdef", 3)}) {
    EXPECT_FALSE(isDamagedPasswordHash(fine)) << fine.toStdString();
  }
}

// New hashes take the current work factor; hashes stored with other counts in the accepted range
// still open. The counts are read from the stored text, which keeps its form.
TEST(PasswordHash, NewHashesTake600000IterationsAndOlderCountsStillOpen) {
  const QString stored = hashPassword("Secret9");
  EXPECT_TRUE(stored.startsWith("$pbkdf2-sha256$600000$")) << stored.toStdString();
  for (int iterations : {1, 60000}) {
    const QString older = hashPassword("Old", "0123456789abcdef", iterations);
    EXPECT_TRUE(isHashedPassword(older)) << iterations;
    EXPECT_TRUE(passwordMatches("Old", older)) << iterations;
    EXPECT_FALSE(passwordMatches("old", older)) << iterations;
  }
  // The highest count taken (its hash is not computed here).
  EXPECT_TRUE(isHashedPassword("$pbkdf2-sha256$2000000$c2FsdA==$EgH7EiQbKU5v9W8lyeV0m0i6rP3ow7mVaGMpq5z2Jtc="));
}
