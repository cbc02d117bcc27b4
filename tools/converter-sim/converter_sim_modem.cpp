// ConverterSim's modem persona: switched on and off, the bytes from the line passed through it,
// and its rings sent while a call waits.
#include "converter_sim.h"

#include "sim_steady_clock.h"

namespace sim {

void ConverterSim::setModemPersona(bool on, int ringIntervalMs)
{
    std::lock_guard<std::mutex> l(mutex_);
    modem_ = on ? std::make_unique<ModemPersona>(ringIntervalMs, running_ ? nowMs() : 0) : nullptr;
}

bool ConverterSim::modemPersona() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return modem_ && !modem_->hungUp();
}

bool ConverterSim::modemConnected() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return modem_ && modem_->connected();
}

// Bytes from the line pass the modem first (when on); returns what reaches the converter.
QByteArray ConverterSim::throughModem(const QByteArray& bytes)
{
    ModemPersona::Output out;
    {
        std::lock_guard<std::mutex> l(mutex_);
        if (!modem_)
            return bytes;
        out = modem_->feed(bytes);
        if (modem_->hungUp())
            modem_.reset();
    }
    for (const QString& c : out.commands)
        logCommand(QStringLiteral("modem ") + c, c.toLatin1());
    if (!out.toLine.isEmpty())
        sendReply(out.toLine, Faults{}, monoNs());
    return out.toConverter;
}

void ConverterSim::modemRing()
{
    QByteArray ring;
    {
        std::lock_guard<std::mutex> l(mutex_);
        if (modem_)
            ring = modem_->ringDue(nowMs());
    }
    if (!ring.isEmpty())
        sendReply(ring, Faults{}, monoNs());
}

}  // namespace sim
