#pragma once
// Trip records made by a small builder, recording stand-ins for what the trip recording writes
// outside itself, and a rig with the trip's core parts on a frame model in the home view.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "common/command_table.h"
#include "common/link_pause.h"
#include "common/number_format.h"
#include "support/link_fakes.h"
#include "common/frame_names.h"
#include "support/control_print.h"
#include "support/recording_reporter.h"
#include "trip/trip_builder.h"
#include "trip/trip_commands.h"
#include "trip/trip_record.h"

struct LocaleGuard {
    QLocale saved;
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(saved); }
};
inline QLocale germanLocale() { return QLocale(QLocale::German, QLocale::Germany); }

// One 58-byte sample, its fields set by name in the record's units.
struct Sample {
    QByteArray b = QByteArray(58, '\0');

    Sample& byte(int at, int v)
    {
        b[at] = char(v & 0xFF);
        return *this;
    }
    Sample& u16(int at, int v)
    {
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
        return *this;
    }
    Sample& s0(int bits) { return byte(2, bits); }
    Sample& s1(int bits) { return byte(3, bits); }
    Sample& s2(int bits) { return byte(4, bits); }
    Sample& timeMs(quint32 ms)
    {
        for (int i = 0; i < 4; ++i)
            b[6 + i] = char((ms >> (8 * i)) & 0xFF);
        return *this;
    }
    Sample& distanceMm(int mm) { return u16(10, mm); }
    Sample& vIst(int mmS) { return u16(30, mmS); }       // two's complement for negatives
    Sample& phase(int p) { return byte(32, p); }
    Sample& nMot(int rpm) { return u16(36, rpm); }
    Sample& vSoll(int mmS) { return u16(38, mmS); }
    Sample& aSoll(int mmS2) { return u16(40, mmS2); }   // 0.1 cm/s²
    Sample& U(int v) { return u16(42, v); }
    Sample& I(int a) { return u16(44, a); }
    Sample& fD(int hz) { return u16(46, hz); }
    Sample& fs(int tenthHz) { return u16(48, tenthHz); }
    Sample& UZK(int v) { return u16(52, v); }
    Sample& fClk(int hz) { return u16(54, hz); }
    Sample& cosPhi(int hundredths) { return u16(56, hundredths); }

    // Constant travel with v2 at `mmS`, drawing `current` A at 400 V, cos φ 0.8, UZK 560 V.
    static Sample constant(int mmS, int current = 20)
    {
        return Sample().s0(0x02 | 0x40).vIst(mmS).vSoll(mmS).nMot(mmS * 3 / 2).U(350).I(current)
            .cosPhi(80).UZK(560);
    }
};

// "@I" and the samples.
inline QByteArray tripRecord(std::initializer_list<Sample> samples)
{
    QByteArray r("@I");
    for (const Sample& s : samples)
        r += s.b;
    return r;
}
inline QByteArray tripRecord(const std::vector<Sample>& samples)
{
    QByteArray r("@I");
    for (const Sample& s : samples)
        r += s.b;
    return r;
}

class RecordingTripMainWindow : public TripMainWindow {
public:
    QString Text_Option3;
    bool Text_Option3_Visible = true;
    int ProgressBar1 = 0;
    bool ProgressBar1_Visible = false;
    int samplingRestarts = 0;
    QStringList messages;   // every text the message line got

    // As the status display does: an emptied line shows the standing note.
    QString standingNote;
    void setText_Option3(const QString& t) override
    {
        Text_Option3 = t.isEmpty() ? standingNote : t;
        messages << Text_Option3;
    }
    QString notes[StandingNoteCount];
    void setStandingNote(StandingNote which, const QString& t) override
    {
        notes[int(which)] = t;
        QString note;
        for (const QString& n : notes)
            if (note.isEmpty())
                note = n;
        if (Text_Option3 == standingNote)
            Text_Option3 = note;
        standingNote = note;
    }
    void setText_Option3_Visible(bool v) override { Text_Option3_Visible = v; }
    void setProgressBar1_Value(int v) override { ProgressBar1 = v; }
    void setProgressBar1_Visible(bool v) override { ProgressBar1_Visible = v; }
    void restartEfficiencySampling() override { ++samplingRestarts; }
    QList<QPair<int, int>> tripBar;   // value, maximum of the trip bar's progress bar
    void setTripBarProgress(int value, int maximum) override { tripBar << qMakePair(value, maximum); }
};

