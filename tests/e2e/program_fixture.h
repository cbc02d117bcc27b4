#pragma once
// The whole program against the converter simulator on a pty, in real time, offscreen: the
// real Program with a recording reporter and a settings file of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/frame_names.h"
#include "common/ui/painted_field.h"
#include "program/ui/program.h"
#include "support/control_print.h"
#include "support/recording_reporter.h"
#include "support/sim_fixture.h"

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
    int ended = 0;
    QByteArray savedRoot;

    // The boxes' reporter the program is built with; the recording one unless a test shows
    // real boxes.
    virtual Reporter& programReporter() { return reporter; }

    void SetUp() override
    {
        SimFixture::SetUp();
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

    // Serves the event loop (and with it every timer of the program) until `done` or the time
    // is up.
    bool runUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    void runFor(int ms)
    {
        runUntil([] { return false; }, ms);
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
    // How many boxes so far said `text`.
    int boxesSaying(const QString& text) const
    {
        int n = 0;
        for (const ReportedBox& b : reporter.boxes)
            n += b.text == text;
        return n;
    }
};
