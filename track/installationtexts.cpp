#include "track/installationtexts.h"

namespace vyn::installationtexts {
namespace {
QString relayText;
QString sensorTypeText;
}  // namespace

QString RelayText() { return relayText; }
QString SensorTypeText() { return sensorTypeText; }
void setRelayText(const QString& text) { relayText = text; }
void setSensorTypeText(const QString& text) { sensorTypeText = text; }

}  // namespace vyn::installationtexts
