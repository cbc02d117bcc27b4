#include "mainwindow/serial_number_page.h"

#include "common/program_state.h"
#include "mainwindow/text_field_rules.h"

SerialNumberPage::SerialNumberPage(ParameterSetAccess& set, QObject* parent)
    : QObject(parent), set_(set)
{
}

void SerialNumberPage::showDecodedSet(Decoded how)
{
    const QString read = set_.serialNumberRead();
    set_.setSerialNumberText(withoutTrailingBlanks(read));
    if (how == Decoded::Read && set_.serialNumberEdit().isEmpty())
        set_.setSerialNumberEdit(read);
    emit boxChanged();
}

void SerialNumberPage::leaveBox(const QString& entered)
{
    const QString text = normaliseTextField(entered, TextFieldRules::serialNumber());
    set_.setSerialNumberText(text);
    if (text != set_.serialNumberEdit())
        markFieldChanged(set_, EditedTextField::SerialNumber);
    else
        settleFieldAtReference(set_, EditedTextField::SerialNumber);
    emit boxChanged();
}

void SerialNumberPage::takeOver()
{
    if (set_.setLoaded()) {
        set_.setSerialNumberEdit(set_.serialNumberText());
        set_.markNextWriteAsSerialNumberWrite();
    }
    set_.requestWrite();
}

void SerialNumberPage::discard()
{
    set_.setSerialNumberText(set_.serialNumberEdit());
    set_.setFieldPending(EditedTextField::SerialNumber, false);
    if (!set_.anyEditPending())
        set_.setBlinking(false);
    emit boxChanged();
}

void SerialNumberPage::close()
{
    set_.setPollingActive(!(set_.isBlinking() && set_.paramSetChanged()));
}
