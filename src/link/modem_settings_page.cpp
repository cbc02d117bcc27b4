/*
 * Maps three modem text boxes onto fixed 16-byte slots of the parameter image. fieldBytes encodes
 * and blank-pads a text, boxLeft writes those bytes at the box's offset and marks the box changed,
 * and boxText trims the loaded page variable for display.
 */
#include "link/modem_settings_page.h"

#include "common/win1252.h"
#include "parameters/change_tracker.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"

const std::array<ModemField, 3>& ModemSettingsPage::fields()
{
    // Offsets step by FieldLength, so the slots abut without overlap.
    static const std::array<ModemField, 3> f{{
        {"Text1", "Initialisierungsstring", Var::ParModemInitString, 240},
        {"Text2", "Wählstring", Var::ParModemDialString, 256},
        {"Text3", "Telefonnummer", Var::ParModemPhoneNumber, 272},
    }};
    return f;
}

QByteArray ModemSettingsPage::fieldBytes(const QString& text)
{
    QByteArray bytes = Win1252::encode(text).left(FieldLength);
    // left() caps the size at 16, so the pad count never goes negative; "ATZ" gets 13 blanks.
    bytes.append(QByteArray(FieldLength - bytes.size(), ' '));
    return bytes;
}

QString ModemSettingsPage::boxText(const ParameterModel& model, int field)
{
    QString t = model.text(fields().at(std::size_t(field)).variable);
    qsizetype end = t.size();
    // An all-blank text trims to empty.
    while (end > 0 && t[end - 1] == QLatin1Char(' '))
        --end;
    t.truncate(end);
    return t;
}

ModemSettingsPage::ModemSettingsPage(ParameterImage& image, ChangeTracker& changes)
    : image_(image), changes_(changes)
{
}

void ModemSettingsPage::boxLeft(int field, const QString& text)
{
    // Any other field index writes and marks nothing.
    if (field < 0 || field >= int(fields().size()))
        return;
    const int base = fields()[std::size_t(field)].offset;
    const QByteArray bytes = fieldBytes(text);
    for (int k = 0; k < FieldLength; ++k)
        image_.set(base + k, static_cast<std::uint8_t>(bytes[k]));
    changes_.markChanged(QString::fromUtf8(fields()[std::size_t(field)].box));
}
