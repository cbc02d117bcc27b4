/*
 * Loads and saves parameter-set files for the open and save commands. Parameter_Lesen refuses a
 * file of another size than the image, puts two zero bytes in front so the buffer has the layout
 * of a parameter reply, and hands it to ParameterSet::Parameter_einlesen, whose acceptance decides
 * the result. Parameter_Schreiben writes the held image with a fresh check byte through a
 * FileReplacement, then requests the status again and frees the link. OpenParameterFile and
 * SaveParameterFile wrap these in dialogs and questions, and put the watchdog, polling timer and
 * polling back on before they return, except where the open command returns offline.
 */
#include "parameters/parameter_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/app_context.h"
#include "common/file_reading.h"
#include "common/file_replacement.h"
#include "common/link_busy.h"
#include "parameters/change_tracker.h"
#include "parameters/parameter_set.h"

namespace {
// A file of another size than the image's is no parameter set, whatever its bytes.
AppError notAParameterSet(qint64 size)
{
    // Same error number in both languages, with the size that was read and the expected 512 in the
    // text.
    return AppError(ErrorNumber::InvalidFileFormat,
                    ErrorWords{QStringLiteral("Die Datei ist kein Parametersatz (%1 Bytes statt %2)")
                                   .arg(size).arg(ParameterImage::Size),
                               QStringLiteral("The file is not a parameter set (%1 bytes instead of %2)")
                                   .arg(size).arg(ParameterImage::Size)});
}
}

QString parameterFileTimestamp(const QDateTime& t)
{
    // Fields are zero-padded and run from year to second, so names of one serial number sort by
    // time, and the stamp holds no colon.
    return t.toString(QStringLiteral("yyyy-MM-dd--HH-mm-ss"));
}

QString sanitiseFileNamePart(const QString& s)
{
    QString r;
    // Every other character is dropped, blanks, dots, slashes and non-ASCII letters included; "AB
    // 12/3" becomes "AB123", and a text with nothing kept gives an empty part.
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')
            || u == '_' || u == '-')
            r.append(c);
    }
    return r;
}

QString defaultParameterFileName(const QString& serialNumberRead, const QDateTime& t)
{
    // With an empty serial number, or one whose characters are all dropped, the proposal starts
    // with " - ".
    return sanitiseFileNamePart(serialNumberRead) + QStringLiteral(" - ")
           + parameterFileTimestamp(t);
}

ParameterFiles::ParameterFiles(AppContext& ctx, ParameterSet& params,
                               const ParameterClients& clients)
    : ctx_(ctx), params_(params), clients_(clients)
{
}

void ParameterFiles::reportFailure(const QString& phrase, const QString& path, const AppError& error)
{
    // The phrase and the path are joined by a colon, and failureText adds the error in the current
    // language; the box title is fixed.
    ctx_.reporter.show(failureText(phrase + QStringLiteral(": ") + path, error, english(ctx_.state)),
                       QStringLiteral("Modul COM"));
}

bool ParameterFiles::Parameter_Lesen(const QString& path)
{
    // Parameter_Lesen only turns the watchdog off; turning it on again is left to its callers.
    clients_.timers->setWatchdogEnabled(false);
    QByteArray bytes;
    try {
        // A read error and a wrong size both end in the catch, so image, model and pages stay
        // untouched.
        const FileContents file = readFileUpTo(path, ParameterImage::Size);
        if (file.size != ParameterImage::Size)
            throw notAParameterSet(file.size);
        bytes = file.bytes;
    } catch (const AppError& e) {
        reportFailure(QStringLiteral("Parameter Lesen"), path, e);
        return false;
    }
    // With the two zero bytes the buffer is 514 bytes long, the ParamReplySize that
    // Parameter_einlesen requires, and it takes the image from offset 2.
    QByteArray buffer(2, '\0');  // the layout of a parameter reply: image byte i at i + 2
    buffer.append(bytes);
    clients_.timers->WatchdogReset();
    params_.Parameter_einlesen(buffer);
    clients_.timers->WatchdogReset();
    // A failed sum is refused before it replaces the image, but Parameter_einlesen has already
    // turned the status field red and requested a parameter read.
    if (!params_.lastLoadAccepted()) {
        ctx_.reporter.show(QStringLiteral("Parameter Lesen\r\n") + QFileInfo(path).fileName()
                               + QStringLiteral(":\r\nfalsche Prüfsumme - ignoriere Daten !"),
                           QStringLiteral("Modul COM"));
        return false;
    }
    return true;
}

