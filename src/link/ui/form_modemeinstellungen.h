#pragma once
// Form_Modemeinstellungen: the converter's own modem strings. Leaving a box stores its text in
// the parameter image (every leave, changed or not).
#include <QWidget>
#include <array>

class ModemSettingsPage;
class ParameterModel;
class QLineEdit;

class Form_Modemeinstellungen : public QWidget {
    Q_OBJECT
public:
    Form_Modemeinstellungen(ModemSettingsPage& page, const ParameterModel& model,
                            QWidget* parent = nullptr);

    // After a load: the boxes show the page variables without their trailing blanks.
    void refreshFromModel();
    QLineEdit* box(int field) const { return boxes_.at(std::size_t(field)); }

signals:
    // The title bar's close: the program runs the page bar's close.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ModemSettingsPage& page_;
    const ParameterModel& model_;
    std::array<QLineEdit*, 3> boxes_{};
};
