/*
 * Builds a trip's table and evaluation from a record in two stages: Fahrdaten_auswerten_2 readies
 * the progress displays, counts builds by hand and hands the rest to the injected pause, after
 * which buildAfterPause checks the record, decodes each sample and then saves, draws or both.
 * Records the recording fetched go through autoSave to the saver, which decides whether they are
 * kept and under which name. Failures go through fail, to the message line for an automatic fetch
 * or to a box raised by the failureBox_ timer otherwise. drawLook_ holds back a drawing while a
 * dialog waits.
 */
#include "trip/trip_builder.h"

#include "trip/trip_record.h"

namespace {
const QString Phrase = QStringLiteral("Fahrdaten auswerten 2");
const QString BoxTitle = QStringLiteral("Modul Fahrtaufzeichnung");
const QString NoTrip = QStringLiteral("keine Fahrkurve geladen !");

// Pads to two digits with zeros: 7 becomes "07", 14 stays "14".
QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
}

QString autoRecordTimeStamp(const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return QString::number(d.year()) + QLatin1Char('-') + twoDigits(d.month()) + QLatin1Char('-')
           + twoDigits(d.day()) + QLatin1Char('-') + twoDigits(t.hour()) + QLatin1Char('-')
           + twoDigits(t.minute()) + QLatin1Char('-') + twoDigits(t.second());
}

std::optional<QString> autoRecordFileName(std::uint8_t mode, bool faultTrip, const QDateTime& now)
{
    const QString stamp = autoRecordTimeStamp(now);
    // Mode 1 names every trip, a fault trip with its own prefix and ".ff4"; mode 2 names only
    // fault trips, with the "FAZ" prefix and ".ff4". Example: mode 2 with a normal trip, or any
    // other mode, gives nothing.
    if (mode == 1)
        return faultTrip ? QStringLiteral("Fehlerfahrt") + stamp + QStringLiteral(".ff4")
                         : QStringLiteral("FAZ") + stamp + QStringLiteral(".fa4");
    if (mode == 2 && faultTrip)
        return QStringLiteral("FAZ") + stamp + QStringLiteral(".ff4");
    return std::nullopt;
}

QString freeAutoRecordFileName(const QString& name,
                               const std::function<bool(const QString&)>& taken)
{
    if (!taken(name))
        return name;
    // Without a dot the whole name is the base and the extension is empty; with several dots only
    // the last splits, so "a.b.fa4" keeps "a.b" as base.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // Example: "X.fa4" and "X_2.fa4" taken gives "X_3.fa4". The loop ends only when `taken`
    // reports a free name.
    for (int n = 2;; ++n) {
        const QString candidate = base + QLatin1Char('_') + QString::number(n) + extension;
        if (!taken(candidate))
            return candidate;
    }
}

TripBuilder::TripBuilder(AppContext& ctx, TripData& data, TripEvaluation& evaluation,
                         TripGraph& graph, const TripClients& clients, TripFlags& flags)
    : ctx_(ctx), data_(data), evaluation_(evaluation), graph_(graph), c_(clients), flags_(flags),
      failureBox_(ctx.scheduler, QStringLiteral("Fahrdaten_auswerten_2_Meldung"), 1),
      drawLook_(ctx.scheduler, QStringLiteral("Fahrdaten_auswerten_2_Grafik"), DrawLookMs)
{
    // The handler turns its own timer off first, so each failure shows one box; fail() checks
    // isEnabled to keep a second failure from replacing the pending text.
    failureBox_.setHandler([this] {
        failureBox_.setEnabled(false);
        ctx_.reporter.show(failureText_, BoxTitle);
    });
    drawLook_.setHandler([this] {
        // Returning with the timer still on retries every DrawLookMs until no dialog or box waits.
        if (ctx_.modalWaits.any())
            return;
        drawLook_.setEnabled(false);
        graph_.DrawTripGraph();
    });
}

bool TripBuilder::technicianTripShown() const
{
    // True during a build by hand's pause, while a drawing waits for an answer, or while the
    // graph's trip view is shown.
    return buildsByHand_ > 0 || drawLook_.isEnabled() || graph_.tripViewShown();
}

void TripBuilder::drawWhenAnswered()
{
    // The graph takes the view once the technician has answered the dialog or box that stands.
    if (ctx_.modalWaits.any()) {
        // The drawLook_ handler now draws once the wait is over.
        drawLook_.setEnabled(true);
        return;
    }
    graph_.DrawTripGraph();
}

