#include "settings/passwordhash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace vyn {
namespace {

const QLatin1String kPrefix("$pbkdf2-sha256$");
constexpr int kHashLength = 32;
constexpr int kMaxIterations = 10000000;

struct Parsed {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

bool parse(const QString& stored, Parsed* out) {
  if (!stored.startsWith(kPrefix)) return false;
  const QStringList parts = stored.mid(kPrefix.size()).split(QLatin1Char('$'));
  if (parts.size() != 3) return false;
  bool ok = false;
  const int iterations = parts[0].toInt(&ok);
  if (!ok || iterations < 1 || iterations > kMaxIterations) return false;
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
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  QByteArray out;
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  for (quint32 block = 1; out.size() < length; ++block) {
    QByteArray first = salt;
    first.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
    mac.reset();
    mac.addData(first);
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
      mac.reset();
      mac.addData(u);
      u = mac.result();
      for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
    }
    out.append(t);
  }
  out.truncate(length);
  return out;
}

QString hashPassword(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, iterations, kHashLength);
  return kPrefix + QString::number(iterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64()) +
         QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

QString hashPassword(const QString& password) {
  QByteArray salt(16, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  return hashPassword(password, salt, kPasswordIterations);
}

bool isHashedPassword(const QString& stored) {
  Parsed p;
  return parse(stored, &p);
}

bool passwordMatches(const QString& typed, const QString& stored) {
  Parsed p;
  if (!parse(stored, &p)) return typed == stored;
  return sameBytes(pbkdf2Sha256(typed.toUtf8(), p.salt, p.iterations, kHashLength), p.hash);
}

QString storedPasswordForm(const QString& stored) {
  if (stored.isEmpty() || isHashedPassword(stored)) return stored;
  return hashPassword(stored);
}

}  // namespace vyn

namespace vyn {
QString passwordToStore(const QString& typed, const QString& stored) {
  return typed.isEmpty() ? storedPasswordForm(stored) : hashPassword(typed);
}
}  // namespace vyn
