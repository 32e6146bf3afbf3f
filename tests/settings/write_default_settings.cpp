// Writes the default settings files into a folder: the copies shipped in dist/VynDat.
//   write_default_settings <folder>
#include "common/textfile.h"
#include "settings/defaults.h"

#include <QDir>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
  const auto files = vyn::defaultSettingsFiles();
  for (auto it = files.begin(); it != files.end(); ++it) vyn::writeFileBytes(folder + it.key(), it.value());
  return 0;
}
