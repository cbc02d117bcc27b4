#pragma once
// The status display, the program's home view: signals, contactors, speeds, distance, motor
// values, fault code and text, versions and serial number, as the live-status core holds them.
#include <QHash>
#include <QWidget>
#include <optional>

#include "common/ui/language_text_target.h"
#include "mainwindow/status_display_model.h"

class LiveStatus;
class PaintedField;
class QGroupBox;
class QLineEdit;
class QProgressBar;

class Form_Statusanzeige : public QWidget, public StatusDisplayView, public LanguageTextTarget {
    Q_OBJECT
public:
    explicit Form_Statusanzeige(LiveStatus& core, QWidget* parent = nullptr);
    ~Form_Statusanzeige() override;

    void statusDisplayChanged(const StatusDisplayModel& model) override;

    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
    PaintedField* clock() const { return clock_; }

    bool takeLanguageRow(const QString& control, TextProperty property,
                         const QVariant& value) override;

signals:
    // Double click on the direction box: the shaft animation is to open beside this window.
    void shaftRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* addBox(QWidget* parent, const QString& name, BgrColour bg, const char* tip);
    QGroupBox* frame(const QString& caption, const QString& name = QString());
    void showBox(QLineEdit* box, const QString& text);
    // The message line's tooltip: the whole text while it is clipped, else its own description.
    void tipMessageLine();
    // Every box from the model, as when the window is built or its captions change.
    void showEverything(const StatusDisplayModel& model);

    LiveStatus& core_;
    QHash<QString, QLineEdit*> boxes_;
    // The fault field's and the message line's colours as last applied.
    struct ShownColours {
        BgrColour faultBackground, faultForeground, messageBackground, messageForeground;
        bool messageBold;
        bool operator==(const ShownColours&) const = default;
    };
    std::optional<ShownColours> shownColours_;
    PaintedField* clock_ = nullptr;   // Text_Zeit
    QGroupBox* frame17_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QString messageTip_;   // the message line's own tooltip, in the language chosen
};
