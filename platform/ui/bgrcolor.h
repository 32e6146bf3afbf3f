#pragma once
// Colours as the program keeps them (&H00BBGGRR: red in the low byte, blue in the third) for the
// screen and the printer. The top byte is not a colour and is not read.
#include <QColor>
#include <cstdint>

namespace vyn {

inline QColor bgrColor(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace vyn
