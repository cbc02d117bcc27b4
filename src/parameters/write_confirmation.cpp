/*
 * Confirms a parameter write by comparing the transfer counter the converter reports with the
 * counter sent in the frame. judgeWrite makes that comparison from plain values. The timer chain
 * requests the status, decodes it and calls check, then requests and decodes the status once more.
 * check reports the outcome; on success it restores the parameters, raises a parameter read and
 * marks the changes as written. Each request step waits while busy() is true and leaves its timer
 * enabled.
 */
#include "parameters/write_confirmation.h"

#include "common/app_context.h"
#include "common/language.h"
#include "parameters/change_tracker.h"
#include "parameters/parameter_set.h"

WriteCheck judgeWrite(std::uint8_t reported, std::uint8_t sent, bool confirmPending,
                      bool paramSetChanged, bool startupOverride, bool freshStatus)
{
    if (!confirmPending || startupOverride)
        return WriteCheck::Neither;
    if (!freshStatus)
        return WriteCheck::Refused;  // a stale counter proves nothing
    // Sent 7 with reported 7 counts as stored, and so does sent 255 with reported 0; sent 7 with
    // reported 5 is Refused; sent 7 with reported 9 is Neither.
    const bool counterSaysStored = reported == sent || (sent == 255 && reported == 0);
    if (counterSaysStored)
        return paramSetChanged ? WriteCheck::Confirmed : WriteCheck::Neither;
    if (reported < sent)
        return WriteCheck::Refused;
    return WriteCheck::Neither;
}

WriteConfirmation::WriteConfirmation(AppContext& ctx, const ParameterClients& clients,
                                     ParameterSetService& params, ChangeTracker& changes)
    : ctx_(ctx), clients_(clients), params_(params), changes_(changes),
      checkParameter_(ctx.scheduler, QStringLiteral("TimerCheckParameter"), 500,
                      [this] { onCheckParameter(); }),
      checkParameter2_(ctx.scheduler, QStringLiteral("TimerCheckParameter2"), 500,
                       [this] { onCheckParameter2(); }),
      checkStatus_(ctx.scheduler, QStringLiteral("TimerCheckStatus"), 1500,
                   [this] { onCheckStatus(); }),
      checkStatus2_(ctx.scheduler, QStringLiteral("TimerCheckStatus2"), 1000,
                    [this] { onCheckStatus2(); })
{
}

void WriteConfirmation::useAsTimerCheckParameter(IntervalTimer& timer)
{
    // The confirmation's own first timer is switched off so that only the given timer runs the
    // first step; first_ then points at it.
    checkParameter_.setEnabled(false);
    first_ = &timer;
    timer.setHandler([this] { onCheckParameter(); });
}

bool WriteConfirmation::busy() const
{
    return ctx_.state.sw.CommBusy || (linkBusy_ && linkBusy_());
}

void WriteConfirmation::onCheckParameter()
{
    if (busy())
        return;  // a transfer is under way: try again one interval later
    // Disables whichever timer runs the first step: the confirmation's own timer, or the one
    // passed to useAsTimerCheckParameter.
    first_->setEnabled(false);
    clients_.statusRequester->V25_Status_anfordern();
    checkParameter2_.setEnabled(true);
}

void WriteConfirmation::onCheckParameter2()
{
    checkParameter2_.setEnabled(false);
    // Decodes the status buffer as it stands one 500 ms interval after the request.
    clients_.statusDecoders->V25_Status_aktualisieren(ctx_.state.buf.StatusRecordBuffer);
    check();
    // The second status request follows 1500 ms after the check, whatever its outcome.
    checkStatus_.setEnabled(true);
}

void WriteConfirmation::onCheckStatus()
{
    if (busy())
        return;
    checkStatus_.setEnabled(false);
    clients_.statusRequester->V25_Status_anfordern();
    checkStatus2_.setEnabled(true);
}

void WriteConfirmation::onCheckStatus2()
{
    checkStatus2_.setEnabled(false);
    clients_.statusDecoders->V25_Status_aktualisieren(ctx_.state.buf.StatusRecordBuffer);
}

void WriteConfirmation::check()
{
    ProgramState& st = ctx_.state;
    WriteConfirmState& c = st.confirm;
    const bool en = english(st);
    switch (judgeWrite(c.ReportedSequenceNumber, c.SentSequenceNumber, c.WriteConfirmPending,
                       st.sw.ParamSetChanged, st.sw.StartupInProgress == 1,
                       c.StatusSinceWrite)) {
    case WriteCheck::Confirmed:
        // Any code but 1 is German (also a stray byte): the box and the read-back follow.
        if (en)
            ctx_.reporter.show(QStringLiteral("Parameter correct received !"),
                               QStringLiteral("Data transfer:"));
        else
            ctx_.reporter.show(QStringLiteral("Parametersatz erfolgreich übertragen !"),
                               QStringLiteral("Datenübertragung:"));
        params_.Parameter_wiederherstellen();
        st.req.raise(Request::ReadParams);
        changes_.writeConfirmed();
        clients_.status->setParameterFieldBack(ParameterColour::Loaded);
        break;
    case WriteCheck::Refused:
        if (en)
            ctx_.reporter.show(QStringLiteral("parameter: wrong checksum - ignoring data !"),
                               QStringLiteral("Data transfer:"));
        else
            ctx_.reporter.show(QStringLiteral("Parameter: falsche Prüfsumme - ignoriere Daten !"),
                               QStringLiteral("Datenübertragung:"));
        clients_.status->setParameterFieldBack(ParameterColour::Refused);
        break;
    case WriteCheck::Neither:
        break;
    }
    // WriteConfirmPending is cleared only on the check where WriteCheckCount is 1, before the
    // count advances. The count runs from 0 to 254 and then wraps, so 254 becomes 0 and 1 becomes
    // 2.
    if (c.WriteCheckCount == 1)
        c.WriteConfirmPending = false;
    c.WriteCheckCount = c.WriteCheckCount == 254 ? 0 : std::uint8_t(c.WriteCheckCount + 1);
}
