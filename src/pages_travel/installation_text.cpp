/*
 * Normalises an entry through normaliseTextField, using one static 16-character rule whose second
 * part is sixteen "_" characters.
 */
#include "pages_travel/installation_text.h"

#include "common/text_field_rules.h"

QString normaliseInstallationText(const QString& entered)
{
    static const TextFieldRule rule{InstallationTextLength,
                                    QString(InstallationTextLength, QLatin1Char('_'))};
    return normaliseTextField(entered, rule);
}
