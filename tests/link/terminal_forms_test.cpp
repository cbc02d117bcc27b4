// The terminal windows and the modem strings page as widgets, bound to their core.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/app_context.h"
#include "link/link_timer_set.h"
#include "link/line.h"
#include "link/modem_link.h"
#include "link/modem_settings_page.h"
#include "link/terminal_keyboard.h"
#include "link/ui/form_modemeinstellungen.h"
#include "link/ui/terminal_forms.h"
#include "parameters/change_tracker.h"
#include "parameters/param_fakes.h"
#include "support/fake_comm_port.h"
#include "support/link_fakes.h"
#include "support/qt_print.h"

namespace {

// Host that records which forms were asked to show or hide and ignores the option text, so a close
// button's effect can be checked.
struct NullHost : TerminalHost {
    QStringList hidden;
    QStringList shown;
    void showTerminalWindow(const QString& form) override { shown << form; }
    void hideTerminalWindow(const QString& form) override { hidden << form; }
    void setText_Option2(const QString&) override {}
};

// A full link stack built in declaration order: port on the context clock, then timers, line and
// modem link, all sharing the recording clients. The constructor opens the port so that sends
// reach port.outputs.
struct FormRig {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FakeCommPort port{ctx.clock};
    RecordingLinkView view;
    RecordingSeams seams{ctx.state};
    LinkClients clients = recordingClients(view, seams);
    LinkTimerSet timers{ctx, clients};
    Line line{ctx, port, timers, clients};
    NullHost host;
    ModemLink link{ctx, port, timers, line, clients, host};
    FormRig() { port.setPortOpen(true); }
};

TEST(TerminalForms, ModemWindowButtonsAndMonitor)
{
    FormRig rig;
    Form_Terminalfenster_minimiert form(rig.link);
    for (const char* name : {"Command_Auflegen", "Command_Abheben", "Command_Modem_konfigurieren",
                             "Command_schließen"})
        ASSERT_NE(form.button(QString::fromUtf8(name)), nullptr) << name;
    // Three clicks give four outputs: the configure button sends its configuration string followed
    // by a plain "AT".
    form.button(QStringLiteral("Command_Abheben"))->click();
    form.button(QStringLiteral("Command_Modem_konfigurieren"))->click();
    form.button(QStringLiteral("Command_Auflegen"))->click();
    EXPECT_EQ(rig.port.outputs, (QList<QByteArray>{"ATA\r", "AT&FX1S0=0\\C0&C0&D0&W0&Y0\r",
                                                   "AT\r", "+++ATH\r"}));

    rig.port.arrive("OK\r\n");
    // Arrived bytes reach the form's monitor only when the terminal timer polls the port.
    rig.link.TerminalTimer_Timer();
    EXPECT_EQ(form.Text_Monitor()->toPlainText(), QStringLiteral(" O K <13>\n"));
    // Clearing the core's modem monitor also empties the form's text box, so the form follows the
    // core's buffer.
    rig.link.monitor(TerminalWindow::Modem).clear();
    EXPECT_TRUE(form.Text_Monitor()->toPlainText().isEmpty());

    form.button(QStringLiteral("Command_schließen"))->click();
    EXPECT_EQ(rig.host.hidden, QStringList{QStringLiteral("Form_Terminalfenster_minimiert")});
}

TEST(TerminalForms, TerminalWindowKeyboardAndInputLine)
{
    FormRig rig;
    Form_Terminal_Emulation form(rig.link);
    for (int n = 1; n <= 56; ++n)
        ASSERT_NE(form.button(QStringLiteral("Command%1").arg(n)), nullptr) << n;
    EXPECT_EQ(form.button(QStringLiteral("Command_Abheben"))->text(), QStringLiteral("Rufannahme"));
    EXPECT_EQ(form.button(QStringLiteral("Command_Hang_Up"))->text(), QStringLiteral("Abwahl"));
    EXPECT_EQ(form.button(QStringLiteral("Command_Schließen"))->text(), QStringLiteral("Schließen"));

    // Key 2 enters "AT", so "@" followed by "H" gives "ATH".
    for (int n : {2, 19})   // @ H
        form.button(QStringLiteral("Command%1").arg(n))->click();
    EXPECT_EQ(form.Text_Eingabe()->text(), QStringLiteral("ATH"));
    // Button 54 is Enter. It sends the box text with a trailing CR.
    form.button(QStringLiteral("Command54"))->click();
    EXPECT_EQ(rig.port.outputs.last(), QByteArray("ATH\r"));

    QKeyEvent typed(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, QStringLiteral("I"));
    // A character typed into the box is kept, and Enter sends the box as it stands.
    QApplication::sendEvent(form.Text_Eingabe(), &typed);   // typed: ATH + I
    form.button(QStringLiteral("Command54"))->click();
    EXPECT_EQ(rig.port.outputs.last(), QByteArray("ATHI\r"));

    // Hang-up both shows its command in the box and sends it.
    form.button(QStringLiteral("Command_Hang_Up"))->click();
    EXPECT_EQ(form.Text_Eingabe()->text(), QStringLiteral("+++ATH"));
    EXPECT_EQ(rig.port.outputs.last(), QByteArray("+++ATH\r"));

    rig.port.arrive("RING\r\n");
    rig.link.TerminalTimer_Timer();
    EXPECT_TRUE(form.Text_Monitor()->toPlainText().startsWith(QStringLiteral(" R I N G <13>")));
    // Button 56 is Clear. It empties the monitor as well as the input line.
    form.button(QStringLiteral("Command56"))->click();
    EXPECT_TRUE(form.Text_Monitor()->toPlainText().isEmpty());
    EXPECT_TRUE(form.Text_Eingabe()->text().isEmpty());
}

// What a button shows of its text: "&&" is one "&", a single "&" marks a mnemonic and is not
// shown.
QString shownCaption(const QString& text)
{
    // Walks the text once. On '&' it steps to the next character and appends that one, so "&&"
    // gives "&", "&S" gives "S", and a trailing '&' is dropped.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (++i >= text.size())
                break;
        }
        out += text[i];
    }
    return out;
}

