/*
 * Checks the serial-number page against a fake parameter set. A decoded set fills the box, and
 * only the first load also fills the accepted serial number. Leaving the box normalises the text
 * and marks or clears the change. Taking over copies the box into the set and arms a one-shot
 * marker that only the next served write frame carries. Discard and close restore the box and
 * decide polling, and every test reads back the switches, requests and confirm flags of the one
 * shared ProgramState.
 */
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "mainwindow/password_serial_fake.h"
#include "mainwindow/serial_number_page.h"

namespace {
// Members are built in declaration order, so state exists before set binds to it, and set exists
// before page binds to it.
struct SerialNumberPageTest : ::testing::Test {
    ProgramState state;
    FakeParameterSet set{state};
    SerialNumberPage page{set};

    // Decodes an eight-character serial number and reports it to the page as freshly read;
    // loaded() resets change tracking first, so any later mark comes from the page alone.
    void loadSet(const QString& serial8)
    {
        set.decode(QStringLiteral("QQQQ"), serial8);
        set.tracker.loaded();   // as the loader leaves the set: unchanged, the indicator steady
        page.showDecodedSet(SerialNumberPage::Decoded::Read);
    }
    bool serialMarked() const { return set.marked(EditedTextField::SerialNumber); }
};
}

TEST_F(SerialNumberPageTest, DecodedSetShowsTheSerialNumberWithoutTrailingBlanks)
{
    loadSet(QStringLiteral("1234    "));
    EXPECT_EQ(page.boxText(), QStringLiteral("1234"));
    EXPECT_EQ(set.serialEdit, QStringLiteral("1234    "));  // first load fills it as stored
}

TEST_F(SerialNumberPageTest, AnotherConverterKeepsTheAcceptedSerialNumber)
{
    loadSet(QStringLiteral("AAAA1111"));
    loadSet(QStringLiteral("BBBB2222"));
    EXPECT_EQ(page.boxText(), QStringLiteral("BBBB2222"));
    // The second load changes only the box: serialEdit keeps 'AAAA1111'.
    EXPECT_EQ(set.serialEdit, QStringLiteral("AAAA1111"));

    // Restoring the image never touches SerialNumberEdit, even when it is empty.
    set.serialEdit.clear();
    page.showDecodedSet(SerialNumberPage::Decoded::Restored);
    EXPECT_TRUE(set.serialEdit.isEmpty());
}

TEST_F(SerialNumberPageTest, LeavingTheBoxNormalisesAndMarksTheChange)
{
    loadSet(QStringLiteral("AAAA1111"));
    // '12ab' is upper-cased and padded with underscores to eight characters, giving '12AB____'; an
    // empty text becomes eight underscores.
    page.leaveBox(QStringLiteral("12ab"));
    EXPECT_EQ(page.boxText(), QStringLiteral("12AB____"));
    EXPECT_TRUE(serialMarked());
    EXPECT_TRUE(set.blinking());
    EXPECT_TRUE(state.sw.ParamSetChanged);

    page.leaveBox(QString());
    EXPECT_EQ(page.boxText(), QStringLiteral("________"));
}

TEST_F(SerialNumberPageTest, EqualToTheAcceptedSerialNumberClearsOnlyThisField)
{
    loadSet(QStringLiteral("AAAA1111"));
    page.leaveBox(QStringLiteral("x"));
    // The comparison is made after normalising, so 'aaaa1111' equals the accepted 'AAAA1111' and
    // undoes the mark left by 'x'.
    page.leaveBox(QStringLiteral("aaaa1111"));
    EXPECT_FALSE(serialMarked());
    EXPECT_FALSE(state.sw.ParamSetChanged);
    EXPECT_FALSE(set.blinking());

    // With another page's edit and a pending password change, returning to the accepted value
    // clears only the serial-number mark; the set stays changed and keeps blinking.
    set.editOtherPage();
    set.changes().setPending(changeSource(EditedTextField::Password), true);
    page.leaveBox(QStringLiteral("x"));
    page.leaveBox(QStringLiteral("AAAA1111"));
    EXPECT_FALSE(serialMarked());
    EXPECT_TRUE(set.otherPageEdit());
    EXPECT_TRUE(set.marked(EditedTextField::Password));
    EXPECT_TRUE(state.sw.ParamSetChanged);
    EXPECT_TRUE(set.blinking());
}

TEST_F(SerialNumberPageTest, TakeOverMarksExactlyOneFrame)
{
    loadSet(QStringLiteral("AAAA1111"));
    page.leaveBox(QStringLiteral("new12345"));
    page.takeOver();
    EXPECT_EQ(set.serialEdit, QStringLiteral("NEW12345"));
    EXPECT_TRUE(state.req.WriteParamsRequest);

    const QByteArray first = set.serveWriteRequest();
    // A served frame is 516 bytes; byte 3 holds the marker, and the eight serial characters sit
    // 212 bytes past the first four.
    ASSERT_EQ(first.size(), 516);
    EXPECT_EQ(first.at(3), '*');
    EXPECT_EQ(first.mid(4 + 212, 8), QByteArray("NEW12345"));

    // After the marked frame the confirm flag is back at zero, so this frame's marker is blank
    // while the serial number stays.
    state.req.raise(Request::WriteParams);  // the next write, e.g. from the main window
    const QByteArray second = set.serveWriteRequest();
    EXPECT_EQ(second.at(3), ' ');
    EXPECT_EQ(second.mid(4 + 212, 8), QByteArray("NEW12345"));
    EXPECT_EQ(state.confirm.WriteSerialNumber, 0);
}

