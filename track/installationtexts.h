#pragma once
// The relay and sensor texts of the installation settings, as the protocol reads them at each
// command: "None", "Normally Closed Contacts", "Normally Open Contacts"; "Infrared Sensors" or
// another sensor text.
#include <QString>

namespace vyn::installationtexts {

QString RelayText();
QString SensorTypeText();
void setRelayText(const QString& text);
void setSensorTypeText(const QString& text);

inline const QString kRelayNone = QStringLiteral("None");
inline const QString kRelayNormallyClosed = QStringLiteral("Normally Closed Contacts");
inline const QString kRelayNormallyOpen = QStringLiteral("Normally Open Contacts");
inline const QString kSensorInfrared = QStringLiteral("Infrared Sensors");

}  // namespace vyn::installationtexts
