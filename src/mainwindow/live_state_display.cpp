#include "mainwindow/live_state_display.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/language.h"
#include "mainwindow/live_state_texts.h"

namespace {
constexpr double Sqrt3 = 1.73205080756888;
constexpr int SwitchingFrequencyLimit = 16000;
constexpr double MainsFromDcLink = 1.4142;

QString decimal(qint64 v) { return QString::number(v); }

// Slots of the number texts.
enum NumberSlot { ActualSpeed, SetSpeed, Distance, Slip, CosPhi, Power };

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

// Every signal and contactor box is empty unless a set bit writes it; a later entry for the
// same box wins. The texts are worked out first so that each box is written once. True when
// signal 3 shows "DN".
bool showSignals(StatusRows& rows, const StateRecord& r, std::uint8_t lang)
{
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
            rows.setTextAndToolTip(signalBox(i), *s.text, *s.tip);
        else
            rows.setText(signalBox(i), s.text ? *s.text : empty);
    }
    const Shown& direction = shown[2];   // signal 3
    return direction.text && *direction.text == QLatin1String("DN");
}

// The DC-link voltage, or the mains voltage behind it in the mains view.
QString voltageText(const StateRecord& r, bool mains)
{
    const int uzk = r.dcLinkVoltage;
    if (uzk > 1 && uzk < 1000)
        return mains ? formatFixed(uzk / MainsFromDcLink, 0) : decimal(uzk);
    return mains ? QStringLiteral("--") : QStringLiteral("0");
}
}

LiveStateShown showLiveState(const StateRecord& r, const LiveStateContext& context,
                             LiveStateNumbers& numbers, StatusRows& rows)
{
    const std::uint8_t lang = context.language;
    NumberTexts& texts = numbers.texts;
    LiveStateShown shown;

    // Speeds. v-Ist is read signed, as the trip table reads the same bytes.
    rows.setText(StatusBox::vIst, texts.scaled(ActualSpeed, r.actualSpeedMmS, 1000));
    rows.setText(StatusBox::vSoll, texts.scaled(SetSpeed, r.setSpeedMmS, 1000));
    rows.setText(StatusBox::Drehzahl, decimal(r.motorSpeedRpm));

    // Fault code and text.
    rows.setText(StatusBox::Zustand, decimal(r.faultCode));
    if (r.faultCode == 0) {
        rows.setText(StatusBox::Störung, systemOkText(lang));
        shown.faultBackground = StatusPaleGreen;
        shown.faultForeground = StatusBlack;
    } else {
        shown.faultBackground = StatusRed;
        shown.faultForeground = StatusWhite;
        rows.setText(StatusBox::Störung,
                     faultText(r.faultCode, lang).value_or(unknownFaultText(r.faultCode, lang)));
    }

    rows.setText(StatusBox::Strecke, texts.scaled(Distance, r.distanceMm, 1000));

    shown.travellingDown = showSignals(rows, r, lang);

    rows.setText(StatusBox::UNenn, decimal(r.motorVoltage));
    rows.setText(StatusBox::INenn, decimal(r.motorCurrent));
    rows.setText(StatusBox::fDrehfeld, decimal(r.fieldFrequency));
    rows.setText(StatusBox::fSchlupf, texts.scaled(Slip, r.slipFrequency, 10));

    shown.dcLinkView = r.bit(2, 0);
    rows.setText(StatusBox::UZK, voltageText(r, context.mainsView && !shown.dcLinkView));

    rows.setText(StatusBox::fTakt,
                 decimal(std::min<int>(r.switchingFrequency, SwitchingFrequencyLimit)));
    bool freshText = false;
    const QString& cosPhi = texts.scaled(CosPhi, r.cosPhi, 100, &freshText);
    rows.setText(StatusBox::cosphi, cosPhi);

    // Motor power from U, I and the cos phi as shown.
    if (freshText) {
        numbers.cosPhiShown = 0;
        parseDecimal(cosPhi, &numbers.cosPhiShown);
    }
    const double powerKw =
        double(r.motorVoltage) * double(r.motorCurrent) * Sqrt3 * numbers.cosPhiShown / 1000.0;
    const QString& power = texts.fixed(Power, powerKw, 1, &freshText);
    rows.setText(StatusBox::PMotor, power);
    if (freshText) {
        numbers.powerShown = 0;
        parseDecimal(power, &numbers.powerShown);
    }
    shown.powerKwShown = numbers.powerShown;

    rows.setText(StatusBox::Version, context.version);
    rows.setText(StatusBox::Seriennummer, QStringLiteral("SN: ") + context.serialNumber);
    return shown;
}

RecordingField recordingField(std::uint8_t autoRecordOn, std::uint8_t autoRecordMode,
                              std::uint8_t language, const ColourPalette& colours)
{
    RecordingField f;
    if (autoRecordOn == 1) {
        f.textColour = colours.white;
        f.text = autoRecordingText(language);
    } else if (autoRecordOn == 0) {
        f.textColour = StatusPaleGreen;
        f.background = StatusPaleGreen;
    }
    if (autoRecordMode == 2)
        f.background = colours.red;
    else if (autoRecordMode == 1)
        f.background = colours.green;
    return f;
}
