#include "common/ansi.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace vyn {
namespace {

// One converter per direction, opened once. iconv state is reset before each conversion.
class Converter {
public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle() const { return cd_; }
  std::mutex& lock() { return mutex_; }

private:
  iconv_t cd_;
  std::mutex mutex_;
};

Converter& decoder() {
  static Converter c("UTF-16LE", "WINDOWS-1252");
  return c;
}
Converter& encoder() {
  static Converter c("WINDOWS-1252", "UTF-16LE");
  return c;
}

bool allAscii(const char* p, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

bool allAscii(const QChar* p, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (p[i].unicode() >= 0x80) return false;
  return true;
}

}  // namespace

QString fromAnsi(const QByteArray& bytes) {
  // Plain ASCII is the same in both encodings.
  if (allAscii(bytes.constData(), bytes.size())) return QString::fromLatin1(bytes);
  Converter& conv = decoder();
  QString out;
  out.reserve(bytes.size());
  if (!conv.ok()) return QString::fromLatin1(bytes);
  std::lock_guard guard(conv.lock());
  iconv(conv.handle(), nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = size_t(bytes.size());
  char16_t buffer[256];
  while (inLeft > 0) {
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(conv.handle(), &in, &inLeft, &outPtr, &outLeft);
    out.append(reinterpret_cast<const QChar*>(buffer), qsizetype((sizeof buffer - outLeft) / 2));
    if (rc == size_t(-1) && errno != E2BIG) {
      // An undefined byte (0x81, 0x8D, 0x8F, 0x90, 0x9D): keep it as the control of the same value.
      out.append(QChar(char16_t(static_cast<unsigned char>(*in))));
      ++in;
      --inLeft;
    }
  }
  return out;
}

QByteArray toAnsi(const QString& text) {
  if (allAscii(text.constData(), text.size())) return text.toLatin1();
  Converter& conv = encoder();
  QByteArray out;
  out.reserve(text.size());
  if (!conv.ok()) return text.toLatin1();
  std::lock_guard guard(conv.lock());
  iconv(conv.handle(), nullptr, nullptr, nullptr, nullptr);
  char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
  size_t inLeft = size_t(text.size()) * 2;
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(conv.handle(), &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, qsizetype(sizeof buffer - outLeft));
    if (rc == size_t(-1) && errno != E2BIG) {
      // Not representable (or half of a broken surrogate pair): one "?" per UTF-16 unit,
      // and a whole surrogate pair counts as one character.
      const char16_t unit = char16_t(uchar(in[0]) | (uchar(in[1]) << 8));
      const char16_t c1 = unit;
      if (c1 >= 0x80 && c1 <= 0x9F) {
        out.append(char(c1));  // the C1 controls round-trip the undefined bytes
      } else {
        out.append('?');
      }
      const bool pair = unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4;
      in += pair ? 4 : 2;
      inLeft -= pair ? 4 : 2;
    }
  }
  return out;
}

}  // namespace vyn
