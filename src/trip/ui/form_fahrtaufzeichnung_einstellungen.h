#pragma once
// The trip-recording settings window: the two mode boxes, the folder of the automatic saves,
// the close button and the hidden counter of saved records, bound to TripRecordingSettings.
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QScrollBar;
class TripRecordingSettings;

class Form_Fahrtaufzeichnung_Einstellungen : public QWidget {
public:
    explicit Form_Fahrtaufzeichnung_Einstellungen(TripRecordingSettings& settings,
                                                  QWidget* parent = nullptr);

    // Command_Schließen.
    std::function<void()> closeClicked;

private:
    void refresh();

    TripRecordingSettings& settings_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QLineEdit* folder_;
    QLineEdit* counter_;
    QScrollBar* counterBar_;
};
