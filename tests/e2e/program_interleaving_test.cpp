// A table of what a technician can do while a long reply comes in or a trip runs, each at three
// moments (just after the request went out or the trip began, half-way, right after the reply
// was taken or the trip ended), each moment in a fresh program on the program's clock. One
// driver checks every cell alike: each trip saved once and whole, the view showing what the
// technician chose, the polling back within 5 s, no box but the expected ones, nothing written
// that was not asked, and the line held only by an owner whose timer runs.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "eventlog_print/event_log_model.h"
#include "link/ui/terminal_forms.h"
#include "support/file_bytes.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"
#include "wizard/ui/wizard_page.h"

namespace {

constexpr int LineByteUs = 521;     // 19200 baud
constexpr int TripSamples = 30;     // 1742 bytes, about 0.9 s on the line
constexpr int OlderSamples = 10;    // the older trip file, and the converter's trip before
constexpr int LogRecords = 30;
constexpr int DialogMs = 1000;      // how long a dialog or question stands
constexpr int ViewMs = 2000;        // how long a view or window stays open
constexpr int ShortTripMs = 2000;   // the trip whose record is fetched automatically
constexpr int LongTripMs = 4000;    // the trip the acts meet while it runs
constexpr int PollingBackMs = 5000;

const QString SendQuestion = QStringLiteral("Parameter zum Frequenzumformer senden ?");
const QStringList WriteConfirmed = {QStringLiteral("Parametersatz erfolgreich übertragen !"),
                                    QStringLiteral("Parameter correct received !")};
const QString LogNotPossible = QStringLiteral("Übertragung nicht möglich ...");

// ---- the table ---------------------------------------------------------------------------------

enum class Row { AutoTrip, FetchByHand, WholeLog, NewestLog, TripRunning };
constexpr std::array<Row, 5> Rows = {Row::AutoTrip, Row::FetchByHand, Row::WholeLog,
                                     Row::NewestLog, Row::TripRunning};
const char* rowName(Row r)
{
    switch (r) {
    case Row::AutoTrip: return "AutoTrip";
    case Row::FetchByHand: return "FetchByHand";
    case Row::WholeLog: return "WholeLog";
    case Row::NewestLog: return "NewestLog";
    case Row::TripRunning: return "TripRunning";
    }
    return "";
}
bool logRow(Row r) { return r == Row::WholeLog || r == Row::NewestLog; }
bool recordingRow(Row r) { return r == Row::AutoTrip || r == Row::TripRunning; }

enum class At { Sent, Midway, Taken };
const char* momentName(At at)
{
    switch (at) {
    case At::Sent: return "just after the request went out (or the trip began)";
    case At::Midway: return "half-way through the reply (or the trip)";
    case At::Taken: return "right after the reply was taken (or the trip ended)";
    }
    return "";
}

enum class Act {
    ParameterOpen,
    ParameterSave,
    TripFile,
    LastGraph,
    FetchGraph,
    TripSave,
    TripExport,
    LogOpen,
    LogSave,
    Printer,
    SendQuestion,
    Reset,
    PortChoice,
    ModemWindow,
    TerminalWindow,
    DialogUnderTerminal,
    Language,
    Page,
    Wizard,
    EventLogView,
    Pause,
    CloseView,
    Exit,
};

// What stands open before the row's request, so that the reply or the trip meets it (trip rows).
enum class Before { Nothing, TripView, EventLogView, GraphShownOnce };

struct ActCase {
    Act act;
    const char* name;
    bool service;    // service mode (the terminal window, the table's export)
    Before before;   // in the trip rows
};

const ActCase actCases[] = {
    // The bar's open button; the file menu's "Öffnen" runs the same procedure.
    {Act::ParameterOpen, "ParameterOpenDialog", false, Before::Nothing},
    {Act::ParameterSave, "ParameterSaveDialog", false, Before::Nothing},
    // "Grafikdatei laden" and the trip view it opens, left open 2 s: the trip view's own case.
    {Act::TripFile, "TripFileLoadedAndViewed", false, Before::Nothing},
    {Act::LastGraph, "LastGraphShown", false, Before::GraphShownOnce},
    {Act::FetchGraph, "FetchGraph", false, Before::Nothing},
    {Act::TripSave, "TripSaveDialog", false, Before::TripView},
    {Act::TripExport, "TripTableExported", true, Before::TripView},
    {Act::LogOpen, "EventLogFileOpened", false, Before::EventLogView},
    {Act::LogSave, "EventLogSaveDialog", false, Before::EventLogView},
    {Act::Printer, "PrinterDialog", false, Before::EventLogView},
    {Act::SendQuestion, "ParameterSendQuestion", false, Before::Nothing},
    {Act::Reset, "Reset", false, Before::Nothing},
    {Act::PortChoice, "PortChoice", false, Before::Nothing},
    {Act::ModemWindow, "ModemWindow", false, Before::Nothing},
    {Act::TerminalWindow, "TerminalWindow", true, Before::Nothing},
    {Act::DialogUnderTerminal, "DialogUnderTheTerminal", true, Before::Nothing},
    {Act::Language, "LanguageEnglish", false, Before::Nothing},
    {Act::Page, "InstallationPage", false, Before::Nothing},
    {Act::Wizard, "Wizard", false, Before::Nothing},
    {Act::EventLogView, "EventLogView", false, Before::Nothing},
    {Act::Pause, "Pause", false, Before::Nothing},
    {Act::CloseView, "ViewClosed", false, Before::TripView},
    {Act::Exit, "ProgramEnded", false, Before::Nothing},
};

// The moments of a cell, as a set.
constexpr unsigned AtTaken = 4, AtAny = 7;
constexpr unsigned momentBit(At at) { return 1u << unsigned(at); }

const char* const NoTripView =
    "the command acts in the trip view, which cannot be open beside the event-log view";
const char* const NoLogViewAtFetch =
    "the command acts in the event-log view; Grafik holen is asked from the home or trip view";
const char* const FetchClearedTheTrip =
    "the command acts on the trip view's record, which the fetch by hand cleared until it is in";
const char* const GraphOpensOverIt =
    "the click waits out the build's pause; then the fetched trip's graph has replaced the home "
    "view and bar it acts from";

// The cells that cannot happen, with the reason.
struct Unreachable {
    Row row;
    Act act;
    unsigned moments;
    const char* why;
};
const Unreachable unreachable[] = {
    {Row::WholeLog, Act::TripSave, AtAny, NoTripView},
    {Row::WholeLog, Act::TripExport, AtAny, NoTripView},
    {Row::NewestLog, Act::TripSave, AtAny, NoTripView},
    {Row::NewestLog, Act::TripExport, AtAny, NoTripView},
    {Row::FetchByHand, Act::TripSave, AtAny, FetchClearedTheTrip},
    {Row::FetchByHand, Act::TripExport, AtAny, FetchClearedTheTrip},
    {Row::FetchByHand, Act::LogOpen, AtAny, NoLogViewAtFetch},
    {Row::FetchByHand, Act::LogSave, AtAny, NoLogViewAtFetch},
    {Row::FetchByHand, Act::Printer, AtAny, NoLogViewAtFetch},
    {Row::FetchByHand, Act::ParameterOpen, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::ParameterSave, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::TripFile, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::LastGraph, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::FetchGraph, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::SendQuestion, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::Reset, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::PortChoice, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::ModemWindow, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::TerminalWindow, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::DialogUnderTerminal, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::Page, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::Wizard, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::EventLogView, AtTaken, GraphOpensOverIt},
    {Row::FetchByHand, Act::Pause, AtTaken, GraphOpensOverIt},
};

// Why the act cannot happen in the row at those moments; nullptr where it can.
const char* whyNot(Row row, Act act, unsigned moments)
{
    for (const Unreachable& u : unreachable)
        if (u.row == row && u.act == act && (u.moments & moments) == moments)
            return u.why;
    return nullptr;
}

struct Cell {
    Row row;
    const ActCase* act;
};
std::string cellName(const Cell& c) { return std::string(rowName(c.row)) + "_" + c.act->name; }
void PrintTo(const Cell& c, std::ostream* os) { *os << cellName(c); }

// The row and act pairs with a moment that can happen.
std::vector<Cell> reachableCells()
{
    std::vector<Cell> cells;
    for (Row row : Rows)
        for (const ActCase& a : actCases)
            if (!whyNot(row, a.act, AtAny))
                cells.push_back({row, &a});
    return cells;
}

// ---- the driver --------------------------------------------------------------------------------

// What the act leaves for the checks.
struct Outcome {
    bool ended = false;                // the program ended
    bool tookPortFromRecord = false;   // the act took the port while a trip record came in
    bool fetchedAgain = false;         // the technician asked for the trip once its record was in
    bool cutReply = false;             // ... or any reply
    bool closedTripView = false;       // the technician closed the trip view himself
    bool choseTripFile = false;        // a trip file replaced what the view was to show
    bool choseLogFile = false;
    bool logDropped = false;           // the view was closed while its log came in
    bool closedLogView = false;
    bool logCut = false;               // the port was taken while the log came in
    bool logAskedAgainWhileComing = false;
    bool writes = false;               // a parameter write was asked for
    bool question = false;             // the send question was asked
};

class ProgramInterleaving : public TripRecordingE2E, public ::testing::WithParamInterface<Cell> {
protected:
    // Each moment's program shows its boxes here; a fresh one comes with each program.
    std::unique_ptr<RecordingReporter> boxes_ = std::make_unique<RecordingReporter>();
    Reporter& programReporter() override { return *boxes_; }

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        TripRecordingE2E::SetUp();
        image0_ = sim.image();
        counter0_ = sim.transferCounter();
        status0_ = sim.statusInfo();
        live0_ = sim.liveState();
    }

