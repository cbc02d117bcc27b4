#pragma once
// The start window: title, progress line and the hidden service-mode chord.
#include <QWidget>
#include <functional>

class QLabel;

class Form_Startseite : public QWidget {
    Q_OBJECT
public:
    explicit Form_Startseite(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setProgress(const QString& text);
    QString progress() const;

    std::function<void(int key, Qt::KeyboardModifiers)> keyDown;
    std::function<void()> ended;   // closing the start window ends the program

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* label1_;
    QLabel* label4_;
};
