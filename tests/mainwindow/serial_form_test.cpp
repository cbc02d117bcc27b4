/*
 * Tests the serial-number page's form: control names, the frame title, the three buttons and the
 * eight-character limit. It also checks that Accept takes a box that has not been left, that Esc
 * puts back the accepted number, and that closing works by button or by Return. loadSet decodes a
 * set with password "QQQQ" and the given serial, then has the page show it as read, so the box
 * holds that serial.
 */
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "mainwindow/password_serial_fake.h"
#include "mainwindow/serial_number_page.h"
#include "mainwindow/ui/form_seriennummer.h"

namespace {
// One key press per character with the character as its text, so the line edit inserts it without
// any focus change.
void typeInto(QLineEdit* box, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

struct SerialFormTest : ::testing::Test {
    ProgramState state;
    FakeParameterSet set{state};
    SerialNumberPage page{set};
    Form_Seriennummer form{page};

    void loadSet(const QString& serial8)
    {
        set.decode(QStringLiteral("QQQQ"), serial8);
        page.showDecodedSet(SerialNumberPage::Decoded::Read);
    }
};
}

TEST_F(SerialFormTest, ControlsCarryTheirNames)
{
    EXPECT_EQ(form.objectName(), QStringLiteral("Form_Seriennummer"));
    EXPECT_TRUE(form.findChild<QGroupBox*>(QStringLiteral("Frame1")));
    auto* frame2 = form.findChild<QGroupBox*>(QStringLiteral("Frame2"));
    ASSERT_TRUE(frame2);
    EXPECT_EQ(frame2->title(), QStringLiteral("Seriennummer"));
    for (const char* name : {"Command_Übernehmen", "Command_Esc", "Command_Schließen"})
        EXPECT_TRUE(form.findChild<QPushButton*>(QString::fromUtf8(name))) << name;
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("Text_Seriennummer"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->maxLength(), 8);
}

TEST_F(SerialFormTest, AcceptTakesTheEditedBoxOverNormalised)
{
    loadSet(QStringLiteral("AAAA1111"));
    QLineEdit* box = form.Text_Seriennummer();
    EXPECT_EQ(box->text(), QStringLiteral("AAAA1111"));
    box->clear();
    typeInto(box, QStringLiteral("12ab"));
    // "12ab" normalises to "12AB____", which goes to serialEdit; the serial-number write flag is
    // set to 1 and a write is requested.
    form.Command_Übernehmen()->click();  // no focus change: the box is taken as left

    EXPECT_EQ(box->text(), QStringLiteral("12AB____"));
    EXPECT_EQ(set.serialEdit, QStringLiteral("12AB____"));
    EXPECT_EQ(state.confirm.WriteSerialNumber, 1);
    EXPECT_TRUE(state.req.WriteParamsRequest);
}

TEST_F(SerialFormTest, EscPutsTheAcceptedSerialNumberBack)
{
    loadSet(QStringLiteral("AAAA1111"));
    QLineEdit* box = form.Text_Seriennummer();
    box->clear();
    typeInto(box, QStringLiteral("x"));
    // A focus-out for a mouse reason counts as leaving the box, so the edit "x" marks the set
    // changed.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_TRUE(state.sw.ParamSetChanged);
    // Esc is expected to restore the box to the loaded "AAAA1111" and to stop the blinking.
    form.Command_Esc()->click();
    EXPECT_EQ(box->text(), QStringLiteral("AAAA1111"));
    EXPECT_FALSE(set.blinking());
}

TEST_F(SerialFormTest, CloseAndEnterHideThePage)
{
    int closed = 0;
    QObject::connect(&form, &Form_Seriennummer::closed, [&] { ++closed; });
    form.show();
    // Marks another page's edit, so the indicator blinks and the set is changed before the close.
    set.editOtherPage();   // blinking, the set changed
    form.Command_Schließen()->click();
    EXPECT_FALSE(form.isVisible());
    // With the indicator blinking, polling is expected to be off after the close; the second close
    // differs only in blink.on being cleared, and then polling is expected to be on.
    EXPECT_FALSE(state.sw.PollingActive);
    EXPECT_EQ(closed, 1);

    form.show();
    set.blink.on = false;
    // Return pressed in the serial box closes the form as the button does and emits closed a
    // second time.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.Text_Seriennummer(), &enter);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(state.sw.PollingActive);
    EXPECT_EQ(closed, 2);
}
