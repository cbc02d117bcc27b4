#pragma once
// The curve pictures Form_Beschl_Kurve and Form_Verz_Kurve: windows without a caption, each
// filled by its picture Image1, which draws the four curve shapes (speed over time) from the
// travel-curve page's values whenever it is painted. A click on the picture hides the window.
#include <QFrame>
#include <QWidget>
#include <functional>

#include "pages_travel/curve_shapes.h"

class CurvePicture : public QFrame {
public:
    using Settings = std::function<CurveSettings()>;
    CurvePicture(CurveKind kind, Settings settings, QWidget* parent);

    void setClicked(std::function<void()> f) { clicked_ = std::move(f); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CurveKind kind_;
    Settings settings_;
    bool pressed_ = false;
    std::function<void()> clicked_;
};

class CurvePictureForm : public QWidget {
public:
    CurvePictureForm(CurveKind kind, CurvePicture::Settings settings, QWidget* parent = nullptr);

    CurvePicture* Image1() const { return picture_; }
    // A click on the picture.
    void setClicked(std::function<void()> f) { picture_->setClicked(std::move(f)); }

private:
    CurvePicture* picture_ = nullptr;
};

class Form_Beschl_Kurve : public CurvePictureForm {
public:
    explicit Form_Beschl_Kurve(CurvePicture::Settings settings, QWidget* parent = nullptr)
        : CurvePictureForm(CurveKind::Acceleration, std::move(settings), parent)
    {
    }
};

class Form_Verz_Kurve : public CurvePictureForm {
public:
    explicit Form_Verz_Kurve(CurvePicture::Settings settings, QWidget* parent = nullptr)
        : CurvePictureForm(CurveKind::Deceleration, std::move(settings), parent)
    {
    }
};
