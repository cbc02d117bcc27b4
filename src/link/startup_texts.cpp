#include "link/startup_texts.h"

#include "common/language.h"

QString startProgressText(StartMoment moment, std::uint8_t languageCode)
{
    if (moment == StartMoment::Init)
        return QStringLiteral("Initialisierung ....");
    const bool en = english(languageCode);
    switch (moment) {
    case StartMoment::CheckLink:
        return en ? QStringLiteral("check data-link ....") : QStringLiteral("Verbindung prüfen ....");
    case StartMoment::Connected:
        return en ? QStringLiteral("connected ....,   receiving data ....")
                  : QStringLiteral("Verbindung .... ok,   Daten werden eingelesen ....");
    case StartMoment::NotConnected:
        return en ? QStringLiteral("not connected ...., offline-mode")
                  : QStringLiteral("keine Verbindung ...., Offline-Modus");
    case StartMoment::Init:
        break;
    }
    return QString();
}

QString programVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

bool isServiceModeChord(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_F7 && modifiers.testFlag(Qt::ShiftModifier)
           && modifiers.testFlag(Qt::AltModifier);
}

std::optional<TripChecks> tripRecordingChecks(std::uint8_t autoRecordOn, std::uint8_t autoRecordMode)
{
    if (autoRecordOn == 0 || autoRecordMode == 0)
        return TripChecks{false, false};
    if (autoRecordOn == 1 && autoRecordMode == 2)
        return TripChecks{true, false};
    if (autoRecordOn == 1 && autoRecordMode == 1)
        return TripChecks{false, true};
    return std::nullopt;
}

QStringList statusDisplayClearedFields()
{
    QStringList names = {"Text_Seriennummer", "Text_Version", "Text_Zeit", "Text_Strecke",
                         "Text_vIst", "Text_vSoll", "Text_Drehzahl", "Text_Zustand",
                         QStringLiteral("Text_Störung"), "Text_Option3", "Text_UNenn",
                         "Text_INenn", "Text_PMotor", "Text_cosphi", "Text_UZK",
                         "Text_fDrehfeld", "Text_fSchlupf", "Text_fTakt"};
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("Text_Signale%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("Text_Schütze%1").arg(i);
    names << "Text2" << "Text3";
    return names;
}
