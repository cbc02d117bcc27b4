// The technician's acts of the day, each done as he does it: the command given, the box or
// dialog answered, the view or window closed again after its time; the world goes on meanwhile.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "day_driver.h"
#include "link/ui/terminal_forms.h"

namespace day {

namespace {
const QString PrintNotice = QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !");
const QString SendQuestion = QStringLiteral("Parameter zum Frequenzumformer senden ?");
// How long an act keeps the line's polling from running steady past its hold (a start procedure
// it begins, its clicks).
constexpr int ActRunsOnMs = 5000;
// How often a menu refused is tried again, and after how long.
constexpr int MenuTries = 5;
constexpr int MenuAgainMs = 1000;
// The fetch by hand's own time-out (its record stalled or lost).
const QString FetchTimedOut = QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! ");
// What a write the technician asked for may answer, in either language.
const QStringList WriteAnswers = {
    QStringLiteral("Parametersatz erfolgreich übertragen !"),
    QStringLiteral("Parameter correct received !"),
    QStringLiteral("Kein Parametersatz geladen - nichts gesendet !"),
    QStringLiteral("No parameter set loaded - nothing sent !"),
    QStringLiteral("Parameter: falsche Prüfsumme - ignoriere Daten !"),
    QStringLiteral("parameter: wrong checksum - ignoring data !"),
    // Not sent while a modem call is served.
    QStringLiteral("Der Parametersatz wurde nicht gesendet: während eines Modem-Anrufs werden keine Parameter "
                   "geschrieben. Die Seiten zeigen wieder die Werte des Umrichters."),
    QStringLiteral("The parameter set was not sent: no parameters are written while a modem call is served. "
                   "The pages show the converter's values again."),
};
}  // namespace

void ProgramDay::perform(const Act& a)
{
    // A compound's act is pointless late (the ride it was for has ended, the span is over); an
    // act the technician comes to late that would run into a compound's moment waits for
    // another day.
    const std::optional<qint64> due = momentAsRun(a);
    if (a.lateMostMs >= 0 && due && dayMs() - *due > a.lateMostMs) {
        tell(QStringLiteral("[act %1] left out, %2 s late: ").arg(a.number).arg(double(dayMs() - *due) / 1000.0, 0, 'f', 1)
             + describe(a));
        return;
    }
    if (a.lateMostMs < 0 && runsIntoACompound(a)) {
        tell(QStringLiteral("[act %1] left out, it would run into a compound's moment: ").arg(a.number) + describe(a));
        return;
    }
    leaveViews();   // a graph asked for before may have come meanwhile
    tell(QStringLiteral("[act %1] ").arg(a.number) + describe(a));
    switch (a.kind) {
    case ActKind::Dialog: {
        const DialogKind k = DialogKind(a.variant);
        standingDialog(k == DialogKind::ParameterOpen   ? Ctl::Command10
                       : k == DialogKind::ParameterSave ? Ctl::Command11
                                                        : Ctl::Menü_Grafik_Grafik_laden,
                       a.holdMs);
        break;
    }
    case ActKind::Box: box(a); break;
    case ActKind::TerminalWindow:
    case ActKind::ModemWindow: window(a); break;
    case ActKind::Pause: pause(a); break;
    case ActKind::WholeLog:
    case ActKind::NewestLog: eventLog(a); break;
    case ActKind::FetchByHand: fetchByHand(a); break;
    case ActKind::Reset: press(Ctl::Command_Reset, "RESET"); break;
    case ActKind::PortChoice: choosePort(); break;
    case ActKind::Language: switchLanguage(); break;
    case ActKind::PageOk: pageOk(a); break;
    case ActKind::RecordingMode: recordingMode(a); break;
    case ActKind::ReplyFault:
    case ActKind::AdapterPulled:
    case ActKind::FolderUnusable: break;   // the world's
    }
    leaveViews();
}

QString ProgramDay::unseenBy() const
{
    if (adapterOut_)
        return QStringLiteral(" (unseen: the adapter out)");
    if (sim.faultsFor(QStringLiteral("AZ?")).silent)
        return QStringLiteral(" (unseen: the live state's replies lost)");
    if (p->st.sw.PausedByButton)
        return QStringLiteral(" (unseen: the pause)");
    return QString();
}

bool ProgramDay::runsIntoACompound(const Act& a)
{
    const qint64 until = dayMs() + a.holdMs + ActRunsOnMs;
    for (const Act& c : plan_.acts) {
        if (c.lateMostMs < 0 || c.number == a.number)
            continue;
        const qint64 due = momentAsRun(c).value_or(c.atMs);
        if (due + c.lateMostMs >= dayMs() && due <= until)
            return true;
    }
    // The ticks before a ride's status are foretold as it begins: its ride undisturbed.
    for (std::size_t i = 0; i < plan_.rides.size(); ++i) {
        if (plan_.rides[i].endAt != EndAt::BeforeAStatus)
            continue;
        const RideRun& run = rides_[i];
        const qint64 from = run.started ? run.startMs : plan_.rides[i].startMs;
        const qint64 to = run.started ? run.endMs : plan_.rides[i].endMs();
        if (from - ActRunsOnMs <= until && to + ActRunsOnMs >= dayMs())
            return true;
    }
    return false;
}

// The command as the technician gives it: at once, or, while a pause holds the commands, once
// that pause has ended (the command held then runs by itself). False when it is refused.
bool ProgramDay::press(Ctl command, const char* what)
{
    if (p->commands.run(command))
        return true;
    if (p->st.sw.LinkPaused && advanceUntil([&] { return !p->st.sw.LinkPaused; }, 5000))
        return true;
    tell(QStringLiteral("%1 refused").arg(QString::fromUtf8(what)));
    return false;
}

bool ProgramDay::standingDialog(Ctl command, int ms, const QString& choose)
{
    const int before = dialog_.answered();
    dialog_.answer([this, ms] {
        tell(QStringLiteral("a dialog stands"));
        advanceFor(ms);
        tell(QStringLiteral("the dialog answered"));
    }, choose);
    const bool pressed = press(command, "the dialog's command");
    dialog_.drop();
    const bool opened = dialog_.answered() > before;
    if (pressed && !opened)
        tell(QStringLiteral("no dialog opened"));
    return opened;
}

void ProgramDay::box(const Act& a)
{
    const BoxKind k = BoxKind(a.variant);
    const bool send = k == BoxKind::SendQuestionAnswered;
    const qsizetype boxes = reporter.boxes.size();
    reporter.answerNext(send ? MsgResult::Ok : MsgResult::Cancel);
    whileNextBoxStands([this, a] {
        tell(QStringLiteral("the box stands"));
        advanceFor(a.holdMs);
        tell(QStringLiteral("the box answered"));
    });
    if (k == BoxKind::PrintNotice) {
        explained_ << PrintNotice;
        press(Ctl::Command12, "the print button");
    } else {
        // The parameter file chosen in the open dialog, then the question whether to send it.
        explained_ << SendQuestion;
        standingDialog(Ctl::Command10, uniform(rng_, 200, 2000), dir.filePath(QStringLiteral("Satz.ap4")));
    }
    bool asked = false;
    for (qsizetype i = boxes; i < reporter.boxes.size(); ++i)
        asked = asked || (reporter.boxes[i].waited && (reporter.boxes[i].text == PrintNotice || reporter.boxes[i].text == SendQuestion));
    if (!asked)
        tell(QStringLiteral("no box asked"));
    if (send && asked) {
        ++writesAsked_;
        for (const QString& t : WriteAnswers)
            explained_ << t;
    }
    reporter.whileAsking = nullptr;
    reporter.dropAnswers();
}

void ProgramDay::window(const Act& a)
{
    const bool terminal = a.kind == ActKind::TerminalWindow;
    if (!press(terminal ? Ctl::Menü_Terminal : Ctl::Command8, terminal ? "the terminal window" : "the modem window"))
        return;
    const FormId form = terminal ? FormName::Terminal_Emulation : FormName::Terminalfenster_minimiert;
    if (!shown(form)) {
        tell(QStringLiteral("the window did not open"));
        return;
    }
    advanceFor(a.holdMs);
    QWidget* w = p->mainWindow.registry().existing(form);
    if (!w || !w->isVisible()) {
        tell(QStringLiteral("the window had closed"));
        return;
    }
    tell(QStringLiteral("the window closed"));
    if (terminal)
        static_cast<Form_Terminal_Emulation*>(w)->button(QStringLiteral("Command_Schließen"))->click();
    else
        static_cast<Form_Terminalfenster_minimiert*>(w)->button(QStringLiteral("Command_schließen"))->click();
}

void ProgramDay::pause(const Act& a)
{
    if (!p->st.sw.PollingActive) {
        tell(QStringLiteral("no pause: the polling stands"));
        return;
    }
    if (modes_.size() > 1 && modes_.back().second == 1 && dayMs() - modes_.back().first <= NearRideMs)
        tell(QStringLiteral("the pause pressed %1 s after the recording was switched on")
                 .arg(double(dayMs() - modes_.back().first) / 1000.0, 0, 'f', 1));
    pausesMs_.push_back(dayMs());
    if (!press(Ctl::Command_Pause, "the pause button"))
        return;
    if (PauseKind(a.variant) == PauseKind::ViewOverIt) {
        // The whole event log opened over the pause: its close ends the pause.
        advanceFor(a.holdMs / 2);
        if (press(Ctl::Menü_KSM_Ereignis_alle, "the whole event log")) {
            advanceUntil([&] { return !program->link().line().reception() && !p->st.sw.CommBusy; }, 8000);
            leaveViews();
            if (p->st.sw.PausedByButton || !p->st.sw.PollingActive)
                ADD_FAILURE() << "at " << clockText(dayMs()).toStdString()
                              << " the view opened over the pause is closed, and the pause stands";
        }
        advanceFor(a.holdMs - a.holdMs / 2);
    } else
        advanceFor(a.holdMs);
    if (!p->st.sw.PausedByButton) {
        tell(QStringLiteral("the pause had ended"));
        return;
    }
    tell(QStringLiteral("the pause released"));
    press(Ctl::Command_Pause, "the pause button");
}

void ProgramDay::dialogWhileReply(const Act& a)
{
    if (!a.dialogWhileReply)
        return;
    if (!advanceUntil([&] { return program->link().line().reception().has_value(); }, 3000)) {
        tell(QStringLiteral("no reply comes in"));
        return;
    }
    advanceFor(a.intoMs);
    standingDialog(Ctl::Command10, a.dialogMs);
}

void ProgramDay::eventLog(const Act& a)
{
    const qint64 from = dayMs();
    if (a.kind == ActKind::WholeLog) {
        if (!press(Ctl::Menü_KSM_Ereignis_alle, "the whole event log"))
            return;
    } else {
        // In service mode the view asks for the whole log first; its "Rest" asks the newest part.
        if (!press(Ctl::Command3, "the event log view"))
            return;
        advanceUntil([&] { return !program->link().line().reception() && !p->st.sw.CommBusy; }, 8000);
        if (!shown(FormName::Ereignislog) || !press(Ctl::Command_NeuanfordernRest, "the newest event log"))
            return;
    }
    dialogWhileReply(a);
    advanceTo(from + a.holdMs);
}

void ProgramDay::fetchByHand(const Act& a)
{
    const qint64 from = dayMs();
    if (!press(Ctl::Command5, "Grafik holen"))
        return;
    explained_ << FetchTimedOut;
    dialogWhileReply(a);
    advanceTo(from + a.holdMs);
    // The technician waits for what he asked: the record in and its graph drawn.
    const auto byHand = [&] {
        const auto& r = program->link().line().reception();
        return (r && r->forTechnician) || p->st.link.ManualFetchNoSave || p->st.sw.LinkPaused;
    };
    if (byHand()) {
        tell(QStringLiteral("waits for the graph"));
        advanceUntil([&] { return !byHand(); }, 40000);
        advanceUntil([&] { return shown(FormName::Fahrtaufzeichnung_Grafik); }, 3000);
    }
}

void ProgramDay::choosePort()
{
    if (!press(Ctl::Command7, "the port page"))
        return;
    QWidget* page = p->mainWindow.registry().existing(FormName::Schnittstelle);
    auto* com1 = page ? page->findChild<QRadioButton*>(QStringLiteral("Option_Comm1")) : nullptr;
    if (!com1 || !page->isVisible()) {
        tell(QStringLiteral("the port page did not open"));
        return;
    }
    com1->click();
    advanceFor(300);
    if (shown(FormName::Schnittstelle)) {
        if (auto* close = page->findChild<QAbstractButton*>(QStringLiteral("Command_Schließen")))
            close->click();
    }
}

void ProgramDay::switchLanguage()
{
    const bool english = p->st.sw.LanguageCode == 1;
    const bool loaded = p->st.sw.ParamsLoaded;
    if (!press(english ? Ctl::Menü_Parameter_Sprache_Deutsch : Ctl::Menü_Parameter_Sprache_Englisch, "the language"))
        return;
    tell(english ? QStringLiteral("German now") : QStringLiteral("English now"));
    if (loaded) {   // the set goes to the converter with its new language
        ++writesAsked_;
        for (const QString& t : WriteAnswers)
            explained_ << t;
    }
}

void ProgramDay::pageOk(const Act& a)
{
    if (!press(Ctl::Command4, "the installation page"))
        return;
    advanceFor(a.holdMs / 2);
    if (press(Ctl::Command_Übernehmen, "the page's OK")) {
        ++writesAsked_;
        for (const QString& t : WriteAnswers)
            explained_ << t;
    }
    advanceFor(a.holdMs / 2);
}

void ProgramDay::recordingMode(const Act& a)
{
    if (!setMode(ModeKind(a.variant) == ModeKind::Off ? 0 : 2))
        return;
    advanceFor(a.holdMs);
    setMode(1);
}

bool ProgramDay::setMode(int mode)
{
    // The menu waits while a view with its own bar stands (a graph asked for by hand comes):
    // the technician closes it and tries again. One held by a pause runs once it has ended.
    bool opened = false;
    for (int i = 0; i < MenuTries && !opened && !stopped(); ++i) {
        leaveViews();
        opened = press(Ctl::Menü_Fahrtaufzeichnung, "the recording's settings")
                 && shown(FormName::Fahrtaufzeichnung_Einstellungen);
        if (!opened)
            advanceFor(MenuAgainMs);
    }
    if (!opened) {
        tell(QStringLiteral("the recording's settings refused"));
        return false;
    }
    QWidget* w = p->mainWindow.registry().existing(FormName::Fahrtaufzeichnung_Einstellungen);
    auto* check1 = w ? w->findChild<QCheckBox*>(QStringLiteral("Check1")) : nullptr;   // fault trips only
    auto* check2 = w ? w->findChild<QCheckBox*>(QStringLiteral("Check2")) : nullptr;   // every trip
    auto* close = w ? w->findChild<QAbstractButton*>(QStringLiteral("Command_Schließen")) : nullptr;
    if (!check1 || !check2 || !close || !shown(FormName::Fahrtaufzeichnung_Einstellungen)) {
        tell(QStringLiteral("the recording's settings did not open"));
        return false;
    }
    advanceFor(ClickMs);
    // A ticked box clicked is unticked, and the recording is off.
    QCheckBox* box = mode == 2 ? check1 : mode == 1 ? check2 : check1->isChecked() ? check1 : check2;
    if (mode == 0 ? box->isChecked() : !box->isChecked()) {
        box->click();
        noteMode();
    }
    advanceFor(ClickMs);
    close->click();
    return true;
}

void ProgramDay::noteMode()
{
    const auto& start = p->st.start;
    const int mode = start.AutoRecordOn != 1 ? 0 : start.AutoRecordMode == 2 ? 2 : 1;
    if (modes_.back().second == mode)
        return;
    modes_.emplace_back(dayMs(), mode);
    tell((mode == 0   ? QStringLiteral("recording off")
          : mode == 1 ? QStringLiteral("recording every trip")
                      : QStringLiteral("recording fault trips only"))
         + unseenBy());
}

bool ProgramDay::tripViewShown() { return p->program.trip().graph().tripViewShown(); }

void ProgramDay::closeTripView()
{
    advanceUntil([&] { return !tripViewShown() || shown(FormName::Fahrtaufzeichnung_Grafik); }, 1500);
    for (int i = 0; i < 4 && tripViewShown(); ++i)
        press(Ctl::Command_Grafik_schliessen, "the trip view's close");
}

void ProgramDay::leaveViews()
{
    if (stopped())
        return;
    if (tripViewShown()) {
        tell(QStringLiteral("the trip view closed"));
        closeTripView();
    }
    if (shown(FormName::Ereignislog)) {
        tell(QStringLiteral("the event log view closed"));
        press(Ctl::Command13, "the event log view's close");
    }
    if (p->frame.view() != MainView::Home && p->frame.control(Ctl::Command_Schließen).enabled) {
        tell(QStringLiteral("the page closed"));
        press(Ctl::Command_Schließen, "the page's close");
    }
}

}  // namespace day
