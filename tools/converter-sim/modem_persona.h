#pragma once
// A Hayes modem in front of the simulated converter: while a call waits it sends RING lines;
// "ATA" connects ("CONNECT 19200") and from then on the bytes reach the converter; "+++"
// escapes to command mode and "ATH" hangs up, which ends the persona (the converter answers
// directly again). Every other AT command is answered "OK". No echo. Not thread-safe: the
// simulator calls it under its lock.
#include <QByteArray>
#include <QStringList>

namespace sim {

class ModemPersona {
public:
    static constexpr int ConnectBaud = 19200;

    struct Output {
        QByteArray toLine;        // the modem's replies to the PC
        QByteArray toConverter;   // data passed through a connected call
        QStringList commands;     // AT commands taken, for the command log
    };

    // `ringIntervalMs` between RING lines while the call waits; `nowMs` is the start.
    ModemPersona(int ringIntervalMs, qint64 nowMs);

    Output feed(const QByteArray& bytes);
    // A RING line when one is due (only while the call waits for its answer); else empty.
    QByteArray ringDue(qint64 nowMs);
    // Whether ringDue(nowMs) would ring.
    bool ringIsDue(qint64 nowMs) const;

    bool connected() const { return state_ == State::Data; }
    bool hungUp() const { return hungUp_; }

private:
    enum class State { Waiting, Data, Escaped };

    void feedData(char b, Output& out);
    void commandLine(const QByteArray& line, Output& out);

    State state_ = State::Waiting;
    int ringIntervalMs_;
    qint64 nextRingMs_;
    bool hungUp_ = false;
    QByteArray line_;
    // Data mode: where the converter's commands and write frames begin and end, so "+++" is
    // taken only between them and never from inside a binary frame.
    int passLeft_ = 0;
    bool afterA_ = false;
    int plus_ = 0;
};

}  // namespace sim
