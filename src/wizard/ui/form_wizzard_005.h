#pragma once
// Form_Wizzard_005: the motor's rating plate and the measured stator resistance. Frequency and
// pole pairs give the synchronous speed, which bounds the rated speed; synchronous and rated
// speed give the slip, shown to one decimal and coloured by the wizard's rule (white from 2 to
// 10 %, red elsewhere; empty, as at design, white). The slip box takes typing: what it shows is
// what the colour rule and the controller presets read. "weiter" hands that slip to the
// presets of page 007.
#include <functional>

#include "wizard/ui/wizard_page.h"

class QLineEdit;
class QPushButton;

class Form_Wizzard_005 : public WizardPage {
public:
    Form_Wizzard_005(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                     QWidget* parent = nullptr);

    QLineEdit* syncBox() const { return syncBox_; }
    QLineEdit* slipBox() const { return slipBox_; }
    QString slipText() const;
    // Whether the slip box is white (in band) rather than red.
    bool slipShownInBand() const { return slipInBand_; }

    // "Meßanordnung": shows the picture of the stator-resistance measurement in front.
    std::function<void()> showMeasuringArrangement;
    // Runs after "weiter" has shown page 006 (the controller presets).
    std::function<void()> forwardDone;

    void showWorkingCopy() override;

protected:
    void afterForward() override;

private:
    void build();
    // Frequency or pole pairs moved: synchronous speed, slip, then the rated speed's range.
    void synchronousSpeedSteps();
    // The rated speed moved: the slip, once there is a synchronous speed.
    void ratedSpeedChanged();
    void showSlip(int syncSpeed);
    void setRatedSpeedRange(int syncSpeed);
    void colourSlip();

    EditSink& sink_;
    QLineEdit* syncBox_ = nullptr;
    QLineEdit* slipBox_ = nullptr;
    QPushButton* pictureButton_ = nullptr;
    bool slipInBand_ = true;
};