class RecordingEfficiencyPage : public EfficiencyPageInputs {
public:
    struct Inputs {
        QString power, speed;
    };
    Inputs empty, loaded;
    int writes = 0;
    void setRunInputs(EfficiencyRun run, const QString& power, const QString& speed) override
    {
        (run == EfficiencyRun::Empty ? empty : loaded) = {power, speed};
        ++writes;
    }
};

class RecordingSaver : public TripRecordSaver {
public:
    int folderPrepared = 0;
    bool folderFails = false;
    QStringList names;
    QList<QByteArray> records;
    void prepareRecordingFolder() override
    {
        ++folderPrepared;
        if (folderFails)
            throw AppError(ErrorNumber::PathNotFound, QStringLiteral("Pfad nicht gefunden"));
    }
    QList<bool> shown;   // whether each saved record was the trip shown
    QList<TripLoss> fetchFailures, losses;
    QList<QByteArray> taken;   // the records fetched for the recording
    bool keepNothingNew = false;   // every record taken is one kept before
    void fetchFailed(const TripLoss& why) override { fetchFailures << why; }
    bool takeFetched(const QByteArray& record) override
    {
        taken << record;
        return !keepNothingNew;
    }
    void notKept(const TripLoss& why) override { losses << why; }
    int withoutFile = 0;   // trips taken that the mode saves no file of
    void keptWithoutFile() override { ++withoutFile; }
    void saveAutomatically(const QString& name, const QByteArray& record, bool isShown) override
    {
        names << name;
        records << record;
        shown << isShown;
    }
};

// The trip's core on a frame model in the home view, online, with polling running.
struct TripRig : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    FrameModel frame;
    RecordingTripMainWindow mainWindow;
    RecordingEfficiencyPage efficiencyPage;
    TripClients clients = [this] {
        TripClients c;
        c.mainWindow = &mainWindow;
        c.efficiencyPage = &efficiencyPage;
        return c;
    }();
    TripFlags flags;
    TripData data;
    TripEvaluationModel boxes;
    TripEvaluation evaluation{boxes};
    TripGraph graph{ctx, frame, data, clients};
    TripBuilder builder{ctx, data, evaluation, graph, clients, flags};
    RecordingReceptionViews receptions;
    TripCommands trip{ctx, frame, data, graph, builder, boxes, clients, receptions};
    CommandTable commands{frame};
    RecordingSaver saver;
    LinkPause pause{ctx};
    QList<int> sleeps;   // every pause asked for, in ms
    int yellow = 0;

    TripRig()
    {
        ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7)));
        st.colours.setStandard();
        builder.setPause([this](int ms, std::function<void()> then) {
            sleeps << ms;
            pause.pause(ms, std::move(then));
        });
        builder.setLampYellow([this] { ++yellow; });
        builder.setSaver(&saver);
        trip.addCommands(commands);
        frame.arrangeByServiceMode(0);
        frame.setShown(FormName::Statusanzeige, true);
        st.sw.Online = true;
        st.sw.setPollingActive(true);
    }

    // `recorded`: a fetch by hand that the automatic recording also asked for.
    void build(const QByteArray& record, TripOrigin origin = TripOrigin::ManualFetch,
               bool recorded = false)
    {
        st.buf.TripRecordBuffer = record;
        st.link.TripRecordLength = record.size();
        builder.Fahrdaten_auswerten_2(record, record.size(), origin, recorded);
        passPause();
    }
    // The build goes on once its pause is over; a failure's box comes after the build.
    void passPause() { ctx.scheduler.advance(1001); }
    // Timer2 shows the window half a second after a drawing.
    void letGraphAppear() { ctx.scheduler.advance(500); }
    bool visible(Ctl control) const { return frame.control(control).visible; }
    bool enabled(Ctl control) const { return frame.control(control).enabled; }
    bool shown(const QString& form) const { return frame.isShown(form); }
};
