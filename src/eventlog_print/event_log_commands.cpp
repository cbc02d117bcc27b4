/*
 * Adds the event log window's commands to the command table and drives its requests. Opening stops
 * polling, swaps the status display for the log window and its buttons, then either shows why
 * nothing can be read or asks for the log; closing undoes this and withdraws requests not yet
 * sent. request() first tries to join a reception of the same kind already under way, and raises a
 * new read request only when there is none. The optional `requested` callback runs on every
 * request.
 */
#include "eventlog_print/event_log_commands.h"

#include "common/command_table.h"
#include "common/language.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "link/reception_views.h"

namespace {
const QString NotPossible = QStringLiteral("Übertragung nicht möglich ...");
constexpr Ctl Command3 = Ctl::Command3;
constexpr Ctl MenuEventLog = Ctl::Menü_Ereignislog;
constexpr Ctl MenuAll = Ctl::Menü_KSM_Ereignis_alle;
}

EventLogCommands::EventLogCommands(AppContext& ctx, FrameModel& frame, ReceptionViews& receptions,
                                   EventLogModel& log)
    : st_(ctx.state), frame_(frame), receptions_(receptions), log_(log)
{
}

void EventLogCommands::addCommands(CommandTable& commands)
{
    // Three entries open the same window; each lambda captures its entry so open() can tell them
    // apart.
    for (Ctl from : {Command3, MenuEventLog, MenuAll})
        commands.add(from, [this, from] { open(from); });
    commands.add(Ctl::Command13, [this] { close(); });
    // Clearing only raises the request; the view is left as it is here.
    commands.add(Ctl::Command_Löschen, [this] { st_.req.raise(Request::ClearEventLog); });
    commands.add(Ctl::Command_NeuanfordernRest, [this] { requestRestAgain(); });
    commands.add(Ctl::Command_NeuanfordernAlle, [this] { requestAllAgain(); });
}

// Raises the request for the whole log or its newest part; the decoder's count starts again.
// The log's reception starts when the request goes out; one of the kind coming in already is
// joined.
void EventLogCommands::request(bool all)
{
    // Reset before either path, so the count starts from 0 whether the reception is joined or
    // newly asked for.
    st_.start.EventLogRecordCount = 0;
    if (requested)
        requested();
    // A reception already under way is joined, and only the waiting text is set, in the current
    // language, with more dots for the whole log; no second read request goes out.
    if (receptions_.joinEventLog(all ? ReceptionKind::EventLogAll : ReceptionKind::EventLogNewest)) {
        const bool en = english(st_);
        log_.setLabel1(all ? (en ? QStringLiteral("receiving .............")
                                 : QStringLiteral("Einen Moment bitte ........"))
                           : (en ? QStringLiteral("receiving ...")
                                 : QStringLiteral("Einen Moment bitte ...")));
        return;
    }
    if (all)
        st_.req.raise(Request::ReadEventLogAll);
    else
        st_.req.raise(Request::ReadEventLogRest);
}

void EventLogCommands::open(Ctl from)
{
    // Only the "all" menu entry reads the whole log unconditionally.
    const bool all = from == MenuAll;

    st_.sw.setPollingActive(false);
    // Command3 is disabled unless the "all" entry opened the window; MenuEventLog only when it
    // opened it; MenuAll is never disabled here.
    if (!all)
        frame_.setEnabled(Command3, false);
    frame_.setShown(FormName::Statusanzeige, false);
    frame_.setVisible(Ctl::ButtonBar4, true);
    if (from == MenuEventLog)
        frame_.setEnabled(MenuEventLog, false);
    frame_.setShown(FormName::Ereignislog, true);

    const bool service = st_.sw.ServiceMode == 1;
    // "Request all again" shows in the all view or in service mode; "clear" is hidden in the all
    // view.
    frame_.setVisible(Ctl::Command_NeuanfordernAlle, all || service);
    frame_.setVisible(Ctl::Command_NeuanfordernRest, true);
    frame_.setVisible(Ctl::Command_Löschen, !all);

    if (all) {
        log_.clearTexts();
        request(true);
        return;
    }
    if (from == Command3) {
        log_.clearTexts();
        // From Command3, an active trip or a link that is down both block the read: the count is
        // reset, the label says so, and the state is read instead.
        if (st_.sw.TripActive || !st_.sw.Online) {
            st_.start.EventLogRecordCount = 0;
            log_.setLabel1(NotPossible);
            st_.req.raise(Request::ReadState);
            return;
        }
    } else {
        // From the menu, only an active trip blocks, and the window shows its trip-wait view.
        if (st_.sw.TripActive) {
            st_.start.EventLogRecordCount = 0;
            log_.showEreignislog_TripWait();
            st_.req.raise(Request::ReadState);
            return;
        }
        log_.clearTexts();
    }
    // ServiceMode 1 reads the whole log; any other value reads the newest part.
    request(service);
}

void EventLogCommands::close()
{
    // A log still coming in is taken whole and dropped: nobody reads it any more; one asked for
    // and not yet sent (the link was down) is not asked for at all.
    receptions_.withdrawEventLogFromView();
    // Both kinds are withdrawn, since the window may have asked for either.
    st_.req.withdraw(Request::ReadEventLogAll);
    st_.req.withdraw(Request::ReadEventLogRest);
    // Both entries are re-enabled, whichever one opened the window.
    frame_.setEnabled(Command3, true);
    frame_.setEnabled(MenuEventLog, true);
    frame_.setShown(FormName::Ereignislog, false);
    frame_.setVisible(Ctl::ButtonBar4, false);
    frame_.setShown(FormName::Statusanzeige, true);
    // Polling resumes only after the status display is shown again.
    st_.sw.setPollingActive(true);
}

void EventLogCommands::requestRestAgain()
{
    st_.sw.setPollingActive(false);
    // Polling stays stopped until close() restarts it.
    log_.setTextBoxVisible(true);
    log_.clearTexts();
    request(false);
}

void EventLogCommands::requestAllAgain()
{
    // As for the rest, but asking for the whole log.
    st_.sw.setPollingActive(false);
    log_.clearTexts();
    log_.setTextBoxVisible(true);
    request(true);
}
