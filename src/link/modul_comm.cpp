#include "link/modul_comm.h"

#include <type_traits>
#include <utility>

#include "common/link_busy.h"
#include "common/status_record.h"
#include "common/win1252.h"
#include "link/line.h"
#include "link/settings_file.h"

namespace {
const QByteArray CmdIdent = QByteArrayLiteral("AV?");
const QByteArray CmdVersion = QByteArrayLiteral("Av?");
const QByteArray CmdState = QByteArrayLiteral("AZ?");
const QByteArray CmdStatus = QByteArrayLiteral("AY?");
const QByteArray CmdParams = QByteArrayLiteral("AP?");
const QByteArray CmdTrip = QByteArrayLiteral("AZA");
const QByteArray CmdEventLogAll = QByteArrayLiteral("AEA");
const QByteArray CmdEventLogRest = QByteArrayLiteral("AEB");
const QByteArray CmdEventLogClear = QByteArrayLiteral("AEC");
const QString IdentPrefix = QStringLiteral("@VNYR4");

// Marks a request as under way for as long as it runs (requests call each other).
struct InTransfer {
    int& depth;
    explicit InTransfer(int& d) : depth(d) { ++depth; }
    ~InTransfer() { --depth; }
};
}

QString replyText(const QByteArray& reply, int from, int count)
{
    QString text;
    const int end = std::min<int>(reply.size(), from + count);
    text.reserve(std::max(0, end - from));
    for (int i = from; i < end; ++i)
        text.append(Win1252::decodeByte(static_cast<unsigned char>(reply[i])));
    return text;
}

ModulComm::ModulComm(AppContext& ctx, CommPort& port, LinkTimers& timers, Line& line,
                     const LinkClients& clients, SettingsFile& settings)
    : ctx_(ctx), port_(port), timers_(timers), line_(line), c_(clients), settings_(settings)
{
}

QString ModulComm::boxTitle() const { return QStringLiteral("COM") + ctx_.state.sw.ComPort; }

void ModulComm::report(const QString& phrase, const AppError& e)
{
    if (saidBefore(e))
        return;
    sayPortFailure(failureText(phrase, e, english()), e);
}

void ModulComm::sayPortFailure(const QString& text, const AppError& e)
{
    const SaidFailure said{text, boxTitle(), e.number() == ErrorNumber::PortNotPresent};
    ctx_.reporter.show(said.text, said.title);
    if (!saidUnanswered_.contains(said))
        saidUnanswered_.append(said);
}

void ModulComm::converterAnswered()
{
    deviceGoneSaid_ = false;   // the next time its device goes is said
    // A device said gone is there again: its box goes, also one on screen. Any other failure
    // said while the converter did not answer happened as said and its box stays; only one
    // still waiting behind a modal box has been outlived and does not open.
    for (const SaidFailure& said : std::exchange(saidUnanswered_, {})) {
        if (said.deviceGone)
            ctx_.reporter.withdraw(said.text, said.title);
        else
            ctx_.reporter.withdrawQueued(said.text, said.title);
    }
}

bool ModulComm::saidBefore(const AppError& e)
{
    if (e.number() != ErrorNumber::PortNotPresent)
        return false;
    const bool said = deviceGoneSaid_;
    deviceGoneSaid_ = true;
    return said;
}

void ModulComm::portFailed(const QString& phrase, const AppError& e)
{
    report(phrase, e);
    // The port failed (a device that vanished, a line that refuses the command): the link is
    // identified again, as after a reply that did not come.
    ctx_.state.sw.Online = false;
    ctx_.state.req.raise(Request::Reconnect);
    LinkBusy::release(ctx_.state.sw);
}

template <class Body, class Failed>
auto ModulComm::transfer(const Body& body, const Failed& failed)
{
    InTransfer inTransfer(depth_);
    try {
        return body();
    } catch (const AppError& e) {
        return failed(e);
    }
}

template <class Body>
auto ModulComm::request(const QString& phrase, const Body& body)
{
    using Answer = std::invoke_result_t<const Body&>;
    return transfer(body, [this, &phrase](const AppError& e) {
        portFailed(phrase, e);
        return Answer();
    });
}

int ModulComm::waitFor(int count, int limitMs)
{
    return port_.waitForCount(count, ctx_.clock.monotonicMs() + limitMs);
}

