// Trip files, export and graph print through the whole program against the converter
// simulator: automatic recording saves each trip as its mode asks, into the trip folder, with
// the simulator's bytes; a fetched trip is saved and loaded through the real file dialogs,
// exported to a text file and printed through the real print path into a PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "../eventlog_print/pdf_reader.h"
#include "eventlog_print/line_printer.h"
#include "fake_print_system.h"
#include "program_fixture.h"
#include "support/file_bytes.h"
#include "support/qt_print.h"
#include "trip/trip_record.h"

namespace {

// Answers the next file dialog by typing `name` into it.
void typeIntoNextFileDialog(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}


// A print queue that keeps every PDF it is handed.
struct KeepingQueue : PrintQueue {
    QTemporaryDir dir;
    QStringList files;
    QString defaultDestination() override { return QStringLiteral("PDF-Test"); }
    void submit(const QString&, const QString& pdf, const QString&) override
    {
        const QString copy = dir.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        EXPECT_TRUE(QFile::copy(pdf, copy));
        files << copy;
    }
};

class ProgramTripFiles : public ProgramE2E {
protected:
    QStringList tripFiles() const { return QDir(tripFolder()).entryList(QDir::Files, QDir::Name); }
    // Runs a scripted trip and waits until the program has handled its record.
    bool runTrip(sim::TripKind kind, int samples = 40)
    {
        const int fetches = sim.commands().count(QStringLiteral("AZA"));
        sim.startScriptedTrip(2500, samples, kind);
        if (!runUntil([&] { return p->st.sw.TripActive; }, 3000))
            return false;
        return runUntil([&] {
            return sim.commands().count(QStringLiteral("AZA")) > fetches && recordingIdle()
                   && !p->st.sw.CommBusy && !p->st.sw.TripActive;
        }, 15000);
    }
};

TEST_F(ProgramTripFiles, AutomaticRecordingSavesEachTripAsItsModeAsks)
{
    useVirtualTime();
    setAutomaticRecording(1, 1);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    EXPECT_EQ(p->program.trip().settings().folder(), tripFolder());
    EXPECT_TRUE(p->program.trip().settings().check2());
    const QRegularExpression stamp(QStringLiteral("\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d"));

    // Mode 1, a normal trip: exactly one "FAZ<stamp>.fa4" holding the simulator's bytes.
    ASSERT_TRUE(runTrip(sim::TripKind::Normal)) << sim.commands().join(' ').toStdString();
    QStringList files = tripFiles();
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString() << boxTexts().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^FAZ") + stamp.pattern() + QStringLiteral("\\.fa4$"))
                    .match(files[0]).hasMatch()) << files[0].toStdString();
    EXPECT_EQ(readAll(QDir(tripFolder()).filePath(files[0])), sim::tripRecord(sim.tripSamples()));

    // Mode 1, a fault trip: "Fehlerfahrt<stamp>.ff4".
    ASSERT_TRUE(runTrip(sim::TripKind::Fault));
    const QStringList faults = tripFiles().filter(QStringLiteral("Fehlerfahrt"));
    ASSERT_EQ(faults.size(), 1) << tripFiles().join(' ').toStdString();
    EXPECT_TRUE(faults[0].endsWith(QStringLiteral(".ff4")));
    EXPECT_EQ(readAll(QDir(tripFolder()).filePath(faults[0])), sim::tripRecord(sim.tripSamples()));

