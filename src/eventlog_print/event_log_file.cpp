/*
 * Converts event-log text to and from files. It proposes a file name from the serial number and
 * the time, writes text as Windows-1252 with CR LF line ends, reads either UTF-8 or Windows-1252,
 * and shortens long paths for the status line.
 */
#include "eventlog_print/event_log_file.h"

#include <QStringDecoder>

#include "common/win1252.h"
#include "parameters/parameter_files.h"

QString eventLogFileProposal(const QString& serialNumberRead, const QDateTime& now)
{
    return QStringLiteral("Errorlog-") + sanitiseFileNamePart(serialNumberRead)
           + QLatin1Char('-') + now.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
}

QByteArray eventLogFileBytes(const QString& text)
{
    QString t = text;
    // The order matters. CR LF and any lone CR become LF first, so the last step gives each line
    // exactly one CR LF. For example, "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return Win1252::encode(t);
}

QString eventLogFileText(const QByteArray& bytes)
{
    // A stateless decoder flags any invalid sequence in the bytes. Such a file is then read again
    // as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Win1252::decode(bytes);
}

QString eventLogPathForLabel(const QString& path)
{
    if (path.size() <= 42)
        return path;
    // Example: a 60-character path becomes 11 + 3 + 42 = 56 characters.
    return path.left(11) + QStringLiteral("...") + path.right(42);
}
