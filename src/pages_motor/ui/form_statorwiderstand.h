#pragma once
// Form_Statorwiderstand: how the stator resistance is measured. The three windings U1-U2, V1-V2
// and W1-W2 in star connection, each a resistance R_S; a meter across U1 and W1 reads two of
// them in series, 2 R_S, and the motor page takes one winding. A click on the picture hides it.
#include <QFrame>
#include <functional>

// The drawing (Image1), stretched over the whole window.
class StatorPicture : public QFrame {
public:
    explicit StatorPicture(QWidget* parent = nullptr);
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class Form_Statorwiderstand : public QWidget {
public:
    explicit Form_Statorwiderstand(std::function<void()> hide, QWidget* parent = nullptr);
    StatorPicture* Image1() const { return picture_; }

private:
    StatorPicture* picture_ = nullptr;
};
