#include "link/startup_sequence.h"

#include <QDir>

#include "common/frame_names.h"

namespace {
constexpr char Signature[] = "41QMT400";
const QString StartTitle = QStringLiteral("Programmstart");

// Boxes of the start window read: phrase, line break, number " - ", line break, description.
QString startWindowFailureText(const QString& phrase, const AppError& e, bool english)
{
    return phrase + QStringLiteral("\r\n") + QString::number(e.number()) + QStringLiteral(" - ")
           + QStringLiteral("\r\n") + e.description(english);
}

QString defaultTripFolder()
{
    const QString root = qEnvironmentVariableIsEmpty("LORVEX4_ROOT")
                             ? QDir::homePath()
                             : qEnvironmentVariable("LORVEX4_ROOT");
    return QDir(root).filePath(QStringLiteral("QMT_FAZ"));
}
}

StartupSequence::StartupSequence(AppContext& ctx, FrameModel& frame, StartupServices& services,
                                 StartupView& view)
    : ctx_(ctx), st_(ctx.state), frame_(frame), services_(services), view_(view),
      timer1_(ctx.scheduler, QStringLiteral("Timer1"), 100, [this] { onTimer1(); }),
      timer2_(ctx.scheduler, QStringLiteral("Timer2"), 500, [this] { onTimer2(); }),
      timerWeiter_(ctx.scheduler, QStringLiteral("Timer_Weiter"), 3000, [this] { onTimerWeiter(); }),
      timerHauptfenster_(ctx.scheduler, QStringLiteral("TimerHauptfenster"), 1000,
                         [this] { onTimerHauptfenster(); })
{
}

void StartupSequence::reportStartWindow(const QString& phrase, const AppError& e, const QString& title)
{
    ctx_.reporter.show(startWindowFailureText(phrase, e, english(st_)), title, MsgButtons::Ok);
}

void StartupSequence::setProgress(StartMoment moment)
{
    view_.setProgressText(startProgressText(moment, st_.sw.LanguageCode));
}

void StartupSequence::applyStartTimerProfile(Profile profile)
{
    const bool modem = profile == Profile::Modem;
    timer1_.setInterval(100);
    timer2_.setInterval(modem ? 300 : 500);
    timerWeiter_.setInterval(modem ? 5000 : 3000);
}

void StartupSequence::loadStartWindow()
{
    try {
        view_.showStartWindow();
        st_.sw.ServiceMode = 0;
        const QString v = programVersionText();
        view_.setVersionTexts(QStringLiteral("Lorvex ") + v, QStringLiteral("Lorvex ") + v,
                              v + QStringLiteral(" - ") + programBuildDate());
        view_.setTripFolderText(defaultTripFolder());
        st_.start.SavedRecordCounter = 0;
        services_.Initialisierungsdatei_lesen();
        const std::uint8_t port = st_.SettingsBytes[8];
        if (port != '1' && port != '2') {
            st_.SettingsBytes[8] = '1';
            services_.Write_korqmt_Init();
        }
        st_.sw.ComPort = QString(QChar(st_.SettingsBytes[8]));
        view_.markPortOptions(st_.sw.ComPort);
        Programmstart_0();
    } catch (const AppError& e) {
        reportStartWindow(QStringLiteral("Startseite, Form Load"), e,
                          QStringLiteral("COM") + st_.sw.ComPort);
    }
}

void StartupSequence::updateRunning()
{
    frame_.setStartRunning(inStartProcedure_ || timer1_.isEnabled() || timer2_.isEnabled()
                           || timerWeiter_.isEnabled() || timerHauptfenster_.isEnabled());
}

