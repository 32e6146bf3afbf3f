#pragma once
// The relay and sensor texts of the installation settings, as the protocol reads them at each
// command (the live texts of the installation window).
#include <QString>

namespace vyn::installationtexts {

// "None", "Normally Closed Contacts", "Normally Open Contacts", or "" when none is chosen.
QString RelayText();
// "Reed Switches/Dead Strip" or "Infrared Sensors".
QString SensorTypeText();

inline const QString kRelayNone = QStringLiteral("None");
inline const QString kRelayNormallyClosed = QStringLiteral("Normally Closed Contacts");
inline const QString kRelayNormallyOpen = QStringLiteral("Normally Open Contacts");
inline const QString kSensorInfrared = QStringLiteral("Infrared Sensors");

}  // namespace vyn::installationtexts
