#pragma once
// The password page's behaviour without its widgets: what the two boxes show and what leaving
// the new-password box does to the parameter set.
#include <QObject>
#include <QString>

#include "mainwindow/parameter_set_access.h"
#include "common/text_field_rules.h"

class PasswordPage : public QObject {
    Q_OBJECT
public:
    // defaultPassword: the setting (configuredDefaultPassword() in the program).
    PasswordPage(ParameterSetAccess& set, const QString& defaultPassword,
                 QObject* parent = nullptr);

    // Text_altes_Paßwort: the password of the last decoded set.
    const QString& oldBoxText() const { return oldBox_; }
    // Text_neues_Paßwort: the password the next write sends (a pending one included).
    const QString& newBoxText() const { return newBox_; }
    const TextFieldRule& rule() const { return rule_; }

    // Called by both loaders after they decoded a set: both boxes := ConverterPassword.
    void showDecodedSet();

    // Text_neues_Paßwort lost the focus with `entered` in it: normalises it, shows and keeps it
    // as the password to send. A password other than the loaded one marks the field changed;
    // the loaded one clears this field's mark only, and the set counts as unchanged (indicator
    // off, ParamSetChanged cleared) only when no other edit is unsent.
    void leaveNewBox(const QString& entered);

signals:
    void boxesChanged();

private:
    ParameterSetAccess& set_;
    TextFieldRule rule_;
    QString oldBox_;
    QString newBox_;
};
