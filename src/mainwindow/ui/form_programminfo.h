#pragma once
// The about box: product, version and build; "OK" hides it.
#include <QWidget>
#include <functional>

class Form_Programminfo : public QWidget {
    Q_OBJECT
public:
    explicit Form_Programminfo(std::function<void()> onClose, QWidget* parent = nullptr);
};
