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