void ModulComm::openAndSend(const QByteArray& command, int inputLen)
{
    if (port_.portOpen())
        port_.setPortOpen(false);
    port_.setInputMode(1);
    port_.setInputLen(inputLen);
    port_.clearInBuffer();
    port_.setPortOpen(true);
    port_.output(command);
}

// ---- port set-up ----------------------------------------------------------------------------

bool ModulComm::Schnittstelle_konfigurieren(bool switchOnFailure)
{
    auto& sw = ctx_.state.sw;
    const auto setUp = [&] {
        port_.setCommPort(sw.ComPort.toInt());
        if (port_.portOpen())
            Schnittstelle_schließen();
        port_.setCommPort(sw.ComPort.toInt());
        port_.setSettings(QStringLiteral("19200,N,8,1"));
        port_.setNullDiscard(false);
        port_.setInBufferSize(InBufferSize);
        port_.clearInBuffer();
        port_.setInputLen(0);
        port_.setHandshaking(2);
        c_.view->setText_Blinklicht_Text(sw.ComPort);
        return true;
    };
    // A port that cannot be set up leaves the link as it is: the caller decides.
    return transfer(setUp, [&](const AppError& e) {
        report(QStringLiteral("Schnittstelle konfigurieren"), e);
        if (switchOnFailure)
            switchToOtherPort();
        return false;
    });
}

void ModulComm::switchToOtherPort()
{
    auto& sw = ctx_.state.sw;
    sw.ComPort = sw.ComPort == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    ctx_.state.SettingsBytes[SettingsFile::PortByte] = std::uint8_t(sw.ComPort.at(0).unicode());
    settings_.Initialisierungsdatei_schreiben();
    c_.portOptions->setOption_Comm1(sw.ComPort == QLatin1String("1"));
    c_.portOptions->setOption_Comm2(sw.ComPort == QLatin1String("2"));
    c_.view->setText_Blinklicht_Text(sw.ComPort);
}

void ModulComm::Schnittstelle_schließen()
{
    LinkBusy busy(ctx_.state.sw);
    // A port that fails to close is reported only: the link is freed as after a close.
    transfer(
        [&] {
            if (port_.portOpen())
                port_.setPortOpen(false);
        },
        [&](const AppError& e) { report(QStringLiteral("Schnittstelle schließen"), e); });
}

// ---- identification and versions ------------------------------------------------------------

void ModulComm::Verbindung_prüfen()
{
    auto& st = ctx_.state;
    LinkBusy busy(st.sw);
    const auto identify = [&] {
        if (port_.portOpen())
            port_.setPortOpen(false);
        // A port that cannot be set up has been reported and exchanged for the other one, which
        // this identification tries at once.
        const bool setUp = Schnittstelle_konfigurieren() || Schnittstelle_konfigurieren(false);
        if (setUp) {
            port_.setInputMode(1);
            if (port_.inBufferCount() > 0)
                port_.clearInBuffer();
            port_.setPortOpen(true);
            port_.output(CmdIdent);
            waitFor(IdentReplyLength, IdentTimeoutMs);
            if (port_.inBufferCount() >= IdentReplyLength)
                return replyText(port_.input(), 0, IdentReplyLength).startsWith(IdentPrefix);
        }
        return false;
    };
    // A failure has a box of its own and ends as an identification without a reply (below).
    const bool identified = transfer(identify, [&](const AppError& e) {
        if (saidBefore(e))
            return false;
        // The number follows its own label in this box.
        QString text = failureText(QStringLiteral("Verbindung prüfen; "), e, english());
        text.replace(text.indexOf(QLatin1String("\r\n")), 2, QStringLiteral("\r\nFehlernummer: "));
        sayPortFailure(text, e);
        return false;
    });
    if (identified) {
        converterAnswered();
        timers_.WatchdogReset();
        st.sw.Online = true;
        st.sw.DeviceIdentified = true;
        c_.view->setText_Online(QStringLiteral("Online"));
    } else {
        // No reply, a wrong one, or a port that could not be used: offline, and the converter
        // is asked again 10 s later, whatever kept it from answering.
        timers_.setTimerEnabled(LinkTimer::Timer_Reconnect, true);
        st.sw.Online = false;
        st.sw.DeviceIdentified = false;
        c_.view->setText_Online(QStringLiteral("Offline"));
        c_.view->setText_Option1_BackColor(st.colours.yellow);
        c_.view->setText_Option1_ForeColor(st.colours.black);
    }
}

