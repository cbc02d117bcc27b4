#pragma once
// Form_Fahrparameter: the travel curve. Beside its value pairs and the two curve-shape groups it
// shows the deceleration at v0 (the page value, never edited here), the braking distances the
// installation page holds and the minimum distances the converter reports. A right click on a
// curve-shape option asks for that curve picture.
#include <array>
#include <functional>

#include "pages_travel/curve_shapes.h"
#include "pages/ui/page_form.h"

class BrakingDistanceMarks;
class QLineEdit;
class QScrollBar;

class Form_Fahrparameter : public PageForm {
public:
    Form_Fahrparameter(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);

    void load() override;

    // A right click on an option of either shape group.
    void setCurveRequested(std::function<void(CurveKind)> f) { curveRequested_ = std::move(f); }

    // Text_Bremsweg_vn_IST: the installation page's braking distances as their bars show them.
    void showInstalledDistances();
    // Text_Bremsweg_vn_SOLL and the too-short marks on the IST boxes.
    void showBrakingDistanceMarks(const BrakingDistanceMarks& marks);

    QLineEdit* installedBox(int n) const { return installed_[std::size_t(n)]; }   // n = 1..3
    QLineEdit* minimumBox(int n) const { return minimum_[std::size_t(n)]; }
    QLineEdit* Text_Verzögerungv0() const { return decelV0Box_; }
    QScrollBar* HScroll_Verzögerungv0() const { return decelV0Bar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildDecelerationV0();
    QWidget* buildDistanceFrame(const char* name, const char* caption, bool minimum);
    QWidget* buildCurveFrame(const char* name, const char* caption, Var shapeVar,
                             Var roundingVar);

    std::array<QLineEdit*, 4> installed_{};
    std::array<QLineEdit*, 4> minimum_{};
    QLineEdit* decelV0Box_ = nullptr;
    QScrollBar* decelV0Bar_ = nullptr;
    std::function<void(CurveKind)> curveRequested_;
};
