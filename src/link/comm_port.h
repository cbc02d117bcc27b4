#pragma once
// The serial port as the link uses it: the properties of the original port control, used in
// polled mode. PosixCommPort drives a real device; tests may substitute their own port.
#include <QByteArray>
#include <QString>

class CommPort {
public:
    virtual ~CommPort() = default;

    // Port digit 1 or 2; mapped to a device path (LORVEX4_COM1 / LORVEX4_COM2).
    virtual void setCommPort(int digit) = 0;
    virtual int commPort() const = 0;
    virtual void setSettings(const QString& settings) = 0;   // "19200,N,8,1"
    virtual void setHandshaking(int mode) = 0;               // 2 = RTS/CTS
    virtual void setNullDiscard(bool on) = 0;
    virtual void setInBufferSize(int bytes) = 0;
    virtual void setInputLen(int bytes) = 0;                 // 0: Input takes everything
    virtual void setInputMode(int mode) = 0;                 // 1: binary
    virtual void setOutBufferSize(int bytes) = 0;

    // Throws AppError once the device has hung up under the open port (an adapter pulled).
    virtual int inBufferCount() = 0;
    virtual void clearInBuffer() = 0;                        // InBufferCount := 0

    virtual bool portOpen() const = 0;
    // Opens or closes the device; throws AppError with the system's reason on failure.
    virtual void setPortOpen(bool open) = 0;
    virtual void output(const QByteArray& bytes) = 0;        // throws AppError
    virtual QByteArray input() = 0;                          // InputLen bytes, or all waiting

    // Blocks until at least `count` bytes wait, the monotonic deadline (Clock ms) passes or the
    // device hangs up (inBufferCount then says so); sleeps in poll(2), never spins. Returns the
    // count waiting.
    virtual int waitForCount(int count, qint64 deadlineMs) = 0;
};

// The far end of a line in virtual time (a manual clock, in tests): a simulator that runs on
// the same clock. With it a wait knows when nothing more can arrive before the clock moves on.
// Counts are totals since the peer was made.
class LinePeer {
public:
    virtual ~LinePeer() = default;
    virtual bool present() const = 0;           // its end of the line is there
    virtual quint64 bytesRead() const = 0;      // taken from the line
    virtual quint64 bytesWritten() const = 0;   // put on the line
    // Has answered everything it has read and sends nothing more until the clock moves on.
    virtual bool idle() const = 0;
    // The clock has moved on (what it sends paced on the clock may go on at once).
    virtual void clockMoved() {}
    // A descriptor that turns readable whenever idle() or the counts may have changed, so that a
    // wait for the line can sleep until then (-1: none; the wait then looks again shortly).
    // Whoever waits on it empties it.
    virtual int changeFd() const { return -1; }
    // Counts every such change (with changeFd(); 0 without).
    virtual quint64 changes() const { return 0; }
};

// Device path for a port digit: $LORVEX4_COM<n>, else /dev/ttyS<n-1>.
QString commDevicePath(int digit);

// The same path in the file system's encoding, looked up without allocating (every request
// opens the port). Use it at once: it may point into the environment.
class CommDeviceName {
public:
    explicit CommDeviceName(int digit);
    CommDeviceName(const CommDeviceName&) = delete;
    CommDeviceName& operator=(const CommDeviceName&) = delete;
    const char* c_str() const { return name_; }

private:
    char fallback_[24];
    const char* name_;
};
