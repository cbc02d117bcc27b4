/*
 * Builds the help window's text in German or English from fixed lines and the maker's address and
 * numbers, joined into one string.
 */
#include "common/help_text.h"

#include <QStringList>

#include "common/maker_details.h"

QString helpText(bool english)
{
    // The maker constants are char16_t strings; this turns each into a QString.
    const auto s = [](const char16_t* t) { return QString::fromUtf16(t); };
    const QStringList lines = {
        english ? QStringLiteral("sorry, the help-function isn't implemented yet! ....")
                : QStringLiteral("Die Hilfefunktion ist leider noch nicht implementiert! ...."),
        QString(),
        english ? QStringLiteral("    ... in the case of any problems with this software, report to us.")
                : QStringLiteral("    ... Sollten Sie mit dieser Software Probleme haben, so sagen Sie es uns."),
        QString(),
        s(Maker::CompanyName),
        s(Maker::Street),
        s(Maker::Town),
        QString(),
        (english ? QStringLiteral("phone: ") : QStringLiteral("Tel.: ")) + s(Maker::Phone),
        (english ? QStringLiteral("fax:") : QStringLiteral("FAX:")) + s(Maker::Fax),
    };
    // join puts CR LF only between entries: ten entries give nine pairs.
    return lines.join(QStringLiteral("\r\n"));
}
