#include "mainwindow/password_page.h"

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
    if (newBox_ != set_.loadedPassword())
        markFieldChanged(set_, EditedTextField::Password);
    else
        settleFieldAtReference(set_, EditedTextField::Password);
    emit boxesChanged();
}
