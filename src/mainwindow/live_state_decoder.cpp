#include "mainwindow/live_state_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/language.h"
#include "common/number_format.h"
#include "mainwindow/live_state_texts.h"

namespace {
constexpr double Sqrt3 = 1.73205080756888;
constexpr int SwitchingFrequencyLimit = 16000;
constexpr double MainsFromDcLink = 1.4142;

QString decimal(qint64 v) { return QString::number(v); }

// Slots of the number texts.
enum NumberSlot { ActualSpeed, SetSpeed, Distance, Slip, CosPhi, Power };
}

LiveStateDecoder::LiveStateDecoder(ProgramState& state, StatusDisplayModel& display,
                                   EfficiencySampling& efficiency,
                                   const StatusDecoderPorts& ports)
    : state_(state), display_(display), efficiency_(efficiency), ports_(ports)
{
}

bool LiveStateDecoder::decode(const QByteArray& bytes)
{
    const auto rec = decodeStateRecord(bytes);
    if (!rec)
        return false;
    const StateRecord& r = *rec;
    const std::uint8_t lang = state_.sw.LanguageCode;
    auto* main = ports_.mainWindow;
    display_.beginRecord();

    // Travel phase and the running-trip flag.
    if (main)
        main->setParameterFieldText(parameterFieldText(lang));
    if (r.phase > 0) {
        state_.sw.TripActive = true;
        state_.sw.TripTableBuilt = 0;
        state_.sw.AutoFetchRunning = 0;
    } else {
        state_.sw.TripActive = false;
    }
    if (main) {
        if (!phaseText_ || phaseText_->phase != r.phase || phaseText_->language != lang)
            phaseText_ = PhaseText{r.phase, lang, travelPhaseText(r.phase, lang)};
        if (phaseText_->text)
            main->setTravelPhaseText(*phaseText_->text);
    }

    // Speeds. v-Ist is read signed, as the trip table reads the same bytes.
    display_.setText(StatusBox::vIst, numbers_.scaled(ActualSpeed, r.actualSpeedMmS, 1000));
    display_.setText(StatusBox::vSoll, numbers_.scaled(SetSpeed, r.setSpeedMmS, 1000));
    display_.setText(StatusBox::Drehzahl, decimal(r.motorSpeedRpm));

    // Fault code and text.
    display_.setText(StatusBox::Zustand, decimal(r.faultCode));
    if (r.faultCode == 0) {
        display_.setText(StatusBox::Störung, systemOkText(lang));
        display_.faultBackground = StatusPaleGreen;
        display_.faultForeground = StatusBlack;
    } else {
        display_.faultBackground = StatusRed;
        display_.faultForeground = StatusWhite;
        display_.setText(StatusBox::Störung,
                         faultText(r.faultCode, lang).value_or(unknownFaultText(r.faultCode, lang)));
    }

    display_.setText(StatusBox::Strecke, numbers_.scaled(Distance, r.distanceMm, 1000));

    showSignals(r, lang);

    display_.setText(StatusBox::UNenn, decimal(r.motorVoltage));
    display_.setText(StatusBox::INenn, decimal(r.motorCurrent));
    display_.setText(StatusBox::fDrehfeld, decimal(r.fieldFrequency));
    display_.setText(StatusBox::fSchlupf, numbers_.scaled(Slip, r.slipFrequency, 10));

    showVoltage(r);

    display_.setText(StatusBox::fTakt,
                     decimal(std::min<int>(r.switchingFrequency, SwitchingFrequencyLimit)));
    bool freshText = false;
    const QString& cosPhi = numbers_.scaled(CosPhi, r.cosPhi, 100, &freshText);
    display_.setText(StatusBox::cosphi, cosPhi);

    // Motor power from U, I and the cos phi as shown.
    if (freshText) {
        cosPhiShown_ = 0;
        parseDecimal(cosPhi, &cosPhiShown_);
    }
    const double powerKw =
        double(r.motorVoltage) * double(r.motorCurrent) * Sqrt3 * cosPhiShown_ / 1000.0;
    const QString& power = numbers_.fixed(Power, powerKw, 1, &freshText);
    display_.setText(StatusBox::PMotor, power);
    if (freshText) {
        powerShown_ = 0;
        parseDecimal(power, &powerShown_);
    }

    sampleEfficiency(r);

    // Automatic trip record at the standstill after a trip.
    const std::uint8_t autoOn = ports_.sources ? ports_.sources->AutoRecordOn() : 0;
    if (autoOn == 1 && state_.sw.TripTableBuilt == 0 && state_.sw.AutoFetchRunning == 0
        && !state_.sw.TripActive)
        state_.req.raise(Request::AutoTripRecord);

    updateRecordingField(lang);

    display_.setText(StatusBox::Version,
                     state_.link.VersionText1 + QLatin1Char(' ') + state_.link.VersionText2);
    display_.setText(StatusBox::Seriennummer,
                     QStringLiteral("SN: ")
                         + (ports_.sources ? ports_.sources->SerialNumberEdit() : QString()));
    display_.changed();
    return true;
}

