// The port map file SerialPorts.txt on any bytes: only ports 1..16 with a device path come out.
#include "fuzzfolder.h"

#include "platform/serial/portmap.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vynfuzz::useOwnDataFolder();
  vynfuzz::putFile(QStringLiteral("settings/") + QString::fromLatin1(vyn::serialports::kPortMapFile),
                   QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  const QMap<int, QString> map = vyn::serialports::ReadPortMap(vyn::SettingsFolder);
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    if (it.key() < vyn::serialports::kFirstPort || it.key() > vyn::serialports::kLastPort) std::abort();
    if (it.value().isEmpty()) std::abort();
  }
  return 0;
}