    // A fresh program against a fresh line, the converter as it was at the start, the test's
    // folder empty but for the settings file.
    void renew()
    {
        dialog.drop();
        sim.setTimeSource({});
        p.reset();
        program.reset();
        linePeer.reset();
        virtualTime = false;
        sim.stop();
        sim.setTripRunning(false);
        sim.setLiveState(live0_);
        sim.setStatusInfo(status0_);
        sim.setImage(image0_);
        sim.setTransferCounter(counter0_);
        sim.setTripSamples({});
        sim.setReportedSampleCount(std::nullopt);
        sim.setModemPersona(false);
        sim.clearFaults();
        sim.clearCommands();
        sim.start();
        comEnv.emplace(1, sim.slavePath());
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        QByteArray bytes(255, '\0');
        bytes.replace(0, 9, "41QMT4001");
        const QString ini = dir.filePath(QStringLiteral("korqmt4.ini"));
        writeAll(ini, bytes);
        boxes_ = std::make_unique<RecordingReporter>();
        program = std::make_unique<Program>(*boxes_, ini);
        p = std::make_unique<ProgramParts>(*program);
        ended = 0;
        program->onEnd = [this] { ++ended; };
    }

    // ---- looks at the program

    Line& line() { return p->program.link().line(); }
    EventLogModel& log() { return program->eventLog().model(); }
    TripData& data() { return p->program.trip().data(); }
    QString trace() const { return sim.commands().join(' '); }
    QString boxes() const
    {
        QStringList l;
        for (const ReportedBox& b : boxes_->boxes)
            l << b.title + QStringLiteral(": ") + b.text;
        return l.join(QStringLiteral(" | "));
    }
    int shownRecords() { return int(log().richText.count(QStringLiteral("RESETs: "))); }
    bool tripViewShown() { return p->program.trip().graph().tripViewShown(); }
    bool logViewShown() { return p->frame.isShown(FormName::Ereignislog); }
    bool receivingTrip() { return line().reception() && line().reception()->isTripRecord(); }
    QByteArray convertersTrip() const { return sim::tripRecord(sim.tripSamples()); }
    QString graphCaption(const QString& path) const
    {
        return QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik   ") + path;
    }
    QString state()
    {
        const auto& sw = p->st.sw;
        return QStringLiteral("Online %1, Owner %2, CommBusy %3, LinkPaused %4, PollingActive %5, "
                              "TripActive %6, reception %7, view %8, label '%9'")
            .arg(sw.Online)
            .arg(int(LineOwner(sw.Owner)))
            .arg(bool(sw.CommBusy))
            .arg(bool(sw.LinkPaused))
            .arg(bool(sw.PollingActive))
            .arg(sw.TripActive)
            .arg(line().reception() ? int(line().reception()->kind) : -1)
            .arg(int(p->frame.view()))
            .arg(log().label1);
    }
    std::string why()
    {
        return (state() + QStringLiteral(" || ") + trace() + QStringLiteral(" || ") + boxes())
            .toStdString();
    }

