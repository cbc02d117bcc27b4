// A trip record or the event log coming in while the technician waits in a file dialog, the
// printer dialog or a question box: the trip is still saved once, with the converter's bytes,
// the log shown whole, no time-out is reported, and the dialog still holds the cyclic polling
// off while it is open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <iterator>
#include <functional>
#include <memory>

#include "eventlog_print/event_log_model.h"
#include "support/file_bytes.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"

namespace {

constexpr int RecordSamples = 200;   // 11602 bytes, about 6 s on the line
constexpr int LineByteUs = 521;      // 19200 baud
constexpr int TripMs = 8000;
const QString TripTimeOut = QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! ");

class ProgramModalWait : public TripRecordingE2E {
protected:
    // A valid parameter set in a file, for the open dialog to choose.
    QString parameterFile()
    {
        const QString path = dir.filePath(QStringLiteral("Satz.ap4"));
        writeAll(path, sim.image());
        return path;
    }
    // The commands the converter received while a dialog or box stood open.
    QStringList sentWhileOpen;
    // The next dialog (a file or the printer dialog) stands `openMs` on the program's clock,
    // then a file dialog chooses `choose` or, without one, the dialog is cancelled.
    NextDialog dialog;
    void answerNextFileDialog(int openMs, const QString& choose = QString())
    {
        dialog.answer([this, openMs] {
            const int before = int(sim.commands().size());
            runFor(openMs);
            sentWhileOpen += sim.commands().mid(before);
        }, choose);
    }
    // The next question box stands `openMs` on the program's clock before it is answered.
    void holdNextQuestion(int openMs)
    {
        reporter.whileAsking = [this, openMs] {
            reporter.whileAsking = nullptr;
            const int before = int(sim.commands().size());
            runFor(openMs);
            sentWhileOpen += sim.commands().mid(before);
        };
    }
    // Boxes other than the questions the test answered.
    QStringList otherBoxes(const QStringList& asked) const
    {
        QStringList l;
        for (const ReportedBox& b : reporter.boxes)
            if (!asked.contains(b.text))
                l << b.title + QStringLiteral(": ") + b.text;
        return l;
    }
};

struct WaitCase {
    const char* name;
    Ctl command;
    bool question;   // the set is chosen at once and the question "Parameter senden ?" stands;
                     // otherwise the file dialog stands and is cancelled
};
const WaitCase waitCases[] = {
    {"ParameterOpen", Ctl::Menü_Datei_Öffnen, false},
    {"ParameterSave", Ctl::Menü_Datei_Speichern, false},
    {"TripFileOpen", Ctl::Menü_Grafik_Grafik_laden, false},
    {"ParameterSendQuestion", Ctl::Menü_Datei_Öffnen, true},
};

class ProgramModalWaitCase : public ProgramModalWait,
                             public ::testing::WithParamInterface<WaitCase> {};

// The dialog or box opened 1.5 s into the reception of a record of 200 samples (about 6 s on
// the line) and left open 20 s.
TEST_P(ProgramModalWaitCase, ARecordComingInWhenItOpensIsSavedOnceWithoutATimeOut)
{
    const WaitCase c = GetParam();
    const QString sendQuestion = QStringLiteral("Parameter zum Frequenzumformer senden ?");
    paceOnTheClock(QStringLiteral("AZA"), LineByteUs);
    startRecordingAll();
    const QString setFile = parameterFile();
    const QStringList before = tripFiles();
    tripUntilItsFetch(RecordSamples);
    runFor(1500);
    ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze));
    if (c.question) {
        answerNextFileDialog(0, setFile);
        holdNextQuestion(20000);
        reporter.answerNext(MsgResult::Cancel);
    } else {
        answerNextFileDialog(20000);
    }
    ASSERT_TRUE(p->commands.run(c.command));
    EXPECT_EQ(dialog.answered(), 1);
    EXPECT_EQ(boxesSaying(sendQuestion), c.question ? 1 : 0);

    ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
    EXPECT_EQ(fetches(), 1) << sim.commands().join(' ').toStdString();
    EXPECT_EQ(boxesSaying(TripTimeOut), 0);
    EXPECT_TRUE(otherBoxes({sendQuestion}).isEmpty()) << otherBoxes({sendQuestion}).join(" | ").toStdString();
    // Once the record was in, the live state was watched under the dialog or box.
    EXPECT_GE(sentWhileOpen.count(QStringLiteral("AZ?")), 10) << sentWhileOpen.join(' ').toStdString();
    EXPECT_TRUE(p->st.sw.PollingActive);
}

