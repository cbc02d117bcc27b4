/*
 * Drives the serial-number box through ParameterSetAccess. Decoded sets fill the box from
 * SerialNumberRead, and leaving the box normalises it and sets or settles its change mark.
 * Take-over commits the box as SerialNumberEdit and requests a write, and discard restores the box
 * from SerialNumberEdit. Every comparison uses SerialNumberEdit as its reference.
 */
#include "mainwindow/serial_number_page.h"

#include "common/program_state.h"
#include "common/text_field_rules.h"
#include "parameters/change_tracker.h"

SerialNumberPage::SerialNumberPage(ParameterSetAccess& set, QObject* parent)
    : QObject(parent), set_(set)
{
}

void SerialNumberPage::showDecodedSet(Decoded how)
{
    const QString read = set_.serialNumberRead();
    set_.setSerialNumberText(withoutTrailingBlanks(read));
    // A Restored decode never touches SerialNumberEdit, and a Read decode writes it only while it
    // is empty, so a value already taken over survives later reads.
    if (how == Decoded::Read && set_.serialNumberEdit().isEmpty())
        set_.setSerialNumberEdit(read);
    emit boxChanged();
}

void SerialNumberPage::leaveBox(const QString& entered)
{
    const QString text = normaliseTextField(entered, TextFieldRules::serialNumber());
    set_.setSerialNumberText(text);
    const QString source = changeSource(EditedTextField::SerialNumber);
    // The reference is SerialNumberEdit, not the value just read, so an entry equal to the last
    // taken-over number counts as unchanged.
    if (text != set_.serialNumberEdit())
        set_.changes().markChanged(source);
    else
        set_.changes().settleAtReference(source);
    emit boxChanged();
}

void SerialNumberPage::takeOver()
{
    if (set_.setLoaded()) {
        set_.setSerialNumberEdit(set_.serialNumberText());
        set_.markNextWriteAsSerialNumberWrite();
    }
    // The write is requested even without a loaded set; only the mark and SerialNumberEdit depend
    // on a loaded set.
    set_.requestWrite();
}

void SerialNumberPage::discard()
{
    set_.setSerialNumberText(set_.serialNumberEdit());
    ChangeTracker& changes = set_.changes();
    changes.setPending(changeSource(EditedTextField::SerialNumber), false);
    if (!changes.anyPending())
        changes.setBlinking(false);
    emit boxChanged();
}

void SerialNumberPage::close()
{
    // Polling is paused only when the indicator blinks and ParamSetChanged is set; if either is
    // false, polling resumes.
    set_.setPollingActive(!(set_.changes().isBlinking() && set_.paramSetChanged()));
}
