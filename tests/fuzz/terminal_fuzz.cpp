// The terminal mode's byte handling: what arrives is shown in both monitors, a line feed as
// "<13>" and a line break, 32..127 as a blank and the character, every other byte as a blank;
// the monitors keep the newest part of it and never grow past their bound. What is typed goes
// out as its Windows-1252 bytes and a carriage return. Option bits 0-2 choose how the bytes are
// split into arrivals, bits 3-7 how often the input repeats (to reach the bound).
#include "common/win1252.h"
#include "fuzz_support.h"
#include "link/modem_link.h"
#include "link/terminal_traffic.h"
#include "support/fake_comm_port.h"
#include "support/timed_link.h"

namespace {
struct Host : TerminalHost {
    void showTerminalWindow(const QString&) override {}
    void hideTerminalWindow(const QString&) override {}
    void setText_Option2(const QString&) override {}
};

QString shownFor(const QByteArray& bytes)
{
    QString t;
    for (char c : bytes) {
        const auto b = std::uint8_t(c);
        if (b == 10)
            t += QStringLiteral("<13>\r\n");
        else if (b >= 32 && b <= 127)
            t += QLatin1Char(' ') + QChar(char16_t(b));
        else
            t += QLatin1Char(' ');
    }
    return t;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Split in = fuzz::split(data, size);
    const QByteArray& bytes = in.rest;
    FUZZ_CHECK(terminalDisplayText(bytes) == shownFor(bytes));
    FUZZ_CHECK(terminalLine(Win1252::decode(bytes)) == bytes + '\r');

    TimedLink<FakeCommPort> link(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    Host host;
    ModemLink modem{link.ctx, link.port, link.timers, link.line, link.clients, host};
    link.port.setPortOpen(true);
    modem.openWindow(TerminalWindow::Terminal);

    const int chunk = 1 + (in.options & 7) * 37;
    const int repeats = 1 + (in.options >> 3);
    QString all;
    for (int r = 0; r < repeats && !bytes.isEmpty() && all.size() <= 2 * TerminalMonitor::MaxChars; ++r) {
        for (qsizetype at = 0; at < bytes.size(); at += chunk) {
            const QByteArray part = bytes.mid(at, chunk);
            link.port.arrive(part);
            modem.TerminalTimer_Timer();
            all += shownFor(part);
        }
    }
    for (TerminalWindow w : {TerminalWindow::Modem, TerminalWindow::Terminal}) {
        const QString& text = modem.monitor(w).text();
        FUZZ_CHECK(text.size() <= TerminalMonitor::MaxChars);
        FUZZ_CHECK(all.endsWith(text));
        FUZZ_CHECK(text.size() >= std::min<qsizetype>(all.size(), TerminalMonitor::MaxChars * 3 / 4));
    }
    modem.closeWindow(TerminalWindow::Terminal);
    return 0;
}
