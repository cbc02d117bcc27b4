// ConverterSim's state as tests and the program's options set and read it: parameter image,
// transfer counter, write frames, live state, status, trip samples, event log, identification
// and versions.
#include "converter_sim.h"

namespace sim {

// Every accessor takes mutex_, because the reader thread reads and changes these same fields while
// it answers commands.
QByteArray ConverterSim::image() const { std::lock_guard<std::mutex> l(mutex_); return image_; }
void ConverterSim::setImage(const QByteArray& image) { std::lock_guard<std::mutex> l(mutex_); image_ = image; }
std::uint8_t ConverterSim::transferCounter() const { std::lock_guard<std::mutex> l(mutex_); return transferCounter_; }
void ConverterSim::setTransferCounter(std::uint8_t c) { std::lock_guard<std::mutex> l(mutex_); transferCounter_ = c; }
QByteArray ConverterSim::lastWriteFrame() const { std::lock_guard<std::mutex> l(mutex_); return lastWriteFrame_; }
int ConverterSim::storedWriteCount() const { std::lock_guard<std::mutex> l(mutex_); return storedWrites_; }
LiveState ConverterSim::liveState() const { std::lock_guard<std::mutex> l(mutex_); return live_; }
void ConverterSim::setLiveState(const LiveState& s) { std::lock_guard<std::mutex> l(mutex_); live_ = s; }

void ConverterSim::setTravelPhase(std::uint8_t phase)
{
    std::lock_guard<std::mutex> l(mutex_);
    live_.travelPhase = phase;
}

StatusInfo ConverterSim::statusInfo() const { std::lock_guard<std::mutex> l(mutex_); return status_; }
void ConverterSim::setStatusInfo(const StatusInfo& info)
{
    std::lock_guard<std::mutex> l(mutex_);
    status_ = info;
    // statusSet_ is kept as the base from which the end of a scripted trip derives its outcome;
    // status_ is overwritten at that point.
    statusSet_ = info;
}

// nullopt makes the status report the number of samples actually stored.
void ConverterSim::setReportedSampleCount(std::optional<int> c) { std::lock_guard<std::mutex> l(mutex_); reportedSamples_ = c; }
QList<QByteArray> ConverterSim::tripSamples() const { std::lock_guard<std::mutex> l(mutex_); return tripSamples_; }

void ConverterSim::setTripSamples(const QList<QByteArray>& s)
{
    std::lock_guard<std::mutex> l(mutex_);
    tripSamples_ = s;
    // These samples come from outside and belong to no counted ride, so the ride is set back to
    // ProfileRide.
    tripRide_ = ProfileRide;
}

QList<EventEntry> ConverterSim::eventLog() const { std::lock_guard<std::mutex> l(mutex_); return eventLog_; }

void ConverterSim::setEventLog(const QList<EventEntry>& log)
{
    std::lock_guard<std::mutex> l(mutex_);
    // A longer log keeps only its newest MaxEventRecords entries, taken from its end.
    eventLog_ = log.mid(qMax<qsizetype>(0, log.size() - MaxEventRecords));
}

void ConverterSim::setEventCount(int count) { setEventLog(sampleEventLog(count)); }

void ConverterSim::addEvent(const EventEntry& e)
{
    std::lock_guard<std::mutex> l(mutex_);
    eventLog_.append(e);
    // Oldest entries are dropped first, so the log never holds more than MaxEventRecords.
    while (eventLog_.size() > MaxEventRecords)
        eventLog_.removeFirst();
}

// ident4 is the text the "AV?" reply carries.
void ConverterSim::setIdentification(const QByteArray& ident4) { std::lock_guard<std::mutex> l(mutex_); ident_ = ident4; }

void ConverterSim::setVersionTexts(const QByteArray& text1, const QByteArray& text2)
{
    std::lock_guard<std::mutex> l(mutex_);
    version1_ = text1;
    version2_ = text2;
}

}  // namespace sim
