/*
 * Fetches both texts from the application settings on each call, keeping no copy.
 */
#include "track/installationtexts.h"

#include "settings/appsettings.h"

namespace vyn::installationtexts {

QString RelayText() { return appSettings().relayTypeText(); }
QString SensorTypeText() { return appSettings().sensorTypeText(); }

}  // namespace vyn::installationtexts
