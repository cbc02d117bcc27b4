#include "eventlog_print/event_log_commands.h"

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "link/link_timers.h"

namespace {
const QString NotPossible = QStringLiteral("Übertragung nicht möglich ...");
constexpr Ctl Command3 = Ctl::Command3;
constexpr Ctl MenuEventLog = Ctl::Menü_Ereignislog;
constexpr Ctl MenuAll = Ctl::Menü_KSM_Ereignis_alle;
}

EventLogCommands::EventLogCommands(AppContext& ctx, FrameModel& frame, LinkTimers& timers,
                                   EventLogModel& log)
    : st_(ctx.state), frame_(frame), timers_(timers), log_(log)
{
}

void EventLogCommands::addCommands(CommandTable& commands)
{
    for (Ctl from : {Command3, MenuEventLog, MenuAll})
        commands.add(from, [this, from] { open(from); });
    commands.add(Ctl::Command13, [this] { close(); });
    commands.add(Ctl::Command_Löschen, [this] { st_.req.raise(Request::ClearEventLog); });
    commands.add(Ctl::Command_NeuanfordernRest, [this] { requestRestAgain(); });
    commands.add(Ctl::Command_NeuanfordernAlle, [this] { requestAllAgain(); });
}

void EventLogCommands::startReception()
{
    // While another reply comes in (a trip record), the bytes on the line are not the log's:
    // the request goes out once that reply is in, and starts the reception itself.
    if (st_.sw.Receiving)
        return;
    timers_.setTimerEnabled(LinkTimer::Timer_Rest_Ereignislog, true);
}

// Raises the request for the whole log or its newest part; the decoder's count starts again.
void EventLogCommands::request(bool all)
{
    st_.start.EventLogRecordCount = 0;
    if (all)
        st_.req.raise(Request::ReadEventLogAll);
    else
        st_.req.raise(Request::ReadEventLogRest);
    if (requested)
        requested();
}

void EventLogCommands::open(Ctl from)
{
    const bool all = from == MenuAll;

    st_.sw.setPollingActive(false);
    if (!all)
        frame_.setEnabled(Command3, false);
    frame_.setShown(FormName::Statusanzeige, false);
    frame_.setVisible(Ctl::ButtonBar4, true);
    if (from == MenuEventLog)
        frame_.setEnabled(MenuEventLog, false);
    frame_.setShown(FormName::Ereignislog, true);

    const bool service = st_.sw.ServiceMode == 1;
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
        if (st_.sw.TripActive || !st_.sw.Online) {
            st_.start.EventLogRecordCount = 0;
            log_.setLabel1(NotPossible);
            st_.req.raise(Request::ReadState);
            return;
        }
        startReception();
    } else {
        if (st_.sw.TripActive) {
            st_.start.EventLogRecordCount = 0;
            log_.showEreignislog_TripWait();
            st_.req.raise(Request::ReadState);
            return;
        }
        startReception();
        log_.clearTexts();
    }
    request(service);
}

void EventLogCommands::close()
{
    frame_.setEnabled(Command3, true);
    frame_.setEnabled(MenuEventLog, true);
    frame_.setShown(FormName::Ereignislog, false);
    frame_.setVisible(Ctl::ButtonBar4, false);
    frame_.setShown(FormName::Statusanzeige, true);
    st_.sw.setPollingActive(true);
}

void EventLogCommands::requestRestAgain()
{
    st_.sw.setPollingActive(false);
    log_.setTextBoxVisible(true);
    startReception();
    log_.clearTexts();
    request(false);
}

void EventLogCommands::requestAllAgain()
{
    st_.sw.setPollingActive(false);
    log_.clearTexts();
    log_.setTextBoxVisible(true);
    request(true);
}
