#pragma once
// The whole program against the converter simulator on a pty, offscreen: the real Program with
// a recording reporter and a settings file of its own. In real time, or in virtual time after
// useVirtualTime(): the program's clock stands until the test moves it, the simulator follows
// the same clock, and waits end on conditions instead of the wall clock.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <optional>

#include "common/frame_names.h"
#include "common/ui/painted_field.h"
#include "program/ui/program.h"
#include "trip/ui/trip_module.h"
#include "support/control_print.h"
#include "support/paint_gate.h"
#include "support/recording_reporter.h"
#include "support/sim_fixture.h"
#include "support/virtual_time.h"

// The parts of a running program the tests look at, by their short names.
struct ProgramParts {
    explicit ProgramParts(Program& program)
        : program(program),
          ctx(program.ctx()),
          st(program.state()),
          frame(program.frame()),
          commands(program.commands()),
          mainWindow(program.mainWindow().window()),
          startWindow(program.link().startWindow()),
          timers(program.link().timers()),
          loop(program.link().loop()),
          startup(program.link().startup()),
          modem(program.link().modem()),
          params(program.parameters().set()),
          changes(program.parameters().changes()),
          shaft(program.mainWindow().shaft()),
          passwordPage(program.mainWindow().passwordPage())
    {
    }
    bool linkBusy() const { return program.link().linkBusy(); }

    Program& program;
    AppContext& ctx;
    ProgramState& st;
    FrameModel& frame;
    CommandTable& commands;
    Form_Hauptfenster& mainWindow;
    Form_Startseite& startWindow;
    LinkTimerSet& timers;
    MainLoop& loop;
    StartupSequence& startup;
    ModemLink& modem;
    ParameterSet& params;
    ChangeTracker& changes;
    ShaftAnimation& shaft;
    PasswordPage& passwordPage;
};

class ProgramE2E : public SimFixture {
protected:
    RecordingReporter reporter;
    QTemporaryDir dir;
    std::unique_ptr<Program> program;
    std::unique_ptr<ProgramParts> p;
    std::optional<SimLinePeer> linePeer;
    bool virtualTime = false;
    int ended = 0;
    QByteArray savedRoot;

    // The boxes' reporter the program is built with; the recording one unless a test shows
    // real boxes.
    virtual Reporter& programReporter() { return reporter; }
    // Offscreen, what nobody looks at is not painted (a grab paints); a case that shall paint
    // every view it opens says so.
    virtual bool paintsEverything() const { return false; }
    std::optional<PaintGate> paintGate;

