// The four saves of the program (parameter set, trip file, trip export, event log) onto a full
// file system, through the real commands and file dialogs against the converter simulator:
// each replaces an earlier file of the chosen name, fails part-way or at once, and must leave
// the earlier file byte for byte, no temporary file in the folder, and one box saying so.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include "program_fixture.h"
#include "support/full_disk.h"

namespace {

// Answers the next file dialog with `path`, and the dialog's own "replace it?" question with
// Yes.
void chooseInNextFileDialog(const QString& path)
{
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* confirm = new QTimer(dialog);
        QObject::connect(confirm, &QTimer::timeout, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr)
                yes->click();
        });
        confirm->start(10);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

enum class Save { ParameterSet, TripFile, TripExport, EventLog };

struct SaveCase {
    Save save;
    const char* fileName;      // the earlier file, chosen again in the save dialog
    const char* phrase;        // the failure box's text begins with it and the file's path
    const char* title;
};

const SaveCase Saves[] = {
    {Save::ParameterSet, "Anlage.ap4", "Parameter Schreiben: ", "Modul COM"},
    {Save::TripFile, "Fahrt.fa4", "Fahrtaufzeichnung speichern: ", "Modul COM"},
    {Save::TripExport, "Kurve.txt", "Kurve speichern: ", "Modul Fahrtaufzeichnung"},
    {Save::EventLog, "Errorlog.txt", "Ereignislog speichern: ", "Modul Ereignislog"},
};

struct DiskCase {
    FullDisk::Kind kind;
    qint64 room;   // what still fits: 0 fails at once, more fails part-way
};
const DiskCase Disks[] = {
    {FullDisk::Kind::Tmpfs, 0},
    {FullDisk::Kind::FileSizeLimit, 100},
};

using Param = std::tuple<SaveCase, DiskCase>;

const char* saveName(Save s)
{
    switch (s) {
    case Save::ParameterSet: return "ParameterSet";
    case Save::TripFile: return "TripFile";
    case Save::TripExport: return "TripExport";
    case Save::EventLog: return "EventLog";
    }
    return "";
}

void PrintTo(const SaveCase& c, std::ostream* os) { *os << saveName(c.save); }
void PrintTo(const DiskCase& d, std::ostream* os) { *os << FullDisk::kindName(d.kind); }

class ProgramFullDisk : public ProgramE2E, public ::testing::WithParamInterface<Param> {
protected:
    // Online, with what the save writes: a fetched trip for the trip saves, the converter's
    // log shown for the event-log save.
    void prepare(Save save)
    {
        if (save == Save::TripFile || save == Save::TripExport)
            sim.setTripSamples(sim::scriptedTripSamples(80, 8000));
        if (save == Save::EventLog) {
            sim::EventEntry e;
            e.code = 1;
            e.resetCounter = 12;
            e.stamp = QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7));
            sim.setEventLog({e, e});
        }
        useVirtualTime();
        ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
        ASSERT_TRUE(waitForMainWindow());
        if (save == Save::TripFile || save == Save::TripExport) {
            ASSERT_TRUE(fetchGraphByHand(80)) << boxTexts().toStdString();
            ASSERT_FALSE(p->program.trip().data().record().isEmpty());
            if (save == Save::TripExport) {
                ASSERT_TRUE(p->commands.invoke(Ctl::Command_Export));
            }
        }
        if (save == Save::EventLog) {
            ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
            ASSERT_TRUE(p->commands.run(Ctl::Command3));
            EventLogModel& log = program->eventLog().model();
            ASSERT_TRUE(runUntil([&] { return log.richTextVisible && !log.richText.isEmpty(); }, 6000));
        }
    }
    // Runs the save command, choosing `path` in its dialog.
    void runSave(Save save, const QString& path)
    {
        chooseInNextFileDialog(path);
        switch (save) {
        case Save::ParameterSet:
            reporter.answerNext(MsgResult::Yes);   // "Die Datei ist bereits vorhanden!  Überschreiben?"
            ASSERT_TRUE(p->commands.run(Ctl::Command11));
            break;
        case Save::TripFile:
        case Save::TripExport:
            ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_speichern));
            break;
        case Save::EventLog:
            ASSERT_TRUE(p->commands.run(Ctl::Command_Speichern));
            break;
        }
    }
};

