/*
 * Keeps the two password boxes in step with the parameter set: a decoded set fills both, and
 * leaving the new box normalises the entry, stores it as the password to send and then sets or
 * settles its change mark.
 */
#include "mainwindow/password_page.h"

#include "parameters/change_tracker.h"

PasswordPage::PasswordPage(ParameterSetAccess& set, const QString& defaultPassword,
                           QObject* parent)
    : QObject(parent), set_(set), rule_(TextFieldRules::password(defaultPassword))
{
}

void PasswordPage::showDecodedSet()
{
    oldBox_ = set_.loadedPassword();
    newBox_ = set_.password();
    emit boxesChanged();
}

void PasswordPage::leaveNewBox(const QString& entered)
{
    newBox_ = normaliseTextField(entered, rule_);
    set_.setPassword(newBox_);
    const QString source = changeSource(EditedTextField::Password);
    // The comparison is with the loaded password, not the box's previous text, so typing the
    // loaded password back removes the mark.
    if (newBox_ != set_.loadedPassword())
        set_.changes().markChanged(source);
    else
        set_.changes().settleAtReference(source);
    emit boxesChanged();
}