namespace {
// The signal and contactor boxes in one row: 0..7 signals 1..8, 8..15 contactors 1..8.
constexpr int SignalBoxes = 16;
const QString& signalBox(int i)
{
    return i < 8 ? StatusBox::signal(i + 1) : StatusBox::contactor(i - 7);
}

// The signal table with its texts converted and its boxes found once; a record only picks
// entries.
struct SignalEntry {
    const SignalBitText* bit;
    int box;
    QString text, tipGerman, tipEnglish;
};

const std::vector<SignalEntry>& signalEntries()
{
    static const std::vector<SignalEntry> entries = [] {
        std::vector<SignalEntry> v;
        for (const SignalBitText& s : signalBitTable()) {
            int box = 0;
            while (box < SignalBoxes && signalBox(box) != QString::fromUtf8(s.box))
                ++box;
            if (box == SignalBoxes)
                continue;   // every entry names one of the sixteen boxes
            v.push_back({&s, box, QString::fromUtf8(s.text),
                         s.tipGerman ? QString::fromUtf8(s.tipGerman) : QString(),
                         s.tipEnglish ? QString::fromUtf8(s.tipEnglish) : QString()});
        }
        return v;
    }();
    return entries;
}
}

void LiveStateDecoder::showSignals(const StateRecord& r, std::uint8_t lang)
{
    // Every signal and contactor box is empty unless a set bit writes it; a later entry for
    // the same box wins. The texts are worked out first so that each box is written once.
    struct Shown {
        const QString* text = nullptr;
        const QString* tip = nullptr;
    };
    std::array<Shown, SignalBoxes> shown{};
    for (const SignalEntry& e : signalEntries()) {
        const SignalBitText& s = *e.bit;
        if (!r.bit(s.byteIndex, s.bit))
            continue;
        if (s.onlyWhileClear >= 0 && r.bit(s.byteIndex, s.onlyWhileClear))
            continue;
        Shown& to = shown[std::size_t(e.box)];
        to.text = &e.text;
        if (s.tipGerman)
            to.tip = english(lang) ? &e.tipEnglish : &e.tipGerman;
    }
    const PowerStageText& ps = powerStageText(r.bit(2, 0));
    const QString powerStage = QString::fromUtf8(ps.text);
    const QString powerTip = ps.tip.in(lang);
    shown[8] = Shown{&powerStage, &powerTip};   // contactor 1

    const QString empty;
    for (int i = 0; i < SignalBoxes; ++i) {
        const Shown& s = shown[std::size_t(i)];
        if (s.tip)
            display_.setTextAndToolTip(signalBox(i), *s.text, *s.tip);
        else
            display_.setText(signalBox(i), s.text ? *s.text : empty);
    }
}

void LiveStateDecoder::showVoltage(const StateRecord& r)
{
    const int uzk = r.dcLinkVoltage;
    if (r.bit(2, 0)) {
        display_.ShowMainsVoltage = 0;
        display_.voltageFrameCaption = QStringLiteral("UZK [V]");
    }
    const bool mains = display_.ShowMainsVoltage == 1;
    QString text;
    if (uzk > 1 && uzk < 1000)
        text = mains ? formatFixed(uzk / MainsFromDcLink, 0) : decimal(uzk);
    else
        text = mains ? QStringLiteral("--") : QStringLiteral("0");
    display_.setText(StatusBox::UZK, text);
}

void LiveStateDecoder::sampleEfficiency(const StateRecord& r)
{
    EfficiencySampling::Input in{};
    in.actualSpeedMmS = r.actualSpeedMmS;
    in.setSpeedMmS = r.setSpeedMmS;
    in.speedV0MmS = ports_.sources ? ports_.sources->ParSpeedV0() : 0;
    in.travellingDown = display_.text(StatusBox::signal(3)) == QLatin1String("DN");
    in.powerKwShown = powerShown_;
    if (const auto means = efficiency_.record(in); means && ports_.efficiencyPage)
        ports_.efficiencyPage->setLastTripMeans(formatScaled(means->powerW, 1000),
                                                formatScaled(means->speedMmS, 1000));
}

void LiveStateDecoder::updateRecordingField(std::uint8_t lang)
{
    if (!ports_.mainWindow || !ports_.sources)
        return;
    const std::uint8_t on = ports_.sources->AutoRecordOn();
    const std::uint8_t mode = ports_.sources->AutoRecordMode();
    std::optional<QString> text;
    std::optional<BgrColour> fg, bg;
    if (on == 1) {
        fg = state_.colours.white;
        text = autoRecordingText(lang);
    } else if (on == 0) {
        fg = StatusPaleGreen;
        bg = StatusPaleGreen;
    }
    if (mode == 2)
        bg = state_.colours.red;
    else if (mode == 1)
        bg = state_.colours.green;
    ports_.mainWindow->setRecordingField(text, fg, bg);
}