INSTANTIATE_TEST_SUITE_P(Dialog, ProgramModalWaitCase, ::testing::ValuesIn(waitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole event log (255 records, about 4 s on the line) coming in when one of the event-log
// view's dialogs opens: the list shows every record once it is closed, and nothing is reported.
TEST_F(ProgramModalWait, AnEventLogComingInWhenADialogOpensIsShownWhole)
{
    const std::pair<const char*, Ctl> dialogs[] = {
        {"save", Ctl::Command_Speichern},
        {"open", Ctl::Command_LogOpen},
        {"printer", Ctl::Command_Drucken},
    };
    QLocale::setDefault(QLocale::c());
    sim.setEventCount(255);
    sim::Faults f;
    f.onlyFor = QStringLiteral("AEA");
    f.clockByteUs = LineByteUs;
    sim.setFaults(f);
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 8000));
    enterServiceMode();
    EventLogModel& log = program->eventLog().model();
    for (const auto& [name, command] : dialogs) {
        SCOPED_TRACE(name);
        sim.clearCommands();
        ASSERT_TRUE(p->commands.run(Ctl::Menü_KSM_Ereignis_alle));
        ASSERT_TRUE(runUntil([&] { return sim.commands().contains(QStringLiteral("AEA")); }, 3000));
        runFor(1500);
        ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Rest_Ereignislog));
        answerNextFileDialog(20000);
        const int shown = dialog.answered();
        ASSERT_TRUE(p->commands.run(command));
        EXPECT_EQ(dialog.answered(), shown + 1);
        ASSERT_TRUE(runUntil([&] { return log.richText.count(QStringLiteral("RESETs: ")) == 255; }, 3000))
            << log.label1.toStdString() << " | " << sim.commands().join(' ').toStdString();
        EXPECT_TRUE(log.richText.startsWith(QStringLiteral(" 01/255 ")));
        EXPECT_EQ(sim.commands().count(QStringLiteral("AEA")), 1);
        EXPECT_TRUE(runUntil([&] { return !p->st.sw.CommBusy; }, 1000));
        EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
        ASSERT_TRUE(p->commands.run(Ctl::Command13));
    }
}