void StartupSequence::Programmstart_0()
{
    inStartProcedure_ = true;
    frame_.setStartRunning(true);
    // The start has the line until it starts the polling loop.
    services_.takeLineForStart(ReceptionEnd::Restart);
    try {
        frame_.arrangeByServiceMode(st_.sw.ServiceMode);

        for (Fld field : {Fld::Text_Anzeige, Fld::Text_Option1, Fld::Text_Option2})
            frame_.setText(field, QString());
        view_.clearStatusDisplayFields();
        st_.start.SerialNumberEdit.clear();

        st_.colours.setStandard();
        services_.ActivityLampRed();

        st_.sw.StartupInProgress = 1;
        st_.confirm.WriteConfirmPending = false;
        frame_.setText(Fld::Text_Option2, QString());
        setProgress(StartMoment::Init);

        services_.TimerInit();
        applyStartTimerProfile(Profile::Direct);

        services_.Initialisierungsdatei_lesen();
        bool signatureOk = true;
        for (int i = 0; i < 8; ++i)
            signatureOk = signatureOk && st_.SettingsBytes[i] == std::uint8_t(Signature[i]);
        if (!signatureOk)
            services_.Write_korqmt_Init();

        st_.sw.ComPort = QString(QChar(st_.SettingsBytes[8]));
        services_.selectPort(st_.sw.ComPort);

        st_.start.AutoRecordMode = st_.SettingsBytes[10];
        st_.start.AutoRecordOn = st_.SettingsBytes[11];
        if (const auto checks = tripRecordingChecks(st_.start.AutoRecordOn, st_.start.AutoRecordMode))
            view_.markTripRecordingChecks(checks->check1, checks->check2);

        // The start's timers run from here, so that their first wait also covers the time the
        // language texts take; nothing else runs before the texts are set.
        timerWeiter_.setEnabled(true);
        timer1_.setEnabled(true);

        // Any code but 1 shows the German texts; the stored byte is kept as it is.
        st_.sw.LanguageCode = st_.SettingsBytes[9];
        services_.applyLanguage(st_.sw.LanguageCode == 1 ? 1 : 0);

        st_.confirm.WriteSerialNumber = 0;
        st_.sw.setPollingActive(true);
    } catch (const AppError& e) {
        ctx_.reporter.show(failureText(QStringLiteral("Programmstart 0"), e, english(st_)), StartTitle);
        giveLineBackUnlessAStepFollows();
    }
    inStartProcedure_ = false;
    updateRunning();
}

void StartupSequence::giveLineBackUnlessAStepFollows()
{
    if (!timer1_.isEnabled() && !timer2_.isEnabled())
        services_.giveLineBack();
}

void StartupSequence::Programmstart_1()
{
    try {
        st_.sw.ParamsLoaded = false;
        st_.sw.DeviceIdentified = false;
        st_.start.EventLogRecordCount = 0;
        services_.WatchdogReset();
        setProgress(StartMoment::CheckLink);
        services_.Verbindung_prüfen();
        timer2_.setEnabled(true);
    } catch (const AppError& e) {
        ctx_.reporter.show(failureText(QStringLiteral("Programmstart 1"), e, english(st_)), StartTitle);
        giveLineBackUnlessAStepFollows();
    }
}

void StartupSequence::StartMainLoop()
{
    try {
        if (st_.sw.Online) {
            services_.V25_Versionsstring_anfordern();
            services_.ActivityLampYellow();
            setProgress(StartMoment::Connected);
        } else {
            setProgress(StartMoment::NotConnected);
        }
        services_.stopParameterBlink();
        st_.sw.setPollingActive(true);
        st_.req.raise(Request::ReadState);
    } catch (const AppError& e) {
        ctx_.reporter.show(failureText(QStringLiteral("StartMainLoop"), e, english(st_)), StartTitle);
    }
    // The polling loop has the line from here, whatever failed.
    services_.giveLineBack();
}

void StartupSequence::onTimer1()
{
    timer1_.setEnabled(false);
    // The rest of a reply cut short by this restart is still coming: the identification waits
    // for a quiet line and looks again a step later.
    if (services_.lineSettling()) {
        services_.WatchdogReset();   // the start is under way, not stuck
        timer1_.setEnabled(true);
        return;
    }
    Programmstart_1();
    updateRunning();
}

void StartupSequence::onTimer2()
{
    timer2_.setEnabled(false);
    StartMainLoop();
    updateRunning();
}

void StartupSequence::onTimerWeiter()
{
    timerWeiter_.setEnabled(false);
    try {
        // A bar goes only when no window of its view is shown: a view that stood open when the
        // start procedure ran (a page under the watchdog, the event log that RESET leaves) keeps
        // the bar it is worked and closed with.
        for (Ctl bar : {Ctl::ButtonBar2, Ctl::ButtonBar3, Ctl::ButtonBar4})
            if (!frame_.barWindowShown(bar))
                frame_.setVisible(bar, false);
        view_.ArrangeWindows();
        view_.hideStartWindow();
        services_.stopParameterBlink();
        frame_.setBackground(Fld::Text_Option1, st_.colours.green);
        st_.sw.StartupInProgress = 0;
        timerHauptfenster_.setEnabled(true);
    } catch (const AppError& e) {
        reportStartWindow(QStringLiteral("Startseite, Timer Weiter"), e, QString());
    }
    updateRunning();
}

void StartupSequence::onTimerHauptfenster()
{
    timerHauptfenster_.setEnabled(false);
    view_.showMainWindow();
    // The status display comes back unless a view has taken its place; it returns when that
    // view is closed.
    if (!frame_.viewInsteadOfHome())
        frame_.setShown(FormName::Statusanzeige, true);
    updateRunning();
}

void StartupSequence::endRemainingSteps()
{
    for (IntervalTimer* t : {&timer1_, &timer2_, &timerWeiter_, &timerHauptfenster_})
        t->setEnabled(false);
    updateRunning();
}

void StartupSequence::startWindowKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (isServiceModeChord(key, modifiers))
        st_.sw.ServiceMode = 1;
}