    // ---- dialogs and questions

    // The next dialog stands `openMs` on the program's clock, then takes `choose` or is
    // cancelled.
    NextDialog dialog;
    void answerNextDialog(int openMs, const QString& choose = QString())
    {
        dialog.answer([this, openMs] { runFor(openMs); }, choose);
    }
    // The command as the technician gives it: at once, or, while a pause holds the commands,
    // once that pause has ended. False when the command's gate refuses it.
    bool press(Ctl command)
    {
        if (p->commands.run(command))
            return true;
        if (!p->st.sw.LinkPaused)
            return false;
        return runUntil([&] { return !p->st.sw.LinkPaused; }, 5000);
    }
    // Runs `command`, whose dialog stands `openMs` and takes `choose` or is cancelled.
    void throughDialog(Ctl command, int openMs, const QString& choose = QString())
    {
        const int before = dialog.answered();
        answerNextDialog(openMs, choose);
        ASSERT_TRUE(press(command)) << ctlName(command).toStdString() << " refused | " << why();
        EXPECT_EQ(dialog.answered(), before + 1)
            << ctlName(command).toStdString() << " opened no dialog | " << why();
        dialog.drop();
    }

    // ---- the files the technician chooses

    QString olderTripPath() const { return dir.filePath(QStringLiteral("Alt.fa4")); }
    QString logPath() const { return dir.filePath(QStringLiteral("Log Nord.txt")); }
    QString setPath() const { return dir.filePath(QStringLiteral("Satz.ap4")); }
    const QString logText =
        QStringLiteral("Ereignislog Nord\r\n 01/02  Überstrom\r\n 02/02  Netzausfall\r\n");
    QByteArray olderTrip() const { return sim::tripRecord(sim::scriptedTripSamples(OlderSamples)); }

    void writeTheTechniciansFiles()
    {
        writeAll(olderTripPath(), olderTrip());
        writeAll(logPath(), logText.toUtf8());
        writeAll(setPath(), sim.image());
    }

