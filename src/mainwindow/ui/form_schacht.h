#pragma once
// The shaft window: a lift car moving in its shaft, drawn from the shaft animation's position.
#include <QWidget>

class ShaftAnimation;

class Form_Schacht : public QWidget {
    Q_OBJECT
public:
    explicit Form_Schacht(ShaftAnimation& shaft, QWidget* parent = nullptr);
    ~Form_Schacht() override;

    // Shows the window, puts the car back to its start, starts the animation and places the
    // window 100 twips right of the status display at its top.
    void openBeside(QWidget* statusDisplay);
    // Moves the window back beside the status display (the main window's resize).
    void placeBeside(QWidget* statusDisplay);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ShaftAnimation& shaft_;
};
