#pragma once
// A converter on a pseudo-terminal: answers the command set from its own state, paced like a
// 19200-baud line, with switches for the faults a real line shows. Runs a reader thread; every
// accessor is thread-safe.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "modem_persona.h"
#include "sim_records.h"

namespace sim {

// Faults applied to replies. `onlyFor` limits them to one command ("AY?", "AP?", ...).
struct Faults {
    bool silent = false;          // no reply at all
    int delayMs = 0;              // wait this long before the first byte
    int slowMs = 0;               // spread each reply so its last byte leaves this long after the command
    int clockByteUs = 0;          // > 0: the reply's bytes leave this far apart on the simulator's
                                  // clock (the time source), so in virtual time a long reply
                                  // comes in while the clock moves; commands sent meanwhile are
                                  // read and answered after it
    int truncateBy = 0;           // reply shorter by N bytes
    int extendBy = 0;             // reply longer by N bytes
    int strayBefore = 0;          // N stray bytes on the line before the reply
    bool wrongIdent = false;      // "AV?" answers with another device identification
    bool wrongHeader = false;     // second header byte of the reply changed
    bool badSum = false;          // status record and "AP?" image fail their sum
    int stallAfter = -1;          // send only the first N bytes of a reply, then stall
    QString onlyFor;              // empty: every command
    int times = -1;               // the faults end after the next N commands they apply to
    int forMs = -1;               // the faults end this long after they were set
};

// One command as received.
struct ReceivedCommand {
    qint64 msSinceStart = 0;      // monotonic, since start()
    QDateTime when;               // wall clock
    QString text;                 // "AV?", "AZ?", ... ; "Ap<counter> <blank|*> ok|bad-sum" for write frames
    QByteArray raw;               // the bytes as received
};

class ConverterSim {
public:
    static constexpr int DefaultByteTimeUs = 521;   // 10 bits at 19200 baud

    ConverterSim();
    ~ConverterSim();
    ConverterSim(const ConverterSim&) = delete;
    ConverterSim& operator=(const ConverterSim&) = delete;

    // Opens the pty pair and starts the reader thread. Throws std::runtime_error on failure.
    void start();
    void stop();   // the converter's state is kept: start() again answers as before
    bool running() const { return running_; }
    QString slavePath() const;

    // A symbolic link at `path` that points at the pty while the simulator runs, as a stable
    // device name does (set before start; empty: none). A file already there is replaced.
    void setDeviceLink(const QString& path);
    QString deviceLink() const;
    // The device goes away, as a pulled USB adapter does: the pty closes and the link is
    // removed; the converter keeps its state. replug() brings a new pty under the same link.
    void unplug() { stop(); }
    void replug() { start(); }

    // The time the converter's own timing follows (scripted trips, fault windows, modem rings,
    // command times): by default the steady clock; in tests the program's clock in ms, so
    // that both run in the same virtual time. Pacing of the bytes stays real. The count goes
    // on from where it stood.
    void setTimeSource(std::function<qint64()> monotonicMs);
    // The time source has moved on: a reply paced on it goes on at once.
    void clockMoved() const;

    // The line as the program's end sees it in virtual time: bytes taken from and put on the
    // line since the simulator was made, and whether it has answered everything it has read
    // (or waits for the program to read its answer). When the device goes (stop, unplug), what
    // is still on the line goes with it: the program's bytes count as taken, unanswered, and the
    // converter's bytes the program has not read as never put on the line.
    quint64 bytesRead() const { return bytesRead_; }
    quint64 bytesWritten() const { return bytesWritten_; }
    bool idle() const;
    // Readable whenever idle() or the counts may have changed (the reader has handled what it
    // read, a reply waits for the program to read or for the clock, the simulator stopped or
    // started), so that a wait for the line can sleep until then. The reader of the descriptor
    // empties it (an eventfd).
    int changeFd() const { return changeFd_; }
    quint64 changes() const { return changes_; }   // how often changeFd() was signalled

    // Pacing: on by default (about 0.52 ms a byte).
    void setPacing(bool on);
    bool pacing() const;
    void setByteTimeUs(int us);

