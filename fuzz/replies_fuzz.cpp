// The track interface's replies on any bytes: the version reply of both protocols (read up to its
// LF within the wait) and the sensor-status reply of the sensor test. The first byte chooses the
// sensor type; the rest is what the interface sends.
#include "model/racestate.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "track/clsprotocol10.h"
#include "track/clsprotocol3.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  vyn::ScopedTestServices seams;
  static const auto fresh = std::make_unique<vyn::RaceState>();  // made once: the state is large
  vyn::g = *fresh;
  vyn::g.NumLanes = 8;
  vyn::appSettings().installationControls.SensorIndex = int16_t(data[0] & 1);
  const QByteArray reply(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  vyn::MemoryLink link;
  vyn::setMSComm1(&link);
  link.setPortOpen(true);
  // The reply arrives while the program waits for it.
  bool sent = false;
  link.onWait([&](int ms) {
    if (!sent) link.feed(reply);
    sent = true;
    seams.clock.advance(ms);
  });

  vyn::clsProtocol3 line;
  line.InitSensorBits();
  const QString version = line.GetVersion(false);
  if (version.size() > vyn::track::kMaxReply) std::abort();
  sent = false;
  vyn::clsProtocol10 packets;
  if (packets.GetVersion2().size() > vyn::track::kMaxReply) std::abort();

  link.DiscardInput();
  link.feed(reply);
  line.SensorVerification();
  for (int lane = 1; lane <= 8; ++lane) {
    const int16_t status = line.SensorStatus()[size_t(lane)];
    if (status != 0 && status != 1) std::abort();
  }
  vyn::setMSComm1(nullptr);
  return 0;
}
