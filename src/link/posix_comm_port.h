#pragma once
// CommPort on a POSIX serial device (termios, raw). The device is opened non-blocking; bytes are
// drained into an internal receive buffer. A wait after a request sleeps until the reply's last
// byte is due at the line's speed and looks once; only bytes that come later are waited for in
// poll(2), each time with a sleep for the rest still on the line.
#include <QByteArray>
#include <QString>
#include <optional>

#include "link/comm_port.h"

class Clock;

// Parsed form of a settings text such as "19200,N,8,1".
struct LineSettings {
    int baud = 19200;
    char parity = 'N';   // N, E, O
    int dataBits = 8;    // 5..8
    int stopBits = 1;    // 1 or 2
};
// Returns false for a text the port cannot apply.
bool parseLineSettings(const QString& text, LineSettings* out);

class PosixCommPort : public CommPort {
public:
    explicit PosixCommPort(Clock& clock);
    ~PosixCommPort() override;
    PosixCommPort(const PosixCommPort&) = delete;
    PosixCommPort& operator=(const PosixCommPort&) = delete;

    void setCommPort(int digit) override;          // takes effect at the next open
    int commPort() const override { return digit_; }
    void setSettings(const QString& settings) override;   // throws AppError(380) when invalid
    void setHandshaking(int mode) override;         // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
    void setNullDiscard(bool on) override { nullDiscard_ = on; }
    void setInBufferSize(int bytes) override;
    void setInputLen(int bytes) override { inputLen_ = bytes < 0 ? 0 : bytes; }
    void setInputMode(int mode) override { inputMode_ = mode; }
    void setOutBufferSize(int bytes) override { outBufferSize_ = bytes; }

    int inBufferCount() override;
    void clearInBuffer() override;

    bool portOpen() const override { return fd_ >= 0; }
    // Closing ends all reading and writing and discards what was received. The device itself
    // stays with the port, so that the next open of the same name costs no system open while
    // the device still works; one that was pulled (hung up) is opened anew.
    void setPortOpen(bool open) override;
    void output(const QByteArray& bytes) override;
    QByteArray input() override;
    int waitForCount(int count, qint64 deadlineMs) override;

    // Extras for diagnostics and tests.
    QString settings() const { return settingsText_; }
    int handshaking() const { return handshaking_; }
    int inputLen() const { return inputLen_; }
    int inputMode() const { return inputMode_; }
    int inBufferSize() const { return inBufferSize_; }
    int outBufferSize() const { return outBufferSize_; }
    bool nullDiscard() const { return nullDiscard_; }
    // The device path the port has open (empty while closed).
    QString openDevicePath() const { return openPath_; }
    // Whether RTS/CTS is active on the open device (false where the device refuses it, e.g. a pty).
    bool hardwareFlowActive() const { return hardwareFlowActive_; }
    // How often the last waitForCount woke up: from its sleep until the reply was due, and for
    // bytes that came later.
    int lastWaitWakeups() const { return wakeups_; }

    // Virtual time: with a manual clock and a peer on the same clock, a wait ends at once when
    // the peer has answered all it was sent and everything it sent has arrived; the clock then
    // moves to the wait's deadline, as the time would have passed.
    void setLinePeer(LinePeer* peer);
    // Everything written has been taken and answered by the peer, and its answer has arrived
    // (true without a peer). Reads what waits on the device into the receive buffer.
    bool lineSettled();
    // The clock has been moved on: the peer is told (it may send what is due at once).
    void clockMoved()
    {
        if (peer_)
            peer_->clockMoved();
    }
    // Sleeps (real time) until bytes wait on the device, the peer says its state may have
    // changed, or `timeoutUs` has passed: the wait between two looks at the line.
    void awaitLineChange(qint64 timeoutUs);
    // The peer wakes awaitLineChange when its state changes (else it is only looked at again).
    bool linePeerSaysChanges() const { return peer_ && peer_->changeFd() >= 0; }
    // The line is settled and has stood so for `momentUs` (real time): looked at again whenever
    // it may have changed and once the moment is over, so that bytes still passing through the
    // device are not missed. The moment counts from the first look that found the line settled
    // as it is now (the same counts at both ends, the peer not stirred since), also a look of an
    // earlier call when the peer says its changes.
    bool lineSettledThrough(qint64 momentUs);

private:
    void applyLineSettings(const char* path);   // throws AppError; `path` names the device in it
    bool takeKeptDevice(const char* path);   // the kept device again, if opened at path and working
    bool flushInput(int fd);   // empties the device's receive buffer; false when it no longer works
    void dropKeptDevice();
    qint64 drain();             // moves waiting bytes into rx_; returns the bytes read
    qint64 byteTimeUs() const;  // one character on the line at its speed and framing
    void sleepForMissingBytes(int count, qint64 deadlineMs);
    int waitInVirtualTime(int count, qint64 deadlineMs);
    void markPeer();

    Clock& clock_;
    int fd_ = -1;
    int digit_ = 1;
    QString settingsText_ = QStringLiteral("19200,N,8,1");
    LineSettings line_;
    int handshaking_ = 0;
    bool nullDiscard_ = false;
    int inBufferSize_ = 32000;
    int inputLen_ = 0;
    int inputMode_ = 0;
    int outBufferSize_ = 512;
    QByteArray rx_;
    int hangUpErrno_ = 0;     // the device hung up under the open port (a read failed so)
    QString openPath_;
    QByteArray openNative_;   // openPath_ in the file system's encoding
    bool hardwareFlowActive_ = false;
    // The device of the last open, kept while the port is closed.
    int keptFd_ = -1;
    QByteArray keptPath_;
    QString keptOpenPath_;
    bool keptHardwareFlow_ = false;
    bool keptLineStale_ = false;   // the line settings changed while it was kept
    int wakeups_ = 0;
    qint64 lastOutputNs_ = 0;   // when the last output was handed to the device (CLOCK_MONOTONIC)
    LinePeer* peer_ = nullptr;
    // What a look at the settled line saw: the counts at both ends and the peer's changes.
    struct LineLook {
        quint64 peerRead = 0, peerWritten = 0, peerChanges = 0;
        quint64 readExpected = 0, writtenAtMark = 0, readSinceMark = 0;
        int fd = -1;
        bool operator==(const LineLook&) const = default;
    };
    LineLook lineLook() const;
    std::optional<LineLook> settledLook_;   // the line as first seen settled so, and when
    qint64 settledSinceNs_ = 0;
    quint64 peerReadExpected_ = 0;    // the peer's read count once it has taken our last output
    quint64 peerWrittenAtMark_ = 0;   // the peer's write count at our last output
    quint64 readSinceMark_ = 0;       // bytes read from the device since then
};
