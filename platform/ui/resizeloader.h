#pragma once
// Loads the resize library at run time. The program does not link it: when it is missing or
// damaged, windows keep their design layout and nothing fails.

#include "resize/resize_class.h"

#include <QString>

#include <memory>

namespace vyn {

// A new resize object from the library in `folder` (default: the program's folder), or null when
// the library or its factory cannot be found.
std::unique_ptr<vynresize::IResize> createResizeObject(const QString& folder = QString());

}  // namespace vyn