TEST(TerminalForms, EveryKeyShowsItsCaption)
{
    FormRig rig;
    Form_Terminal_Emulation form(rig.link);
    for (const TerminalKey& k : terminalKeys()) {
        QPushButton* b = form.button(QStringLiteral("Command%1").arg(k.number));
        ASSERT_NE(b, nullptr) << k.number;
        EXPECT_EQ(shownCaption(b->text()), QString::fromUtf16(k.caption)) << k.number;
        // An empty shortcut means a key's mnemonic '&' cannot trigger the button from the
        // keyboard.
        EXPECT_TRUE(b->shortcut().isEmpty()) << k.number;
    }
    // The "&" key still appends its character.
    form.button(QStringLiteral("Command39"))->click();
    EXPECT_EQ(form.Text_Eingabe()->text(), QStringLiteral("&"));
}

struct ModemFormFixture : ParamFixture {
    ModemSettingsPage page{set.image(), set.changes()};
};

TEST_F(ModemFormFixture, BoxesShowTheLoadAndStoreOnLeave)
{
    ParameterImage img = sampleImage();
    // Bytes 272 to 287 hold the phone number, space-padded to 16 bytes, and the box shows it
    // without the padding. The check byte is recomputed after the edit.
    for (int k = 0; k < 16; ++k)
        img.set(272 + k, std::uint8_t("0711 4711       "[k]));
    img.setCheckByte();
    load(img);
    Form_Modemeinstellungen form(page, set.model());
    EXPECT_EQ(form.box(2)->text(), QStringLiteral("0711 4711"));
    EXPECT_EQ(form.box(0)->maxLength(), 16);
    EXPECT_EQ(form.box(1)->objectName(), QStringLiteral("Text2"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Modemeinstellungen - Frequenzumformer"));
    const char* labels[] = {"Initialisierungsstring", "Wählstring", "Telefonnummer"};
    for (int i = 0; i < 3; ++i) {
        auto* label = form.findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->text(), QString::fromUtf8(labels[i])) << i;
    }

    // A tab focus-out of box 1 counts as a leave. It stores the text into bytes 256 to 271,
    // space-padded to 16, and marks the set changed.
    form.box(1)->setText(QStringLiteral("ATDT"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.box(1), &out);
    EXPECT_EQ(set.image().toByteArray().mid(256, 16), QByteArray("ATDT            "));
    EXPECT_TRUE(ctx.state.sw.ParamSetChanged);

    // A window losing the focus is no leave.
    set.changes().loaded();
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form.box(0), &away);
    EXPECT_FALSE(ctx.state.sw.ParamSetChanged);
}

}  // namespace