    // Sets the faults; with `times` or `forMs` they clear themselves (see faults()).
    void setFaults(const Faults& f);
    Faults faults() const;
    // Ends every fault: those of setFaults and those set for single commands.
    void clearFaults();
    // Faults for the replies to `command` alone ("AY?", "AZA", ...), standing beside those of
    // setFaults and those set for other commands, each with its own `times` and `forMs`; a set
    // for the same command replaces the one before. A reply to `command` gets these instead of
    // setFaults'. `onlyFor` is taken as `command`.
    void setFaultsFor(const QString& command, Faults f);
    void clearFaultsFor(const QString& command);
    // The faults standing for `command` alone (none: Faults{}).
    Faults faultsFor(const QString& command) const;
    // The replies to `commands` leave `byteUs` apart on the time source (a 19200-baud line on
    // the program's clock), beside whatever fault is set; a fault that paces a reply itself
    // wins. Empty: none.
    void setClockPace(const QStringList& commands, int byteUs = DefaultByteTimeUs);

    // Received commands.
    QList<ReceivedCommand> commandLog() const;
    QStringList commands() const;
    void clearCommands();
    // Waits (real time) until at least `count` commands have been logged.
    bool waitForCommandCount(int count, int timeoutMs) const;
    // Called on the reader thread for every command (the program logs them to stderr).
    void setCommandObserver(std::function<void(const ReceivedCommand&)> observer);

    // Converter state.
    QByteArray image() const;
    void setImage(const QByteArray& image);          // stored as given (no sum fix)
    std::uint8_t transferCounter() const;
    void setTransferCounter(std::uint8_t counter);
    QByteArray lastWriteFrame() const;               // last frame received, stored or not
    int storedWriteCount() const;                    // frames whose image was stored

    LiveState liveState() const;
    void setLiveState(const LiveState& s);
    void setTravelPhase(std::uint8_t phase);         // 0 = standing; 1..255 = trip running
    void setTripRunning(bool running);               // phase 48 ("drive") or 0

    StatusInfo statusInfo() const;
    // The status as the converter stands; each scripted trip that ends reports its outcome on
    // top of it (sim_rides.h).
    void setStatusInfo(const StatusInfo& info);
    // Sample count the status record reports; default: the number of stored samples.
    void setReportedSampleCount(std::optional<int> count);

    QList<QByteArray> tripSamples() const;
    void setTripSamples(const QList<QByteArray>& samples);

    QList<EventEntry> eventLog() const;
    void setEventLog(const QList<EventEntry>& log);   // the newest 255 are kept
    void setEventCount(int count);                     // `count` sample entries (0..255)
    void addEvent(const EventEntry& e);

    void setIdentification(const QByteArray& ident4);   // default "NYR4"
    // The firmware version also decides the layout of the event records.
    void setVersionTexts(const QByteArray& text1, const QByteArray& text2);

    // Runs a scripted trip of `lengthMs` from now: the live state follows it, and at its end
    // `samples` trip samples are stored and the status reports them. A fault trip ends in a
    // fault stop (sim_records.h).
    void startScriptedTrip(qint64 lengthMs, int samples = 60, TripKind kind = TripKind::Normal);

    // Rides: each scripted trip that ends is the converter's next ride (1, 2, 3, ...), and its
    // samples and status outcome vary a little with that number, as a real drive's differ from
    // trip to trip (sim_rides.h). With identical rides on (off by default), every trip stores
    // the profile (ProfileRide) and reports the same outcome.
    void setIdenticalRides(bool on);
    bool identicalRides() const;
    int rides() const;       // scripted trips ended so far
    // The ride the stored samples are: scriptedTripSamples(count, lengthMs, kind, tripRide())
    // makes them again. ProfileRide with identical rides, before any ride, or for samples set
    // with setTripSamples.
    int tripRide() const;
    // The ride the scripted trip under way stores when it ends (ask right after
    // startScriptedTrip); ProfileRide with identical rides.
    int nextRide() const;

    // Modem persona: a call rings (RING every `ringIntervalMs`) until "ATA" connects it; the
    // converter answers over the call; "+++" and "ATH" hang up and end the persona, after
    // which the converter answers directly again. Off by default.
    void setModemPersona(bool on, int ringIntervalMs = 3000);
    bool modemPersona() const;       // on and not yet hung up
    bool modemConnected() const;