TEST_F(SerialNumberPageTest, TakingOverTwiceBeforeTheWriteStillMarksOneFrame)
{
    loadSet(QStringLiteral("AAAA1111"));
    page.leaveBox(QStringLiteral("B"));
    // A second takeOver before the write does not arm a second marker.
    page.takeOver();
    page.takeOver();
    EXPECT_EQ(set.serveWriteRequest().at(3), '*');
    state.req.raise(Request::WriteParams);
    EXPECT_EQ(set.serveWriteRequest().at(3), ' ');
}

TEST_F(SerialNumberPageTest, OrdinaryWriteCarriesTheBoxWithABlankMarker)
{
    loadSet(QStringLiteral("1234    "));
    state.req.raise(Request::WriteParams);
    QByteArray frame = set.serveWriteRequest();
    // This frame carries '1234    ' with its blanks while the box shows '1234'; after leaving
    // '12ab' it carries '12AB____'.
    EXPECT_EQ(frame.at(3), ' ');
    EXPECT_EQ(frame.mid(4 + 212, 8), QByteArray("1234    "));

    page.leaveBox(QStringLiteral("12ab"));
    state.req.raise(Request::WriteParams);
    frame = set.serveWriteRequest();
    EXPECT_EQ(frame.at(3), ' ');
    EXPECT_EQ(frame.mid(4 + 212, 8), QByteArray("12AB____"));
}

TEST_F(SerialNumberPageTest, TakeOverWithoutALoadedSetArmsNoMarker)
{
    // With no set loaded, takeOver still raises the write but leaves the marker unarmed and
    // serialEdit empty.
    page.leaveBox(QStringLiteral("new12345"));
    page.takeOver();
    EXPECT_TRUE(state.req.WriteParamsRequest);  // the write step refuses it and says why
    EXPECT_EQ(state.confirm.WriteSerialNumber, 0);
    EXPECT_TRUE(set.serialEdit.isEmpty());

    // A set loaded later and written goes out unmarked.
    state.req.withdraw(Request::WriteParams);
    // The later write of a freshly loaded set gets a blank marker, so nothing armed earlier leaks
    // into it.
    loadSet(QStringLiteral("AAAA1111"));
    state.req.raise(Request::WriteParams);
    EXPECT_EQ(set.serveWriteRequest().at(3), ' ');
}

TEST_F(SerialNumberPageTest, DiscardPutsTheAcceptedSerialNumberBack)
{
    loadSet(QStringLiteral("AAAA1111"));
    page.leaveBox(QStringLiteral("zz"));
    // Discard restores the accepted value and clears this field's mark and the blinking, but does
    // not reset ParamSetChanged.
    page.discard();
    EXPECT_EQ(page.boxText(), QStringLiteral("AAAA1111"));
    EXPECT_FALSE(serialMarked());
    EXPECT_FALSE(set.blinking());
    EXPECT_TRUE(state.sw.ParamSetChanged);  // left as it was

    // Another unsent edit keeps the indicator going.
    set.editOtherPage();
    // Another page's edit is still outstanding, so this discard leaves the blinking on.
    page.leaveBox(QStringLiteral("zz"));
    page.discard();
    EXPECT_FALSE(serialMarked());
    EXPECT_TRUE(set.blinking());
    EXPECT_TRUE(state.sw.ParamSetChanged);
}

TEST_F(SerialNumberPageTest, ClosePausesPollingOnlyWhileChangesBlink)
{
    struct Case { bool blinking; bool changed; bool pollingBefore; bool pollingAfter; };
    // Each row is blinking, changed, polling before, polling after. close turns polling off only
    // when the indicator blinks and the whole set is changed, and turns it on in every other row,
    // whatever it was before.
    const Case cases[] = {{true, true, true, false},   {true, true, false, false},
                          {true, false, false, true},  {false, true, false, true},
                          {false, false, false, true}, {false, false, true, true}};
    for (const Case& c : cases) {
        if (c.changed)
            ChangeTracker::wholeSetChanged(state.sw);
        else
            set.tracker.loaded();
        set.blink.on = c.blinking;
        state.sw.setPollingActive(c.pollingBefore);
        page.close();
        EXPECT_EQ(state.sw.PollingActive, c.pollingAfter)
            << c.blinking << c.changed << c.pollingBefore;
    }
}

// The call returns '*' only while WriteSerialNumber is 1 and resets it to 0 in the same call, so
// two calls in a row give '*' then ' '.
TEST(WriteFrameMarker, OneShot)
{
    WriteConfirmState confirm;
    EXPECT_EQ(takeWriteFrameMarker(confirm), ' ');
    confirm.WriteSerialNumber = 1;
    EXPECT_EQ(takeWriteFrameMarker(confirm), '*');
    EXPECT_EQ(confirm.WriteSerialNumber, 0);
    EXPECT_EQ(takeWriteFrameMarker(confirm), ' ');
}
