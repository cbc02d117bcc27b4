/*
 * Emulates a modem in front of the converter. feed() sends each byte either into a command line,
 * answered by commandLine() at each carriage return, or, once connected, into feedData(), which
 * passes bytes on while watching for "+++". Ringing runs separately: ringIsDue() and ringDue()
 * test the same deadline, and only ringDue() moves it. After a hang-up every byte goes straight
 * through.
 */
#include "modem_persona.h"

namespace sim {

namespace {
constexpr int WriteFrameLength = 516;
constexpr int MaxLineLength = 256;
const QByteArray Ok = QByteArrayLiteral("\r\nOK\r\n");
const QByteArray Connect = QByteArrayLiteral("\r\nCONNECT 19200\r\n");
const QByteArray NoCarrier = QByteArrayLiteral("\r\nNO CARRIER\r\n");
}

// A non-positive interval falls back to 3000 ms, and the first RING is due one interval after
// nowMs.
ModemPersona::ModemPersona(int ringIntervalMs, qint64 nowMs)
    : ringIntervalMs_(ringIntervalMs > 0 ? ringIntervalMs : 3000),
      nextRingMs_(nowMs + ringIntervalMs_)
{
}

bool ModemPersona::ringIsDue(qint64 nowMs) const
{
    return !hungUp_ && state_ == State::Waiting && nowMs >= nextRingMs_;
}

QByteArray ModemPersona::ringDue(qint64 nowMs)
{
    if (hungUp_ || state_ != State::Waiting || nowMs < nextRingMs_)
        return {};
    // The next ring counts from this call, not from the old deadline, so a late poll delays later
    // rings instead of bunching them: due at 3000, polled at 3500, the next is due at 6500.
    nextRingMs_ = nowMs + ringIntervalMs_;
    return QByteArrayLiteral("\r\nRING\r\n");
}

ModemPersona::Output ModemPersona::feed(const QByteArray& bytes)
{
    Output out;
    for (char b : bytes) {
        // The hung-up test comes before the state test, so after ATH even an escaped or connected
        // persona passes everything on.
        if (hungUp_) {
            out.toConverter.append(b);   // the call is over: straight through
            continue;
        }
        if (state_ == State::Data) {
            feedData(b, out);
            continue;
        }
        // Only a carriage return ends a line. A line feed stays in the buffer and is dropped later
        // as noise before "AT" or by trimming.
        if (b == '\r') {
            commandLine(line_, out);
            line_.clear();
        } else {
            // A full line keeps its newest bytes: the command at its end is what counts.
            if (line_.size() >= MaxLineLength)
                line_.remove(0, 1);
            line_.append(b);
        }
    }
    return out;
}

void ModemPersona::feedData(char b, Output& out)
{
    if (passLeft_ > 0) {
        out.toConverter.append(b);
        --passLeft_;
        return;
    }
    if (afterA_) {
        out.toConverter.append(b);
        afterA_ = false;
        // The byte after 'A' sets how much passes unchecked. With 'p', 514 more bytes pass, making
        // a 516-byte write frame with the 'A' and 'p'. Any other byte lets just one more byte
        // through.
        passLeft_ = b == 'p' ? WriteFrameLength - 2 : 1;
        return;
    }
    // Plus signs are held back. Three in a row switch to command mode and are never passed on.
    if (b == '+') {
        if (++plus_ == 3) {
            plus_ = 0;
            state_ = State::Escaped;
            line_.clear();
        }
        return;
    }
    // One or two plus signs held back are released ahead of the next other byte, so ordinary data
    // keeps them.
    if (plus_ > 0) {
        out.toConverter.append(QByteArray(plus_, '+'));
        plus_ = 0;
    }
    out.toConverter.append(b);
    afterA_ = b == 'A';
}

void ModemPersona::commandLine(const QByteArray& line, Output& out)
{
    // Like a modem, take the command from its "AT"; anything before it is noise.
    const QByteArray upper = line.toUpper();
    const qsizetype at = upper.indexOf("AT");
    if (at < 0)
        return;
    const QByteArray cmd = upper.mid(at).trimmed();
    out.commands << QString::fromLatin1(cmd);
    // The data-mode counters are reset so that a frame or plus count left over from an earlier
    // connection does not carry into this one.
    if (cmd == "ATA") {
        out.toLine += Connect;
        state_ = State::Data;
        passLeft_ = 0;
        afterA_ = false;
        plus_ = 0;
    } else if (cmd.startsWith("ATH")) {
        out.toLine += Ok;
        hungUp_ = true;
    } else if (cmd == "ATO" || cmd == "ATO0") {
        // Resuming needs an earlier escape; while the call still waits, ATO gets NO CARRIER.
        if (state_ == State::Escaped) {
            out.toLine += Connect;
            state_ = State::Data;
        } else {
            out.toLine += NoCarrier;
        }
    } else {
        out.toLine += Ok;
    }
}

}  // namespace sim
