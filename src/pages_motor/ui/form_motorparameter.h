#pragma once
// Form_Motorparameter: the motor's rating plate with the synchronous speed and the rated slip the
// page derives from it, the measured stator resistance with the button that shows how to measure
// it, and the equivalent-circuit data, editable only while the converter does not compute them.
#include <functional>

#include "pages/ui/page_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Form_Motorparameter : public PageForm {
public:
    Form_Motorparameter(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);

    QLineEdit* Text_nSync() const { return syncBox_; }
    QLineEdit* Text_Schlupf() const { return slipBox_; }
    QPushButton* Command_RS_Bild() const { return pictureButton_; }

    // The rated slip as the page shows it ("#0.0"), which the speed-controller presets read.
    QString slipText() const;
    // The rated slip as a fraction, which decides the slip box's colour.
    float slip() const { return slip_; }

    // The rated speed's range follows the synchronous speed of the set before the set is shown.
    void load() override;

    // "Meßanordnung": the picture of the measuring arrangement comes up, in front.
    std::function<void()> showMeasuringArrangement;

private:
    void build();
    // Frequency or pole pairs moved: a new synchronous speed, which bounds the rated speed.
    void synchronousSpeedSteps();
    // The synchronous speed, the slip and its colour from the bars as they stand.
    void showSyncAndSlip();
    // Ticked, the converter computes the equivalent-circuit data: their pairs are disabled.
    void enableEquivalentData();
    void setRatedSpeedRange(int syncSpeed);

    EditSink& sink_;
    QLineEdit* syncBox_ = nullptr;
    QLineEdit* slipBox_ = nullptr;
    QLabel* terminals_ = nullptr;
    QPushButton* pictureButton_ = nullptr;
    float slip_ = 0;
};
