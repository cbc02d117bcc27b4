/*
 * Keeps the save page's result line and "weiter" flag, and calls the change callback after each
 * set.
 */
#include "wizard/wizard_save_page.h"

#include "parameters/parameter_files.h"

void WizardSavePage::set(const QString& text, bool forward)
{
    resultText_ = text;
    forwardEnabled_ = forward;
    if (changed_)
        changed_();
}

void WizardSavePage::reset() { set(QString(), false); }

void WizardSavePage::yes()
{
    // The save writes its result line through setSaveResultText first, so this set keeps that line
    // and only enables "weiter".
    files_.SaveParameterFile();
    set(resultText_, true);
}

void WizardSavePage::no()
{
    set(QStringLiteral("Der Parametersatz wurde nicht gespeichert !"), true);
}

void WizardSavePage::setSaveResultText(const QString& text) { set(text, forwardEnabled_); }
