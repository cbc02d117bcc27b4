/*
 * Shows the serial-number page: a bar of accept, discard and close picture buttons above a single
 * centred box, all acting on a SerialNumberPage. The page holds the value and the box only mirrors
 * it. Leaving the box hands its text to the page through a BoxLeaveWatcher, and the page's
 * boxChanged signal writes the page's text back into the box. Accept and close first push any text
 * still pending in the box and then call the page; close also hides the form and emits closed.
 */
#include "mainwindow/ui/form_seriennummer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "common/ui/theme_icons.h"
#include "mainwindow/serial_number_page.h"
#include "common/text_field_rules.h"
#include "mainwindow/ui/text_page_widgets.h"

namespace {
// The same pictures as the page bar's accept, discard and close buttons.
QPushButton* pictureButton(const QString& name, const char* icon, BgrColour back, QWidget* parent)
{
    // The button is 495 x 495 twips, shows the named icon with no text, and carries the given
    // background colour in its palette's Button role.
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFixedSize(twipsSize(parent, 495, 495));
    setPicture(b, QString::fromLatin1(icon), QString());
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, toQColor(back));
    b->setPalette(pal);
    b->setAutoFillBackground(true);
    return b;
}
}

Form_Seriennummer::Form_Seriennummer(SerialNumberPage& page, QWidget* parent)
    : QWidget(parent), page_(page)
{
    setObjectName(FormName::Seriennummer);
    setWindowTitle(QStringLiteral("Seriennummer"));

    frame1_ = new QGroupBox(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    accept_ = pictureButton(QStringLiteral("Command_Übernehmen"), "emblem-default",
                            0x00C000, frame1_);
    discard_ = pictureButton(QStringLiteral("Command_Esc"), "edit-undo",
                             0x0000FF, frame1_);
    close_ = pictureButton(QStringLiteral("Command_Schließen"), "window-close",
                           0xFFC0C0, frame1_);
    // Close is the default button, and keyPressEvent clicks it when Enter is pressed.
    close_->setDefault(true);
    auto* bar = new QHBoxLayout(frame1_);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addStretch(1);
    bar->addWidget(accept_);
    bar->addWidget(discard_);
    bar->addWidget(close_);

    frame2_ = new QGroupBox(QStringLiteral("Seriennummer"), this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    box_ = new QLineEdit(frame2_);
    box_->setObjectName(QStringLiteral("Text_Seriennummer"));
    box_->setAlignment(Qt::AlignCenter);
    // The length is capped by TextFieldRules, so the box accepts no more characters than a serial
    // number holds.
    box_->setMaxLength(TextFieldRules::SerialNumberLength);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    box_->setFont(font);
    QPalette pal = box_->palette();
    pal.setColor(QPalette::Base, Qt::white);
    box_->setPalette(pal);
    auto* inner = new QVBoxLayout(frame2_);
    inner->setContentsMargins(4, 2, 4, 4);
    inner->addWidget(box_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setSpacing(4);
    outer->addWidget(frame1_);
    outer->addWidget(frame2_);

    // When the box is left, the watcher runs this callback with the box's current text;
    // page_.leaveBox decides what becomes of it.
    leave_ = new BoxLeaveWatcher(box_, [this] { page_.leaveBox(box_->text()); });
    connect(accept_, &QPushButton::clicked, this, &Form_Seriennummer::onAccept);
    connect(discard_, &QPushButton::clicked, this, &Form_Seriennummer::onDiscard);
    connect(close_, &QPushButton::clicked, this, &Form_Seriennummer::onClose);
    // refresh runs once at construction and again on every boxChanged, so the box always starts
    // from the page's text.
    connect(&page_, &SerialNumberPage::boxChanged, this, &Form_Seriennummer::refresh);
    refresh();
}

void Form_Seriennummer::refresh()
{
    box_->setText(page_.boxText());
    // The modified flag is cleared each time the page's text is written in, so it only reflects
    // typing done after that.
    box_->setModified(false);
}

void Form_Seriennummer::onAccept()
{
    // The box is taken as it is left, also when the click did not move the focus.
    leave_->commitPending();
    // takeOver runs only after the pending text has reached the page, so it acts on the value that
    // was typed.
    page_.takeOver();
}

void Form_Seriennummer::onDiscard()
{
    page_.discard();
}

void Form_Seriennummer::onClose()
{
    // This follows the same order as accept: the pending edit reaches the page before the page
    // closes.
    leave_->commitPending();
    page_.close();
    hide();
    emit closed();
}

void Form_Seriennummer::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button, as on a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is consumed here and never reaches QWidget's handler.
        close_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form_Seriennummer::closeEvent(QCloseEvent* event)
{
    // The title bar's close acts as the page's own close button.
    event->ignore();
    if (isVisible())
        onClose();
}