    // Mode 2 ("nur bei Störung"), as the technician ticks it on the settings window.
    p->program.trip().settings().setCheck1(true);
    EXPECT_EQ(p->st.SettingsBytes[10], 2);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("korqmt4.ini"))).at(10), 2);
    const int before = tripFiles().size();
    ASSERT_TRUE(runTrip(sim::TripKind::Normal));
    EXPECT_EQ(tripFiles().size(), before) << tripFiles().join(' ').toStdString();   // none
    ASSERT_TRUE(runTrip(sim::TripKind::Fault));
    const QStringList ff4 = tripFiles().filter(QRegularExpression(QStringLiteral("^FAZ.*\\.ff4$")));
    ASSERT_EQ(ff4.size(), 1) << tripFiles().join(' ').toStdString();
    EXPECT_EQ(readAll(QDir(tripFolder()).filePath(ff4[0])), sim::tripRecord(sim.tripSamples()));
    EXPECT_EQ(tripFiles().size(), before + 1);
    EXPECT_EQ(p->st.start.SavedRecordCounter, 3);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramTripFiles, AFetchedTripIsSavedLoadedExportedAndPrinted)
{
    useVirtualTime();
    FakePrintSystem printers;
    KeepingQueue queue;
    p->program.printouts().setPrintSystem(printers, queue);
    sim.setTripSamples(sim::scriptedTripSamples(80, 8000));
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(fetchGraphByHand(80)) << boxTexts().toStdString();
    runFor(300);   // painted
    const QByteArray record = sim::tripRecord(sim.tripSamples());
    ASSERT_EQ(p->program.trip().data().record(), record);
    reporter.boxes.clear();

    // Saved through the save dialog: the trip file with the simulator's bytes and the
    // parameter set beside it (the box of the parameter save answered).
    typeIntoNextFileDialog(dir.filePath(QStringLiteral("Fahrt Nord")));
    ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_speichern));
    const QString tripFile = dir.filePath(QStringLiteral("Fahrt Nord.fa4"));
    EXPECT_EQ(readAll(tripFile), record) << QDir(dir.path()).entryList().join(' ').toStdString();
    const QStringList beside = QDir(dir.path()).entryList({QStringLiteral("*.ap4")}, QDir::Files);
    ASSERT_EQ(beside.size(), 1);
    EXPECT_EQ(readAll(dir.filePath(beside[0])).size(), 512);
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Watchdog));
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife));

    // The graph printed through the real path: one landscape page with the window's picture.
    reporter.answerNext(MsgResult::Ok);
    ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_Drucken));
    // Printed after its two pauses, the window running meanwhile.
    ASSERT_TRUE(runUntil([&] { return !queue.files.isEmpty(); }, 5000)) << boxTexts().toStdString();
    ASSERT_EQ(queue.files.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(pdf::pages(queue.files[0]), 1);
    const QList<QSizeF> pages = pdf::pageSizes(queue.files[0]);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_GT(pages[0].width(), pages[0].height());
    const QImage& picture = p->program.printouts().windowPrint().picture();
    EXPECT_GT(picture.width(), picture.height());

    // Exported and saved as text: 82 lines of 33 fields, Windows-1252, CR LF.
    ASSERT_TRUE(p->commands.invoke(Ctl::Command_Export));
    typeIntoNextFileDialog(dir.filePath(QStringLiteral("Kurve Nord")));
    ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_speichern));
    const QByteArray text = readAll(dir.filePath(QStringLiteral("Kurve Nord.txt")));
    EXPECT_EQ(text.count("\r\n"), 82);
    EXPECT_EQ(text.count(';'), 82 * 33);
    EXPECT_TRUE(text.contains("cm/s\xB2;"));
    EXPECT_TRUE(text.startsWith("lfd. Nr.;v3;v2;"));

    // Back to the graph and the status display, then the saved file loaded again.
    ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
    ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
    p->program.trip().data().clear();
    typeIntoNextFileDialog(tripFile);
    ASSERT_TRUE(p->commands.run(Ctl::Command9));
    // Tabulated after the pause, the window running meanwhile; its commands wait.
    EXPECT_TRUE(p->st.sw.LinkPaused);
    EXPECT_FALSE(p->commands.run(Ctl::Command9));
    ASSERT_TRUE(runUntil([&] { return !p->st.sw.LinkPaused; }, 3000));
    EXPECT_EQ(p->program.trip().data().record(), record);
    EXPECT_EQ(p->program.trip().graph().caption(),
              QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik   ") + tripFile);
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Watchdog));
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife));
    QStringList titles;
    for (const ReportedBox& b : reporter.boxes)
        titles << b.title;
    EXPECT_EQ(titles, QStringList({QStringLiteral("Parameter speichern....."), QStringLiteral("Hinweis")}))
        << boxTexts().toStdString();
}

}  // namespace
