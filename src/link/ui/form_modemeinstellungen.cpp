/*
 * Builds one line edit per modem field, fills the edits from the parameter model, and reports each
 * box's text to the modem page whenever the focus moves to another control. Every box is watched
 * through this form's event filter, so leaving a box calls page_.boxLeft with its index and its
 * current text. refreshFromModel rewrites all boxes from the model. The title bar's close is
 * refused here and turned into closeRequested.
 */
#include "link/ui/form_modemeinstellungen.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/twips_widget.h"
#include "link/modem_settings_page.h"

Form_Modemeinstellungen::Form_Modemeinstellungen(ModemSettingsPage& page,
                                                 const ParameterModel& model, QWidget* parent)
    : QWidget(parent), page_(page), model_(model)
{
    setObjectName(FormName::Modemeinstellungen);
    setWindowTitle(QStringLiteral("Modemeinstellungen - Frequenzumformer"));

    auto* frame = new QGroupBox(QStringLiteral("Modemeinstellungen"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9.75);
    // fields() is indexed by box position, so it must hold at least as many entries as boxes_,
    // which has three.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const ModemField& f = ModemSettingsPage::fields()[i];
        auto* e = new QLineEdit(frame);
        e->setObjectName(QString::fromUtf8(f.box));
        e->setMaxLength(ModemSettingsPage::FieldLength);
        e->setFont(font);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
        e->installEventFilter(this);
        auto* label = new QLabel(QString::fromUtf8(f.label), frame);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));   // the language texts set it
        form->addRow(label, e);
        boxes_[i] = e;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    refreshFromModel();
}

void Form_Modemeinstellungen::refreshFromModel()
{
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(ModemSettingsPage::boxText(model_, int(i)));
}

bool Form_Modemeinstellungen::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a box for another control; a window merely losing the focus is no leave.
    const auto* focus = event->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(event) : nullptr;
    // Switching windows or opening a popup leaves the box's text unstored, while tabbing or
    // clicking to another control stores it.
    if (focus && focus->reason() != Qt::ActiveWindowFocusReason
        && focus->reason() != Qt::PopupFocusReason) {
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            if (watched == boxes_[i])
                page_.boxLeft(int(i), boxes_[i]->text());
    }
    return QWidget::eventFilter(watched, event);
}

void Form_Modemeinstellungen::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, and the receiver of closeRequested decides what
    // happens next.
    event->ignore();
    emit closeRequested();
}
