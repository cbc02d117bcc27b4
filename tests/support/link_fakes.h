#pragma once
// Recording stand-ins for what the link talks to: the windows' fields, its timers and lamps,
// and the subsystems that take its replies. Plus replies as a converter sends them.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/link_seams.h"
#include "common/program_state.h"
#include "link/link_clients.h"
#include "link/link_timers.h"
#include "link/reception_views.h"

// Every window the link writes, in one recorder.
class RecordingLinkView : public LinkView,
                          public EventLogView,
                          public TripProgressView,
                          public PortOptionsView {
public:
    QStringList calls;   // "Text_Online=Online", "Text_Option1.Back=32768", ...
    QString Text_Online, Text_Version, Text_Option3, Text_Zeit, Text_Blinklicht, Label1, RichTextBox1;
    QString Command_Pause;
    BgrColour Option1Back = 0, Option1Fore = 0, Option3Back = 0, Option3Fore = 0;
    bool Option3Bold = false;
    int Option_Comm = 0;

    void setText_Online(const QString& t) override { Text_Online = t; calls << "Text_Online=" + t; }
    void setText_Option1_BackColor(BgrColour c) override
    {
        Option1Back = c;
        calls << QStringLiteral("Text_Option1.Back=%1").arg(c);
    }
    void setText_Option1_ForeColor(BgrColour c) override
    {
        Option1Fore = c;
        calls << QStringLiteral("Text_Option1.Fore=%1").arg(c);
    }
    QString Text_Option1;
    void setText_Option1_Text(const QString& t) override { Text_Option1 = t; }
    void setText_Blinklicht_Text(const QString& t) override { Text_Blinklicht = t; }
    void setCommand_Pause_Caption(const QString& c) override { Command_Pause = c; }
    void setText_Version(const QString& t) override { Text_Version = t; calls << "Text_Version=" + t; }
    void setText_Option3(const QString& t) override { Text_Option3 = t; calls << "Text_Option3=" + t; }
    void setText_Option3_Style(BgrColour back, BgrColour fore, bool bold) override
    {
        Option3Back = back;
        Option3Fore = fore;
        Option3Bold = bold;
    }
    void setText_Zeit(const QString& t) override { Text_Zeit = t; }
    void setEreignislog_Label1(const QString& t) override { Label1 = t; calls << "Label1=" + t; }
    void appendEreignislog_Label1(const QString& t) override { Label1 += t; }
    void setEreignislog_RichTextBox1(const QString& t) override
    {
        RichTextBox1 = t;
        calls << "RichTextBox1=" + t;
    }
    void showEreignislog_TripWait() override { calls << QStringLiteral("TripWait"); }
    void showEreignislog_Cut(bool english) override
    {
        calls << QStringLiteral("Cut %1").arg(english ? "en" : "de");
    }
    void setOption_Comm1(bool on) override { if (on) Option_Comm = 1; }
    void setOption_Comm2(bool on) override { if (on) Option_Comm = 2; }
};

class RecordingLinkTimers : public LinkTimers {
public:
    bool enabled[LinkTimerCount] = {};
    QStringList calls;   // "Timer_Reconnect on", "WatchdogReset", "lamp green", ...
    int watchdogResets = 0;

    void setTimerEnabled(LinkTimer t, bool on) override
    {
        enabled[int(t)] = on;
        calls << QStringLiteral("%1 %2").arg(int(t)).arg(on ? "on" : "off");
    }
    bool isTimerEnabled(LinkTimer t) const override { return enabled[int(t)]; }
    int interval[LinkTimerCount] = {};
    void setTimerInterval(LinkTimer t, int ms) override { interval[int(t)] = ms; }
    bool on(LinkTimer t) const { return enabled[int(t)]; }
    void WatchdogReset() override { ++watchdogResets; enabled[int(LinkTimer::Timer_Watchdog)] = true; }
    void ActivityLampGreen() override { calls << QStringLiteral("lamp green"); }
    void ActivityLampOrange() override { calls << QStringLiteral("lamp orange"); }
};

// A reply coming in (or none), as the views see it: joins and withdrawals change what it is for.
class RecordingReceptionViews : public ReceptionViews {
public:
    std::optional<ReceptionKind> comingIn;
    bool wanted = true;      // an event log: its view wants it
    bool shown = false;      // a trip record: the technician asked for it

    bool receiving(ReceptionKind kind) const override { return comingIn == kind; }
    bool joinTripRecordByHand() override
    {
        if (comingIn != ReceptionKind::TripRecord)
            return false;
        shown = true;
        return true;
    }
    bool joinEventLog(ReceptionKind kind) override
    {
        if (comingIn != kind)
            return false;
        wanted = true;
        return true;
    }
    void withdrawTripRecordFromView() override { shown = false; }
    void withdrawEventLogFromView() override { wanted = false; }
};

