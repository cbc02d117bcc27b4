#pragma once
// Form_Wirkungsgradbestimmung: the window of the lift-efficiency page. It shows the page's model
// (EfficiencyPage) and hands the technician's buttons, bars and entries to it.
#include <QWidget>
#include <array>

#include "pages_motor/efficiency_page.h"

class EntryWatcher;
class QLineEdit;
class QPushButton;
class QScrollBar;

class Form_Wirkungsgradbestimmung : public QWidget {
public:
    explicit Form_Wirkungsgradbestimmung(EfficiencyPage& page, QWidget* parent = nullptr);

    QLineEdit* box(EfficiencyBox b) const { return boxes_[std::size_t(b)]; }
    QLineEdit* Text7() const { return payloadBox_; }
    QLineEdit* Text9() const { return motorBox_; }
    QScrollBar* VScroll1() const { return payloadBar_; }
    QScrollBar* VScroll2() const { return motorBar_; }
    QPushButton* Command1() const { return emptyButton_; }
    QPushButton* Command2() const { return loadButton_; }
    QPushButton* Command3() const { return clearButton_; }

private:
    void build();
    // Every box and bar from the model; a payload or efficiency entry still being typed stays.
    void showModel();

    EfficiencyPage& page_;
    std::array<QLineEdit*, 7> boxes_{};
    QLineEdit* payloadBox_ = nullptr;
    QLineEdit* motorBox_ = nullptr;
    QScrollBar* payloadBar_ = nullptr;
    QScrollBar* motorBar_ = nullptr;
    QPushButton* emptyButton_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
};
