#pragma once
// Windows-1252 ("ANSI") text, the encoding of every text and settings file of the program.
#include <QByteArray>
#include <QString>

namespace vyn {

// Bytes to text. The five bytes that Windows-1252 leaves undefined become the C1 controls
// of the same value, as the platform that wrote the files does.
QString fromAnsi(const QByteArray& bytes);

// Text to bytes. A character that Windows-1252 cannot hold becomes "?".
QByteArray toAnsi(const QString& text);

}  // namespace vyn
