/*
 * Decodes one controller-status record and spreads it over several places: status-page rows by
 * number, status-display boxes, the shared ControllerStatusValues, the ports to other pages, and
 * ProgramState (write confirmation and sample count). decode returns early, before touching
 * anything, when decodeStatusRecord rejects the bytes. It notifies the page and the display only
 * once, after all fields are written.
 */
#include "mainwindow/controller_status_decoder.h"

#include <algorithm>

#include "common/number_format.h"
#include "mainwindow/live_state_texts.h"

namespace {
constexpr int Int16Max = 32767;
}

// Examples: 5 gives 6, 254 gives 255, 255 gives 1, and 0 gives 1.
std::uint8_t nextSequenceNumberAfter(std::uint8_t reported)
{
    return static_cast<std::uint8_t>(reported % 255 + 1);
}

ControllerStatusDecoder::ControllerStatusDecoder(ProgramState& state, StatusDisplayModel& display,
                                                 StatusPageModel& page,
                                                 ControllerStatusValues& values,
                                                 const StatusDecoderPorts& ports)
    : state_(state), display_(display), page_(page), values_(values), ports_(ports)
{
}

bool ControllerStatusDecoder::decode(const QByteArray& bytes)
{
    const auto rec = decodeStatusRecord(bytes);
    if (!rec)
        return false;
    const StatusRecord& r = *rec;
    const std::uint8_t lang = state_.sw.LanguageCode;

    // The watchdog is reset before anything else. The message line is emptied so that it shows
    // only a too-short message from this record, if there is one.
    ports_.watchdogReset();
    display_.setText(StatusBox::Option3, QString());

    // When the trip type has no text, page row 1 keeps its previous text.
    if (const auto type = lastTripTypeText(r.tripType))
        page_.setText(1, *type);
    // Each bit becomes page row 9 + bit: bit 0 goes to row 9 and bit 7 to row 16.
    for (int bit = 0; bit < 8; ++bit)
        page_.setText(9 + bit, QString::number((r.tripFlags >> bit) & 1));

    showPositions(r);

    values_.LastTripPulses = std::min(r.tripPulses, LastTripPulsesLimit);
    page_.setText(20, QString::number(values_.LastTripPulses));
    values_.pulseBytes = r.pulseBytes;
    values_.pulseBytesValid = true;
    ports_.pulseBytes->setStatusPulseBytes(r.pulseBytes);
    ports_.lastTripPulses->setLastTripPulses(values_.LastTripPulses);

    showBrakingDistances(r, lang);
    takeSequenceNumber(r);

    // Clamped to 32767 so that it fits the 16-bit field.
    state_.sw.TripSamplesAvailable =
        static_cast<std::int16_t>(std::min<int>(r.samplesStored, Int16Max));
    page_.setText(29, QString::number(state_.sw.TripSamplesAvailable));

    // A negative two's-complement correction is held as its magnitude; 32768 has none that
    // fits and is held as 32767.
    int n = r.correctionRaw;
    if (n > Int16Max)
        n = 65536 - n;
    values_.CorrectionDistance = static_cast<std::int16_t>(std::min(n, Int16Max));
    page_.setText(30, QString::number(values_.CorrectionDistance));

    page_.changed();
    display_.changed();
    return true;
}

// The differences are formed in 64 bits. Bremsweg is (stop − braking vane) / 1000 with three
// decimals: a stop of 12500 and a vane at 10000 give "2.500". Korrektur is (stop − correction
// vane) / 10 with one decimal.
void ControllerStatusDecoder::showPositions(const StatusRecord& r)
{
    page_.setText(17, QString::number(r.brakingVanePosition));
    page_.setText(18, QString::number(r.correctionVanePosition));
    page_.setText(19, QString::number(r.stopPosition));
    const std::int64_t p17 = r.brakingVanePosition;
    const std::int64_t p18 = r.correctionVanePosition;
    const std::int64_t p19 = r.stopPosition;
    display_.setText(StatusBox::Bremsweg, formatFixed(double(p19 - p17) / 1000.0, 3));
    display_.setText(StatusBox::Korrektur, formatFixed(double(p19 - p18) / 10.0, 1));
}

void ControllerStatusDecoder::showBrakingDistances(const StatusRecord& r, std::uint8_t lang)
{
    // Each minimum is clamped to 32767. v0 is shown on the page only. v1 to v3 also go to the
    // braking pages.
    for (int v = 0; v < 4; ++v)
        values_.MinBrakingDistance[v] =
            static_cast<std::int16_t>(std::min<int>(r.minBrakingDistance[v], Int16Max));
    page_.setText(21, formatFixed(values_.MinBrakingDistance[0] / 10.0, 1));
    for (int v = 1; v < 4; ++v) {
        const QString cm = formatScaled(values_.MinBrakingDistance[v], 10);
        page_.setText(21 + v, cm);
        ports_.brakingPages->setMinBrakingDistance(v, cm);
    }
    // Page rows 25 to 28 show the too-short bits. When more than one bit is set, the highest v
    // writes the message line last and so is the one shown.
    for (int v = 0; v < 4; ++v) {
        const bool tooShort = (r.tooShortBits >> v) & 1;
        page_.setText(25 + v, tooShort ? QStringLiteral("1") : QStringLiteral("0"));
        ports_.brakingPages->setBrakingDistanceTooShort(v, tooShort);
        if (tooShort)
            display_.setText(StatusBox::Option3,
                             tooShortMessage(v, formatScaled(values_.MinBrakingDistance[v], 10),
                                             lang));
    }
}

void ControllerStatusDecoder::takeSequenceNumber(const StatusRecord& r)
{
    // The reported number is kept as the converter sent it, 255 included, so the write
    // confirmation compares against what the converter really holds.
    auto& c = state_.confirm;
    c.ReportedSequenceNumber = r.sequenceNumber;
    c.StatusSinceWrite = true;
    page_.setText(2, QString::number(r.sequenceNumber));
    // While start-up is in progress, the next number follows the one this program sent. Otherwise
    // it follows the one the converter reported.
    const std::uint8_t base =
        state_.sw.StartupInProgress == 1 ? c.SentSequenceNumber : r.sequenceNumber;
    c.NextSequenceNumber = nextSequenceNumberAfter(base);
}
