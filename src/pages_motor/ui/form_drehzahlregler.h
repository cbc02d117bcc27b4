#pragma once
// Form_Drehzahlregler: the speed controller's gains for travel with an encoder, the start
// behaviour and the gains for travel without an encoder, with the "Default" button that presets
// the controller by the motor's rated slip. Which set can be edited the encoder inputs decide.
#include <functional>

#include "pages/ui/page_form.h"
#include "parameters/parameter_views.h"

class QPushButton;

class Form_Drehzahlregler : public PageForm {
public:
    Form_Drehzahlregler(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);

    QPushButton* Command1() const { return defaultButton_; }

    // Enables the closed-loop set (Frame1 and Frame4), the Kv pair and the other three
    // open-loop pairs as the encoder inputs say.
    void setEncoderInputs(const EncoderInputs& inputs);
    // Default DRegler: the presets of the slip band of the motor page's slip, then the start
    // values. Each bar that moves runs its change handling; nothing is set when the slip text
    // is no number.
    void Default_DRegler();

    // The motor data page's slip text.
    std::function<QString()> slipSource;
    // A completed change of the open-loop Kv: the encoder inputs are decided again.
    std::function<void()> sensorlessKvChanged;

private:
    void build();
    void setThroughBar(Var var, std::int64_t stored);
    QWidget* hiddenTimeConstantPair(QWidget* frame);

    Reporter& reporter_;
    QPushButton* defaultButton_ = nullptr;
    QWidget* hiddenKt_ = nullptr;
};