    // The reply the simulator would give now to a command (faults not applied); empty when the
    // command has none. For tests of the layouts.
    QByteArray replyFor(const QByteArray& command);

private:
    void readerLoop();
    void handleInput(QByteArray& pending, qint64& pendingSinceMs);
    void dispatch(const QByteArray& command);
    void acceptWriteFrame(const QByteArray& frame);
    QByteArray buildReply(const QByteArray& command);   // under lock
    Faults faultsForLocked(const QByteArray& command, bool replies, std::int64_t commandClockNs);
    QByteArray applyFaults(QByteArray reply, const QByteArray& command, const Faults& f) const;
    void sendReply(const QByteArray& reply, const Faults& f, std::int64_t commandNs);
    bool sleepUntil(std::int64_t deadlineNs);   // steady clock; false when stopping
    bool waitForClock(std::int64_t deadlineNs);  // the time source; false when stopping
    void takeInput();                            // reads what waits on the line into pending_
    void logCommand(const QString& text, const QByteArray& raw);
    QByteArray throughModem(const QByteArray& bytes);
    void modemRing();
    void advanceScriptLocked(qint64 nowMs);
    void signalChange() const;   // see changeFd()
    void loseWhatIsOnTheLine();  // at stop: the bytes left in the pty, counted as lost
    void drainClockPipe();
    qint64 nowMs() const;
    std::int64_t clockNs() const;   // the time source, in ns

    mutable std::mutex mutex_;
    mutable std::condition_variable commandsChanged_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> busy_{false};           // reading or answering
    std::atomic<bool> writeBlocked_{false};   // waiting for the program to read
    std::atomic<bool> waitingOnClock_{false}; // a reply waits for the time source to move on
    std::atomic<std::int64_t> clockWaitNs_{0}; // ... to this time
    QByteArray pending_;                      // the reader's input not yet taken as commands
    qint64 pendingSinceMs_ = 0;
    std::atomic<quint64> bytesRead_{0};
    std::atomic<quint64> bytesWritten_{0};
    mutable std::mutex timeMutex_;
    std::function<qint64()> timeSource_;
    std::int64_t timeOffsetNs_ = 0;
    int masterFd_ = -1;
    int slaveFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int clockFds_[2] = {-1, -1};   // written when the time source moves on
    int changeFd_ = -1;            // see changeFd()
    mutable std::atomic<quint64> changes_{0};
    QString slavePath_;
    std::int64_t startNs_ = 0;
    QString linkPath_;

    bool pacing_ = true;
    int byteTimeUs_ = DefaultByteTimeUs;
    // A set of faults and the time its window ends (-1: none).
    struct FaultSet {
        Faults faults;
        std::int64_t endNs = -1;
    };
    FaultSet faultSet(const Faults& f) const;
    FaultSet faults_;                                // setFaults'
    std::map<QString, FaultSet> faultsByCommand_;   // setFaultsFor's
    QStringList clockPaced_;
    int clockPaceUs_ = 0;
    QList<ReceivedCommand> log_;
    std::function<void(const ReceivedCommand&)> observer_;
    std::unique_ptr<ModemPersona> modem_;

    QByteArray image_;
    std::uint8_t transferCounter_ = 0;
    QByteArray lastWriteFrame_;
    int storedWrites_ = 0;
    LiveState live_;
    StatusInfo status_;
    StatusInfo statusSet_;                    // as last set; a trip's outcome goes on top
    std::optional<int> reportedSamples_;
    QList<QByteArray> tripSamples_;
    QList<EventEntry> eventLog_;
    QByteArray ident_ = "NYR4";
    QByteArray version1_ = "V  4.05.193    ";
    QByteArray version2_ = "ADSP 2.10 SIM   ";
    std::optional<qint64> tripStartMs_;
    qint64 tripLengthMs_ = 0;
    int tripSampleTarget_ = 0;
    TripKind tripKind_ = TripKind::Normal;
    bool identicalRides_ = false;
    int rides_ = 0;
    int tripRide_ = ProfileRide;
};

}  // namespace sim

using ConverterSim = sim::ConverterSim;
