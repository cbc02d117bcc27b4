#pragma once
// The whole program recording every trip, in virtual time against the simulator, for the moments
// in which the automatic recording cannot watch the converter: the trips' records, the files
// kept, what the status line says, and the dialogs and boxes the technician leaves standing.
#include <QDir>
#include <QLocale>
#include <ostream>

#include "support/file_bytes.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"

namespace blind {

constexpr int LongSamples = 200;  // 11602 bytes, about 6 s on the line
constexpr int ShortSamples = 100;
inline const QString PauseNote = QStringLiteral("Pause: Fahrten werden nicht aufgezeichnet !");
inline const QString WindowNote = QStringLiteral("Fahrten werden nicht aufgezeichnet !");

template <class Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(os << c.name)
{
    return os << c.name;
}

class BlindMoments : public TripRecordingE2E {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        TripRecordingE2E::SetUp();
    }
    Line& line() { return program->link().line(); }
    bool receivingTrip() { return line().reception() && line().reception()->isTripRecord(); }
    QString status() { return statusBox(QStringLiteral("Text_Option3")); }
    QString trace() const { return sim.commands().join(' '); }
    std::string why()
    {
        return (trace().right(600) + QStringLiteral(" || ") + boxTexts() + QStringLiteral(" || status: ")
                + status() + QStringLiteral(" || files: ") + tripFiles().join(' '))
            .toStdString();
    }
    int polls(qsizetype from) const { return int(sim.commands().mid(from).count(QStringLiteral("AZ?"))); }

    // The files the recording left since `before`, by their contents.
    QList<QByteArray> keptSince(const QStringList& before) const
    {
        QList<QByteArray> kept;
        for (const QString& f : tripFiles())
            if (!before.contains(f))
                kept << readAll(QDir(tripFolder()).filePath(f));
        return kept;
    }
    // Nothing coming in or asked for, the polling loop owning the line.
    bool quiet()
    {
        const auto& sw = p->st.sw;
        const auto& req = p->st.req;
        return !line().reception() && !sw.LinkPaused && sw.Owner == LineOwner::Polling && !sw.TripActive
               && !req.ReadTripRecordsRequest && sw.Online;
    }
    // A short trip recorded and kept, as on any working day before what the test does.
    void recordATrip()
    {
        const int before = int(tripFiles().size());
        tripUntilItsFetch(30, 3000);
        ASSERT_TRUE(runUntil([&] { return quiet() && tripFiles().size() == before + 1; }, 10000)) << why();
    }
    // A trip of `samples` running `ms` from now, and the clock run to its end; returns its record.
    QByteArray tripRunsOut(int samples, int ms)
    {
        const QByteArray record = startTrip(samples, ms);
        runFor(ms + 100);
        return record;
    }

    NextDialog dialog;
};

}  // namespace blind
