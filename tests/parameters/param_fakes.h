#pragma once
// Recorders for the parameter set's views, and a fixture that builds the set on a fresh
// program state with a manual clock.
#include <QLocale>
#include <gtest/gtest.h>

#include "common/app_context.h"
#include "parameters/parameter_set.h"
#include "support/recording_reporter.h"

struct FakeStatusView : ParameterStatusView {
    std::optional<QString> text;
    BgrColour back = 0xC0FFC0, fore = 0;
    QString statusSerial;
    int fieldWrites = 0;
    void setParameterField(const std::optional<QString>& t, BgrColour b, BgrColour f) override
    {
        // A null text keeps the previous text, so a test can preset the text and see whether a
        // call wrote one.
        if (t)
            text = t;
        back = b;
        fore = f;
        ++fieldWrites;
    }
    void setParameterFieldBack(BgrColour b) override { back = b; }
    void showStatusSerialNumber(const QString& s) override { statusSerial = s; }
};

struct FakeBlink : ParameterBlink {
    bool on = false;
    int stopCalls = 0;
    void setBlinking(bool b) override
    {
        on = b;
        // Only calls that stop blinking are counted.
        if (!b)
            ++stopCalls;
    }
    bool isBlinking() const override { return on; }
};

struct FakePages : ParameterPages {
    int refreshes = 0;
    EncoderInputs inputs;
    int inputCalls = 0;
    void refreshFromModel() override { ++refreshes; }
    void setEncoderInputs(const EncoderInputs& i) override
    {
        inputs = i;
        ++inputCalls;
    }
};

struct FakeLanguage : LanguageTexts {
    QString applied;  // "de" / "en", last call
    void Konfig_Deutsch() override { applied = QStringLiteral("de"); }
    void Konfig_Englisch() override { applied = QStringLiteral("en"); }
};

// A valid image with a few recognisable bytes.
inline ParameterImage sampleImage()
{
    ParameterImage img;
    // Byte i holds (i * 7 + 3) mod 256, so byte 0 is 3, byte 1 is 10 and byte 40 is 27.
    for (int i = 0; i < ParameterImage::Size; ++i)
        img.set(i, std::uint8_t((i * 7 + 3) & 0xFF));
    const char* serial = "1234    ";
    for (int i = 0; i < 8; ++i)
        img.set(212 + i, std::uint8_t(serial[i]));
    const char* pw = "ABCD";
    for (int i = 0; i < 4; ++i)
        img.set(220 + i, std::uint8_t(pw[i]));
    img.set(193, 0);
    // This is set last, so the check byte covers every byte written above.
    img.setCheckByte();
    return img;
}

inline QByteArray replyFor(const ParameterImage& img)
{
    return QByteArray("@P") + img.toByteArray();
}

struct ParamFixture : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FakeStatusView status;
    FakePages pages;
    FakeLanguage language;
    FakeBlink blink;
    ParameterClients clients = [this] {
        ParameterClients c;
        c.status = &status;
        c.blink = &blink;
        c.language = &language;
        c.pages = {&pages};
        return c;
    }();
    ParameterSet set{ctx, clients};

    void SetUp() override
    {
        // A fixed manual time keeps anything the set reads from the clock the same on every run.
        ctx.clock.setManual(QDateTime(QDate(2026, 7, 4), QTime(9, 5, 30)));
    }
    void load(const ParameterImage& img)
    {
        set.Parameter_einlesen(replyFor(img));
    }
};
