#include "common/ansi.h"

#include <array>

namespace vyn {
namespace {

// The characters of the bytes 0x80..0x9F, where Windows-1252 differs from Latin-1. The five
// bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) are the C1 controls of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Byte -> character, for all 256 bytes.
constexpr std::array<char16_t, 256> kDecode = [] {
  std::array<char16_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[size_t(b)] = char16_t(b);
  for (int i = 0; i < 32; ++i) t[size_t(0x80 + i)] = kHighControls[i];
  return t;
}();

// The byte of a character above U+00FF that the code page holds, or 0 when it holds none.
char encodeHigh(char16_t c) {
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == c) return char(0x80 + i);
  return 0;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool allAscii(const char* p, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

}  // namespace

QString fromAnsi(const QByteArray& bytes) {
  // Plain ASCII is the same in both encodings.
  if (allAscii(bytes.constData(), bytes.size())) return QString::fromLatin1(bytes);
  QString out(bytes.size(), Qt::Uninitialized);
  auto* dst = reinterpret_cast<char16_t*>(out.data());
  const auto* src = reinterpret_cast<const unsigned char*>(bytes.constData());
  for (qsizetype i = 0, n = bytes.size(); i < n; ++i) dst[i] = kDecode[src[i]];
  return out;
}

QByteArray toAnsi(const QString& text) {
  const auto* src = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype n = text.size();
  QByteArray out(n, Qt::Uninitialized);
  char* dst = out.data();
  qsizetype written = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = src[i];
    if (c <= 0xFF) {
      // Latin-1 and the C1 controls keep their value (the controls round-trip the undefined bytes).
      dst[written++] = char(c);
      continue;
    }
    const char b = encodeHigh(c);
    // Not held by the code page: one "?" per character, a whole surrogate pair counting as one.
    dst[written++] = b != 0 ? b : '?';
    if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(src[i + 1])) ++i;
  }
  out.truncate(written);
  return out;
}

}  // namespace vyn
