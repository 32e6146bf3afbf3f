#include "common/apperror.h"
#include "common/itemform.h"

#include <gtest/gtest.h>

using vyn::AppError;
using vyn::ItemReader;
using vyn::ItemWriter;

TEST(ItemReader, ReadsItemsByTheStoredRules) {
  struct Case {
    const char* text;
    QStringList items;
  };
  const Case cases[] = {
      {"1,2,3\r\n", {"1", "2", "3"}},
      {"\"a, b\",c\r\n", {"a, b", "c"}},                   // a quoted item runs to its closing quote
      {"   lead,  x y  ,z\r\n", {"lead", "x y", "z"}},      // blanks around unquoted items dropped
      {"\"q\"  junk,next\r\n", {"q", "next"}},             // text after the closing quote is passed over
      {"one\r\ntwo\r\n", {"one", "two"}},                  // a line end ends an item
      {"one\ntwo", {"one", "two"}},                        // bare LF and no final line end
      {"a,,b\r\n", {"a", "", "b"}},                        // empty item between commas
      {"\"unclosed\r\n", {"unclosed\r\n"}},                // an unclosed quote reads to the end
      {"#TRUE#,#FALSE#\r\n", {"#TRUE#", "#FALSE#"}},
      {"a\r\n\r\nc\r\n", {"a", "", "c"}},             // an empty line is an empty item
      {" A\r\n  \r\n C\r\n\r\n\r\n", {"A", "", "C"}},   // trailing empty lines give none
  };
  for (const Case& c : cases) {
    ItemReader reader(QString::fromLatin1(c.text));
    QStringList got;
    while (!reader.atEnd()) got << reader.readString();
    EXPECT_EQ(got, c.items) << c.text;
  }
}

TEST(ItemReader, ReadingPastTheEndIsAnErrorTheCallerSees) {
  ItemReader reader(QStringLiteral("5\r\n"));
  EXPECT_EQ(reader.readInt16(), 5);
  try {
    reader.readInt16();
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 62);
    EXPECT_EQ(e.description(), QStringLiteral("Input past end of file"));
  }
  EXPECT_THROW(ItemReader(QString()).readString(), AppError);
}

TEST(ItemReader, ConvertsNumbers) {
  ItemReader reader(QStringLiteral("2.5,3.5,-1,.25,#TRUE#,#FALSE#,,1E3,&H10,0\r\n"));
  EXPECT_EQ(reader.readInt16(), 2);  // half to even
  EXPECT_EQ(reader.readInt16(), 4);
  EXPECT_EQ(reader.readInt32(), -1);
  EXPECT_FLOAT_EQ(reader.readSingle(), 0.25f);
  EXPECT_EQ(reader.readInt16(), -1);
  EXPECT_EQ(reader.readBool(), 0);
  EXPECT_EQ(reader.readInt16(), 0);  // empty item
  EXPECT_DOUBLE_EQ(reader.readDouble(), 1000.0);
  EXPECT_EQ(reader.readInt32(), 16);
  EXPECT_EQ(reader.readBool(), 0);
}

TEST(ItemReader, NumberErrors) {
  struct Case {
    const char* text;
    int error;
  };
  const Case cases[] = {{"abc", 13}, {"\"Red\"", 13}, {"40000", 6}, {"-32769", 6}, {"1e40", 6}};
  for (const Case& c : cases) {
    ItemReader reader(QString::fromLatin1(c.text));
    try {
      reader.readInt16();
      ADD_FAILURE() << c.text;
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), c.error) << c.text;
    }
  }
  ItemReader big(QStringLiteral("3000000000"));
  EXPECT_THROW(big.readInt32(), AppError);
}

TEST(ItemWriter, WritesTheStoredForm) {
  ItemWriter w;
  w.write(3).write("COM1").writeBool(true).writeBool(false).write(0.25).write(-2).endLine();
  w.write(1.5f).write(0.1f).write(1e-5).write(int64_t(2147483647));
  EXPECT_EQ(w.text(), QStringLiteral("3,\"COM1\",#TRUE#,#FALSE#,0.25,-2\r\n1.5,0.1,1E-05,2147483647\r\n"));
}

TEST(ItemWriter, RoundTripsThroughTheReader) {
  ItemWriter w;
  w.write(QStringLiteral("Lane, one")).write(QStringLiteral("say \"hi\"")).write(12.345f).writeBool(true);
  ItemReader r(w.text());
  EXPECT_EQ(r.readString(), QStringLiteral("Lane, one"));
  // A quote inside text would cut the item; it is stored as an apostrophe.
  EXPECT_EQ(r.readString(), QStringLiteral("say 'hi'"));
  EXPECT_EQ(r.readSingle(), 12.345f);
  EXPECT_EQ(r.readBool(), -1);
  EXPECT_TRUE(r.atEnd());
}

TEST(ItemNumber, ShortestFormThatReadsBack) {
  EXPECT_EQ(vyn::itemNumber(0.0), QStringLiteral("0"));
  EXPECT_EQ(vyn::itemNumber(-0.0), QStringLiteral("0"));
  EXPECT_EQ(vyn::itemNumber(4.321f), QStringLiteral("4.321"));
  EXPECT_EQ(vyn::itemNumber(1e20), QStringLiteral("1E+20"));
  double v = 0;
  EXPECT_TRUE(vyn::parseItemNumber(QStringLiteral(" -.5 "), &v));
  EXPECT_DOUBLE_EQ(v, -0.5);
  EXPECT_FALSE(vyn::parseItemNumber(QStringLiteral("1.2.3"), &v));
  EXPECT_FALSE(vyn::parseItemNumber(QStringLiteral("12abc"), &v));
}

// Blank lines cost the same whatever their number: a roster with 800,000 blank lines between two
// names reads at once (reading that looked ahead over the rest of the text before every item took
// hours here), and every blank line is one empty item.
TEST(ItemReader, ManyBlankLinesReadInOnePass) {
  constexpr int kBlank = 800000;
  QString text = QStringLiteral("\"Ann\"\r\n");
  text.reserve(2 * kBlank + 32);
  for (int i = 0; i < kBlank; ++i) text += QStringLiteral("\r\n");
  text += QStringLiteral("Bob\r\n");
  for (int i = 0; i < kBlank; ++i) text += QStringLiteral(" \n");
  vyn::ItemReader r(text);
  int empty = 0;
  QStringList names;
  while (!r.atEnd()) {
    const QString item = r.readString();
    if (item.isEmpty()) {
      ++empty;
    } else {
      names << item;
    }
  }
  EXPECT_EQ(names, (QStringList{"Ann", "Bob"}));
  EXPECT_EQ(empty, kBlank);
}
