/*
 * Builds the password change form as a view over a PasswordPage. The page holds the box texts, and
 * refresh copies them into both boxes on each boxesChanged. The new password reaches the page only
 * through leaveNewBox, run by the watcher when the new box is left, on Enter, on hide or through
 * applyPendingEdit. The old box is disabled and only displays. The check box switches both boxes
 * between masked and plain text, and a close of the window becomes a closeRequested signal for
 * listeners to handle.
 */
#include "mainwindow/ui/form_passwort.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/twips_widget.h"
#include "mainwindow/password_page.h"
#include "common/text_field_rules.h"
#include "mainwindow/ui/text_page_widgets.h"

namespace {
QLineEdit* passwordBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    // Both boxes cap input at TextFieldRules::PasswordLength characters.
    box->setMaxLength(TextFieldRules::PasswordLength);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    box->setFont(font);
    box->setEchoMode(QLineEdit::Password);
    return box;
}
}

Form_Paßwort::Form_Paßwort(PasswordPage& page, QWidget* parent)
    : PasswordFormSignals(parent), page_(page)
{
    setObjectName(FormName::Paßwort);
    setWindowTitle(QStringLiteral("Paßwort ändern"));

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    label1_ = new QLabel(QStringLiteral("altes Paßwort"), frame_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(QStringLiteral("neues Paßwort"), frame_);
    label2_->setObjectName(QStringLiteral("Label2"));
    old_ = passwordBox(QStringLiteral("Text_altes_Paßwort"), frame_);
    old_->setEnabled(false);
    new_ = passwordBox(QStringLiteral("Text_neues_Paßwort"), frame_);
    // The confirmation label: nothing shows it; the language texts set its caption.
    auto* changed = new QLabel(QStringLiteral("Das Paßwort wurde geändert!"), this);
    changed->setObjectName(QStringLiteral("Label_Paßwort"));
    changed->hide();
    show_ = new QCheckBox(QStringLiteral("Paßwort anzeigen"), frame_);
    show_->setObjectName(QStringLiteral("Check_Paßwort_anzeigen"));

    auto* grid = new QGridLayout(frame_);
    grid->addWidget(label1_, 0, 0);
    grid->addWidget(label2_, 0, 1);
    grid->addWidget(old_, 1, 0);
    grid->addWidget(new_, 1, 1);
    grid->addWidget(show_, 2, 0, 1, 2);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame_);
    outer->addStretch(1);

    // The watcher holds the callback that hands the new box's text to the page; commitPending runs
    // it for an edit not yet handed over.
    newLeave_ = new BoxLeaveWatcher(new_, [this] { page_.leaveNewBox(new_->text()); });
    // Enter takes the new password as leaving the box does.
    connect(new_, &QLineEdit::returnPressed, this, [this] { newLeave_->commitPending(); });
    connect(show_, &QCheckBox::toggled, this, [this](bool shown) { setTextShown(shown); });
    // Any change on the page rewrites both boxes from the page.
    connect(&page_, &PasswordPage::boxesChanged, this, [this] { refresh(); });
    refresh();
}

void Form_Paßwort::refresh()
{
    old_->setText(page_.oldBoxText());
    new_->setText(page_.newBoxText());
    // The refreshed text comes from the page, so the box is marked as not edited by the user.
    new_->setModified(false);
}

void Form_Paßwort::setTextShown(bool shown)
{
    // Both boxes share one echo mode, so the old and new passwords show or hide together.
    const auto mode = shown ? QLineEdit::Normal : QLineEdit::Password;
    old_->setEchoMode(mode);
    new_->setEchoMode(mode);
}

void Form_Paßwort::applyPendingEdit() { newLeave_->commitPending(); }

void Form_Paßwort::hideEvent(QHideEvent* event)
{
    // An edit in progress is taken as the box is left; the text goes back under its mask.
    newLeave_->commitPending();
    // Unchecking masks both boxes again through the toggled connection.
    show_->setChecked(false);
    QWidget::hideEvent(event);
}

void Form_Paßwort::closeEvent(QCloseEvent* event)
{
    // The close event does not close the window; listeners of closeRequested decide what happens.
    event->ignore();
    emit closeRequested();
}
