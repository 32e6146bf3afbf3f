#include "common/ansi.h"

#include <gtest/gtest.h>

TEST(Ansi, DecodesWindows1252) {
  struct Case {
    QByteArray bytes;
    QString text;
  };
  const Case cases[] = {
      {"Plain", QStringLiteral("Plain")},
      {"\x80", QString(QChar(0x20AC))},           // euro sign
      {"Jos\xe9", QStringLiteral("Jos\u00e9")},     // e acute
      {"\x93q\x94", QStringLiteral("\u201cq\u201d")},
      {"a\x81z", QStringLiteral("a\u0081z")},       // undefined byte kept as its control
      {QByteArray("x\0y", 3), QString(QStringLiteral("x")) + QChar(0) + QStringLiteral("y")},
  };
  for (const Case& c : cases) EXPECT_EQ(vyn::fromAnsi(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(Ansi, EncodesAndReplacesWhatItCannotHold) {
  EXPECT_EQ(vyn::toAnsi(QStringLiteral("Jos\u00e9 \u20ac")), QByteArray("Jos\xe9 \x80"));
  EXPECT_EQ(vyn::toAnsi(QStringLiteral("\u4e2d")), QByteArray("?"));
  EXPECT_EQ(vyn::toAnsi(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));  // one ? per character
  EXPECT_EQ(vyn::toAnsi(QStringLiteral("\u0081")), QByteArray("\x81"));
}

TEST(Ansi, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  EXPECT_EQ(vyn::toAnsi(vyn::fromAnsi(all)), all);
  // Longer than one conversion buffer.
  const QByteArray big = all.repeated(40);
  EXPECT_EQ(vyn::toAnsi(vyn::fromAnsi(big)), big);
}

// The 32 bytes where the code page differs from Latin-1, each to its character and back; the five
// it leaves undefined are the controls of the same value.
TEST(Ansi, TheHighControlRangeByteByByte) {
  const char16_t expected[32] = {
      u'\u20ac', 0x0081,    u'\u201a', u'\u0192', u'\u201e', u'\u2026', u'\u2020', u'\u2021',
      u'\u02c6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0x008d,    u'\u017d', 0x008f,
      0x0090,    u'\u2018', u'\u2019', u'\u201c', u'\u201d', u'\u2022', u'\u2013', u'\u2014',
      u'\u02dc', u'\u2122', u'\u0161', u'\u203a', u'\u0153', 0x009d,    u'\u017e', u'\u0178',
  };
  for (int i = 0; i < 32; ++i) {
    const QByteArray byte(1, char(0x80 + i));
    const QString c = QString(QChar(expected[i]));
    EXPECT_EQ(vyn::fromAnsi(byte), c) << std::hex << 0x80 + i;
    EXPECT_EQ(vyn::toAnsi(c), byte) << std::hex << 0x80 + i;
  }
  // Latin-1 above the range is the same byte either way, and so are the controls below 0xA0.
  EXPECT_EQ(vyn::fromAnsi("\xa0\xbf\xc0\xff"), QStringLiteral("\u00a0\u00bf\u00c0\u00ff"));
  EXPECT_EQ(vyn::toAnsi(QStringLiteral("\u0080\u0099")), QByteArray("\x80\x99"));
}

// Half of a surrogate pair (text cut in the middle of a character) is one "?" of its own and
// never takes the character after it along.
TEST(Ansi, HalfASurrogatePairIsOneQuestionMark) {
  const struct {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QString(QChar(0xD83D)) + QStringLiteral("A"), "?A"},
      {QStringLiteral("A") + QChar(0xDE00) + QStringLiteral("B"), "A?B"},
      {QStringLiteral("x") + QChar(0xD83D), "x?"},
      {QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00), "??"},
      {QString(QChar(0xD83D)) + QStringLiteral("\u00e9"), "?\xe9"},
  };
  for (const auto& c : cases) EXPECT_EQ(vyn::toAnsi(c.text), c.bytes) << c.bytes.constData();
}
