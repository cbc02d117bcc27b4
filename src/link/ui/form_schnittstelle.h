#pragma once
// The port-choice page: COM1 / COM2 and a close button.
#include <QWidget>
#include <functional>

class QRadioButton;

class Form_Schnittstelle : public QWidget {
    Q_OBJECT
public:
    explicit Form_Schnittstelle(const QString& comPort, QWidget* parent = nullptr);

    // Marks the options without running the port choice.
    void markOptions(const QString& comPort);

    std::function<void(int digit)> portChosen;   // a click on Option_Comm1 / Option_Comm2
    std::function<void()> closeClicked;          // Command_Schließen

private:
    QRadioButton* comm1_;
    QRadioButton* comm2_;
};
