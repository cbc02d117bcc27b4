/*
 * Supplies the start window's fixed texts and decisions: the progress line for each start moment
 * in German or English, the version string built from the version constants, the key chord for the
 * service mode, and the check-box states derived from the two trip-recording settings bytes.
 */
#include "link/startup_texts.h"

#include "common/language.h"

QString startProgressText(StartMoment moment, std::uint8_t languageCode)
{
    // Answered before the language is looked at, so this text is German whatever the code.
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
    // Reached only for a value outside the listed moments.
    return QString();
}

QString programVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

bool isServiceModeChord(int key, Qt::KeyboardModifiers modifiers)
{
    // Extra modifiers such as Ctrl do not stop the chord.
    return key == Qt::Key_F7 && modifiers.testFlag(Qt::ShiftModifier)
           && modifiers.testFlag(Qt::AltModifier);
}

std::optional<TripChecks> tripRecordingChecks(std::uint8_t autoRecordOn, std::uint8_t autoRecordMode)
{
    // A zero in either byte unchecks both boxes.
    if (autoRecordOn == 0 || autoRecordMode == 0)
        return TripChecks{false, false};
    if (autoRecordOn == 1 && autoRecordMode == 2)
        return TripChecks{true, false};
    if (autoRecordOn == 1 && autoRecordMode == 1)
        return TripChecks{false, true};
    // Any other pair, such as on 1 with mode 3, or on 2, leaves the boxes as they are.
    return std::nullopt;
}
