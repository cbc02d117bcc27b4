// Writes the fuzz targets' seed corpora (tests/fuzz/corpus/<reader>/) from the simulator's
// records: make_fuzz_seeds <corpus folder>. The first byte of a seed is the target's option
// byte where the target takes one.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "eventlog_print/event_log_file.h"
#include "eventlog_print/event_log_records.h"
#include "sim_records.h"

namespace {
// The corpus folder from the command line, set in main before any seed is written.
QString root;

// Each seed lands in <root>/<reader>/<name>, with the reader's folder created when missing; a
// failed open or a short write ends the run with qFatal, so no seed is silently left partial.
void seed(const char* reader, const char* name, const QByteArray& bytes)
{
    const QString folder = root + QLatin1Char('/') + QLatin1String(reader);
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s/%s", reader, name);
}

// Puts the option byte in front, which fuzz::split takes off again as Split::options; opt(1, x)
// gives 0x01 followed by x.
QByteArray opt(int options, const QByteArray& bytes) { return QByteArray(1, char(options)) + bytes; }

// The header and four records are read back from a simulated reply in the trip-data layout, so the
// seed matches what the program itself would save.
QString eventLogText(bool english)
{
    const QByteArray reply = sim::eventLogReply(sim::sampleEventLog(4));
    QString text = eventLogHeader(QStringLiteral("12345678"),
                                  QDateTime(QDate(2026, 7, 4), QTime(9, 5, 30)), english);
    for (int i = 0; i < 4; ++i)
        text += eventRecordText(*readEventRecord(reply, i * EventRecordSize), EventLayout::TripData,
                                english);
    return text;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        qFatal("usage: make_fuzz_seeds <corpus folder>");
    root = QString::fromLocal8Bit(argv[1]);

    // Index 5 below is a sample from the middle of the trip, and index 11 is the last of the
    // twelve fault samples.
    const QList<QByteArray> trip = sim::scriptedTripSamples(12);
    const QList<QByteArray> fault = sim::scriptedTripSamples(12, 8000, sim::TripKind::Fault);
    seed("live_state", "idle", sim::stateRecord(sim::LiveState{}));
    seed("live_state", "travel", trip[5]);
    seed("live_state", "fault", fault[11]);

    sim::StatusInfo info;
    info.encoderPulses = 123456;
    info.tooShortBits = 0x05;
    info.correctionDistance = 65000;
    seed("status_record", "plain", opt(0, sim::statusRecord(sim::StatusInfo{}, 1, 0)));
    seed("status_record", "trip", opt(1, sim::statusRecord(info, 255, 400)));

    const QByteArray image = sim::defaultParameterImage();
    seed("parameter_reply", "default", opt(0, sim::paramReadReply(image)));
    QByteArray changed = image;
    changed[193] = 1;   // English
    changed[300] = char(0xFF);
    seed("parameter_reply", "changed", opt(1, sim::paramReadReply(changed)));
    seed("parameter_file", "default", opt(0, image));
    // The four extra bytes make this file longer than the image, so the parameter_file target must
    // refuse it whatever its sum.
    seed("parameter_file", "changed", opt(1, changed + QByteArray("tail")));

    seed("trip_record", "manual", opt(0, sim::tripRecord(trip)));
    // The shift binds tighter than the or, so the option byte is 1 | 4 = 5.
    seed("trip_record", "automatic_fault", opt(1 | 2 << 1, sim::tripRecord(fault)));
    // Cut to 200 bytes so the trip reader sees a record that stops early.
    seed("trip_record", "short", opt(0, sim::tripRecord(trip.mid(0, 4)).left(200)));
    seed("trip_file", "trip.fa4", sim::tripRecord(trip));
    seed("trip_file", "fault.ff4", sim::tripRecord(fault));

    const QList<sim::EventEntry> log = sim::sampleEventLog(5);
    // Option 0 makes the event_log_reply target pick "V  4.05.193", the trip-data firmware, to
    // match this reply's layout.
    seed("event_log_reply", "trip_data", opt(0, sim::eventLogReply(log)));
    // Option 5 selects "V  4.03.012", the operating-hours firmware, and bit 2 makes the text
    // English.
    seed("event_log_reply", "operating_hours",
         opt(1 | 4, sim::eventLogReply(log, 0, sim::EventBlockLayout::OperatingHours)));
    seed("event_log_reply", "rest", opt(0, sim::eventLogReply(log, 3)));
    seed("event_log_file", "windows1252.txt", eventLogFileBytes(eventLogText(false)));
    seed("event_log_file", "utf8.txt", eventLogText(true).toUtf8());
    // Starts with the UTF-8 byte-order mark that the event-log reader drops.
    seed("event_log_file", "utf8_bom.txt", "\xEF\xBB\xBF" + eventLogText(false).toUtf8());

    seed("firmware_version", "trip_data", sim::versionReply("V  4.05.193", "rzd 30kW  R2"));
    seed("firmware_version", "operating_hours", sim::versionReply("V  4.03.012", "rzd 11kW"));

    QByteArray settings(255, '\0');
    settings.replace(0, 9, "41QMT4001");
    settings[11] = 1;
    settings[10] = 2;
    seed("settings_file", "written", settings);
    seed("settings_file", "short", QByteArray("41QMT4002"));

    seed("terminal", "modem_call", opt(3, "RING\r\nRING\r\nCONNECT 9600/ARQ\r\n@Z\x01\xff"));
    seed("terminal", "ok", opt(0x80, "AT\r\r\nOK\r\n"));
    return 0;
}
