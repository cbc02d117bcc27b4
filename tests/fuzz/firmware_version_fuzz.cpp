// The firmware-version reply ("Av?"): a reply of 40 bytes or more gives the version texts from
// bytes 4-18 and 20-35, each byte its Windows-1252 character; a shorter one changes neither. The
// version text gives major, minor and build only when characters 4, 6-7 and 9-11 each hold a
// whole number (blanks around it allowed), and a version written back in that form parses to
// the same numbers.
#include "../link/link_rig.h"
#include "common/win1252.h"
#include "eventlog_print/event_log_records.h"
#include "fuzz_support.h"

namespace {
bool wholeNumber(const QString& part)
{
    const QString t = part.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString textOf(const QByteArray& b, int from, int count)
{
    QString t;
    for (int i = from; i < std::min<int>(int(b.size()), from + count); ++i)
        t += Win1252::decodeByte(std::uint8_t(b[i]));
    return t;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray reply = fuzz::bytes(data, size);
    LinkRig rig;
    rig.online();
    rig.st.link.VersionText1 = QStringLiteral("before");
    rig.port.setPortOpen(true);
    rig.port.answerOnce("Av?", reply);
    rig.comm.V25_Versionsstring_anfordern();
    const QString text1 = rig.st.link.VersionText1;
    if (reply.size() < 40) {
        FUZZ_CHECK(text1 == QStringLiteral("before"));
        return 0;
    }
    FUZZ_CHECK(text1 == textOf(reply, 4, 15));
    FUZZ_CHECK(rig.st.link.VersionText2 == textOf(reply, 20, 16));

    const std::optional<FirmwareVersion> v = parseFirmwareVersion(text1);
    const bool parts = wholeNumber(text1.mid(3, 1)) && wholeNumber(text1.mid(5, 2))
                       && wholeNumber(text1.mid(8, 3));
    FUZZ_CHECK(v.has_value() == parts);
    if (!v)
        return 0;
    FUZZ_CHECK(v->major >= 0 && v->major <= 9 && v->minor >= 0 && v->minor <= 99);
    FUZZ_CHECK(v->build >= 0 && v->build <= 999);
    const QString again = QStringLiteral("V  %1.%2.%3")
                              .arg(v->major)
                              .arg(v->minor, 2, 10, QLatin1Char('0'))
                              .arg(v->build, 3, 10, QLatin1Char('0'));
    const std::optional<FirmwareVersion> w = parseFirmwareVersion(again);
    FUZZ_CHECK(w && w->major == v->major && w->minor == v->minor && w->build == v->build);
    const EventLayout layout = eventLayoutFor(*v);
    FUZZ_CHECK(layout == eventLayoutFor(*w));
    return 0;
}
