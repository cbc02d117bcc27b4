#pragma once
// The about box: product, version and build; "OK" hides it.
#include <QWidget>
#include <functional>

class QLabel;

class Form_Programminfo : public QWidget {
    Q_OBJECT
public:
    explicit Form_Programminfo(std::function<void()> onClose, QWidget* parent = nullptr);

    // The version and build lines, as the start procedure finds them.
    void setVersionTexts(const QString& version, const QString& built);

private:
    QLabel* version_ = nullptr;   // Label2
    QLabel* built_ = nullptr;     // Label7
};