// A day's walk: trips every 30 s, each record of about 200 samples, and the technician opens a
// dialog or answers a question over several of the fetches, at different moments (at the
// trip's end before the fetch, as the record begins, half-way, near its end). Every trip leaves
// exactly one file with the converter's bytes, fetched once, and no time-out is reported.
TEST_F(ProgramModalWait, ADaysWalkWithDialogsOverTheFetchesLeavesOneFilePerTrip)
{
    enum class At { None, TripEnd, IntoRecord };
    struct Visit {
        const char* name;
        At at;
        int delayMs;    // after the record was asked for (IntoRecord)
        Ctl command;
        int openMs;
        bool question;  // a set chosen at once, then "Parameter senden ?" stands for openMs
        MsgResult answer;
    };
    const Visit walk[] = {
        {"no dialog", At::None, 0, Ctl::Command_Pause, 0, false, MsgResult::Ok},
        {"open dialog at the trip's end", At::TripEnd, 0, Ctl::Menü_Datei_Öffnen, 15000, false, MsgResult::Ok},
        {"open dialog as the record begins", At::IntoRecord, 0, Ctl::Command10, 15000, false, MsgResult::Ok},
        {"save dialog half-way", At::IntoRecord, 3000, Ctl::Menü_Datei_Speichern, 12000, false, MsgResult::Ok},
        {"trip file dialog near the end", At::IntoRecord, 5500, Ctl::Command9, 12000, false, MsgResult::Ok},
        {"question, set sent", At::IntoRecord, 1500, Ctl::Menü_Datei_Öffnen, 15000, true, MsgResult::Ok},
        {"print notice", At::IntoRecord, 2000, Ctl::Command12, 15000, true, MsgResult::Cancel},
        {"no dialog after all", At::None, 0, Ctl::Command_Pause, 0, false, MsgResult::Ok},
    };
    paceOnTheClock(QStringLiteral("AZA"), LineByteUs);
    startRecordingAll();
    const QString setFile = parameterFile();
    QStringList asked;
    int samples = RecordSamples - 4;
    for (const Visit& v : walk) {
        SCOPED_TRACE(v.name);
        const qint64 tripStart = nowMs();
        const QStringList before = tripFiles();
        const int fetchesBefore = fetches();
        sim.startScriptedTrip(TripMs, samples += 2);
        ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
        if (v.at == At::TripEnd) {
            ASSERT_TRUE(runUntil([&] { return !p->st.sw.TripActive; }, TripMs + 3000));
            EXPECT_EQ(fetches(), fetchesBefore);   // the record is not asked for yet
        } else if (v.at == At::IntoRecord) {
            ASSERT_TRUE(runUntil([&] { return fetches() > fetchesBefore; }, TripMs + 8000));
            runFor(v.delayMs);
        }
        if (v.at != At::None) {
            QString question;
            if (v.command == Ctl::Command12) {
                question = QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !");
            } else if (v.question) {
                question = QStringLiteral("Parameter zum Frequenzumformer senden ?");
                answerNextFileDialog(0, setFile);
            } else {
                answerNextFileDialog(v.openMs);
            }
            if (!question.isEmpty()) {
                holdNextQuestion(v.openMs);
                reporter.answerNext(v.answer);
                asked << question;
            }
            const int shown = dialog.answered();
            const qsizetype boxes = reporter.boxes.size();
            ASSERT_TRUE(p->commands.run(v.command));
            // The dialog stood, or the question was asked (the set chosen first).
            EXPECT_EQ(dialog.answered() - shown, v.command == Ctl::Command12 ? 0 : 1);
            if (!question.isEmpty()) {
                ASSERT_TRUE(reporter.boxes.size() > boxes && reporter.boxes[boxes].text == question)
                    << boxTexts().toStdString();
            }
            if (v.question && v.answer == MsgResult::Ok)   // the set goes out and is confirmed
                asked << QStringLiteral("Parametersatz erfolgreich übertragen !");
        }
        const auto file = waitForNewFile(before, 30000);
        ASSERT_TRUE(file) << tripFiles().join(' ').toStdString() << " | " << boxTexts().toStdString()
                          << " | " << sim.commands().join(' ').toStdString();
        EXPECT_EQ(readAll(QDir(tripFolder()).filePath(*file)), sim::tripRecord(sim.tripSamples()));
        EXPECT_EQ(fetches(), fetchesBefore + 1) << sim.commands().join(' ').toStdString();
        // The next trip 30 s after this one began.
        ASSERT_LT(nowMs() - tripStart, 30000);
        runFor(int(30000 - (nowMs() - tripStart)));
        EXPECT_EQ(tripFiles().size(), before.size() + 1) << tripFiles().join(' ').toStdString();
    }
    EXPECT_EQ(tripFiles().size(), qsizetype(std::size(walk))) << tripFiles().join(' ').toStdString();
    EXPECT_EQ(fetches(), int(std::size(walk)));
    EXPECT_EQ(boxesSaying(TripTimeOut), 0);
    EXPECT_TRUE(otherBoxes(asked).isEmpty()) << otherBoxes(asked).join(" | ").toStdString();
    EXPECT_EQ(sim.storedWriteCount(), 1);   // the set the technician chose to send
    EXPECT_TRUE(p->st.sw.PollingActive);
}

}  // namespace