void ModulComm::V25_Versionsstring_anfordern()
{
    auto& st = ctx_.state;
    request(QStringLiteral("V25 Versionsstring anfordern"), [&] {
        openAndSend(CmdVersion);
        if (waitFor(VersionReplyLength, ReplyTimeoutMs) < VersionReplyLength) {
            // A silent converter is identified again, as after a live-state time-out.
            st.sw.Online = false;
            st.req.raise(Request::Reconnect);
        }
        if (port_.inBufferCount() < VersionReplyLength)
            return;
        const QByteArray reply = port_.input();
        st.req.raise(Request::ReadState);
        timers_.WatchdogReset();
        st.link.VersionText1 = replyText(reply, 4, 15);
        st.link.VersionText2 = replyText(reply, 20, 16);
        c_.view->setText_Version(st.link.VersionText1 + QStringLiteral("   ") + st.link.VersionText2);
    });
}

// ---- live state and controller status -------------------------------------------------------

void ModulComm::V25_Zustand_anfordern()
{
    auto& st = ctx_.state;
    request(QStringLiteral("V25-Zustand anfordern"), [&] {
        openAndSend(CmdState);
        if (waitFor(StateRecordLength, ReplyTimeoutMs) < StateRecordLength) {
            st.sw.Online = false;
            st.req.raise(Request::Reconnect);
        }
        if (port_.inBufferCount() != StateRecordLength)
            return;
        const QByteArray record = port_.input();
        timers_.WatchdogReset();
        timers_.setTimerEnabled(LinkTimer::Timer_Commcount, false);
        ++st.link.StatePollCount;
        c_.status->Statusanzeige_aktualisieren(record);
        c_.trips->liveStateSeen(st.sw.TripActive);
        if (st.link.StatePollCount == 4) {
            st.link.StatePollCount = 0;
            st.req.raise(Request::ReadStatus);
        } else {
            st.req.raise(Request::ReadState);
        }
        st.sw.Online = true;
        c_.view->setText_Online(QStringLiteral("Online"));
        timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, true);
    });
}

bool ModulComm::V25_Status_anfordern()
{
    auto& st = ctx_.state;
    LinkBusy busy(st.sw);
    return request(QStringLiteral("V25 Status anfordern"), [&] {
        if (port_.portOpen())
            port_.setPortOpen(false);
        timers_.WatchdogReset();
        openAndSend(CmdStatus);
        if (waitFor(StatusRecordLength, ReplyTimeoutMs) < StatusRecordLength) {
            st.req.raise(Request::Reconnect);
            st.sw.Online = false;
        }
        st.buf.StatusRecordBuffer = port_.input();
        const QByteArray& r = st.buf.StatusRecordBuffer;
        // Fewer than two bytes count as a wrong header: the loop asks again.
        if (r.size() >= 2 && r[0] == '@' && r[1] == 'Y') {
            c_.status->V25_Status_aktualisieren(r);
            st.req.raise(Request::ReadState);
        } else {
            st.req.raise(Request::ReadStatus);
        }
        c_.trips->statusReplied(r);
        timers_.WatchdogReset();
        return checkStatusRecord(r) == StatusRecordCheck::Valid;
    });
}

// ---- parameter set --------------------------------------------------------------------------

void ModulComm::Parametersatz_anfordern()
{
    auto& st = ctx_.state;
    request(QStringLiteral("Parametersatz anfordern"), [&] {
        timers_.WatchdogReset();
        openAndSend(CmdParams);
        const int got = waitFor(ParamReadReplyLength, ReplyTimeoutMs);
        // A device pulled under the wait is said as gone (the port's failure), not as a time-out.
        const int waiting = port_.inBufferCount();
        if (got < ParamReadReplyLength)
            ctx_.reporter.show(QStringLiteral("TimeOut: Parametersatz anfordern! "), boxTitle());
        if (waiting != ParamReadReplyLength)
            return;
        const QByteArray reply = port_.input();
        st.buf.ParamReadReplyBuffer = reply;
        timers_.WatchdogReset();
        c_.parameters->Parameter_einlesen(reply);
    });
}

