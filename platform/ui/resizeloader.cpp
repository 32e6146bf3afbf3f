#include "platform/ui/resizeloader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace vyn {

std::unique_ptr<vynresize::IResize> createResizeObject(const QString& folder) {
  const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
  // The library stays loaded for the rest of the run: objects made by it live in it.
  QLibrary library(dir + QStringLiteral("/") + QLatin1String(vynresize::kLibraryName));
  if (!library.load()) return nullptr;
  auto factory = reinterpret_cast<vynresize::Factory>(library.resolve(vynresize::kFactoryName));
  if (!factory) return nullptr;
  return std::unique_ptr<vynresize::IResize>(factory());
}

}  // namespace vyn
