// ConverterSim's faults: the switches set from outside (one set for any command, and one for
// each command that has its own), which of them a command's reply gets (and when they run out),
// and what they do to the reply's bytes.
#include "converter_sim.h"

namespace sim {

ConverterSim::FaultSet ConverterSim::faultSet(const Faults& f) const
{
    return FaultSet{f, f.forMs >= 0 ? clockNs() + static_cast<std::int64_t>(f.forMs) * 1000000 : -1};
}

void ConverterSim::setFaults(const Faults& f)
{
    std::lock_guard<std::mutex> l(mutex_);
    faults_ = faultSet(f);
}

void ConverterSim::clearFaults()
{
    std::lock_guard<std::mutex> l(mutex_);
    faults_ = FaultSet{};
    faultsByCommand_.clear();
}

void ConverterSim::setFaultsFor(const QString& command, Faults f)
{
    f.onlyFor = command;
    std::lock_guard<std::mutex> l(mutex_);
    faultsByCommand_[command] = faultSet(f);
}

void ConverterSim::clearFaultsFor(const QString& command)
{
    std::lock_guard<std::mutex> l(mutex_);
    faultsByCommand_.erase(command);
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
    if (faults_.endNs >= 0 && clockNs() >= faults_.endNs)
        return Faults{};
    return faults_.faults;
}

Faults ConverterSim::faultsFor(const QString& command) const
{
    std::lock_guard<std::mutex> l(mutex_);
    const auto it = faultsByCommand_.find(command);
    if (it == faultsByCommand_.end() || (it->second.endNs >= 0 && clockNs() >= it->second.endNs))
        return Faults{};
    return it->second.faults;
}

// The faults a command's reply gets: its own set where one stands, else the set for any
// command; counts the command against that set's `times` and ends every set whose window has
// passed. Commands paced on the clock get that pace unless a fault sets one.
Faults ConverterSim::faultsForLocked(const QByteArray& command, bool replies, std::int64_t commandClockNs)
{
    const auto passed = [commandClockNs](const FaultSet& s) { return s.endNs >= 0 && commandClockNs >= s.endNs; };
    if (passed(faults_))
        faults_ = FaultSet{};
    for (auto it = faultsByCommand_.begin(); it != faultsByCommand_.end();)
        it = passed(it->second) ? faultsByCommand_.erase(it) : std::next(it);

    const QString name = QString::fromLatin1(command);
    const auto own = faultsByCommand_.find(name);
    FaultSet* set = nullptr;
    if (replies && own != faultsByCommand_.end())
        set = &own->second;
    else if (replies && (faults_.faults.onlyFor.isEmpty() || faults_.faults.onlyFor == name))
        set = &faults_;
    Faults f = set ? set->faults : Faults{};
    if (set && set->faults.times > 0 && --set->faults.times == 0) {
        // The last command the faults were set for.
        if (set == &faults_)
            faults_ = FaultSet{};
        else
            faultsByCommand_.erase(own);
    }
    if (f.clockByteUs == 0 && clockPaced_.contains(name))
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