// The decoders and the parameter set: count the calls, keep the last reply each was handed, and
// act as the real ones do on the shared switches (a loaded set, a trip's samples), as far as the
// link's tests need it.
class RecordingSeams : public StatusDecoders, public ParameterSetService,
                       public TripRecordReceiver, public EventLogReceiver {
public:
    explicit RecordingSeams(ProgramState& s) : st(s) {}
    ProgramState& st;
    int stateDecoded = 0, statusDecoded = 0, paramsLoaded = 0, packed = 0, restored = 0,
        tripsReceived = 0, eventLogsReceived = 0;
    bool packingAllowed = true;
    std::function<void()> onStateRecord;   // e.g. raise TripActive
    QByteArray stateRecord, paramReply, tripRecord, eventLog;   // the last handed on

    void Statusanzeige_aktualisieren(const QByteArray& r) override
    {
        ++stateDecoded;
        stateRecord = r;
        if (onStateRecord)
            onStateRecord();
    }
    void V25_Status_aktualisieren(const QByteArray& r) override
    {
        ++statusDecoded;
        if (r.size() >= 37)   // stored samples, as this test converter reports them
            st.sw.TripSamplesAvailable = std::int16_t(quint8(r[33]) | (quint8(r[34]) << 8));
    }
    void Parameter_einlesen(const QByteArray& r) override
    {
        ++paramsLoaded;
        paramReply = r;
        st.sw.ParamsLoaded = true;
    }
    std::optional<QByteArray> Parameter_übernehmen() override
    {
        ++packed;
        if (!packingAllowed)
            return std::nullopt;
        return QByteArray("Ap") + QByteArray(514, '\0');
    }
    void Parameter_wiederherstellen() override { ++restored; }
    void tripRecordReceived(const QByteArray& r, int, TripRecordFor whom) override
    {
        ++tripsReceived;
        tripRecord = r;
        tripFor = whom;
        if (onTripRecord)
            onTripRecord();
    }
    TripRecordFor tripFor;   // whom the last record was for
    int tripFailures = 0;    // fetches that brought no record
    TripFetchFailure lastFailure = TripFetchFailure::NoAnswer;
    void tripRecordFailed(TripRecordFor whom, TripFetchFailure why) override
    {
        ++tripFailures;
        tripFor = whom;
        lastFailure = why;
    }
    int tripsCut = 0;        // records cut short by a port taken, and asked for again
    QByteArray cutBegun;     // what had come of the last one
    void tripRecordCut(TripRecordFor whom, const QByteArray& begun, int) override
    {
        ++tripsCut;
        tripFor = whom;
        cutBegun = begun;
    }
    // What the recording was told of the converter, and what it answers the link.
    int liveStates = 0, tripsBegun = 0, statusReplies = 0, fetchesSent = 0, fetchesEnded = 0,
        tooLong = 0;
    bool tripRunning = false;
    bool wantsTrip = false, owesTrip = false;
    void liveStateSeen(bool running) override
    {
        ++liveStates;
        tripsBegun += running && !tripRunning;
        tripRunning = running;
    }
    void statusReplied(const QByteArray&) override { ++statusReplies; }
    bool recordingWantsTrip() const override { return wantsTrip; }
    bool recordingOwesTrip() const override { return owesTrip; }
    bool takesFetch = true;   // a fetch offered to the recording is taken
    bool recordingTakesFetch() override
    {
        ++fetchesSent;
        return takesFetch;
    }
    void recordingFetchEnded() override { ++fetchesEnded; }
    void recordingTripTooLong() override { ++tooLong; }
    std::function<void()> onTripRecord;   // what the build does on receipt (e.g. its pause)
    void eventLogReceived(const QByteArray& r, int bytesSeen) override
    {
        ++eventLogsReceived;
        eventLog = r;
        eventLogBytesSeen = bytesSeen;
    }
    int eventLogBytesSeen = 0;
};

// The link's clients: the main window's view and the recorded receivers.
inline LinkClients recordingClients(LinkView& view, RecordingSeams& seams)
{
    LinkClients c;
    c.view = &view;
    c.status = &seams;
    c.parameters = &seams;
    c.trips = &seams;
    c.events = &seams;
    return c;
}

// The same with every window the link writes recorded.
inline LinkClients recordingClients(RecordingLinkView& view, RecordingSeams& seams)
{
    LinkClients c = recordingClients(static_cast<LinkView&>(view), seams);
    c.eventLog = &view;
    c.tripProgress = &view;
    c.portOptions = &view;
    return c;
}

namespace Replies {
QByteArray ident(const QByteArray& id = "NYR4");          // 30 bytes "@V" + id + filler
QByteArray version(const QByteArray& text1, const QByteArray& text2);   // 40 bytes
QByteArray state(int length = 58);                          // "@Z" + filler
QByteArray status(int storedSamples = 0, int length = 37);  // "@Y", samples at 33-34, sum right
QByteArray params(int length = 514);                        // "@P" + image
QByteArray tripRecord(int samples);                         // "@I" + 58 bytes a sample
}

class FakeCommPort;
// A converter that answers the identification, version, live-state, status and set requests,
// every time they come.
void answerPolls(FakeCommPort& port, int storedSamples = 0);
