#pragma once
// The trip evaluation window: minimum, average and maximum values at constant travel, and the
// extremes while accelerating and decelerating, in the boxes Text1 .. Text33; in service mode
// six buttons copy a speed and a power into the efficiency page.
#include <QHash>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class TripEvaluationModel;

class Form_Fahrtaufzeichnung_Auswertung : public QWidget {
    Q_OBJECT
public:
    // `copy` runs a copy button's command (1 .. 6).
    Form_Fahrtaufzeichnung_Auswertung(TripEvaluationModel& model, std::function<void(int)> copy,
                                      QWidget* parent = nullptr);

    QLineEdit* box(int n) const { return boxes_.value(n); }
    QPushButton* copyButton(int n) const { return buttons_.value(n); }

private:
    void refresh();

    TripEvaluationModel& model_;
    std::function<void(int)> copy_;
    QHash<int, QLineEdit*> boxes_;
    QHash<int, QPushButton*> buttons_;
};