bool ParameterFiles::Parameter_Schreiben(const QString& path, bool backupExisting)
{
    clients_.timers->setWatchdogEnabled(false);
    ParameterImage img = params_.image();
    // The check byte is recomputed on a copy, so the file passes the sum test Parameter_Lesen
    // applies while the held image is left as it was.
    img.setCheckByte();  // a saved file always passes its own sum
    FileReplacement file(path);
    // The && chain sets the order: the backup is only made after the new content was written, and
    // commit only runs when both succeeded.
    const bool ok = file.write(img.toByteArray())
                    && (!backupExisting || file.keepBackup(path + QStringLiteral(".bak")))
                    && file.commit();
    if (!ok) {
        reportFailure(QStringLiteral("Parameter Schreiben"), path, file.error());
        return false;
    }
    clients_.timers->WatchdogReset();
    // Only a successful write requests the status and frees the link; a failure returns before
    // this.
    ctx_.state.req.raise(Request::ReadState);
    LinkBusy::release(ctx_.state.sw);
    ctx_.reporter.show(QStringLiteral("Parametersatz gespeichert !"),
                       QStringLiteral("Parameter speichern....."));
    return true;
}

void ParameterFiles::OpenParameterFile()
{
    ProgramState& st = ctx_.state;
    clients_.timers->WatchdogReset();
    st.req.raise(Request::ReadState);
    LinkBusy::release(st.sw);
    const QString path = clients_.dialogs->openParameterFile(QString::fromUtf8(Filter));
    // An empty path means the dialog was cancelled, and Parameter_Lesen is not called.
    const bool loaded = !path.isEmpty() && Parameter_Lesen(path);
    if (!loaded) {
        // Cancelled, or a file that loaded nothing: no question, polling and watchdog back on.
        clients_.timers->WatchdogReset();
        clients_.timers->setWatchdogEnabled(true);
        st.req.raise(Request::ReadState);
        LinkBusy::release(st.sw);
        st.sw.setPollingActive(true);
        return;
    }
    // A loaded file keeps the watchdog off while the send question is open.
    clients_.timers->setWatchdogEnabled(false);
    if (!st.sw.Online)
        return;  // polling stays paused; the caller re-arms the watchdog
    const MsgResult answer =
        ctx_.reporter.show(QStringLiteral("Parameter zum Frequenzumformer senden ?"),
                           QStringLiteral("Parameter senden ?"), MsgButtons::OkCancel);
    // Ok marks the whole set changed and requests a write. Cancel decodes the held image again as
    // a restore, requests a fresh parameter read, stops the blinking and sets the field steady
    // green.
    if (answer == MsgResult::Ok) {
        ChangeTracker::wholeSetChanged(st.sw);
        st.req.raise(Request::WriteParams);
        st.sw.setPollingActive(true);
    } else {
        st.sw.setPollingActive(true);
        params_.Parameter_wiederherstellen();
        st.req.raise(Request::ReadParams);
        clients_.blink->setBlinking(false);
        clients_.status->setParameterFieldBack(ParameterColour::Loaded);
    }
    clients_.timers->setWatchdogEnabled(true);
}

void ParameterFiles::SaveParameterFile()
{
    ProgramState& st = ctx_.state;
    clients_.timers->WatchdogReset();
    st.req.raise(Request::ReadState);
    LinkBusy::release(st.sw);
    // The polling timer is on here and is turned off again inside the loop before each dialog.
    clients_.timers->setPollingTimerEnabled(true);

    // The common exit of every path: watchdog reset and on, status requested, polling timer and
    // polling active.
    auto finish = [&] {
        clients_.timers->WatchdogReset();
        clients_.timers->setWatchdogEnabled(true);
        st.req.raise(Request::ReadState);
        clients_.timers->setPollingTimerEnabled(true);
        st.sw.setPollingActive(true);
    };
    const QString notSaved = QStringLiteral("Der Parametersatz wurde nicht gespeichert !");

    // The loop repeats only after No to overwriting, which builds a new proposal from the current
    // time and shows the dialog again.
    for (;;) {
        const QString proposal = defaultParameterFileName(
            params_.model().text(Var::SerialNumberRead), ctx_.clock.now());
        clients_.timers->setWatchdogEnabled(false);
        clients_.timers->setPollingTimerEnabled(false);
        const QString chosen = clients_.dialogs->saveParameterFile(QString::fromUtf8(Filter), proposal);
        if (chosen.isEmpty()) {
            clients_.saveResult->setSaveResultText(notSaved);
            finish();
            return;
        }
        bool backup = false;
        // A backup is only kept when an existing file is being replaced.
        if (QFileInfo::exists(chosen)) {
            const MsgResult a = ctx_.reporter.show(
                QStringLiteral("Die Datei ist bereits vorhanden!  Überschreiben?"),
                QStringLiteral("Datei speichern"), MsgButtons::YesNoCancel);
            if (a == MsgResult::No)
                continue;  // a fresh time stamp, the dialog again
            if (a == MsgResult::Cancel) {
                finish();
                return;
            }
            backup = true;
        }
        // A failed write was already reported by Parameter_Schreiben, so here only the save line
        // is set; paramFileName_ changes only on success.
        if (Parameter_Schreiben(chosen, backup)) {
            paramFileName_ = chosen;
            clients_.saveResult->setSaveResultText(QStringLiteral("Der Parametersatz wurde unter ")
                                          + QStringLiteral("\r\n' ") + paramFileName_
                                          + QStringLiteral(" ' gespeichert"));
        } else {
            clients_.saveResult->setSaveResultText(notSaved);
        }
        finish();
        return;
    }
}
