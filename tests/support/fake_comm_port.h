#pragma once
// A scripted serial port for tests. Every output is logged; each command is answered from a
// queue of replies for that command (then from its standing reply, if any). A wait for bytes
// that are not there moves the manual clock to the deadline, so time-outs happen in virtual
// time.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <deque>

#include "common/clock.h"
#include "common/reporting.h"
#include "link/comm_port.h"

class FakeCommPort : public CommPort {
public:
    explicit FakeCommPort(Clock& clock) : clock_(clock) {}

    // One reply for the next time `command` is sent (queued in order).
    void answerOnce(const QByteArray& command, const QByteArray& reply);
    // The reply to `command` whenever no queued reply is left.
    void answerAlways(const QByteArray& command, const QByteArray& reply);
    void stopAnswering(const QByteArray& command);
    void silence();   // forget every reply
    // Opening the port fails with this error until cleared (number 0 clears it).
    void failOpen(int number, const QString& description = QStringLiteral("Port nicht verfügbar"));
    // Selecting this port digit is refused as an invalid port number (0: none).
    void failSetCommPort(int digit) { refusedDigit_ = digit; }
    // The port's device is missing or back: selecting it fails, and so does opening it while
    // it is selected, as a port whose device is not there (its path and the reason in brackets).
    void setMissing(int digit, bool missing);
    // Reading the port fails (a device error under an open port) until cleared.
    void failReads(bool on) { failReads_ = on; }

    // Commands written, each as one entry; the write frame as its 516 bytes; and when each was
    // written (the clock's monotonic ms).
    QList<QByteArray> outputs;
    QList<qint64> outputAt;
    // Every wait: the count asked for and the time allowed, in ms from the call.
    struct Wait { int count; qint64 allowedMs; };
    QList<Wait> waits;
    bool keepLog = true;   // benchmarks switch the log off
    int opens = 0;
    int inputLen = 0;
    int outBufferSize = 0;
    QString settings;
    int handshaking = -1;
    int inBufferSize = 0;

    // Bytes that arrive on the line now (as if the converter sent them unasked). Bytes that
    // arrive while the port is closed are dropped when it opens.
    void arrive(const QByteArray& bytes) { in_.append(bytes); }
    // Commands as text ("AV?", "AZ?", ...); the write frame shows as "Ap<516>".
    QStringList commandLog() const;

    // CommPort
    void setCommPort(int digit) override;
    int commPort() const override { return digit_; }
    void setSettings(const QString& s) override { settings = s; }
    void setHandshaking(int mode) override { handshaking = mode; }
    void setNullDiscard(bool) override {}
    void setInBufferSize(int bytes) override { inBufferSize = bytes; }
    void setInputLen(int bytes) override { inputLen = bytes; }
    void setInputMode(int) override {}
    void setOutBufferSize(int bytes) override { outBufferSize = bytes; }
    int inBufferCount() override
    {
        if (failReads_)
            throw AppError(8012, QStringLiteral("Lesefehler"));
        return open_ ? int(in_.size()) : 0;
    }
    void clearInBuffer() override { in_.clear(); }
    bool portOpen() const override { return open_; }
    void setPortOpen(bool open) override;
    void output(const QByteArray& bytes) override;
    QByteArray input() override;
    int waitForCount(int count, qint64 deadlineMs) override;

private:
    Clock& clock_;
    int digit_ = 1;
    bool open_ = false;
    QByteArray in_;
    QHash<QByteArray, std::deque<QByteArray>> once_;
    QHash<QByteArray, QByteArray> always_;
    bool failReads_ = false;
    int failOpenNumber_ = 0;
    QString failOpenText_;
    int refusedDigit_ = 0;
    QSet<int> missing_;
};
