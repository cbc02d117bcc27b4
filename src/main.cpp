// Lorvex4: builds the main window and the start window and runs the start sequence.
#include <QApplication>

#include "common/app_context.h"
#include "common/ui/message_box_reporter.h"
#include "link/port_choice.h"
#include "link/startup_sequence.h"
#include "link/ui/form_schnittstelle.h"
#include "link/ui/form_startseite.h"
#include "link/ui/startup_view_qt.h"
#include "mainwindow/frame_names.h"
#include "mainwindow/main_window_logic.h"
#include "mainwindow/ui/form_hauptfenster.h"
#include "parameters/image_layout.h"
#include <cstdio>

namespace {
// Stands in for the link, the parameter set, the settings file and the language texts until
// they are bound here.
struct UnboundServices : FrameServices, StartupServices {
    explicit UnboundServices(ProgramState& s) : st(s) {}
    ProgramState& st;
    void Parameter_wiederherstellen() override {}
    void Programmstart_0() override { start->Programmstart_0(); }
    void portOutput(const QByteArray&) override {}
    void setWatchdogEnabled(bool) override {}
    void setReconnectEnabled(bool) override {}
    void WatchdogReset() override {}
    void startParameterBlink() override {}
    void stopParameterBlink() override {}
    void startEventLogReception() override {}
    void Initialisierungsdatei_schreiben() override {}
    void applyLanguage(std::uint8_t) override {}
    void otherCommand(const QString&) override {}
    void endProgram() override { QCoreApplication::quit(); }
    void Initialisierungsdatei_lesen() override {}
    void Write_korqmt_Init() override
    {
        const char* d = "41QMT4001";
        for (int i = 0; i < 9; ++i)
            st.SettingsBytes[i] = std::uint8_t(d[i]);
        st.SettingsBytes[9] = 0;
    }
    void TimerInit() override {}
    void ActivityLampRed() override {}
    void ActivityLampYellow() override {}
    void setMainLoopEnabled(bool) override {}
    void selectPort(const QString&) override {}
    void Verbindung_prüfen() override {}
    void V25_Versionsstring_anfordern() override {}
    StartProcedure* start = nullptr;
};
}

int main(int argc, char** argv)
{
    // The parameter field tables must account for every image byte exactly once.
    if (const QStringList problems = checkImageLayout(); !problems.isEmpty()) {
        std::fprintf(stderr, "parameter field tables: %s\n",
                     qPrintable(problems.join(QStringLiteral("; "))));
        return 1;
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Lorvex4"));
    app.setQuitOnLastWindowClosed(false);

    MessageBoxReporter reporter;
    AppContext ctx(reporter);
    UnboundServices services(ctx.state);
    FrameModel frame;
    MainWindowLogic logic(ctx, frame, services);
    Form_Hauptfenster mainWindow(ctx, frame, logic);
    reporter.setParent(&mainWindow);
    Form_Startseite startWindow;
    StartupViewQt view(startWindow, mainWindow);
    StartupSequence startup(ctx, frame, services, view);
    services.start = &startup;
    PortChoice portChoice(ctx, frame, services, startup);

    mainWindow.registry().registerForm(FormName::Schnittstelle, [&] {
        auto* page = new Form_Schnittstelle(ctx.state.sw.ComPort);
        page->portChosen = [&](int digit) { portChoice.choosePort(digit); };
        page->closeClicked = [&] { portChoice.close(); };
        return page;
    }, [&] { portChoice.close(); });
    startWindow.keyDown = [&](int key, Qt::KeyboardModifiers m) { startup.startWindowKeyDown(key, m); };
    startWindow.ended = [&] { QCoreApplication::quit(); };

    startup.loadStartWindow();
    return app.exec();
}