    // The older trip file's graph on screen.
    void showOlderTrip()
    {
        throughDialog(Ctl::Menü_Grafik_Grafik_laden, 0, olderTripPath());
        ASSERT_TRUE(runUntil([&] {
            return p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik)
                   && data().record() == olderTrip();
        }, 3000)) << why();
    }
    // The trip view left the way its bar leaves it (the table and the export first).
    void closeTripView()
    {
        // As the technician closes what he sees: the graph's window appears a moment after its bar.
        runUntil([&] { return !tripWindows().empty() || !tripViewShown(); }, 1500);
        for (int i = 0; i < 4 && tripViewShown(); ++i)
            ASSERT_TRUE(press(Ctl::Command_Grafik_schliessen))
                << "trip windows shown: " << tripWindows() << " | " << why();
        ASSERT_FALSE(tripViewShown()) << "trip windows shown: " << tripWindows();
    }
    std::string tripWindows()
    {
        QStringList l;
        for (FormId form :
             {FormName::Fahrtaufzeichnung_Grafik, FormName::Fahrtaufzeichnung_Daten,
              FormName::Fahrtaufzeichnung_Auswertung, FormName::Fahrtaufzeichnung_Export,
              FormName::Wirkungsgradbestimmung})
            if (p->frame.isShown(form))
                l << form.name();
        return l.join(' ').toStdString();
    }

    // ---- the cell's steps

    const char* rowCommand(Row row) const
    {
        switch (row) {
        case Row::WholeLog: return "AEA";
        case Row::NewestLog: return "AEB";
        default: return "AZA";
        }
    }
    int replyMs(Row row)
    {
        const QByteArray reply = logRow(row)
                                     ? sim.replyFor(rowCommand(row))
                                     : sim::tripRecord(sim::scriptedTripSamples(TripSamples));
        return int(qint64(reply.size()) * LineByteUs / 1000);
    }

    // Started, at home, with what the row and the act need; the row's reply paced on the clock.
    void prepare(Row row, const ActCase& a)
    {
        sim.setEventCount(LogRecords);
        if (row == Row::FetchByHand || (logRow(row) && a.act == Act::FetchGraph))
            sim.setTripSamples(sim::scriptedTripSamples(TripSamples));
        paceOnTheClock(QString::fromLatin1(rowCommand(row)), LineByteUs);
        if (recordingRow(row)) {
            // The converter holds its previous trip: the start records it.
            sim.setTripSamples(sim::scriptedTripSamples(OlderSamples));
            setAutomaticRecording(1, 1);
        }
        writeTheTechniciansFiles();
        useVirtualTime();
        ASSERT_TRUE(startAndWaitOnline()) << why();
        ASSERT_TRUE(runUntil([&] {
            return p->frame.statusDisplayShown() && !p->st.sw.StartupInProgress
                   && !p->st.sw.CommBusy && quiet()
                   && (!recordingRow(row) || tripFiles().size() == 1);
        }, 8000)) << why();
        if (row == Row::WholeLog || a.service)
            enterServiceMode();
        if (!logRow(row) || a.before == Before::GraphShownOnce) {
            switch (a.before) {
            case Before::Nothing: break;
            case Before::GraphShownOnce:
                showOlderTrip();
                closeTripView();
                break;
            case Before::TripView: showOlderTrip(); break;
            case Before::EventLogView:
                ASSERT_TRUE(press(Ctl::Command3)) << why();
                ASSERT_TRUE(runUntil([&] {
                    return shownRecords() == LogRecords && !p->st.sw.CommBusy;
                }, 5000)) << why();
                break;
            }
        }
        ASSERT_TRUE(boxes_->boxes.isEmpty()) << why();
        sim.clearCommands();
        writesBefore_ = sim.storedWriteCount();
        filesBefore_ = tripFiles();
    }

    // The row's request or trip, and the moment reached.
    void reach(Row row, At at)
    {
        const QString cmd = QString::fromLatin1(rowCommand(row));
        switch (row) {
        case Row::AutoTrip: sim.startScriptedTrip(ShortTripMs, TripSamples); break;
        case Row::TripRunning: sim.startScriptedTrip(LongTripMs, TripSamples); break;
        case Row::FetchByHand:
            ASSERT_TRUE(press(tripViewShown() ? Ctl::Command1 : Ctl::Command5)) << why();
            break;
        case Row::WholeLog: ASSERT_TRUE(press(Ctl::Menü_KSM_Ereignis_alle)) << why(); break;
        case Row::NewestLog:
            ASSERT_TRUE(press(Ctl::Command3)) << why();
            if (p->st.sw.ServiceMode == 1) {
                // In service mode the view asks for the whole log; its "Rest" button then asks
                // for the newest part.
                ASSERT_TRUE(runUntil([&] { return shownRecords() == LogRecords && !p->st.sw.CommBusy; }, 5000))
                    << why();
                ASSERT_TRUE(press(Ctl::Command_NeuanfordernRest)) << why();
            }
            break;
        }
        const qint64 start = nowMs();
        if (row == Row::TripRunning) {
            ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000)) << why();
            if (at == At::Midway) {
                runFor(int(start + LongTripMs / 2 - nowMs()));
                ASSERT_TRUE(p->st.sw.TripActive) << why();
            } else if (at == At::Taken) {
                ASSERT_TRUE(runUntil([&] { return !p->st.sw.TripActive; }, LongTripMs + 2000))
                    << why();
                ASSERT_FALSE(sim.commands().contains(cmd))
                    << "the record was asked for already | " << why();
            }
            return;
        }
        ASSERT_TRUE(runUntil([&] { return sim.commands().contains(cmd); }, ShortTripMs + 5000))
            << why();
        ASSERT_TRUE(line().reception()) << "no reception began with the request | " << why();
        if (at == At::Midway) {
            runFor(replyMs(row) / 2);
            ASSERT_TRUE(line().reception()) << "the reply was taken before its middle | " << why();
        } else if (at == At::Taken) {
            ASSERT_TRUE(runUntil([&] { return !line().reception(); }, replyMs(row) + 3000))
                << why();
        }
    }

    // The acts that act only from the home view.
    static bool homeAct(Act act)
    {
        switch (act) {
        case Act::TripFile:
        case Act::LastGraph:
        case Act::FetchGraph:
        case Act::PortChoice:
        case Act::ModemWindow:
        case Act::TerminalWindow:
        case Act::DialogUnderTerminal:
        case Act::Page:
        case Act::Wizard: return true;
        default: return false;
        }
    }

    // The act, as the technician does it, until its dialog, window or view is closed again.
    void perform(Row row, Act act, Outcome& o)
    {
        // In the log's rows the technician first leaves the log view (while its log may still
        // come in), and acts from the home view.
        if (logRow(row) && homeAct(act) && logViewShown()) {
            o.logDropped = line().reception().has_value();
            o.closedLogView = true;
            ASSERT_TRUE(press(Ctl::Command13)) << why();
        }
        switch (act) {
        case Act::ParameterOpen: throughDialog(Ctl::Command10, DialogMs); break;
        case Act::ParameterSave: throughDialog(Ctl::Command11, DialogMs); break;
        case Act::TripFile: {
            o.choseTripFile = true;
            throughDialog(Ctl::Menü_Grafik_Grafik_laden, DialogMs, olderTripPath());
            runFor(ViewMs);
            EXPECT_TRUE(p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik)) << why();
            EXPECT_TRUE(data().record() == olderTrip()) << "the chosen file is not shown: "
                                                        << data().record().size() << " bytes | "
                                                        << why();
            EXPECT_EQ(p->program.trip().graph().caption(), graphCaption(olderTripPath()));
            o.closedTripView = true;
            closeTripView();
            break;
        }
        case Act::LastGraph: {
            ASSERT_TRUE(press(Ctl::Menü_Grafik_letzte_Grafik)) << why();
            // The last trip shown or received when the command acted: the older file, or the
            // converter's trip where its record was built before.
            const QByteArray last = p->st.buf.TripRecordBuffer;
            EXPECT_TRUE(last == olderTrip() || last == convertersTrip()) << last.size() << " bytes";
            runFor(ViewMs);
            EXPECT_TRUE(p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik)) << why();
            EXPECT_TRUE(data().record() == last)
                << "the last graph is not shown: " << data().record().size() << " bytes instead of "
                << last.size() << " | " << why();
            o.closedTripView = true;
            closeTripView();
            break;
        }
        case Act::FetchGraph:
            // Asked once the record was in, it is a fetch of its own; while it comes, it joins.
            o.fetchedAgain = recordingRow(row) && !receivingTrip()
                             && sim.commands().contains(QStringLiteral("AZA"));
            ASSERT_TRUE(press(Ctl::Command5)) << why();
            break;
        case Act::TripSave: throughDialog(Ctl::Command_Grafik_speichern, DialogMs); break;
        case Act::TripExport: {
            // The graph's double click on the curves opens the table, whose bar exports it.
            TripGraph& graph = p->program.trip().graph();
            ASSERT_TRUE(graph.mouseMove(TripPicture::Curves, 4)) << why();
            ASSERT_TRUE(graph.jumpToTable(TripPicture::Curves)) << why();
            ASSERT_TRUE(press(Ctl::Command_Export)) << why();
            ASSERT_TRUE(p->frame.isShown(FormName::Fahrtaufzeichnung_Export)) << why();
            throughDialog(Ctl::Command_Grafik_speichern, DialogMs);
            ASSERT_TRUE(press(Ctl::Command_Grafik_schliessen)) << why();
            break;
        }
        case Act::LogOpen:
            o.choseLogFile = true;
            throughDialog(Ctl::Command_LogOpen, DialogMs, logPath());
            break;
        case Act::LogSave: throughDialog(Ctl::Command_Speichern, DialogMs); break;
        case Act::Printer: throughDialog(Ctl::Command_Drucken, DialogMs); break;
        case Act::SendQuestion: {
            o.question = true;
            boxes_->whileAsking = [this] {
                boxes_->whileAsking = nullptr;
                runFor(DialogMs);
            };
            boxes_->answerNext(MsgResult::Cancel);
            throughDialog(Ctl::Command10, DialogMs, setPath());
            break;
        }
        case Act::Reset: {
            takingThePort(row, o);
            const qsizetype mark = sim.commands().size();
            ASSERT_TRUE(press(Ctl::Command_Reset)) << why();
            EXPECT_TRUE(runUntil([&] {
                return sim.commands().mid(mark).contains(QStringLiteral("AV?"));
            }, 5000)) << "the converter was not identified again | " << why();
            break;
        }
        case Act::PortChoice: {
            ASSERT_TRUE(press(Ctl::Command7)) << why();
            takingThePort(row, o);
            clickCom1OnThePortPage();
            runFor(DialogMs);
            closeThePortPageIfShown();
            break;
        }
        case Act::ModemWindow: {
            takingThePort(row, o);
            ASSERT_TRUE(press(Ctl::Command8)) << why();
            ASSERT_TRUE(p->frame.isShown(FormName::Terminalfenster_minimiert)) << why();
            runFor(ViewMs);
            auto* window = qobject_cast<Form_Terminalfenster_minimiert*>(
                p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
            ASSERT_NE(window, nullptr);
            window->button(QStringLiteral("Command_schließen"))->click();
            break;
        }
        case Act::TerminalWindow:
        case Act::DialogUnderTerminal: {
            takingThePort(row, o);
            ASSERT_TRUE(press(Ctl::Menü_Terminal)) << why();
            ASSERT_TRUE(p->frame.isShown(FormName::Terminal_Emulation)) << why();
            if (act == Act::DialogUnderTerminal) {
                runFor(DialogMs);
                for (Ctl button : {Ctl::Command10, Ctl::Command11, Ctl::Command12})
                    EXPECT_FALSE(p->frame.control(button).enabled) << ctlName(button).toStdString();
                const int before = dialog.answered();
                answerNextDialog(0);
                EXPECT_FALSE(p->commands.run(Ctl::Command10))
                    << "the open dialog acted under the terminal";
                runFor(DialogMs);
                EXPECT_EQ(dialog.answered(), before) << "a dialog opened under the terminal";
                dialog.drop();
            } else {
                runFor(ViewMs);
            }
            auto* window = qobject_cast<Form_Terminal_Emulation*>(
                p->mainWindow.registry().existing(FormName::Terminal_Emulation));
            ASSERT_NE(window, nullptr);
            window->button(QStringLiteral("Command_Schließen"))->click();
            break;
        }
        case Act::Language:
            o.writes = true;
            ASSERT_TRUE(press(Ctl::Menü_Parameter_Sprache_Englisch)) << why();
            EXPECT_EQ(p->st.sw.LanguageCode, 1);
            break;
        case Act::Page:
            ASSERT_TRUE(press(Ctl::Command4)) << why();
            runFor(ViewMs);
            ASSERT_TRUE(press(Ctl::Command_Schließen)) << why();
            break;
        case Act::Wizard: {
            ASSERT_TRUE(press(Ctl::Command_Wizard)) << why();
            ASSERT_TRUE(p->frame.isShown(FormName::Wizzard_001)) << why();
            runFor(ViewMs);
            auto* page = static_cast<WizardPage*>(
                p->mainWindow.registry().existing(FormName::Wizzard_001));
            ASSERT_NE(page, nullptr);
            page->cancelButton()->click();
            break;
        }
        case Act::EventLogView: {
            if (logRow(row)) {
                // The view's request again, of the same kind as the one coming in.
                o.logAskedAgainWhileComing = line().reception().has_value();
                ASSERT_TRUE(press(row == Row::WholeLog ? Ctl::Command_NeuanfordernAlle
                                                       : Ctl::Command_NeuanfordernRest))
                    << why();
                break;
            }
            const bool tripOn = p->st.sw.TripActive;
            ASSERT_TRUE(press(Ctl::Command3)) << why();
            ASSERT_TRUE(logViewShown()) << why();
            runFor(ViewMs);
            if (tripOn) {
                EXPECT_EQ(log().label1, LogNotPossible) << why();
            } else {
                EXPECT_TRUE(runUntil([&] { return shownRecords() == LogRecords; }, 8000))
                    << "the newest log is not shown whole | " << why();
            }
            ASSERT_TRUE(press(Ctl::Command13)) << why();
            break;
        }
        case Act::Pause: {
            // The button stops the polling, or resumes it where a view had stopped it.
            const bool polling = p->st.sw.PollingActive;
            ASSERT_TRUE(press(Ctl::Command_Pause)) << why();
            EXPECT_NE(bool(p->st.sw.PollingActive), polling) << why();
            runFor(ViewMs);
            // A fetched trip's graph may have opened over the home bar meanwhile: leaving it
            // resumes the polling.
            if (tripViewShown()) {
                o.closedTripView = true;
                closeTripView();
                EXPECT_FALSE(p->st.sw.PausedByButton) << why();
            } else {
                ASSERT_TRUE(press(Ctl::Command_Pause)) << why();
                // Where the first press resumed the polling a view had stopped, the second
                // paused it: that pause stands past the view's close, and is released.
                if (p->st.sw.PausedByButton) {
                    runFor(DialogMs);
                    ASSERT_TRUE(press(Ctl::Command_Pause)) << why();
                    EXPECT_FALSE(p->st.sw.PausedByButton) << why();
                }
            }
            break;
        }
        case Act::CloseView:
            if (logRow(row)) {
                o.logDropped = line().reception().has_value();
                if (!o.logDropped) {
                    EXPECT_EQ(shownRecords(), LogRecords)
                        << "the log taken is not shown | " << why();
                }
                o.closedLogView = true;
                ASSERT_TRUE(press(Ctl::Command13)) << why();
            } else {
                o.closedTripView = true;
                closeTripView();
            }
            break;
        case Act::Exit:
            o.ended = true;
            // From the trip view (a fetched trip's graph may have replaced the home view once
            // the build's pause is over) the trip bar's exit.
            if (p->st.sw.LinkPaused) {
                ASSERT_TRUE(runUntil([&] { return !p->st.sw.LinkPaused; }, 5000)) << why();
            }
            ASSERT_TRUE(press(tripViewShown() ? Ctl::Command15 : Ctl::Command_EXIT)) << why();
            break;
        }
    }

    // The act takes the port: a reply coming in is cut.
    void takingThePort(Row row, Outcome& o)
    {
        o.tookPortFromRecord = receivingTrip();
        o.cutReply = line().reception().has_value();
        o.logCut = logRow(row) && o.cutReply;
    }
    // The converter identified again only once the rest of the reply cut short had passed.
    void expectIdentificationAfterTheRest(Row row)
    {
        const QList<sim::ReceivedCommand> log = sim.commandLog();
        const QString request = QString::fromLatin1(rowCommand(row));
        qint64 asked = -1;
        for (const sim::ReceivedCommand& c : log) {
            if (asked < 0 && c.text == request)
                asked = c.msSinceStart;
            if (asked >= 0 && c.text == QStringLiteral("AV?")) {
                EXPECT_GE(c.msSinceStart - asked, replyMs(row))
                    << "identified while the rest still came | " << why();
                return;
            }
        }
        ADD_FAILURE() << "no identification after the cut | " << why();
    }

    // Nothing is coming in or asked for and no pause holds the link.
    bool quiet()
    {
        const auto& sw = p->st.sw;
        const auto& req = p->st.req;
        return !line().reception() && !line().logDeliveryPending() && !sw.LinkPaused
               && sw.Owner == LineOwner::Polling
               && !sw.TripActive && !req.ReadTripRecordsRequest && !req.ReadEventLogAllRequest
               && !req.ReadEventLogRestRequest && !req.WriteParamsRequest;
    }

    // The view shows what the technician chose: the converter's trip he fetched, a file he
    // chose, the older file still on screen, the log whole, cut or dropped.
    void checkViews(Row row, const ActCase& a, const Outcome& o, bool fetchedByHand)
    {
        if (fetchedByHand) {
            if (!o.closedTripView) {
                EXPECT_TRUE(p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik))
                    << "the converter's trip is not shown | " << why();
            }
            EXPECT_TRUE(data().record() == convertersTrip())
                << "shown: " << data().record().size() << " bytes | " << why();
        } else if (a.before == Before::TripView && !o.closedTripView && !logRow(row)) {
            EXPECT_TRUE(p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik)) << why();
            EXPECT_TRUE(data().record() == olderTrip()) << "the older file is no longer shown: "
                                                        << data().record().size() << " bytes | "
                                                        << why();
            EXPECT_EQ(p->program.trip().graph().caption(), graphCaption(olderTripPath()));
        } else if (a.act != Act::LastGraph) {
            EXPECT_FALSE(tripViewShown())
                << "a trip view nobody asked for: " << tripWindows() << " | " << why();
        }
        if (!logRow(row) && a.before != Before::EventLogView)
            return;
        if (o.choseLogFile) {
            EXPECT_TRUE(log().richText == logText)
                << "shown: " << log().richText.left(120).toStdString();
            EXPECT_TRUE(log().label1.endsWith(QStringLiteral("Log Nord.txt"))) << why();
        } else if (o.closedLogView) {
            EXPECT_FALSE(logViewShown()) << why();
            if (o.logDropped) {
                EXPECT_EQ(shownRecords(), 0) << "a dropped log was shown | " << why();
            }
        } else if (o.logCut) {
            EXPECT_EQ(shownRecords(), 0) << "a cut log was shown | " << why();
            if (logViewShown()) {
                EXPECT_EQ(log().label1, eventLogCutText(false)) << why();
            }
        } else {
            EXPECT_TRUE(logViewShown()) << why();
            EXPECT_EQ(shownRecords(), LogRecords) << why();
            EXPECT_TRUE(log().richText.startsWith(QStringLiteral(" 01/30 ")))
                << log().richText.left(40).toStdString();
        }
        // A request again while the log came in joined it.
        if (logRow(row) && (o.logAskedAgainWhileComing || a.act != Act::EventLogView)) {
            EXPECT_EQ(sim.commands().count(QString::fromLatin1(rowCommand(row))), 1) << why();
        }
    }

    // Fatal failures so far in this test: a moment stops at its own, the next one goes on.
    static int fatalFailures()
    {
        const ::testing::TestResult* r =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < r->total_part_count(); ++i)
            n += r->GetTestPartResult(i).fatally_failed();
        return n;
    }

    void runCell(const Cell& cell, At at)
    {
        const Row row = cell.row;
        const ActCase& a = *cell.act;
        const int fatal = fatalFailures();
        const auto stopped = [&] { return fatalFailures() > fatal; };
        prepare(row, a);
        if (stopped())
            return;
        reach(row, at);
        if (stopped())
            return;
        Outcome o;
        perform(row, a.act, o);
        if (stopped())
            return;
        if (o.ended) {
            runFor(1000);
            EXPECT_EQ(ended, 1);
            EXPECT_TRUE(boxes_->boxes.isEmpty()) << why();
            return;
        }

        // The row's reply has been taken (a trip's record saved), or the log is in.
        const QString request = QString::fromLatin1(rowCommand(row));
        const bool passed = runUntil([&] {
            return quiet()
                   && (recordingRow(row) ? tripFiles().size() > filesBefore_.size()
                                         : sim.commands().contains(request));
        }, 15000);
        EXPECT_TRUE(passed) << "the row's reply or trip did not pass | " << why();
        qsizetype mark = sim.commands().size();

        // A view still open is looked at once the converter's trip has been drawn in it, then
        // closed: the interruption ends there.
        const bool fetchedByHand = (row == Row::FetchByHand || a.act == Act::FetchGraph)
                                   && !o.choseTripFile && a.act != Act::LastGraph;
        const bool graphToCome = fetchedByHand && !o.closedTripView;
        const bool viewsOpen = graphToCome || tripViewShown() || logViewShown();
        if (viewsOpen) {
            if (graphToCome) {
                EXPECT_TRUE(runUntil([&] {
                    return quiet() && p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik);
                }, 5000)) << "the converter's trip is not shown | " << why();
            }
            checkViews(row, a, o, fetchedByHand);
            if (tripViewShown())
                closeTripView();
            if (logViewShown()) {
                EXPECT_TRUE(press(Ctl::Command13)) << why();
            }
            mark = sim.commands().size();
        }
        EXPECT_TRUE(runUntil([&] {
            return p->st.sw.Online && sim.commands().mid(mark).count(QStringLiteral("AZ?")) >= 2;
        }, PollingBackMs)) << "the polling is not back | " << why();
        runFor(1000);   // a second fetch of the same trip would have begun by now
        if (!viewsOpen)
            checkViews(row, a, o, fetchedByHand);

        if (o.cutReply)
            expectIdentificationAfterTheRest(row);

        // Every trip saved once and whole.
        const QStringList added = [&] {
            QStringList l = tripFiles();
            for (const QString& f : filesBefore_)
                l.removeOne(f);
            return l;
        }();
        const int fetches = int(sim.commands().count(QStringLiteral("AZA")));
        if (recordingRow(row)) {
            EXPECT_EQ(added.size(), 1) << added.join(' ').toStdString() << " | " << why();
            if (added.size() == 1) {
                EXPECT_TRUE(readAll(QDir(tripFolder()).filePath(added[0])) == convertersTrip())
                    << "the saved trip is not the converter's";
            }
            // A span in which the live state went unseen long enough to hide a trip asks for
            // the converter's last trip once more (kept only if it is new).
            const int expected = o.tookPortFromRecord || o.fetchedAgain ? 2 : 1;
            EXPECT_GE(fetches, expected) << why();
            EXPECT_LE(fetches, expected + p->program.trip().recording().ledger().spansEnded()) << why();
        } else {
            EXPECT_TRUE(added.isEmpty()) << added.join(' ').toStdString();
        }

        // No box but the expected ones.
        QStringList unexpected;
        int questions = 0;
        for (const ReportedBox& b : boxes_->boxes) {
            if (o.question && b.text == SendQuestion)
                ++questions;
            else if (!(o.writes && WriteConfirmed.contains(b.text)))
                unexpected << b.title + QStringLiteral(": ") + b.text;
        }
        EXPECT_TRUE(unexpected.isEmpty())
            << unexpected.join(" | ").toStdString() << " || " << why();
        EXPECT_EQ(questions, o.question ? 1 : 0);

        // Nothing written that was not asked.
        const int writes = o.writes ? 1 : 0;
        EXPECT_EQ(sim.storedWriteCount() - writesBefore_, writes) << why();
        EXPECT_EQ(sim.commands().filter(QRegularExpression(QStringLiteral("^Ap"))).size(), writes)
            << why();
        EXPECT_FALSE(sim.commands().contains(QStringLiteral("AEC"))) << why();

        // Every view closed: the home view alone.
        EXPECT_EQ(p->frame.view(), MainView::Home) << why();
        EXPECT_TRUE(tripWindows().empty())
            << "a trip window stands over the home view: " << tripWindows();

        EXPECT_EQ(line().inconsistency(), QString()) << why();
    }

    QByteArray image0_;
    std::uint8_t counter0_ = 0;
    sim::StatusInfo status0_;
    sim::LiveState live0_;
    int writesBefore_ = 0;
    QStringList filesBefore_;
};

// One row and act: its three moments, each that can happen in a program of its own.
TEST_P(ProgramInterleaving, AtEachMomentTheTripsTheViewsAndTheLineStayInOrder)
{
    const Cell cell = GetParam();
    bool first = true;
    for (At at : {At::Sent, At::Midway, At::Taken}) {
        if (whyNot(cell.row, cell.act->act, momentBit(at)))
            continue;
        SCOPED_TRACE(momentName(at));
        if (!std::exchange(first, false))
            renew();
        runCell(cell, at);
    }
}

INSTANTIATE_TEST_SUITE_P(Interleaving, ProgramInterleaving, ::testing::ValuesIn(reachableCells()),
                         [](const auto& info) { return cellName(info.param); });

}  // namespace
