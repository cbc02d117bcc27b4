/*
 * Runs the event-log bar's save and open commands through one shared file dialog. Both commands
 * set the dialog up with prepare(). They switch the link's watchdog timer off while the modal
 * dialog is shown and reset the watchdog once it closes. Failed writes and reads are shown through
 * reportEventLogFailure under the module's title, with the file's path in the phrase.
 */
#include "eventlog_print/event_log_file_commands.h"

#include "common/file_reading.h"
#include "common/file_replacement.h"
#include "eventlog_print/event_log_file.h"
#include "link/reception_views.h"
#include "link/link_timers.h"
#include "common/file_dialogs.h"

namespace {
constexpr DialogId Dialog = DialogId::CommonDialog1;

// The dialog as the event-log commands want it: where event logs were last chosen, Cancel ends
// the command, the read-only box hidden, the text filter, no extension added; the save dialog
// asks before overwriting.
DialogSettings& prepare(FileDialogs& dialogs, const QString& fileName)
{
    // The settings are returned by reference, so open() can replace the flags and drop the
    // overwrite prompt after the shared setup.
    DialogSettings& s = dialogs.settings(Dialog);
    s.kind = FileKind::EventLog;
    s.cancelError = true;
    s.flags = DialogFlags::HideReadOnly | DialogFlags::OverwritePrompt;
    s.filter = EventLogFileFilter;
    s.fileName = fileName;
    s.defaultExt.clear();
    return s;
}
}

// The box's title matches the one the decoder uses, so every event-log failure appears under the
// same heading.
void reportEventLogFailure(Reporter& reporter, const QString& phrase, int number,
                           const QString& description)
{
    reporter.show(failureText(phrase, number, description), QStringLiteral("Modul Ereignislog"));
}

void reportEventLogFailure(Reporter& reporter, const QString& phrase, const AppError& error,
                           bool english)
{
    reportEventLogFailure(reporter, phrase, error.number(), error.description(english));
}

EventLogFileCommands::EventLogFileCommands(AppContext& ctx, const EventLogClients& clients,
                                           EventLogModel& log, LinkTimers& timers, ReceptionViews& receptions,
                                           std::function<QString()> serialNumber)
    : ctx_(ctx), clients_(clients), log_(log), timers_(timers), receptions_(receptions),
      serialNumber_(std::move(serialNumber))
{
}

void EventLogFileCommands::save()
{
    // Without a dialog holder the command does nothing and leaves the timers untouched.
    FileDialogs* dialogs = clients_.fileDialogs.get();
    if (!dialogs)
        return;
    prepare(*dialogs, eventLogFileProposal(serialNumber_(), ctx_.clock.now()));
    timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
    // The watchdog is off only while the dialog is open. It is reset after every outcome, whether
    // the user cancels, the write succeeds or the write fails.
    const auto path = dialogs->showSave(Dialog);
    if (path) {
        // What is written is the print copy (header plus list), not the list on screen. A list
        // loaded from a file is therefore never saved again.
        if (const auto error = writeFileReplacing(*path, eventLogFileBytes(log_.printCopy)))
            reportEventLogFailure(ctx_.reporter, QStringLiteral("Ereignislog speichern: ") + *path,
                                  *error, english(ctx_.state));
    }
    timers_.WatchdogReset();
}

void EventLogFileCommands::open()
{
    // Both pending log requests are withdrawn before the dialog is shown. This also happens when
    // no dialog holder exists or the user cancels.
    ctx_.state.req.withdraw(Request::ReadEventLogRest);
    ctx_.state.req.withdraw(Request::ReadEventLogAll);
    FileDialogs* dialogs = clients_.fileDialogs.get();
    if (!dialogs)
        return;
    prepare(*dialogs, QString()).flags = DialogFlags::HideReadOnly;
    timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
    const auto path = dialogs->showOpen(Dialog);
    timers_.WatchdogReset();
    if (!path)
        return;
    // Only a chosen file detaches the incoming log from the view. The status line shows the
    // shortened path before the file is read.
    receptions_.withdrawEventLogFromView();
    log_.setLabel1(eventLogPathForLabel(*path));
    // The texts are cleared before reading, so a failed read returns with an empty list. The print
    // copy is left untouched because clearTexts does not touch it.
    log_.clearTexts();
    QByteArray bytes;
    try {
        bytes = readWholeFile(*path);
    } catch (const AppError& e) {
        reportEventLogFailure(ctx_.reporter, QStringLiteral("Ereignislog öffnen: ") + *path, e,
                              english(ctx_.state));
        return;
    }
    const QString text = eventLogFileText(bytes);
    // On success the list is shown in place of the working box.
    log_.setRichText(text);
    log_.setRichTextVisible(true);
    log_.setTextBoxVisible(false);
}
