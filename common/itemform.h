#pragma once
// The item form of the comma-separated settings files.
//
// Writing: numbers in decimal with "." as decimal sign, text in double quotes, truth values as
// #TRUE# / #FALSE#, items separated by commas, each line ended by CR LF.
// Reading: leading blanks are dropped; a quoted item is read to its closing quote; an unquoted item
// ends at a comma or at the end of the line (trailing blanks dropped); an empty line is one empty
// item. Reading past the end of the
// text throws AppError 62 "Input past end of file"; text that is not a number where a number is
// asked for throws 13 "Type mismatch"; a number too large for its type throws 6 "Overflow".
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vyn {

class ItemReader {
public:
  explicit ItemReader(QString text);

  // True when only blank space and line ends remain (trailing empty lines give no items).
  bool atEnd() const;

  // The next item as text: a quoted item without its quotes, an unquoted one as it stands.
  QString readString();
  // The next item converted to a number. Whole-number types round half to even, as the
  // conversion of the stored files always did. An empty item reads as 0.
  int16_t readInt16();
  int32_t readInt32();
  float readSingle();
  double readDouble();
  // #TRUE# / #FALSE#, or a number (non-zero is true). True is -1.
  int16_t readBool();

private:
  struct Item {
    QString text;
    bool quoted = false;
  };
  Item next();
  double readNumber(double low, double high);

  QString text_;
  qsizetype pos_ = 0;
  qsizetype contentEnd_ = 0;  // the end of the text without its trailing blank space and line ends
};

class ItemWriter {
public:
  ItemWriter& write(const QString& text);
  ItemWriter& write(const char* text) { return write(QString::fromUtf8(text)); }
  ItemWriter& write(int value);
  ItemWriter& write(int64_t value);
  ItemWriter& write(float value);
  ItemWriter& write(double value);
  ItemWriter& writeBool(bool value);
  // Ends the current line with CR LF (an empty line when nothing was written on it).
  ItemWriter& endLine();

  // Everything written so far; an unfinished line is ended first.
  QString text();

private:
  void separator();
  QString out_;
  bool lineOpen_ = false;
};

// Number text of the item form: "." as decimal sign, shortest form that reads back the same value,
// no leading blank ("0.5", "-3", "1E-05").
QString itemNumber(double value);
QString itemNumber(float value);

// Reads a number written in the item form or typed by a person: leading and trailing blanks,
// a leading sign, ".5", "1E3", "&H1F". Returns false when the text is not a number.
bool parseItemNumber(const QString& text, double* value);

}  // namespace vyn