void TripBuilder::Fahrdaten_auswerten_2(const QByteArray& record, int recordLength,
                                        TripOrigin origin, bool recorded)
{
    auto& st = ctx_.state;
    TripMainWindow& main = *c_.mainWindow;
    const bool fetched = origin == TripOrigin::AutomaticFetch || origin == TripOrigin::ManualFetch;
    // FileLoad and Redisplay count as by hand as well; only an automatic fetch does not.
    const bool byHand = origin != TripOrigin::AutomaticFetch;
    // A fetch by hand of the trip the automatic recording waits for saves it as well.
    const bool awaited = fetched && recorded;
    if (byHand) {
        // Its graph is shown: the cyclic polling pauses until the trip view is left.
        st.sw.setPollingActive(false);
        // Decremented in the pause's callback before the rest runs, so technicianTripShown covers
        // the pause itself.
        ++buildsByHand_;
    }
    graph_.setLabel13(QString());
    main.setProgressBar1_Value(1);
    main.setProgressBar1_Visible(true);
    main.setText_Option3_Visible(false);
    graph_.setProgressVisible(true);
    graph_.setProgress(1);
    // The record is shared, not copied; the pause holds the link, so nothing changes it.
    pause_(1000, [this, record, recordLength, origin, awaited, byHand, fetched] {
        if (byHand)
            --buildsByHand_;
        // The recording hears of the fetch before the build's outcome is known, so it is told
        // whether the build then succeeds or fails.
        if ((origin == TripOrigin::AutomaticFetch || (fetched && awaited)) && recordingFetchBuilt_)
            recordingFetchBuilt_();
        buildAfterPause(record, recordLength, origin, awaited);
    });
}

void TripBuilder::buildAfterPause(const QByteArray& record, int recordLength, TripOrigin origin,
                                  bool awaited)
{
    auto& st = ctx_.state;
    TripMainWindow& main = *c_.mainWindow;
    const int n = tripSamplesIn(recordLength);
    const TripRecordCheck check = checkTripRecord(record, n);
    if (check != TripRecordCheck::Valid && origin == TripOrigin::ManualFetch) {
        // A fetch by hand that brought no trip is said below and not repeated: the recording
        // fetches the trip once more when it waited for it.
        if (awaited)
            saver_->fetchFailed(tripRecordDamaged());
    }
    // A record that is no trip fails as damaged for every origin; for an automatic fetch fail()
    // asks the saver to fetch again.
    if (check == TripRecordCheck::NotATrip) {
        fail(origin, NoTrip, AppError(0, QString()), true);
        return;
    }

    lampYellow_();
    // An automatic fetch must not replace the technician's buffer, table or graph: a short record
    // fails and any other is only written to a file.
    if (origin == TripOrigin::AutomaticFetch && technicianTripShown()) {
        if (check == TripRecordCheck::Short)
            fail(origin, QString(), AppError::subscriptOutOfRange(), true);
        else
            saveOnly(record, n);
        return;
    }
    if (origin == TripOrigin::AutomaticFetch || origin == TripOrigin::ManualFetch) {
        // The fetched record becomes the one a re-display shows.
        st.buf.TripRecordBuffer = record.left(recordLength);
        st.link.TripRecordLength = recordLength;
    }
    evaluation_.reset();
    flags_.FaultTripFlag = 0;
    main.setText_Option3(QStringLiteral("Tabelle wird erstellt ....."));
    // The evaluation and fault flag are already reset and the table is cleared, so a short record
    // leaves an empty table.
    if (check == TripRecordCheck::Short) {
        data_.clear();
        fail(origin, QString(), AppError::subscriptOutOfRange(), true);   // the rows run past its end
        return;
    }
    // Any AppError from decoding, the evaluation or the save's folder ends the build here; for a
    // trip the recording fetched the saver is told not to ask again.
    try {
        data_.clear();
        std::vector<TripSample> samples;
        samples.reserve(std::size_t(n));
        for (int k = 0; k < n; ++k) {
            // Sample k is the TripSampleSize bytes starting at offset tripRecordLength(k).
            const auto r = decodeStateRecord(record.mid(tripRecordLength(k), TripSampleSize));
            samples.emplace_back(*r);
        }
        main.setProgressBar1_Value(10);
        graph_.setProgress(20);
        st.link.TripSampleCount = std::int16_t(n);
        for (const TripSample& s : samples) {
            evaluation_.addSample(s);
            // One sample in a fault phase marks the whole trip as a fault trip, which selects its
            // file name in autoSave.
            if (isFaultPhase(s.phase()))
                flags_.FaultTripFlag = 1;
        }
        data_.setTrip(std::move(samples), record.left(recordLength));
        main.setProgressBar1_Value(40);
        graph_.setProgress(40);
        evaluation_.finish();
        // Saved only after finish(), so a failed evaluation saves nothing; `shown` is true because
        // this record is now the shown trip.
        autoSave(origin, awaited, flags_.FaultTripFlag == 1, data_.record(), true);
    } catch (const AppError& e) {
        if (awaited || origin == TripOrigin::AutomaticFetch)
            saver_->buildFailed();
        fail(origin, QString(), e, false);
        return;
    }

    main.setText_Option3(QString());
    // Builds by hand, loaded files and re-displays draw their graph; only the automatic fetch
    // skips it.
    if (origin != TripOrigin::AutomaticFetch) {
        drawWhenAnswered();
        return;
    }
    // An automatic fetch only records: no graph, and the polling goes on as it stands.
    main.setProgressBar1_Value(99);
    main.setProgressBar1_Visible(false);
    graph_.setProgressVisible(false);
    main.setText_Option3_Visible(true);
}

