/*
 * Tests PasswordPage on its own, over FakeParameterSet and the real ChangeTracker behind it. The
 * tests cover what leaveNewBox writes to the set's password, and when the password field is marked
 * as changed. They also cover when ParamSetChanged and blinking follow from the marks, and that a
 * pending password lands at its place in the next write frame. loadSet repeats the loader's order:
 * decode, then tracker.loaded(), then showDecodedSet, so each test starts from an unchanged set
 * and a steady indicator.
 */
#include <gtest/gtest.h>

#include "common/program_state.h"
#include "mainwindow/password_page.h"
#include "mainwindow/password_serial_fake.h"

namespace {
struct PasswordPageTest : ::testing::Test {
    ProgramState state;
    FakeParameterSet set{state};
    PasswordPage page{set, QStringLiteral("QQQQ")};

    void loadSet(const QString& password)
    {
        set.decode(password, QStringLiteral("SN000001"));
        set.tracker.loaded();   // as the loader leaves the set: unchanged, the indicator steady
        page.showDecodedSet();
    }
    // True while the tracker holds a pending change for the password field's source.
    bool passwordMarked() const { return set.marked(EditedTextField::Password); }
};
}

TEST_F(PasswordPageTest, BoxesAreEmptyUntilASetIsDecoded)
{
    EXPECT_TRUE(page.oldBoxText().isEmpty());
    EXPECT_TRUE(page.newBoxText().isEmpty());
    loadSet(QStringLiteral("AB12"));
    EXPECT_EQ(page.oldBoxText(), QStringLiteral("AB12"));
    EXPECT_EQ(page.newBoxText(), QStringLiteral("AB12"));
}

TEST_F(PasswordPageTest, NewPasswordBecomesPendingAndIsShown)
{
    loadSet(QStringLiteral("AB12"));
    // "wx" is normalised to "WXQQ" and written to pw; the new box shows the normalised text while
    // the old box keeps the loaded password.
    page.leaveNewBox(QStringLiteral("wx"));

    EXPECT_EQ(set.pw, QStringLiteral("WXQQ"));         // ConverterPassword for the next write
    EXPECT_EQ(page.newBoxText(), QStringLiteral("WXQQ"));
    EXPECT_EQ(page.oldBoxText(), QStringLiteral("AB12"));
    EXPECT_TRUE(passwordMarked());
    EXPECT_TRUE(set.blinking());
    EXPECT_TRUE(state.sw.ParamSetChanged);
}

TEST_F(PasswordPageTest, EmptyEntryGivesTheDefaultPassword)
{
    loadSet(QStringLiteral("AB12"));
    page.leaveNewBox(QString());
    EXPECT_EQ(set.pw, QStringLiteral("QQQQ"));
    EXPECT_EQ(page.newBoxText(), QStringLiteral("QQQQ"));
    EXPECT_TRUE(state.sw.ParamSetChanged);

    // With a configured default the empty entry gives that one.
    PasswordPage other(set, QStringLiteral("ZZ99"));
    other.leaveNewBox(QString());
    EXPECT_EQ(set.pw, QStringLiteral("ZZ99"));
}

TEST_F(PasswordPageTest, EmptyEntryEqualToLoadedDefaultIsNoChange)
{
    loadSet(QStringLiteral("QQQQ"));
    // The empty entry becomes "QQQQ", which equals the loaded password, so nothing is marked, the
    // set stays unchanged and the indicator does not blink.
    page.leaveNewBox(QString());
    EXPECT_FALSE(passwordMarked());
    EXPECT_FALSE(state.sw.ParamSetChanged);
    EXPECT_FALSE(set.blinking());
}

TEST_F(PasswordPageTest, LeavingThePendingPasswordAgainKeepsItPending)
{
    loadSet(QStringLiteral("AB12"));
    page.leaveNewBox(QStringLiteral("WXYZ"));
    // The comparison is against the loaded "AB12", not against the previous pw, so leaving "WXYZ"
    // again keeps the change pending.
    page.leaveNewBox(page.newBoxText());  // box left again, unchanged

    EXPECT_EQ(page.newBoxText(), QStringLiteral("WXYZ"));  // not the old password
    EXPECT_EQ(set.pw, QStringLiteral("WXYZ"));
    EXPECT_TRUE(passwordMarked());
    EXPECT_TRUE(state.sw.ParamSetChanged);
    EXPECT_TRUE(set.blinking());
}

TEST_F(PasswordPageTest, ReturningToTheLoadedPasswordClearsTheChange)
{
    loadSet(QStringLiteral("AB12"));
    page.leaveNewBox(QStringLiteral("WXYZ"));
    // "ab12" normalises to "AB12", which equals the loaded password, so the password mark is
    // removed; with no other mark, ParamSetChanged and blinking go off too.
    page.leaveNewBox(QStringLiteral("ab12"));

    EXPECT_EQ(set.pw, QStringLiteral("AB12"));
    EXPECT_FALSE(passwordMarked());
    EXPECT_FALSE(state.sw.ParamSetChanged);
    EXPECT_FALSE(set.blinking());
}

TEST_F(PasswordPageTest, EqualBranchKeepsOtherPendingEdits)
{
    loadSet(QStringLiteral("AB12"));
    // A pending edit from another page must keep the set changed and the indicator blinking after
    // the password mark is dropped.
    set.editOtherPage();
    page.leaveNewBox(QStringLiteral("WXYZ"));
    page.leaveNewBox(QStringLiteral("AB12"));

    EXPECT_FALSE(passwordMarked());
    EXPECT_TRUE(set.otherPageEdit());
    EXPECT_TRUE(state.sw.ParamSetChanged);
    EXPECT_TRUE(set.blinking());

    // The same when the other pending edit is the serial number.
    loadSet(QStringLiteral("AB12"));
    set.changes().markChanged(changeSource(EditedTextField::SerialNumber));
    page.leaveNewBox(QStringLiteral("AB12"));
    EXPECT_TRUE(set.marked(EditedTextField::SerialNumber));
    EXPECT_TRUE(state.sw.ParamSetChanged);
    EXPECT_TRUE(set.blinking());
}

TEST_F(PasswordPageTest, PendingPasswordGoesOutWithTheNextWrite)
{
    loadSet(QStringLiteral("AB12"));
    page.leaveNewBox(QStringLiteral("n3w"));
    // serveWriteRequest returns an empty frame unless WriteParamsRequest is set, so the request is
    // raised first.
    state.req.raise(Request::WriteParams);
    const QByteArray frame = set.serveWriteRequest();
    // The frame has a four-byte header, and the password occupies four bytes at body offset 220;
    // "n3w" was normalised to "N3WQ" when the box was left.
    EXPECT_EQ(frame.mid(4 + 220, 4), QByteArray("N3WQ"));
    // Byte 3 comes from takeWriteFrameMarker, and a blank is expected there for this write.
    EXPECT_EQ(frame.at(3), ' ');
}

TEST_F(PasswordPageTest, ADecodedSetReplacesAPendingPassword)
{
    loadSet(QStringLiteral("AB12"));
    page.leaveNewBox(QStringLiteral("WXYZ"));
    // A newly decoded set overrides the pending "WXYZ", and both boxes show the new loaded
    // password.
    loadSet(QStringLiteral("CD34"));
    EXPECT_EQ(page.oldBoxText(), QStringLiteral("CD34"));
    EXPECT_EQ(page.newBoxText(), QStringLiteral("CD34"));
}