void ModulComm::Parametersatz_senden(const QByteArray& frame)
{
    auto& st = ctx_.state;
    LinkBusy busy(st.sw);
    request(QStringLiteral("Parametersatz senden"), [&] {
        c_.view->setText_Option1_BackColor(st.colours.orange);
        if (frame.size() != WriteFrameLength) {
            // No frame: nothing is sent, and the link stays online. No port failure: the box
            // stays whatever the converter answers next.
            ctx_.reporter.show(failureText(QStringLiteral("Parametersatz senden"),
                                           AppError::subscriptOutOfRange(), english()),
                               boxTitle());
            return;
        }
        if (port_.portOpen())
            port_.setPortOpen(false);
        port_.setInputMode(1);
        port_.setOutBufferSize(WriteFrameLength);
        port_.setPortOpen(true);
        port_.output(frame);
        timers_.WatchdogReset();
        st.req.raise(Request::ReadState);
        st.confirm.WriteConfirmPending = true;
        st.confirm.WriteCheckCount = 0;
        st.link.StatePollCount = 0;
    });
}

// ---- long replies ---------------------------------------------------------------------------

void ModulComm::Fahrtaufzeichnung_anfordern(const Reception& reception)
{
    LinkBusy busy(ctx_.state.sw);
    request(QStringLiteral("Fahrtaufzeichnung anfordern"), [&] {
        openAndSend(CmdTrip);
        timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
        line_.begin(reception);
        busy.handOver();   // the reception gives the line back when it ends
    });
}

void ModulComm::Ereignislog_alle_anfordern()
{
    auto& st = ctx_.state;
    LinkBusy busy(st.sw);
    request(QStringLiteral("Ereignislog (alle) anfordern"), [&] {
        openAndSend(CmdEventLogAll);
        c_.eventLog->setEreignislog_Label1(english() ? QStringLiteral("receiving .............")
                                              : QStringLiteral("Einen Moment bitte ........"));
        timers_.WatchdogReset();
        line_.begin(eventLogReception(true, ctx_.clock.monotonicMs()));
        busy.handOver();   // the reception gives the line back when it ends
    });
}

void ModulComm::Ereignislog_Rest_anfordern()
{
    auto& st = ctx_.state;
    LinkBusy busy(st.sw);
    request(QStringLiteral("Ereignislog (Rest) anfordern"), [&] {
        st.req.withdraw(Request::ReadEventLogRest);
        openAndSend(CmdEventLogRest, EventLogRestInputLen);
        c_.eventLog->setEreignislog_Label1(english() ? QStringLiteral("receiving ...")
                                              : QStringLiteral("Einen Moment bitte ..."));
        timers_.WatchdogReset();
        line_.begin(eventLogReception(false, ctx_.clock.monotonicMs()));
        busy.handOver();   // the reception gives the line back when it ends
    });
}

bool ModulComm::Ereignislog_löschen()
{
    LinkBusy busy(ctx_.state.sw);
    return request(QStringLiteral("Ereignislog löschen"), [&] {
        if (port_.portOpen())
            port_.setPortOpen(false);
        port_.clearInBuffer();
        port_.setPortOpen(true);
        port_.output(CmdEventLogClear);
        return true;
    });
}

void ModulComm::Terminal_Emulation()
{
    auto& st = ctx_.state;
    // The rest of a reply the window cut short is waited out first, so that the terminal
    // does not show it; the request stays for the next tick.
    if (line_.settling())
        return;
    LinkBusy busy(st.sw);
    const auto open = [&] {
        if (port_.portOpen())
            port_.setPortOpen(false);
        port_.setInputMode(1);
        port_.setInputLen(0);
        port_.setPortOpen(true);
        st.req.withdraw(Request::Terminal);
        timers_.setTimerEnabled(LinkTimer::TerminalTimer, true);
        busy.handOver();   // the terminal's window has the line until it closes
    };
    // A port that fails here is reported only (the link stays online); the window keeps the
    // line, and its timer opens the port again once it can be used.
    transfer(open, [&](const AppError& e) {
        report(QStringLiteral("Terminal Emulation"), e);
        st.req.withdraw(Request::Terminal);
        timers_.setTimerEnabled(LinkTimer::TerminalTimer, true);
    });
}
