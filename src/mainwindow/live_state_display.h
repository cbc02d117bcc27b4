#pragma once
// What one 58-byte live-state record shows, worked out without any window: the text of every
// status-display box it writes (the signal and contactor boxes with their tooltips), the fault
// field's colours, the voltage box in the view in force, the power as shown (the efficiency
// samples take it), and the main window's recording field from the recording settings.
#include <QString>
#include <cstdint>
#include <optional>

#include "common/colours.h"
#include "common/number_format.h"
#include "common/state_record.h"
#include "mainwindow/status_display_model.h"

// Where the boxes of a record go, one at a time, in the order the record writes them.
class StatusRows {
public:
    virtual ~StatusRows() = default;
    virtual void setText(const QString& box, const QString& text) = 0;
    // The signal and contactor boxes: the text and the tooltip set together with it.
    virtual void setTextAndToolTip(const QString& box, const QString& text,
                                   const QString& tip) = 0;
};

// What the display shows besides the record.
struct LiveStateContext {
    std::uint8_t language = 0;
    bool mainsView = false;   // Text_UZK shows the mains voltage (ShowMainsVoltage 1)
    QString version;          // the converter's version texts, as Text_Version shows them
    QString serialNumber;     // the serial number as entered
};

// What a record shows beyond the texts of its boxes.
struct LiveStateShown {
    BgrColour faultBackground = StatusPaleGreen;
    BgrColour faultForeground = StatusBlack;
    // The power stage is enabled: the voltage box is back to the DC-link view.
    bool dcLinkView = false;
    double powerKwShown = 0;       // Text_PMotor's value as shown
    bool travellingDown = false;   // the direction box (signal 3) shows "DN"
};

// The number texts of the last record and the values read back from them: most records repeat
// most values, and a text is formatted (and read back) again only when its value changed.
struct LiveStateNumbers {
    NumberTexts texts;
    double cosPhiShown = 0;   // Text_cosphi's value as shown
    double powerShown = 0;    // Text_PMotor's value as shown
};

// Writes the boxes of record `r` into `rows` (every box the record writes, each once) and
// returns the rest it shows; `numbers` holds the texts of the records before.
LiveStateShown showLiveState(const StateRecord& r, const LiveStateContext& context,
                             LiveStateNumbers& numbers, StatusRows& rows);

// The main window's recording field (Text_Option2) from the automatic recording's switch (1 on)
// and mode (1 every trip, 2 fault trips only); an empty part leaves that property as it is.
struct RecordingField {
    std::optional<QString> text;
    std::optional<BgrColour> textColour;
    std::optional<BgrColour> background;
};
RecordingField recordingField(std::uint8_t autoRecordOn, std::uint8_t autoRecordMode,
                              std::uint8_t language, const ColourPalette& colours);
