#pragma once
// The converter's own modem strings (Form_Modemeinstellungen): three 16-byte texts at image
// bytes 240..287. Leaving a box stores its text, blank-padded, straight into the image and
// marks the box changed (every leave, changed or not); the write sets the check byte. The page
// variables ParModem* keep the texts of the last load.
#include <QByteArray>
#include <QString>
#include <array>

#include "parameters/parameter_vars.h"

class ChangeTracker;
class ParameterImage;
class ParameterModel;

struct ModemField {
    const char* box;       // Text1..Text3
    const char* label;
    Var variable;          // the page variable filled by the loaders
    int offset;
};

class ModemSettingsPage {
public:
    static constexpr int FieldLength = 16;
    static const std::array<ModemField, 3>& fields();

    // The 16 image bytes for a box's text: Windows-1252, blank-padded; characters the code page
    // cannot hold become '?', and a text longer than the field is cut to it.
    static QByteArray fieldBytes(const QString& text);
    // What a box shows after a load: the page variable without its trailing blanks.
    static QString boxText(const ParameterModel& model, int field);

    ModemSettingsPage(ParameterImage& image, ChangeTracker& changes);

    // Leaving Text1 (field 0), Text2 (1) or Text3 (2).
    void boxLeft(int field, const QString& text);

private:
    ParameterImage& image_;
    ChangeTracker& changes_;
};
