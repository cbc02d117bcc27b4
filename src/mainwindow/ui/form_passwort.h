#pragma once
// Form_Paßwort: the converter's password, old and new. Both boxes are masked; the check box
// Check_Paßwort_anzeigen shows their text on request and is cleared whenever the page hides.
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class BoxLeaveWatcher;
class PasswordPage;

// The form's signals. They sit in a base of their own because moc cannot read a class name
// with "ß".
class PasswordFormSignals : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    // The title bar's close: the main window closes the page as its close button does.
    void closeRequested();
};

class Form_Paßwort : public PasswordFormSignals {
public:
    explicit Form_Paßwort(PasswordPage& page, QWidget* parent = nullptr);

    QLineEdit* Text_altes_Paßwort() const { return old_; }
    QLineEdit* Text_neues_Paßwort() const { return new_; }
    QCheckBox* Check_Paßwort_anzeigen() const { return show_; }

    // Takes a new password still in its box (before a page-bar command acts).
    void applyPendingEdit();

protected:
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void setTextShown(bool shown);

    PasswordPage& page_;
    QGroupBox* frame_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* old_ = nullptr;
    QLineEdit* new_ = nullptr;
    QCheckBox* show_ = nullptr;
    BoxLeaveWatcher* newLeave_ = nullptr;
};
