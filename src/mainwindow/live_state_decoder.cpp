/*
 * Decodes one live-state record and passes it through several steps: the travel phase and
 * running-trip flag, the boxes written by showLiveState through this object's StatusRows
 * overrides, the fault colours and voltage view, the efficiency sampling and the recording field.
 * display_.beginRecord runs before any box is written. display_.changed is called once at the end.
 */
#include "mainwindow/live_state_decoder.h"

#include "common/number_format.h"
#include "mainwindow/live_state_texts.h"
#include "mainwindow/live_trip_tracking.h"

LiveStateDecoder::LiveStateDecoder(ProgramState& state, StatusDisplayModel& display,
                                   EfficiencySampling& efficiency,
                                   const StatusDecoderPorts& ports)
    : state_(state), display_(display), efficiency_(efficiency), ports_(ports)
{
}

bool LiveStateDecoder::decode(const QByteArray& bytes)
{
    const auto rec = decodeStateRecord(bytes);
    // A rejected record returns before beginRecord, so the display model is left unchanged.
    if (!rec)
        return false;
    const StateRecord& r = *rec;
    const std::uint8_t lang = state_.sw.LanguageCode;
    display_.beginRecord();

    // Travel phase and the running-trip flag.
    ports_.mainWindow->setParameterFieldText(parameterFieldText(lang));
    // The trip flag is updated before the phase text is shown.
    trackTrip(state_.sw, r.phase);
    showPhase(r.phase, lang);

    const LiveStateContext context{
        lang, display_.ShowMainsVoltage == 1,
        state_.link.VersionText1 + QLatin1Char(' ') + state_.link.VersionText2,
        ports_.sources->SerialNumberEdit()};
    // numbers_ keeps the last record's number texts between calls.
    const LiveStateShown shown = showLiveState(r, context, numbers_, *this);
    showFaultAndVoltageView(shown);

    sampleEfficiency(r, shown);

    updateRecordingField(lang);
    display_.changed();
    return true;
}

void LiveStateDecoder::showPhase(int phase, std::uint8_t lang)
{
    // The phase text is recomputed only when the phase or the language changes. When it has no
    // text, the window's phase field keeps what it shows.
    if (!phaseText_ || phaseText_->phase != phase || phaseText_->language != lang)
        phaseText_ = PhaseText{phase, lang, travelPhaseText(phase, lang)};
    if (phaseText_->text)
        ports_.mainWindow->setTravelPhaseText(*phaseText_->text);
}

void LiveStateDecoder::showFaultAndVoltageView(const LiveStateShown& shown)
{
    display_.faultBackground = shown.faultBackground;
    display_.faultForeground = shown.faultForeground;
    // Only switches to the DC-link view. Nothing here switches back to mains voltage.
    if (shown.dcLinkView) {
        display_.ShowMainsVoltage = 0;
        display_.voltageFrameCaption = QStringLiteral("UZK [V]");
    }
}

void LiveStateDecoder::sampleEfficiency(const StateRecord& r, const LiveStateShown& shown)
{
    EfficiencySampling::Input in{};
    in.actualSpeedMmS = r.actualSpeedMmS;
    in.setSpeedMmS = r.setSpeedMmS;
    in.speedV0MmS = ports_.sources->ParSpeedV0();
    in.travellingDown = shown.travellingDown;
    in.powerKwShown = shown.powerKwShown;
    // While the counter stands at six, the same means reach the efficiency page on every record.
    if (const auto means = efficiency_.record(in))
        ports_.efficiencyPage->setLastTripMeans(formatScaled(means->powerW, 1000),
                                                formatScaled(means->speedMmS, 1000));
}

void LiveStateDecoder::updateRecordingField(std::uint8_t lang)
{
    // Without the recording settings the field keeps what it shows.
    if (!ports_.sources.connected())
        return;
    const RecordingField f = recordingField(ports_.sources->AutoRecordOn(),
                                            ports_.sources->AutoRecordMode(), lang,
                                            state_.colours);
    ports_.mainWindow->setRecordingField(f.text, f.textColour, f.background);
}
