/*
 * Holds the number, date, padding and clock-time text helpers to exact expected strings. Most
 * tests walk a table of inputs through one helper and print the failing input beside the mismatch.
 * Number calls that name no locale depend on a display locale shared by the whole program, so the
 * fixture fixes it around each test.
 */
#include "common/textformat.h"

#include <gtest/gtest.h>

class TextFormat : public ::testing::Test {
protected:
  // With the C locale the decimal sign is a point on any machine, which the expected texts rely
  // on.
  void SetUp() override { vyn::setDisplayLocale(QLocale::c()); }
  // The locale afterwards is the system's, whatever was set before the test.
  void TearDown() override { vyn::setDisplayLocale(QLocale::system()); }
};

// A 0 in the pattern forces a digit and a # shows one only if needed: 3.14159 with "00.###" gives
// "03.142". Ties go up, so 2.5 gives "3", and a negative that rounds to zero loses its minus sign.
TEST_F(TextFormat, NumberPatterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {4.321, "0.000", "4.321"},   {4.3, "0.000", "4.300"},   {1.0005, "0.000", "1.001"},
      {0.0004, "0.000", "0.000"},  {-0.0004, "0.000", "0.000"}, {9.9996, "0.000", "10.000"},
      {-2.5, "0.0", "-2.5"},       {2.45, "0.0", "2.5"},      {7, "00", "07"},
      {123, "00", "123"},          {59.5, "00", "60"},        {5, "000", "005"},
      {5, "0.###", "5"},           {5.25, "0.###", "5.25"},   {3.14159, "00.###", "03.142"},
      {12.5, "0.00", "12.50"},     {0.5, "0", "1"},           {1.5, "0", "2"},
      {2.5, "0", "3"},             {999999 / 1000.0, "0.000", "999.999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vyn::formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
        << c.value << " " << c.pattern;
  }
}

// A locale passed in the call wins over the display locale.
TEST_F(TextFormat, LocaleDecimalSign) {
  EXPECT_EQ(vyn::formatNumber(4.321, QStringLiteral("0.000"), QLocale(QLocale::German)), QStringLiteral("4,321"));
  EXPECT_EQ(vyn::singleText(4.5f, QLocale(QLocale::German)), QStringLiteral("4,5"));
}

TEST_F(TextFormat, SingleValues) {
  EXPECT_EQ(vyn::singleText(4.321f), QStringLiteral("4.321"));
  EXPECT_EQ(vyn::singleText(12.0f), QStringLiteral("12"));
  EXPECT_EQ(vyn::singleText(-0.5f), QStringLiteral("-0.5"));
  // A single holding 1.0005 is a little below it; rounding uses the single's own shortest form.
  EXPECT_EQ(vyn::formatSingle(1.0005f, QStringLiteral("0.000")), QStringLiteral("1.001"));
}

// Ties go to the even neighbour, so 2.5 gives 2 here, while formatNumber with "0" gives "3".
TEST_F(TextFormat, RoundHalfEven) {
  EXPECT_EQ(vyn::roundHalfEven(2.5), 2);
  EXPECT_EQ(vyn::roundHalfEven(3.5), 4);
  EXPECT_EQ(vyn::roundHalfEven(-2.5), -2);
  EXPECT_EQ(vyn::roundHalfEven(2.6), 3);
  EXPECT_EQ(vyn::roundHalfEven(-3.5), -4);
}

// The letters mm mean the month, but after an hour field they mean minutes: "yymmdd-hhmm" gives 12
// first, then 05. Upper and lower case read alike.
TEST_F(TextFormat, DatePatterns) {
  const QDateTime when(QDate(2026, 12, 7), QTime(9, 5, 3));
  struct Case {
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {"yymmdd-hhmm", "261207-0905"},       {"YYMMDD-HHMM", "261207-0905"},
      {"yymmdd-hhmm.txt", "261207-0905.txt"}, {"MMM-DD, H:MM", "Dec-07, 9:05"},
      {"MMM-DD-YYYY", "Dec-07-2026"},       {"H:MM", "9:05"},
      {"yyyy mm dd, H-MM", "2026 12 07, 9-05"}, {"MMM. DD YYYY, H:MM", "Dec. 07 2026, 9:05"},
      {"MMM DD YYYY, H MM", "Dec 07 2026, 9 05"}, {"hh:nn:ss", "09:05:03"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vyn::formatDate(when, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text)) << c.pattern;
  }
}

TEST_F(TextFormat, PadString) {
  EXPECT_EQ(vyn::PadString(QStringLiteral("Racers"), 15), QStringLiteral("Racers         "));
  EXPECT_EQ(vyn::PadString(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 15), QStringLiteral("ABCDEFGHIJKLMNO"));
  // QString counts null and empty as equal, so either result passes.
  EXPECT_EQ(vyn::PadString(QStringLiteral("x"), 0), QString());
}

// Minutes round down and seconds stay 0 to 59, hence -1 is minute -1 plus 59 seconds.
TEST_F(TextFormat, SecondsToMinSec) {
  struct Case {
    int32_t secs;
    const char* text;
  };
  // Sold track time counts past 16 bits: ten hours, and the largest count of seconds.
  const Case cases[] = {{0, "00:00"},      {59, "00:59"},       {60, "01:00"},
                        {125, "02:05"},    {-1, "-01:59"},      {6000, "100:00"},
                        {32767, "546:07"}, {36000, "600:00"},   {2147483647, "35791394:07"}};
  for (const Case& c : cases) EXPECT_EQ(vyn::SecondsToMinSec(c.secs), QString::fromLatin1(c.text)) << c.secs;
}
