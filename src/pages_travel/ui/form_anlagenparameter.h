#pragma once
// Form_Anlagenparameter: the speed encoder, the distances in the shaft with the minimum braking
// distances the converter reports, the signal timing and the torque pre-calculation; its button
// "Streckeneichung" puts the distance-calibration page in its place.
#include <array>
#include <functional>

#include "pages/ui/page_form.h"

class BrakingDistanceMarks;
class QLineEdit;
class QPushButton;

class Form_Anlagenparameter : public PageForm {
public:
    Form_Anlagenparameter(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);

    // "Streckeneichung" pressed (after an entry still in a box was taken).
    void setCalibrationRequested(std::function<void()> f) { calibrationRequested_ = std::move(f); }
    // Runs after every load and completed edit: the encoder choice and the braking distances
    // concern other pages.
    void setValuesShown(std::function<void()> f) { valuesShown_ = std::move(f); }
    // The thumb of "Halteweg v0:" is being dragged: the "Parameter" field starts blinking.
    void setDragBlink(std::function<void()> f) { dragBlink_ = std::move(f); }

    // Minimum distances and too-short marks of the last valid status record.
    void showBrakingDistanceMarks(const BrakingDistanceMarks& marks);

    // Text_Bremsweg_v1_SOLL .. v3 (n = 1..3).
    QLineEdit* minimumBox(int n) const { return minimum_[std::size_t(n)]; }
    QPushButton* Command_Streckeneichung() const { return calibration_; }

private:
    void build();
    void buildDistances(QWidget* frame);
    void derived();

    std::array<QLineEdit*, 4> minimum_{};
    QPushButton* calibration_ = nullptr;
    std::function<void()> calibrationRequested_;
    std::function<void()> valuesShown_;
    std::function<void()> dragBlink_;
};
