// ConverterSim's faults: the switches set from outside, which of them a command's reply gets
// (and when they run out), and what they do to the reply's bytes.
#include "converter_sim.h"

namespace sim {

void ConverterSim::setFaults(const Faults& f)
{
    std::lock_guard<std::mutex> l(mutex_);
    faults_ = f;
    faultsEndNs_ = f.forMs >= 0 ? clockNs() + static_cast<std::int64_t>(f.forMs) * 1000000 : -1;
}

void ConverterSim::setClockPace(const QStringList& commands, int byteUs)
{
    std::lock_guard<std::mutex> l(mutex_);
    clockPaced_ = commands;
    clockPaceUs_ = byteUs;
}

Faults ConverterSim::faults() const
{
    std::lock_guard<std::mutex> l(mutex_);
    if (faultsEndNs_ >= 0 && clockNs() >= faultsEndNs_)
        return Faults{};
    return faults_;
}

// The faults a command's reply gets; counts the command against `times` and ends the faults
// when their window has passed. Commands paced on the clock get that pace unless a fault sets one.
Faults ConverterSim::faultsForLocked(const QByteArray& command, bool replies, std::int64_t commandClockNs)
{
    if (faultsEndNs_ >= 0 && commandClockNs >= faultsEndNs_) {
        faults_ = Faults{};   // the window of the faults has passed
        faultsEndNs_ = -1;
    }
    Faults f = faults_;
    const bool applies = replies && (f.onlyFor.isEmpty() || f.onlyFor == QLatin1String(command));
    if (!applies)
        f = Faults{};
    else if (faults_.times > 0 && --faults_.times == 0)
        faults_ = Faults{};   // the last command the faults were set for
    if (f.clockByteUs == 0 && clockPaced_.contains(QLatin1String(command)))
        f.clockByteUs = clockPaceUs_;
    return f;
}

QByteArray ConverterSim::applyFaults(QByteArray reply, const QByteArray& command, const Faults& f) const
{
    if (f.wrongIdent && command == "AV?" && reply.size() >= 6)
        reply.replace(2, 4, "NXR4");
    if (f.wrongHeader && reply.size() >= 2) {
        const char c = reply[1];
        reply[1] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32)
                   : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : '#';
    }
    if (f.badSum) {
        if (command == "AY?" && reply.size() > StatusCheckByte)
            reply[StatusCheckByte] = static_cast<char>(reply[StatusCheckByte] + 1);
        else if (command == "AP?" && reply.size() > 2 + ImageCheckByte)
            reply[2 + ImageCheckByte] = static_cast<char>(reply[2 + ImageCheckByte] + 1);
    }
    if (f.truncateBy > 0)
        reply.chop(qMin<qsizetype>(f.truncateBy, reply.size()));
    if (f.extendBy > 0)
        reply.append(QByteArray(f.extendBy, '\x55'));
    if (f.strayBefore > 0)
        reply.prepend(QByteArray(f.strayBefore, '\xAA'));
    return reply;
}

}  // namespace sim
