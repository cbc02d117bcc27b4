#pragma once
// Form_Streckeneichung: the calibration mode and the inputs of each mode, the pulses of the last
// trip and their take-over. The chosen mode enables its own inputs and greys the others'; the
// take-over also waits for a status record that passed its tests, since only such a record
// supplies the pulses a write sends.
#include <functional>

#include "pages_travel/calibration_page_table.h"
#include "pages/ui/page_form.h"

class QLineEdit;
class QPushButton;

class Form_Streckeneichung : public PageForm {
public:
    Form_Streckeneichung(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);

    // "Impulse übernehmen?" pressed.
    void setTakeOver(std::function<void()> f) { takeOver_ = std::move(f); }
    // Whether a valid status record has supplied the pulses of a trip.
    void setPulsesAvailable(bool available);

    QLineEdit* Text_EichungImpulse() const { return pulses_; }
    QPushButton* Command_Impulse_übernehmen() const { return takeOverButton_; }

private:
    void build();
    void showMode();
    void applyInputs();

    QLineEdit* pulses_ = nullptr;
    QPushButton* takeOverButton_ = nullptr;
    // The inputs last enabled by a mode; every input until a mode has been shown.
    CalibrationPage::ModeInputs inputs_{true, true, true, true, true, true, true, true};
    bool pulsesAvailable_ = false;
    std::function<void()> takeOver_;
};