void TripBuilder::saveOnly(const QByteArray& record, int samples)
{
    TripMainWindow& main = *c_.mainWindow;
    bool faultTrip = false;
    // Stops at the first fault sample; only the fault flag is needed, not the table.
    for (int k = 0; k < samples && !faultTrip; ++k)
        faultTrip = isFaultPhase(decodeStateRecord(record.mid(tripRecordLength(k), TripSampleSize))->phase);
    try {
        // Counted as awaited so autoSave treats it as recorded; `shown` is false since the trip
        // view keeps the technician's trip, and the record is cut to the bytes of its samples.
        autoSave(TripOrigin::AutomaticFetch, true, faultTrip, record.left(tripRecordLength(samples)),
                 false);
    } catch (const AppError& e) {
        fail(TripOrigin::AutomaticFetch, QString(), e, false);
        return;
    }
    main.setProgressBar1_Visible(false);
    main.setText_Option3_Visible(true);
    main.setText_Option3(QString());
}

void TripBuilder::UseLoadedTripRecord(const QByteArray& fileBytes)
{
    auto& st = ctx_.state;
    st.link.TripRecordLength = fileBytes.size();
    // The count follows from the file's length alone; it is stored as a 16-bit value.
    st.sw.TripSamplesAvailable = std::int16_t(tripSamplesIn(int(fileBytes.size())));
    st.buf.TripRecordBuffer = fileBytes;
    st.link.TripSampleCount = st.sw.TripSamplesAvailable;
    // The buffer just stored is built, so a later re-display shows the same bytes.
    Fahrdaten_auswerten_2(st.buf.TripRecordBuffer, st.link.TripRecordLength, TripOrigin::FileLoad);
}

void TripBuilder::UseReceivedTripRecord(const QByteArray& record, int recordLength,
                                        TripRecordFor whom)
{
    // whom.recording matters only for a fetch by hand; an automatic fetch is always a recorded
    // one.
    if (whom.technician)
        Fahrdaten_auswerten_2(record, recordLength, TripOrigin::ManualFetch, whom.recording);
    else
        Fahrdaten_auswerten_2(record, recordLength, TripOrigin::AutomaticFetch);
}

void TripBuilder::autoSave(TripOrigin origin, bool awaited, bool faultTrip, const QByteArray& record,
                           bool shown)
{
    const auto& st = ctx_.state;
    const bool recorded = origin == TripOrigin::AutomaticFetch
                          || (origin == TripOrigin::ManualFetch && awaited);
    // When the saver refuses the record, neither the folder nor a file is touched.
    if (recorded && !saver_->takeFetched(record))
        return;
    const std::optional<QString> name =
        autoRecordFileName(st.start.AutoRecordMode, faultTrip, ctx_.clock.now());
    try {
        // Asked for every build, including a build by hand that saves nothing; its error reaches
        // buildAfterPause's catch when rethrown.
        saver_->prepareRecordingFolder();
    } catch (const AppError& e) {
        // A trip the recording fetched (alone, or with the technician) that has no folder to go
        // to is not kept, and said so; a build by hand alone reports the folder as it always has.
        if (!recorded || st.start.AutoRecordOn != 1)
            throw;
        saver_->notKept(tripNotSaved(Phrase, e, BoxTitle));
        return;
    }
    // Builds nobody recorded end here, after the folder check.
    if (!recorded)
        return;
    // No name means the mode keeps no file of this kind; the trip still counts as taken.
    if (name && st.start.AutoRecordOn == 1)
        saver_->saveAutomatically(*name, record, shown);
    else
        saver_->keptWithoutFile();
}

void TripBuilder::fail(TripOrigin origin, const QString& statusText, const AppError& error,
                       bool damaged)
{
    auto& st = ctx_.state;
    TripMainWindow& main = *c_.mainWindow;
    main.setProgressBar1_Visible(false);
    graph_.setProgressVisible(false);
    main.setText_Option3_Visible(true);
    // The status text wins when given; otherwise the line reads the phrase, "Fehler", the error's
    // number and its description in the chosen language.
    if (origin == TripOrigin::AutomaticFetch) {
        // Said on the message line, and the polling goes on. A damaged record is asked for once
        // more (the converter still holds it), and then said not kept.
        main.setText_Option3(!statusText.isEmpty()
                                 ? statusText
                                 : Phrase + QStringLiteral(" - Fehler ") + QString::number(error.number())
                                       + QStringLiteral(": ") + error.description(english(st)));
        if (damaged)
            saver_->fetchFailed(tripRecordDamaged());
        return;
    }
    if (!statusText.isEmpty())
        main.setText_Option3(statusText);
    // The box timer fires on a later tick, after the current build has returned; while one is
    // pending, a later failure's text is dropped.
    if (failureBox_.isEnabled())
        return;   // one box at a time
    failureText_ = failureText(Phrase, error, english(st));
    failureBox_.setEnabled(true);
}