    void SetUp() override
    {
        SimFixture::SetUp();
        if (!paintsEverything())
            paintGate.emplace();
        ASSERT_TRUE(dir.isValid());
        // The trip folder and the other files of the program go into this test's folder.
        savedRoot = qgetenv("LORVEX4_ROOT");
        qputenv("LORVEX4_ROOT", dir.path().toLocal8Bit());
        // A settings file as the program writes it: signature, COM1, German.
        QByteArray bytes(255, '\0');
        bytes.replace(0, 9, "41QMT4001");
        QFile f(dir.filePath(QStringLiteral("korqmt4.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        program = std::make_unique<Program>(programReporter(), f.fileName());
        p = std::make_unique<ProgramParts>(*program);
        program->onEnd = [this] { ++ended; };
    }
    void TearDown() override
    {
        noOtherPort.reset();
        sim.setTimeSource({});   // the clock goes with the program
        p.reset();
        program.reset();
        if (savedRoot.isNull())
            qunsetenv("LORVEX4_ROOT");
        else
            qputenv("LORVEX4_ROOT", savedRoot);
        SimFixture::TearDown();
    }
    // The trip folder the start procedure set ("QMT_FAZ" in the test's folder).
    QString tripFolder() const { return dir.filePath(QStringLiteral("QMT_FAZ")); }

    // Virtual time from now on: the program's clock stands at the present and moves only as
    // runUntil and runFor move it, from one timer to the next, each step once the line has
    // settled (the simulator has answered all it was sent and its answer has arrived). The
    // simulator's trips, fault windows and command times follow the same clock; its replies
    // take no virtual time. Call before program->start().
    void useVirtualTime()
    {
        Clock& clock = p->ctx.clock;
        clock.holdAtNow();
        sim.setTimeSource([&clock] { return clock.monotonicMs(); });
        linePeer.emplace(sim);
        program->link().port().setLinePeer(&*linePeer);
        virtualTime = true;
    }
    // Back to waiting in real time, before the program (and with it its clock) goes.
    void endVirtualTime()
    {
        sim.setTimeSource({});
        virtualTime = false;
    }
    bool inVirtualTime() const { return virtualTime; }
    // The program's monotonic time in ms (virtual or real), for measuring spans.
    qint64 nowMs() const { return p->ctx.clock.monotonicMs(); }

    // Serves the event loop (and with it every timer of the program) until `done` or the time
    // is up (virtual time after useVirtualTime()).
    bool runUntil(const std::function<bool()>& done, int timeoutMs)
    {
        if (virtualTime)
            return runUntilInVirtualTime(done, timeoutMs);
        QElapsedTimer t;
        t.start();
        // The events as they come, and `done` looked at after each and at least every
        // millisecond (the simulator's thread posts none); no spinning while nothing happens.
        QTimer look;
        look.start(1);
        while (!done()) {
            if (t.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }
    void runFor(int ms)
    {
        runUntil([] { return false; }, ms);
    }

    // Serves the events, then waits (real time) until the simulator has answered everything
    // the program sent and its answer has reached the port.
    void settleLine() { virtual_time::settleLine(program->link().port()); }
    bool runUntilInVirtualTime(const std::function<bool()>& done, int timeoutMs)
    {
        return virtual_time::runUntil(p->ctx.scheduler, program->link().port(), done, timeoutMs,
                                      [this] { checkLineOwner(); });
    }
    // After every step of the program's clock the line is held only by an owner that will let
    // it go; the first moment it is not fails the test (once), saying what is wrong and when.
    void checkLineOwner()
    {
        if (!program || ended > 0 || !lineFault.isEmpty())
            return;
        const Line& line = program->link().line();
        // Not before the start procedure has first taken the line.
        lineInUse = lineInUse || line.owner() != LineOwner::Polling;
        // A test that stopped the polling loop on purpose waits for the watchdog's restart.
        if (lineCheckSuspended && line.owner() == LineOwner::Start)
            lineCheckSuspended = false;
        if (!lineInUse || lineCheckSuspended)
            return;
        const QString wrong = line.inconsistency();
        if (wrong.isEmpty())
            return;
        lineFault = wrong;
        lineFaultAtMs = nowMs();
        if (lineFaultsFail)
            ADD_FAILURE() << "at " << nowMs() << " ms: " << wrong.toStdString() << " | "
                          << sim.commands().join(' ').right(300).toStdString();
    }
    QString lineFault;   // what was first found wrong with the line's owner
    qint64 lineFaultAtMs = -1;
    bool lineFaultsFail = true;   // a test of the check itself only records what it found
    bool lineInUse = false;
    bool lineCheckSuspended = false;
    // The test stops the polling loop's timer itself, as a hung loop would: the line is not
    // looked at until the watchdog's restart has taken it.
    void stopPollingForTheWatchdog()
    {
        lineCheckSuspended = true;
        p->timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, false);
    }

    // Started, identified, the set read and the live state polled.
    bool startAndWaitOnline(int timeoutMs = 5000)
    {
        program->start();
        return runUntil([&] {
            return p->st.sw.Online && p->st.sw.ParamsLoaded && sim.commands().count("AZ?") >= 2;
        }, timeoutMs);
    }
    bool waitForMainWindow(int timeoutMs = 6000)
    {
        return runUntil([&] { return p->mainWindow.isVisible(); }, timeoutMs);
    }
    // The converter's stored trip of `samples` samples fetched by hand ("Grafik holen") until its
    // graph shows.
    bool fetchGraphByHand(int samples)
    {
        return runUntil([&] { return p->st.sw.TripSamplesAvailable == samples; }, 4000)
               && p->commands.run(Ctl::Command5) && runUntil([&] {
                      QWidget* w = p->mainWindow.registry().existing(FormName::Fahrtaufzeichnung_Grafik);
                      return w && w->isVisible();
                  }, 15000);
    }
    // Started and polling at the home view, the start over (service mode: the service menu's
    // commands act).
    void startAtHome(bool service = false)
    {
        ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
        ASSERT_TRUE(runUntil([&] {
            return p->frame.statusDisplayShown() && !p->st.sw.StartupInProgress && !p->st.sw.CommBusy;
        }, 8000));
        if (service)
            enterServiceMode();
    }
    // The replies to `command` come in `byteUs` a byte (the line's pace at 19200 baud) on the
    // program's clock; the other replies at once.
    void paceOnTheClock(const QString& command, int byteUs = 521)
    {
        sim::Faults f;
        f.onlyFor = command;
        f.clockByteUs = byteUs;
        sim.setFaults(f);
    }
    // The converter behind a device link in the test's folder, as a USB adapter's stable name,
    // so that it can be pulled and put back; COM2 leads nowhere. Returns the link's path.
    QString converterBehindADeviceLink()
    {
        noOtherPort.emplace(2, dir.filePath(QStringLiteral("no-such-device")));
        return moveConverterToLink(QStringLiteral("ttyUSB0"));
    }
    // The converter's device under a name of its own in the test's folder, for COM1.
    QString moveConverterToLink(const QString& name)
    {
        const QString link = dir.filePath(name);
        sim.unplug();
        sim.setDeviceLink(link);
        sim.replug();
        comEnv.reset();
        comEnv.emplace(1, link);
        return link;
    }
    // The whole log asked for from the service menu; returns `intoMs` after "AEA" went out.
    void wholeLogComingIn(int intoMs)
    {
        sim.clearCommands();
        ASSERT_TRUE(p->commands.run(Ctl::Menü_KSM_Ereignis_alle));
        ASSERT_TRUE(runUntil([&] { return sim.commands().contains(QStringLiteral("AEA")); }, 3000));
        runFor(intoMs);
        ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Rest_Ereignislog));
    }
    // The next box that waits for its answer stands while `whileOpen` runs (on the program's
    // clock, say).
    void whileNextBoxStands(std::function<void()> whileOpen)
    {
        auto once = std::make_shared<bool>(true);
        reporter.whileAsking = [once, whileOpen] {
            if (std::exchange(*once, false))
                whileOpen();
        };
    }
    std::optional<ScopedComEnv> noOtherPort;
    // Service mode, as the start procedure arranges it for the service key chord.
    void enterServiceMode()
    {
        p->st.sw.ServiceMode = 1;
        p->frame.arrangeByServiceMode(1);
    }

    QString statusBox(const QString& name)
    {
        QWidget* status = p->mainWindow.registry().existing(FormName::Statusanzeige);
        if (auto* painted = status ? status->findChild<PaintedField*>(name) : nullptr)
            return painted->text();
        auto* box = status ? status->findChild<QLineEdit*>(name) : nullptr;
        return box ? box->text() : QString();
    }
    QString boxTexts() const
    {
        QStringList l;
        for (const ReportedBox& b : reporter.boxes)
            l << b.title + QStringLiteral(": ") + b.text;
        return l.join(QStringLiteral(" | "));
    }
    // Settings bytes 10 and 11 (automatic trip recording: mode, on) in the settings file.
    void setAutomaticRecording(std::uint8_t mode, std::uint8_t on)
    {
        QFile f(dir.filePath(QStringLiteral("korqmt4.ini")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        bytes[10] = char(mode);
        bytes[11] = char(on);
        f.seek(0);
        f.write(bytes);
    }
    // COM1 chosen on the port page that stands open: the start procedure runs again.
    void clickCom1OnThePortPage()
    {
        QWidget* page = p->mainWindow.registry().existing(FormName::Schnittstelle);
        ASSERT_NE(page, nullptr);
        auto* com1 = page->findChild<QRadioButton*>(QStringLiteral("Option_Comm1"));
        ASSERT_NE(com1, nullptr);
        com1->click();
    }
    // The port page closed with its own button, where it still stands.
    void closeThePortPageIfShown()
    {
        if (!p->frame.isShown(FormName::Schnittstelle))
            return;
        QWidget* page = p->mainWindow.registry().existing(FormName::Schnittstelle);
        auto* close = page ? page->findChild<QAbstractButton*>(QStringLiteral("Command_Schließen")) : nullptr;
        ASSERT_NE(close, nullptr);
        close->click();
    }
    // The automatic recording wants nothing of the link, and no fetch of its own is on the line.
    bool recordingIdle()
    {
        const TripLedger& ledger = p->program.trip().recording().ledger();
        return ledger.want() == TripLedger::Want::Nothing && !ledger.fetchOnTheLine();
    }
    // How many boxes so far said `text`.
    int boxesSaying(const QString& text) const
    {
        int n = 0;
        for (const ReportedBox& b : reporter.boxes)
            n += b.text == text;
        return n;
    }
};
