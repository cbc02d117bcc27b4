// The plan's words for the trace: the names of the acts, moments and faults, and a ride or an
// act described in a line.
#include "day_plan.h"

namespace day {

// Names each act kind for the trace; a value outside the listed cases leaves the switch and gives
// "?".
const char* actName(ActKind kind)
{
    switch (kind) {
    case ActKind::Dialog: return "dialog";
    case ActKind::Box: return "box";
    case ActKind::TerminalWindow: return "terminal window";
    case ActKind::ModemWindow: return "modem window";
    case ActKind::Pause: return "pause";
    case ActKind::WholeLog: return "whole event log";
    case ActKind::NewestLog: return "newest event log";
    case ActKind::FetchByHand: return "fetch by hand";
    case ActKind::ReplyFault: return "reply fault";
    case ActKind::AdapterPulled: return "adapter pulled";
    case ActKind::Reset: return "RESET";
    case ActKind::PortChoice: return "port chosen again";
    case ActKind::Language: return "language switched";
    case ActKind::PageOk: return "page OK";
    case ActKind::RecordingMode: return "recording mode";
    case ActKind::FolderUnusable: return "recording folder unusable";
    }
    return "?";
}

// False only for reply faults, a pulled adapter and an unusable folder; every other kind gives
// true.
bool technicians(ActKind kind)
{
    return kind != ActKind::ReplyFault && kind != ActKind::AdapterPulled && kind != ActKind::FolderUnusable;
}

// True for the nine kinds listed; reset, port choice, language, page OK, reply fault, adapter
// pulled and folder unusable fall to false.
bool standsWithAWindow(ActKind kind)
{
    switch (kind) {
    case ActKind::Dialog:
    case ActKind::Box:
    case ActKind::TerminalWindow:
    case ActKind::ModemWindow:
    case ActKind::Pause:
    case ActKind::WholeLog:
    case ActKind::NewestLog:
    case ActKind::FetchByHand:
    case ActKind::RecordingMode: return true;
    default: return false;
    }
}

// Each phrase is read before the ride number that describe appends, as in "at the end of ride 3".
const char* momentName(Moment m)
{
    switch (m) {
    case Moment::Any: return "any moment";
    case Moment::DuringRide: return "during ride";
    case Moment::RideStart: return "at the start of ride";
    case Moment::RideEnd: return "at the end of ride";
    case Moment::RecordComingIn: return "while the record comes in of ride";
    }
    return "?";
}

// Gives the command a fault hits, reading act.reply as a FaultReply; a value outside the three
// cases gives an empty string.
QString faultCommand(const Act& act)
{
    switch (FaultReply(act.reply)) {
    case FaultReply::Status: return QStringLiteral("AY?");
    case FaultReply::LiveState: return QStringLiteral("AZ?");
    case FaultReply::Trip: return QStringLiteral("AZA");
    }
    return QString();
}

namespace {

// Names the variants of dialogs, boxes, faults and modes for describe; each gives "?" for a value
// it does not list.
const char* dialogName(DialogKind k)
{
    switch (k) {
    case DialogKind::ParameterOpen: return "parameter open";
    case DialogKind::ParameterSave: return "parameter save";
    case DialogKind::TripFile: return "trip file";
    }
    return "?";
}
const char* boxName(BoxKind k)
{
    switch (k) {
    case BoxKind::PrintNotice: return "print notice";
    case BoxKind::SendQuestionCancelled: return "send question, cancelled";
    case BoxKind::SendQuestionAnswered: return "send question, answered OK";
    }
    return "?";
}
const char* faultName(FaultKind k)
{
    switch (k) {
    case FaultKind::BadSum: return "bad sum";
    case FaultKind::WrongHeader: return "wrong header";
    // "truncated by" and "stalled after" read on into the byte count that describe appends for
    // these two faults.
    case FaultKind::Truncated: return "truncated by";
    case FaultKind::Silent: return "lost";
    case FaultKind::Stalled: return "stalled after";
    }
    return "?";
}

const char* modeName(ModeKind k)
{
    switch (k) {
    case ModeKind::FaultTripsOnly: return "fault trips only";
    case ModeKind::Off: return "off";
    }
    return "?";
}

}  // namespace

// For example, 120 samples over 12345 ms, a fault trip and identical, give "120 samples, 12.3 s,
// fault trip, identical", with the end's placing added last when it is not AsDrawn.
QString describe(const Ride& r)
{
    return QStringLiteral("%1 samples, %2 s%3%4")
        .arg(r.samples)
        .arg(double(r.lengthMs) / 1000.0, 0, 'f', 1)
        .arg(r.kind == sim::TripKind::Fault ? QStringLiteral(", fault trip") : QString())
        .arg(r.identical ? QStringLiteral(", identical") : QString())
        + (r.endAt == EndAt::InATick          ? QStringLiteral(", its end in a tick")
           : r.endAt == EndAt::BeforeAStatus ? QStringLiteral(", its end before a tick's status")
                                             : QString());
}

// Starts from the kind's name and adds detail for the variant, which is read as the enum of that
// kind, so the same number means different things per kind; the optional pieces then follow in a
// fixed order.
QString describe(const Act& a)
{
    QString s = QString::fromLatin1(actName(a.kind));
    switch (a.kind) {
    case ActKind::Dialog: s += QStringLiteral(" (%1)").arg(QString::fromLatin1(dialogName(DialogKind(a.variant)))); break;
    case ActKind::Box: s += QStringLiteral(" (%1)").arg(QString::fromLatin1(boxName(BoxKind(a.variant)))); break;
    case ActKind::RecordingMode: s += QStringLiteral(" (%1)").arg(QString::fromLatin1(modeName(ModeKind(a.variant)))); break;
    case ActKind::Pause:
        if (PauseKind(a.variant) == PauseKind::ViewOverIt)
            s += QStringLiteral(" (a view opened over it)");
        break;
    case ActKind::ReplyFault:
        // The parenthesis stays open so that a byte count can go inside before it closes.
        s += QStringLiteral(" (%1 %2").arg(faultCommand(a), QString::fromLatin1(faultName(FaultKind(a.variant))));
        if (FaultKind(a.variant) == FaultKind::Truncated || FaultKind(a.variant) == FaultKind::Stalled)
            s += QStringLiteral(" %1 bytes").arg(a.amount);
        s += QLatin1Char(')');
        break;
    default: break;
    }
    if (a.holdMs > 0)
        s += QStringLiteral(", %1 s").arg(double(a.holdMs) / 1000.0, 0, 'f', 1);
    if (a.bothTries)
        s += QStringLiteral(", through a fetch and its second try");
    if (a.moment != Moment::Any)
        s += QStringLiteral(", %1 %2").arg(QString::fromLatin1(momentName(a.moment))).arg(a.ride);
    // The offset keeps its own sign: -250 prints " -250 ms", while 0 or more gets a plus, as in "
    // +0 ms".
    if (a.moment == Moment::RideStart || a.moment == Moment::RideEnd)
        s += QStringLiteral(" %1%2 ms").arg(a.offsetMs < 0 ? QString() : QStringLiteral("+")).arg(a.offsetMs);
    if (a.moment == Moment::RecordComingIn)
        s += QStringLiteral(" +%1 ms").arg(a.intoMs);
    if (a.dialogWhileReply)
        s += QStringLiteral(", a dialog %1 ms into its reply for %2 s")
                 .arg(a.intoMs)
                 .arg(double(a.dialogMs) / 1000.0, 0, 'f', 1);
    if (a.beside)
        s += QStringLiteral(", beside act %1").arg(a.beside);
    // A negative lateMostMs means no latest time and adds nothing.
    if (a.lateMostMs >= 0)
        s += QStringLiteral(", left out later than %1 s").arg(double(a.lateMostMs) / 1000.0, 0, 'f', 1);
    return s;
}

}  // namespace day
