// Saved event-log files: read as UTF-8 when the bytes are valid UTF-8 (a leading byte-order
// mark dropped), otherwise as Windows-1252, where every byte value stands for one character and
// comes back unchanged. Writing a text gives Windows-1252 with every line ended by CR LF, and
// reading those bytes as Windows-1252 gives the text back with characters the code page lacks
// as "?".
#include <QStringDecoder>

#include "common/win1252.h"
#include "eventlog_print/event_log_file.h"
#include "fuzz_support.h"

namespace {
QString crLfLines(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    const QString text = eventLogFileText(bytes);

    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = strict.decode(bytes);
    if (!strict.hasError()) {
        const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        FUZZ_CHECK(text == asUtf8);
        FUZZ_CHECK(text.toUtf8() == body);
    } else {
        FUZZ_CHECK(text.size() == bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            FUZZ_CHECK(text[i] == Win1252::decodeByte(std::uint8_t(bytes[i])));
        FUZZ_CHECK(Win1252::encode(text) == bytes);
    }

    const QByteArray written = eventLogFileBytes(text);
    QString expected = crLfLines(text);
    for (QChar& c : expected) {
        bool ok = false;
        Win1252::encodeChar(c, &ok);
        if (!ok)
            c = QLatin1Char('?');
    }
    FUZZ_CHECK(Win1252::decode(written) == expected);
    // Every line break written is CR LF.
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == '\n')
            FUZZ_CHECK(i > 0 && written[i - 1] == '\r');
        if (written[i] == '\r')
            FUZZ_CHECK(i + 1 < written.size() && written[i + 1] == '\n');
    }
    return 0;
}