TEST_P(ProgramFullDisk, AFailedSaveLeavesTheEarlierFileAndNoTemporaryAndSaysSo)
{
    const auto& [c, d] = GetParam();
    QString why;
    if (d.kind == FullDisk::Kind::Tmpfs && !FullDisk::tmpfsPossible(&why))
        GTEST_SKIP() << "no tmpfs can be mounted here: " << why.toStdString();
    prepare(c.save);
    if (HasFatalFailure())
        return;
    FullDisk disk(d.kind);
    ASSERT_TRUE(disk.ready()) << disk.why().toStdString();
    const QString name = QString::fromLatin1(c.fileName);
    const QString path = disk.filePath(name);
    QByteArray earlier;
    for (int i = 0; i < 2000; ++i)
        earlier.append(char(i * 13 + 5));
    ASSERT_TRUE(disk.place(name, earlier));
    reporter.boxes.clear();

    ASSERT_TRUE(disk.fill(d.room));
    runSave(c.save, path);
    disk.release();
    if (HasFatalFailure())
        return;

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
    EXPECT_EQ(disk.entries(), QStringList{name});
    QList<ReportedBox> failures;
    for (const ReportedBox& b : reporter.boxes)
        if (!b.text.startsWith(QStringLiteral("Die Datei ist bereits vorhanden!")))
            failures << b;
    ASSERT_EQ(failures.size(), 1) << boxTexts().toStdString();
    const QString phrase = QString::fromUtf8(c.phrase) + path;
    // Said in the program's language, the system's reason in brackets after it.
    EXPECT_TRUE(failures[0].text.startsWith(phrase + QStringLiteral("\r\n61\r\nDatenträger voll (")))
        << failures[0].text.toStdString();
    EXPECT_TRUE(failures[0].text.endsWith(QLatin1Char(')'))) << failures[0].text.toStdString();
    EXPECT_EQ(failures[0].title, QString::fromUtf8(c.title));
    // The link goes on after the failed save.
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Watchdog));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ProgramFullDisk, ::testing::Combine(::testing::ValuesIn(Saves), ::testing::ValuesIn(Disks)),
    [](const ::testing::TestParamInfo<Param>& info) {
        return std::string(saveName(std::get<0>(info.param).save)) + "_"
               + FullDisk::kindName(std::get<1>(info.param).kind);
    });


// Automatic recording into a trip folder on a full disk, trip after trip: the saves fail
// cleanly (nothing left in the folder, polling goes on), one box says so however many trips
// fail for the same reason, and the status display's message line counts the trips not saved.
class ProgramFullDiskRecording : public ProgramE2E, public ::testing::WithParamInterface<DiskCase> {
protected:
    bool runTrip()
    {
        const int fetches = sim.commands().count(QStringLiteral("AZA"));
        sim.startScriptedTrip(2500, 40);
        if (!runUntil([&] { return p->st.sw.TripActive; }, 3000))
            return false;
        return runUntil([&] {
            return sim.commands().count(QStringLiteral("AZA")) > fetches && recordingIdle()
                   && !p->st.sw.CommBusy && !p->st.sw.TripActive && p->st.sw.PollingActive;
        }, 15000);
    }
};

TEST_P(ProgramFullDiskRecording, TripsNotSavedAreSaidOnceAndCounted)
{
    const DiskCase d = GetParam();
    QString why;
    if (d.kind == FullDisk::Kind::Tmpfs && !FullDisk::tmpfsPossible(&why))
        GTEST_SKIP() << "no tmpfs can be mounted here: " << why.toStdString();
    useVirtualTime();
    setAutomaticRecording(1, 1);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    FullDisk disk(d.kind);
    ASSERT_TRUE(disk.ready()) << disk.why().toStdString();
    p->program.trip().settings().setFolder(disk.folder());
    reporter.leaveNoticesOpen(true);   // nobody clicks the boxes away
    reporter.boxes.clear();
    ASSERT_TRUE(disk.fill(d.room));

    for (int trip = 1; trip <= 5; ++trip) {
        ASSERT_TRUE(runTrip()) << trip << ": " << boxTexts().toStdString();
        EXPECT_TRUE(statusBox(QStringLiteral("Text_Option3"))
                        .startsWith(QString::number(trip) + (trip == 1 ? QStringLiteral(" Fahrt ")
                                                                       : QStringLiteral(" Fahrten "))
                                    + QStringLiteral("nicht gespeichert")))
            << trip << ": " << statusBox(QStringLiteral("Text_Option3")).toStdString();
    }
    disk.release();
    EXPECT_TRUE(disk.entries().isEmpty()) << disk.entries().join(' ').toStdString();
    ASSERT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(reporter.onScreen().size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Fahrtaufzeichnung speichern: ")
                                                  + disk.folder()));
    EXPECT_TRUE(reporter.boxes[0].text.contains(QStringLiteral("\r\n61\r\nDatenträger voll")))
        << reporter.boxes[0].text.toStdString();

    // Room again: the next trip is saved and the count goes.
    ASSERT_TRUE(runTrip()) << boxTexts().toStdString();
    EXPECT_EQ(disk.entries().size(), 1) << disk.entries().join(' ').toStdString();
    EXPECT_EQ(statusBox(QStringLiteral("Text_Option3")), QString());
    EXPECT_EQ(reporter.boxes.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Disks, ProgramFullDiskRecording, ::testing::ValuesIn(Disks),
                         [](const ::testing::TestParamInfo<DiskCase>& info) {
                             return std::string(FullDisk::kindName(info.param.kind));
                         });

}  // namespace
