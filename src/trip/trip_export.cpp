/*
 * Turns the sample table into semicolon-separated text and saves it. Building reports each
 * finished line to the main window's progress bar. Saving stops the timers, normalises line ends,
 * encodes to Windows-1252 and writes through a replacing write.
 */
#include "trip/trip_export.h"

#include "common/file_replacement.h"
#include "common/win1252.h"
#include "parameters/parameter_files.h"
#include "trip/trip_sample.h"

namespace {
const QString Separator = QStringLiteral(";");
const QString LineEnd = QStringLiteral("\r\n");
constexpr Ctl ProgressBar = Ctl::ProgressBar1;
}

// The headings and units lines come first, so 3 samples give 5 lines; the last column is also
// followed by ';'.
QString tripExportText(const TripData& data, const std::function<void()>& rowDone)
{
    QString text;
    const int rows = data.sampleCount() + TripFirstSampleRow;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < TripColumn::Count; ++column)
            text += data.cellText(row, column) + Separator;
        text += LineEnd;
        if (rowDone)
            rowDone();
    }
    return text;
}

QString tripExportFileName(const QString& serialNumberRead, const QDateTime& now)
{
    return QStringLiteral("Kurve-") + sanitiseFileNamePart(serialNumberRead) + QLatin1Char('-')
           + now.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
}

TripExport::TripExport(AppContext& ctx, FrameModel& frame, TripData& data,
                       const TripClients& clients, FileCommandTimers& timers)
    : ctx_(ctx), frame_(frame), data_(data), c_(clients), timers_(timers)
{
}

void TripExport::clear()
{
    text_.clear();
    notify();
}

// Appends to any text already there; only clear() empties it.
void TripExport::BuildExportText()
{
    const int rows = data_.sampleCount() + TripFirstSampleRow;
    int done = 0;
    c_.mainWindow->setTripBarProgress(0, rows);
    frame_.setVisible(ProgressBar, true);
    // done counts finished lines, so the bar ends at rows: 3 samples run it from 0 to 5.
    text_ += tripExportText(data_, [&] { c_.mainWindow->setTripBarProgress(++done, rows); });
    frame_.setVisible(ProgressBar, false);
    notify();
}

void TripExport::save()
{
    timers_.setWatchdogEnabled(false);
    timers_.setPollingTimerEnabled(false);
    const QString serial = serialNumber_ ? serialNumber_() : QString();
    const auto path =
        c_.dialogs->saveExportFile(TripExportFilter, tripExportFileName(serial, ctx_.clock.now()));
    if (path) {
        // Order matters. CR LF first becomes LF, then each lone CR becomes LF, then every LF
        // becomes CR LF. So "a\r\nb\rc\n" ends as three CR LF lines and no CR is doubled.
        QString t = text_;
        t.replace(LineEnd, QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        t.replace(QStringLiteral("\n"), LineEnd);
        const QByteArray bytes = Win1252::encode(t);
        if (const auto error = writeFileReplacing(*path, bytes))
            ctx_.reporter.show(failureText(QStringLiteral("Kurve speichern: ") + *path, *error, english(ctx_.state)),
                               QStringLiteral("Modul Fahrtaufzeichnung"));
    }
    // Reached after Cancel and after a failed write alike, so the link always resumes.
    timers_.WatchdogReset();
    timers_.setWatchdogEnabled(true);
    ctx_.state.req.raise(Request::ReadState);
    timers_.setPollingTimerEnabled(true);
}

void TripExport::notify() const
{
    for (const auto& l : listeners_)
        l();
}
