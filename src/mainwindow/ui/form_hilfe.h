#pragma once
// The help window: the help text (German at load) and a close button that hides it.
#include <QWidget>
#include <functional>

class Form_Hilfe : public QWidget {
    Q_OBJECT
public:
    explicit Form_Hilfe(std::function<void()> onClose, QWidget* parent = nullptr);
};
