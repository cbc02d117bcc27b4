// ConverterSim's commands: the reply to each command from the converter's state, a received
// parameter write frame stored, and a command answered with the faults that apply to it.
#include "converter_sim.h"

#include "sim_steady_clock.h"

namespace sim {

// Takes the lock and first moves any scripted trip on to now, so a trip that has ended has already
// stored its samples and outcome. It then builds the reply with no faults, no logging and nothing
// sent; the program's startup code uses it to read the current "Av?" reply.
QByteArray ConverterSim::replyFor(const QByteArray& command)
{
    std::lock_guard<std::mutex> l(mutex_);
    advanceScriptLocked(nowMs());
    return buildReply(command);
}

// The caller holds mutex_. Any command not listed here, "AEC" among them, gets an empty reply, and
// dispatch takes that to mean no answer.
QByteArray ConverterSim::buildReply(const QByteArray& command)
{
    if (command == "AV?")
        return identReply(ident_);
    if (command == "Av?")
        return versionReply(version1_, version2_);
    if (command == "AZ?")
        return stateRecord(live_);
    if (command == "AY?") {
        // A reported count that has been set lets the status claim a sample count other than the
        // number of samples stored; otherwise the stored count is used, cut to 16 bits.
        const int samples = reportedSamples_ ? *reportedSamples_ : static_cast<int>(tripSamples_.size());
        return statusRecord(status_, transferCounter_, static_cast<std::uint16_t>(samples));
    }
    if (command == "AP?")
        return paramReadReply(image_);
    if (command == "AZA")
        return tripRecord(tripSamples_);
    if (command == "AEA")
        return eventLogReply(eventLog_, 0, eventBlockLayout(version1_));
    if (command == "AEB")
        return eventLogReply(eventLog_, EventLogRestRecords, eventBlockLayout(version1_));
    return {};
}

// The frame is WriteFrameSize bytes collected by handleInput. Byte 2 is the counter, a '*' in byte
// 3 marks a serial write, and the image starts at byte 4. The frame is kept as lastWriteFrame_
// even when its sum is bad, but it is stored only when the image's 8-bit sum is zero.
void ConverterSim::acceptWriteFrame(const QByteArray& frame)
{
    const std::uint8_t counter = static_cast<std::uint8_t>(frame[2]);
    const bool serialWrite = frame[3] == '*';
    QByteArray img = frame.mid(4, ImageSize);
    const bool ok = sum8(img) == 0;
    {
        std::lock_guard<std::mutex> l(mutex_);
        lastWriteFrame_ = frame;
        if (ok) {
            // The serial number changes only with a frame marked "*".
            if (!serialWrite && image_.size() == ImageSize) {
                // Bytes 212 to 219 hold the serial number. The old bytes are put back and the
                // check byte is fixed so the stored image still sums to zero; this is done only
                // when the current image is full size.
                const QByteArray oldSerial = image_.mid(212, 8);
                if (img.mid(212, 8) != oldSerial) {
                    img.replace(212, 8, oldSerial);
                    fixImageCheckByte(img);
                }
            }
            image_ = img;
            transferCounter_ = counter;
            ++storedWrites_;
        }
    }
    logCommand(QStringLiteral("Ap<%1%2> %3")
                   .arg(counter)
                   .arg(serialWrite ? QStringLiteral("*") : QString())
                   .arg(ok ? QStringLiteral("stored") : QStringLiteral("bad sum")),
               frame);
}

void ConverterSim::dispatch(const QByteArray& command)
{
    // Two times are taken: monoNs for pacing on the steady clock (a slow reply's last byte is
    // timed from here) and clockNs for checking whether fault windows have passed.
    const std::int64_t commandNs = monoNs();
    const std::int64_t commandClockNs = clockNs();
    Faults f;
    QByteArray reply;
    {
        std::lock_guard<std::mutex> l(mutex_);
        advanceScriptLocked(nowMs());
        // "AEC" empties the event log, but buildReply returns nothing for it, so it is logged and
        // never answered.
        if (command == "AEC")
            eventLog_.clear();
        reply = buildReply(command);
        // Faults are chosen under the same lock as the reply. A command with no reply passes
        // false, so it does not count against a fault set's times.
        f = faultsForLocked(command, !reply.isEmpty(), commandClockNs);
    }
    // The command is logged before any reply goes out, so the observer sees it even when a fault
    // keeps the converter silent.
    logCommand(QString::fromLatin1(command), command);
    if (reply.isEmpty())
        return;
    if (f.silent)
        return;
    sendReply(applyFaults(reply, command, f), f, commandNs);
}

}  // namespace sim
