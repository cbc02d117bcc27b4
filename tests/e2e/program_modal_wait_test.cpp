// A trip record coming in while the technician waits in a file dialog or a question box: the
// trip is still saved once, with the converter's bytes, no time-out is reported, and the dialog
// still holds the cyclic polling off while it is open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <functional>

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
    // The records come in at the line's pace on the program's clock, as from a converter.
    void paceRecordsOnTheClock()
    {
        sim::Faults f;
        f.onlyFor = QStringLiteral("AZA");
        f.clockByteUs = LineByteUs;
        sim.setFaults(f);
    }
    // A valid parameter set in a file, for the open dialog to choose.
    QString parameterFile()
    {
        const QString path = dir.filePath(QStringLiteral("Satz.ap4"));
        writeAll(path, sim.image());
        return path;
    }
    // The commands the converter received while a dialog or box stood open.
    QStringList sentWhileOpen;
    // The next file dialog stands `openMs` on the program's clock, then chooses `choose` or,
    // without one, is cancelled.
    void answerNextFileDialog(int openMs, const QString& choose = QString())
    {
        whenModalOpen<QFileDialog>([this, openMs, choose](QFileDialog* d) {
            const int before = int(sim.commands().size());
            runFor(openMs);
            sentWhileOpen += sim.commands().mid(before);
            if (choose.isEmpty()) {
                d->reject();
            } else {
                // The name typed in: the open dialog does not take a chosen name while its
                // name box has the focus.
                d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(choose);
                QMetaObject::invokeMethod(d, "accept");
            }
        });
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
    // A trip of `samples` runs and ends; returns once its record has been asked for.
    void tripUntilItsFetch(int samples)
    {
        const int asked = fetches();
        sim.startScriptedTrip(TripMs, samples);
        ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
        ASSERT_TRUE(runUntil([&] { return fetches() > asked; }, TripMs + 8000))
            << sim.commands().join(' ').toStdString();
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
    paceRecordsOnTheClock();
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
    EXPECT_EQ(boxesSaying(sendQuestion), c.question ? 1 : 0);

    const auto file = waitForNewFile(before, 20000);
    ASSERT_TRUE(file) << tripFiles().join(' ').toStdString() << " | " << boxTexts().toStdString()
                      << " | " << sim.commands().join(' ').toStdString();
    runFor(3000);   // a second fetch of the same trip would have come by now
    EXPECT_EQ(tripFiles().size(), before.size() + 1) << tripFiles().join(' ').toStdString();
    EXPECT_EQ(readAll(QDir(tripFolder()).filePath(*file)), sim::tripRecord(sim.tripSamples()));
    EXPECT_EQ(fetches(), 1) << sim.commands().join(' ').toStdString();
    EXPECT_EQ(boxesSaying(TripTimeOut), 0);
    EXPECT_TRUE(otherBoxes({sendQuestion}).isEmpty()) << otherBoxes({sendQuestion}).join(" | ").toStdString();
    // The dialogs pause the cyclic polling: the live state was not asked while one stood.
    EXPECT_FALSE(sentWhileOpen.contains(QStringLiteral("AZ?"))) << sentWhileOpen.join(' ').toStdString();
    EXPECT_TRUE(p->st.sw.PollingActive);
}

INSTANTIATE_TEST_SUITE_P(Dialog, ProgramModalWaitCase, ::testing::ValuesIn(waitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
