#include "common/itemform.h"

#include "common/apperror.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vyn {
namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

template <typename F>
QString shortest(F value) {
  if (std::isnan(value)) return QStringLiteral("0");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("1E+308") : QStringLiteral("-1E+308");
  char buf[64];
  const F magnitude = std::fabs(value);
  std::to_chars_result r{};
  if (magnitude == 0 || (magnitude >= F(1e-4) && magnitude < F(1e15))) {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  }
  QString s = QString::fromLatin1(buf, r.ptr - buf);
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  // Exponent in the familiar form: 1E-05, 1.5E+20.
  const qsizetype e = s.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    QChar sign = QLatin1Char('+');
    if (exp.startsWith(QLatin1Char('-')) || exp.startsWith(QLatin1Char('+'))) {
      sign = exp.at(0);
      exp.remove(0, 1);
    }
    while (exp.size() < 2) exp.prepend(QLatin1Char('0'));
    s = mant + QLatin1Char('E') + sign + exp;
  }
  return s;
}

}  // namespace

QString itemNumber(double value) { return shortest(value); }
QString itemNumber(float value) { return shortest(value); }

bool parseItemNumber(const QString& raw, double* value) {
  const QString t = raw.trimmed();
  if (t.isEmpty()) return false;
  if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
      t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
    bool ok = false;
    const qlonglong v = t.mid(2).toLongLong(&ok, t.at(1).toUpper() == QLatin1Char('H') ? 16 : 8);
    if (!ok) return false;
    *value = double(v);
    return true;
  }
  QByteArray latin = t.toLatin1();
  const char* first = latin.constData();
  const char* last = first + latin.size();
  if (*first == '+') ++first;
  double v = 0;
  // from_chars wants a digit before the point; ".5" and "-.5" are common in stored files.
  QByteArray fixed;
  if (first < last && (*first == '.' || (*first == '-' && first + 1 < last && first[1] == '.'))) {
    fixed = QByteArray(first, last - first);
    fixed.insert(*first == '-' ? 1 : 0, '0');
    first = fixed.constData();
    last = first + fixed.size();
  }
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != last) return false;
  *value = v;
  return true;
}

ItemReader::ItemReader(QString text) : text_(std::move(text)) {
  // Where the blank space and line ends at the end of the text begin, found once: asking atEnd()
  // before every item then costs nothing, however many blank lines the text has.
  contentEnd_ = text_.size();
  while (contentEnd_ > 0 && (isBlank(text_.at(contentEnd_ - 1)) || isLineEnd(text_.at(contentEnd_ - 1)))) {
    --contentEnd_;
  }
}

bool ItemReader::atEnd() const { return pos_ >= contentEnd_; }

ItemReader::Item ItemReader::next() {
  // Blank space before an item is skipped; an empty line is an empty item, so that a blank entry
  // in a list keeps the entries after it in their places.
  while (pos_ < text_.size() && isBlank(text_.at(pos_))) ++pos_;
  if (pos_ >= text_.size()) throw AppError(ErrorNo::InputPastEndOfFile);
  Item item;
  if (text_.at(pos_) == QLatin1Char('"')) {
    item.quoted = true;
    const qsizetype close = text_.indexOf(QLatin1Char('"'), pos_ + 1);
    const qsizetype end = close < 0 ? text_.size() : close;
    item.text = text_.mid(pos_ + 1, end - pos_ - 1);
    pos_ = close < 0 ? text_.size() : close + 1;
    // Anything after the closing quote up to the delimiter is passed over.
    while (pos_ < text_.size() && text_.at(pos_) != QLatin1Char(',') && !isLineEnd(text_.at(pos_))) ++pos_;
  } else {
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_.at(pos_) != QLatin1Char(',') && !isLineEnd(text_.at(pos_))) ++pos_;
    item.text = text_.mid(start, pos_ - start).trimmed();
  }
  // Consume the delimiter: a comma, or one line end (CR LF, CR or LF).
  if (pos_ < text_.size()) {
    if (text_.at(pos_) == QLatin1Char(',')) {
      ++pos_;
    } else if (text_.at(pos_) == QLatin1Char('\r')) {
      ++pos_;
      if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('\n')) ++pos_;
    } else if (text_.at(pos_) == QLatin1Char('\n')) {
      ++pos_;
    }
  }
  return item;
}

QString ItemReader::readString() { return next().text; }

double ItemReader::readNumber(double low, double high) {
  const Item item = next();
  const QString t = item.text.trimmed();
  double v = 0;
  if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) {
    v = -1;
  } else if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0 || t.isEmpty()) {
    v = 0;
  } else if (!parseItemNumber(t, &v)) {
    throw AppError(ErrorNo::TypeMismatch);
  }
  if (!(v >= low && v <= high)) throw AppError(ErrorNo::Overflow);
  return v;
}

int16_t ItemReader::readInt16() {
  const double v = std::nearbyint(readNumber(-32768.5, 32767.5));
  if (v < -32768 || v > 32767) throw AppError(ErrorNo::Overflow);
  return int16_t(v);
}

int32_t ItemReader::readInt32() {
  const double v = std::nearbyint(readNumber(-2147483648.5, 2147483647.5));
  if (v < -2147483648.0 || v > 2147483647.0) throw AppError(ErrorNo::Overflow);
  return int32_t(v);
}

float ItemReader::readSingle() {
  return float(readNumber(-double(std::numeric_limits<float>::max()), double(std::numeric_limits<float>::max())));
}

double ItemReader::readDouble() {
  return readNumber(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

int16_t ItemReader::readBool() {
  const double v = readNumber(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
  return v != 0 ? int16_t(-1) : int16_t(0);
}

void ItemWriter::separator() {
  if (lineOpen_) out_ += QLatin1Char(',');
  lineOpen_ = true;
}

ItemWriter& ItemWriter::write(const QString& text) {
  separator();
  // A double quote inside the text would end the item early when read back; it is stored as an
  // apostrophe so that the rest of the file still reads.
  QString safe = text;
  safe.replace(QLatin1Char('"'), QLatin1Char('\''));
  out_ += QLatin1Char('"') + safe + QLatin1Char('"');
  return *this;
}

ItemWriter& ItemWriter::write(int value) {
  separator();
  out_ += QString::number(value);
  return *this;
}

ItemWriter& ItemWriter::write(int64_t value) {
  separator();
  out_ += QString::number(value);
  return *this;
}

ItemWriter& ItemWriter::write(float value) {
  separator();
  out_ += itemNumber(value);
  return *this;
}

ItemWriter& ItemWriter::write(double value) {
  separator();
  out_ += itemNumber(value);
  return *this;
}

ItemWriter& ItemWriter::writeBool(bool value) {
  separator();
  out_ += value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
  return *this;
}

ItemWriter& ItemWriter::endLine() {
  out_ += QStringLiteral("\r\n");
  lineOpen_ = false;
  return *this;
}

QString ItemWriter::text() {
  if (lineOpen_) endLine();
  return out_;
}

}  // namespace vyn
