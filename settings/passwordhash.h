#pragma once
// Stored form of the settings and master passwords: a salted, slow one-way hash, never the
// password itself. Form: "$pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
// A stored text that begins like that form ("$pbkdf2") but does not read as it is a damaged hash,
// which no typed password matches; any other stored text is a plain password from an older
// installation file.
#include <QByteArray>
#include <QString>

namespace vyn {

// The work factor of new hashes. Stored hashes keep the count they were made with; a stored count
// above kMaxPasswordIterations is not taken as a hash (an edited file must not make a login take
// minutes).
inline constexpr int kPasswordIterations = 600000;
inline constexpr int kMaxPasswordIterations = 2000000;

// The stored form of password with a fresh random salt.
QString hashPassword(const QString& password);
// The stored form with a given salt and cost (tests; reproducible output).
QString hashPassword(const QString& password, const QByteArray& salt, int iterations);
// True when stored is in the hashed form.
bool isHashedPassword(const QString& stored);
// True when stored begins like the hashed form but does not read as it (a damaged file).
bool isDamagedPasswordHash(const QString& stored);
// True when typed matches stored: a hashed stored value is compared by hashing typed with its salt
// and cost, a plain one (older files) as exact, case-sensitive text; a damaged hash matches
// nothing.
bool passwordMatches(const QString& typed, const QString& stored);
// The value to save: a hashed stored value as it is, a plain one hashed ("" stays "": no password
// was ever set); a damaged hash as it is (its text is no password and must not become one).
QString storedPasswordForm(const QString& stored);

// PBKDF2 with HMAC-SHA-256 (RFC 8018), computed by OpenSSL; empty when it cannot be computed.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

}  // namespace vyn

namespace vyn {
// The value saved at the installation window's OK: an empty password box keeps the stored value
// (hashed when it was plain), a typed password replaces it by its hash.
QString passwordToStore(const QString& typed, const QString& stored);
}  // namespace vyn
