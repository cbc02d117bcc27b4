/*
 * Supplies what the status tests share: builders for a 58-byte state record headed '@Z' and a
 * 37-byte status record headed '@Y', both with little-endian field writers. A guard sets the
 * default QLocale and restores it afterwards. Recording fakes of every status-decoder port keep
 * what the decoders write, and FakePorts owns one of each and wires them into a StatusDecoderPorts
 * by address.
 */
#pragma once
// Record builders, a locale guard and recording fakes of the status decoders' ports.
#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>
#include <utility>

#include "mainwindow/status_ports.h"

struct LocaleGuard {
    // saved is initialised before the constructor body runs, so it holds the default locale in
    // force before the guard replaces it, and the destructor restores that one.
    QLocale saved;
    explicit LocaleGuard(QLocale::Language lang, QLocale::Territory t)
    {
        QLocale::setDefault(QLocale(lang, t));
    }
    ~LocaleGuard() { QLocale::setDefault(saved); }
};

inline QLocale germanLocale() { return QLocale(QLocale::German, QLocale::Germany); }

struct StateBytes {
    QByteArray b = QByteArray(58, '\0');
    // Only the two header bytes are set; every other byte starts at zero, so fields left unwritten
    // decode as 0.
    StateBytes()
    {
        b[0] = '@';
        b[1] = 'Z';
    }
    StateBytes& byte(int at, int v)
    {
        b[at] = char(v & 0xFF);
        return *this;
    }
    StateBytes& u16(int at, int v)
    {
        // Low byte first: 1450, which is 0x05AA, writes 0xAA and then 0x05.
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
        return *this;
    }
    StateBytes& u32(int at, quint32 v)
    {
        // Byte i takes bits 8i to 8i+7, so 65536 writes 00 00 01 00.
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
        return *this;
    }
};

// A status record "@Y" whose byte 31 (not interpreted) is set so the 37 bytes sum to 0.
struct StatusBytes {
    QByteArray b = QByteArray(37, '\0');
    StatusBytes()
    {
        b[0] = '@';
        b[1] = 'Y';
    }
    StatusBytes& byte(int at, int v)
    {
        b[at] = char(v & 0xFF);
        return *this;
    }
    StatusBytes& u16(int at, int v)
    {
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
        return *this;
    }
    StatusBytes& u32(int at, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    // Byte 31 is zeroed before summing so any value already there is not counted, then set to the
    // negation of the sum's low byte. If the other bytes sum to 0x1A3, byte 31 becomes 0x5D and
    // the total is 0x200; a low byte of 0 gives (256 - 0) & 0xFF = 0.
    QByteArray sealed() const
    {
        QByteArray r = b;
        r[31] = 0;
        unsigned sum = 0;
        for (char c : r)
            sum += static_cast<unsigned char>(c);
        r[31] = char((256 - (sum & 0xFF)) & 0xFF);
        return r;
    }
};

struct RecordingMainWindow : MainWindowStatusFields {
    QString phaseText, parameterText, onlineText;
    int phaseWrites = 0;
    std::optional<QString> recText;
    std::optional<BgrColour> recFg, recBg;
    void setTravelPhaseText(const QString& t) override
    {
        phaseText = t;
        ++phaseWrites;
    }
    void setParameterFieldText(const QString& t) override { parameterText = t; }
    void setRecordingField(const std::optional<QString>& text, std::optional<BgrColour> fg,
                           std::optional<BgrColour> bg) override
    {
        // Each part is stored only when given, so a call that leaves out the text or a colour
        // keeps the value of an earlier call.
        if (text)
            recText = text;
        if (fg)
            recFg = fg;
        if (bg)
            recBg = bg;
    }
    void setOnlineText(const QString& t) override { onlineText = t; }
};

struct RecordingEfficiencyPage : EfficiencyPageFields {
    QList<std::pair<QString, QString>> writes;
    void setLastTripMeans(const QString& p, const QString& v) override { writes.append({p, v}); }
};

struct RecordingBrakingPages : BrakingDistancePages {
    // Indexed by the n the decoder passes, 0 to 3.
    QString minText[4];
    std::optional<bool> tooShort[4];
    void setMinBrakingDistance(int n, const QString& t) override { minText[n] = t; }
    void setBrakingDistanceTooShort(int n, bool s) override { tooShort[n] = s; }
};

struct RecordingPulseSink : StatusPulseBytesSink {
    QList<std::array<std::uint8_t, 4>> writes;
    void setStatusPulseBytes(const std::array<std::uint8_t, 4>& b) override { writes.append(b); }
};

struct RecordingLastTripPulses : LastTripPulsesView {
    QList<std::uint32_t> writes;
    void setLastTripPulses(std::uint32_t pulses) override { writes.append(pulses); }
};

struct FakeSources : LiveStateSources {
    int v0 = 100;
    std::uint8_t autoOn = 0, autoMode = 1;
    QString serial = QStringLiteral("12345678");
    int ParSpeedV0() const override { return v0; }
    std::uint8_t AutoRecordOn() const override { return autoOn; }
    std::uint8_t AutoRecordMode() const override { return autoMode; }
    QString SerialNumberEdit() const override { return serial; }
};

// All fakes wired into a port set.
struct FakePorts {
    RecordingMainWindow main;
    RecordingEfficiencyPage efficiency;
    RecordingBrakingPages braking;
    RecordingPulseSink pulses;
    RecordingLastTripPulses tripPulses;
    FakeSources sources;
    int watchdogResets = 0;
    // The port set holds pointers to these members and a lambda capturing this, so the FakePorts
    // must outlive it and must not be moved or copied while it is in use.
    StatusDecoderPorts ports()
    {
        StatusDecoderPorts p;
        p.mainWindow = &main;
        p.efficiencyPage = &efficiency;
        p.brakingPages = &braking;
        p.pulseBytes = &pulses;
        p.lastTripPulses = &tripPulses;
        p.sources = &sources;
        p.watchdogReset = [this] { ++watchdogResets; };
        return p;
    }
};
