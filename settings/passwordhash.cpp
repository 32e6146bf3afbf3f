/*
 * Makes the stored text of a password with salted PBKDF2 and checks typed passwords against such a
 * text or an older plain value. parse decides what reads as a hash, while the shorter mark
 * kHashMark alone catches texts that only begin like one. Those match nothing and are saved
 * unchanged. No state is kept between calls.
 */
#include "settings/passwordhash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

namespace vyn {
namespace {

const QLatin1String kPrefix("$pbkdf2-sha256$");
// What every hashed form begins with: a stored text that starts so was made as a hash.
const QLatin1String kHashMark("$pbkdf2");
// 32 bytes is the whole output of SHA-256; parse refuses a stored hash of any other length.
constexpr int kHashLength = 32;

struct Parsed {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

// Fills out only after every part has passed, so a refused text leaves the caller's Parsed as it
// was.
bool parse(const QString& stored, Parsed* out) {
  if (!stored.startsWith(kPrefix)) return false;
  const QStringList parts = stored.mid(kPrefix.size()).split(QLatin1Char('$'));
  // Base64 never contains '$', so a well-formed text gives exactly three parts: count, salt and
  // hash.
  if (parts.size() != 3) return false;
  bool ok = false;
  const int iterations = parts[0].toInt(&ok);
  if (!ok || iterations < 1 || iterations > kMaxPasswordIterations) return false;
  const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto hash = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashLength) return false;
  out->iterations = iterations;
  out->salt = salt.decoded;
  out->hash = hash.decoded;
  return true;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // XOR gives 0 only for equal bytes and OR keeps every bit once set: 0x41 against 0x43 leaves 2
  // in diff, whatever follows.
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  if (iterations < 1 || length < 1) return {};
  QByteArray out(length, '\0');
  const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                   iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data()));
  return ok == 1 ? out : QByteArray();
}

QString hashPassword(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, iterations, kHashLength);
  return kPrefix + QString::number(iterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64()) +
         QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

QString hashPassword(const QString& password) {
  QByteArray salt(16, '\0');
  // Fills the 16 bytes as four 32-bit words; with a size that is not a multiple of 4 the last
  // bytes would stay zero.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  return hashPassword(password, salt, kPasswordIterations);
}

bool isHashedPassword(const QString& stored) {
  Parsed p;
  return parse(stored, &p);
}

bool isDamagedPasswordHash(const QString& stored) { return stored.startsWith(kHashMark) && !isHashedPassword(stored); }

bool passwordMatches(const QString& typed, const QString& stored) {
  Parsed p;
  // Has to come before parse: a damaged hash fails parse as well and would then be compared as a
  // plain password.
  if (isDamagedPasswordHash(stored)) return false;
  // A plain value (older files) is compared by digest, so the time taken tells nothing of how
  // much of it was right, nor of its length.
  if (!parse(stored, &p)) {
    return sameBytes(QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256),
                     QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Sha256));
  }
  const QByteArray hash = pbkdf2Sha256(typed.toUtf8(), p.salt, p.iterations, kHashLength);
  // The size test turns the empty result of a failed computation into a mismatch.
  return hash.size() == kHashLength && sameBytes(hash, p.hash);
}

QString storedPasswordForm(const QString& stored) {
  if (stored.isEmpty() || stored.startsWith(kHashMark)) return stored;
  return hashPassword(stored);
}

}  // namespace vyn

namespace vyn {
QString passwordToStore(const QString& typed, const QString& stored) {
  return typed.isEmpty() ? storedPasswordForm(stored) : hashPassword(typed);
}
}  // namespace vyn
