/*
 * A serial port that answers from a script: output() looks a command up and appends its reply to
 * the receive buffer, which input() then drains. One-shot replies are used in order before the
 * standing reply for the same command. Opening or closing the port empties the buffer. setCommPort
 * and failOpen let a test make port selection or opening fail. waitForCount moves a manual clock
 * forward to the deadline when fewer bytes are waiting than asked for.
 */
#include "support/fake_comm_port.h"

#include <QStringList>
#include <cerrno>
#include <cstring>

#include "common/reporting.h"

void FakeCommPort::answerOnce(const QByteArray& command, const QByteArray& reply)
{
    // Replies pile up per command; each matching output uses the oldest one.
    once_[command].push_back(reply);
}

void FakeCommPort::answerAlways(const QByteArray& command, const QByteArray& reply)
{
    // Replaces any earlier standing reply for this command.
    always_[command] = reply;
}

void FakeCommPort::stopAnswering(const QByteArray& command)
{
    once_.remove(command);
    always_.remove(command);
}

void FakeCommPort::silence()
{
    once_.clear();
    always_.clear();
}

void FakeCommPort::failOpen(int number, const QString& description)
{
    failOpenNumber_ = number;
    failOpenText_ = description;
}

QStringList FakeCommPort::commandLog() const
{
    QStringList log;
    // Outputs longer than three bytes show as their first two characters plus their size, so a
    // 10-byte "PW…" logs as "PW<10>"; shorter ones log as they are.
    for (const QByteArray& o : outputs)
        log << (o.size() > 3 ? QStringLiteral("%1%2<%3>")
                                   .arg(QChar(o[0]), QChar(o[1]))
                                   .arg(o.size())
                             : QString::fromLatin1(o));
    return log;
}

namespace {
AppError notPresent(int digit)
{
    return AppError::numbered(ErrorNumber::PortNotPresent, commDevicePath(digit) + QStringLiteral(": ")
                                                               + QString::fromLocal8Bit(std::strerror(ENOENT)));
}
}

void FakeCommPort::setCommPort(int digit)
{
    // Only 1 to 99 are accepted; refusedDigit_ makes one number in that range fail as invalid as
    // well.
    if (digit < 1 || digit > 99 || digit == refusedDigit_)
        throw AppError::numbered(ErrorNumber::InvalidPortNumber);
    if (missing_.contains(digit))
        throw notPresent(digit);
    digit_ = digit;
}

void FakeCommPort::setMissing(int digit, bool missing)
{
    if (missing)
        missing_.insert(digit);
    else
        missing_.remove(digit);
}

void FakeCommPort::setPortOpen(bool open)
{
    if (open && failOpenNumber_ != 0)
        throw AppError(failOpenNumber_, failOpenText_);
    if (open && missing_.contains(digit_))
        throw notPresent(digit_);
    // opens counts only changes from closed to open.
    if (open && !open_)
        ++opens;
    // Closing drops what was received; opening drops what the line delivered while closed.
    if (open != open_)
        in_.clear();
    open_ = open;
}

void FakeCommPort::output(const QByteArray& bytes)
{
    if (!open_)
        throw AppError::numbered(ErrorNumber::PortNotOpen);
    if (keepLog) {
        outputs.append(bytes);
        outputAt.append(clock_.monotonicMs());
    }
    // Same key rule as commandLog: the first two bytes of a long command, or a short command
    // whole.
    const QByteArray key = bytes.size() > 3 ? bytes.left(2) : bytes;
    auto q = once_.find(key);
    // An emptied one-shot queue stays in the map, so the standing reply is used again.
    if (q != once_.end() && !q->empty()) {
        in_.append(q->front());
        q->pop_front();
    } else if (auto a = always_.constFind(key); a != always_.constEnd()) {
        in_.append(*a);
    }
}

QByteArray FakeCommPort::input()
{
    if (!open_)
        throw AppError::numbered(ErrorNumber::PortNotOpen);
    QByteArray out;
    // With inputLen 4 and 10 bytes waiting, this returns 4 and keeps 6; inputLen 0 or fewer
    // waiting bytes hands over everything.
    if (inputLen > 0 && in_.size() > inputLen) {
        out = in_.left(inputLen);
        in_.remove(0, inputLen);
    } else {
        out.swap(in_);
    }
    return out;
}

int FakeCommPort::waitForCount(int count, qint64 deadlineMs)
{
    if (keepLog)
        waits.append({count, deadlineMs - clock_.monotonicMs()});
    if (!open_)
        return 0;   // nothing can arrive at a closed port
    if (in_.size() < count && clock_.isManual())
        clock_.setMonotonicMs(deadlineMs);
    return int(in_.size());
}
