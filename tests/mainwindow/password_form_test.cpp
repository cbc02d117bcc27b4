/*
 * Tests the password page's form: the names and limits of its controls, the masking of both
 * password boxes and the show-password check box, the reset of that box when the form hides, and
 * what leaving the new-password box does to the set. Each test builds a ProgramState, a
 * FakeParameterSet over it, a PasswordPage with "QQQQ" as its default password, and the form over
 * that page. loadSet must come before any check on box text, because only decoding followed by
 * showDecodedSet fills the boxes.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "mainwindow/password_page.h"
#include "mainwindow/password_serial_fake.h"
#include "mainwindow/ui/form_passwort.h"

namespace {
// Sends one key press per character, with the character as the event text, so the line edit
// inserts it as typing would; no key release is sent and focus does not move.
void typeInto(QLineEdit* box, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Only a focus-out event is sent, which is what the page reacts to as leaving the box; the
// widget's real focus is left as it was.
void leave(QLineEdit* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

struct PasswordFormTest : ::testing::Test {
    ProgramState state;
    FakeParameterSet set{state};
    // The second argument is the password that an empty entry turns into, as the page tests show
    // with "ZZ99".
    PasswordPage page{set, QStringLiteral("QQQQ")};
    Form_Paßwort form{page};

    // decode sets the loaded and current password in the set and clears the tracker's marks;
    // showDecodedSet then copies that password into both boxes.
    void loadSet(const QString& password)
    {
        set.decode(password, QStringLiteral("SN000001"));
        page.showDecodedSet();
    }
};
}

TEST_F(PasswordFormTest, ControlsCarryTheirNames)
{
    EXPECT_EQ(form.objectName(), QStringLiteral("Form_Paßwort"));
    EXPECT_TRUE(form.findChild<QGroupBox*>(QStringLiteral("Frame1")));
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("Label1")));
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("Label2")));
    auto* oldBox = form.findChild<QLineEdit*>(QStringLiteral("Text_altes_Paßwort"));
    auto* newBox = form.findChild<QLineEdit*>(QStringLiteral("Text_neues_Paßwort"));
    ASSERT_TRUE(oldBox && newBox);
    // Only the new-password box takes input; the old one just shows the loaded password.
    EXPECT_FALSE(oldBox->isEnabled());
    EXPECT_TRUE(newBox->isEnabled());
    // Four matches the length that the password rule always pads or cuts an entry to.
    EXPECT_EQ(oldBox->maxLength(), 4);
    EXPECT_EQ(newBox->maxLength(), 4);
    EXPECT_TRUE(form.findChild<QCheckBox*>(QStringLiteral("Check_Paßwort_anzeigen")));
}

TEST_F(PasswordFormTest, BothBoxesAreMaskedUntilShownOnRequest)
{
    loadSet(QStringLiteral("AB12"));
    QLineEdit* boxes[] = {form.Text_altes_Paßwort(), form.Text_neues_Paßwort()};
    for (QLineEdit* b : boxes) {
        EXPECT_EQ(b->echoMode(), QLineEdit::Password);
        EXPECT_EQ(b->text(), QStringLiteral("AB12"));
        // In Password echo mode displayText holds mask characters, so the plain password must not
        // appear there even though text() returns it.
        EXPECT_FALSE(b->displayText().contains(QStringLiteral("AB12")));
    }

    form.Check_Paßwort_anzeigen()->setChecked(true);
    for (QLineEdit* b : boxes) {
        EXPECT_EQ(b->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(b->displayText(), QStringLiteral("AB12"));
    }

    form.Check_Paßwort_anzeigen()->setChecked(false);
    for (QLineEdit* b : boxes)
        EXPECT_EQ(b->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordFormTest, HidingThePageMasksTheTextAgain)
{
    loadSet(QStringLiteral("AB12"));
    form.show();
    form.Check_Paßwort_anzeigen()->setChecked(true);
    // Hiding the form is expected to uncheck the box, which masks both boxes again.
    form.hide();
    EXPECT_FALSE(form.Check_Paßwort_anzeigen()->isChecked());
    EXPECT_EQ(form.Text_neues_Paßwort()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.Text_altes_Paßwort()->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordFormTest, LeavingAnEditedBoxShowsThePendingPassword)
{
    loadSet(QStringLiteral("AB12"));
    QLineEdit* box = form.Text_neues_Paßwort();
    box->clear();
    // On leaving, "w-" becomes "WQQQ": w is upper-cased, the hyphen is replaced by the default's
    // character at that position, and the two missing positions are filled the same way.
    typeInto(box, QStringLiteral("w-"));
    leave(box);
    EXPECT_EQ(box->text(), QStringLiteral("WQQQ"));
    EXPECT_EQ(form.Text_altes_Paßwort()->text(), QStringLiteral("AB12"));
    EXPECT_EQ(set.pw, QStringLiteral("WQQQ"));
    EXPECT_TRUE(state.sw.ParamSetChanged);
}

TEST_F(PasswordFormTest, PassingThroughAnUntouchedBoxChangesNothing)
{
    // "ab c" would normalise to "ABQC", so any write on leaving would show up as a change in pw.
    loadSet(QStringLiteral("ab c"));  // a stored password the rules would alter
    // The box has not been edited since it was loaded, so leaving it must not normalise or mark
    // anything.
    leave(form.Text_neues_Paßwort());
    EXPECT_EQ(set.pw, QStringLiteral("ab c"));
    EXPECT_FALSE(set.changes().anyPending());
    EXPECT_FALSE(state.sw.ParamSetChanged);
}
