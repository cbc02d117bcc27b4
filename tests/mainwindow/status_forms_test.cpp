/*
 * Exercises the status forms over a LiveStatus fed by recording fake ports, under a German locale
 * so numbers show with decimal commas. A state record passed to Statusanzeige_aktualisieren fills
 * the status display's boxes, tooltips and colours. A status record passed to
 * V25_Status_aktualisieren fills the status page and the message line. The display model's clock,
 * progress and message writers reach the form, and double clicks, buttons and presses raise
 * requests or hide windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "common/ui/painted_field.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "mainwindow/live_status.h"
#include "mainwindow/shaft_animation.h"
#include "mainwindow/ui/form_schacht.h"
#include "mainwindow/ui/form_statusanzeige.h"
#include "mainwindow/ui/form_v25_status.h"
#include "status_test_support.h"

namespace {
struct FormsFixture : ::testing::Test {
    // The guard is the first member, so the locale is set before the other members are built and
    // restored after they are destroyed.
    LocaleGuard locale{QLocale::German, QLocale::Germany};
    ProgramState st;
    FakePorts fakes;
    LiveStatus ls{st, fakes.ports()};

    QString text(QWidget& form, const char* name)
    {
        // Painted fields are looked up first because they are not QLineEdits; a missing box
        // records a failure and returns an empty text instead of dereferencing null.
        if (auto* painted = form.findChild<PaintedField*>(QString::fromUtf8(name)))
            return painted->text();
        auto* e = form.findChild<QLineEdit*>(QString::fromUtf8(name));
        EXPECT_NE(e, nullptr) << name;
        return e ? e->text() : QString();
    }
    void doubleClick(QWidget* w)
    {
        // Builds a synthetic left double click two pixels into the widget, with the global
        // position mapped from that point.
        QMouseEvent ev(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    }
};
}

TEST_F(FormsFixture, StatusDisplayIsFilledFromARecord)
{
    Form_Statusanzeige form(ls);
    st.link.VersionText1 = QStringLiteral("V4.12");
    st.link.VersionText2 = QStringLiteral("B");
    StateBytes s;
    // Traced: 1600 at offset 30 and at 38 shows as '1,6', 2500 at 10 as '2,5', 15 at 48 as '1,5'
    // and 90 at 56 as '0,9', while 1420, 380 and 8000 show unscaled.
    s.byte(2, 0x28).byte(4, 0x0D).u16(10, 2500).byte(26, 14).u16(30, 1600).byte(32, 48)
        .u16(36, 1420).u16(38, 1600).u16(42, 380).u16(44, 12).u16(46, 48).u16(48, 15)
        .u16(52, 560).u16(54, 8000).u16(56, 90);
    ls.Statusanzeige_aktualisieren(s.b);

    // The version joins the two version texts with a blank, and the serial number is the fake
    // sources' '12345678' behind 'SN: '.
    const std::pair<const char*, const char*> expected[] = {
        {"Text_vIst", "1,6"},        {"Text_vSoll", "1,6"},     {"Text_Drehzahl", "1420"},
        {"Text_Strecke", "2,5"},     {"Text_UNenn", "380"},     {"Text_INenn", "12"},
        {"Text_fDrehfeld", "48"},    {"Text_fSchlupf", "1,5"},  {"Text_UZK", "560"},
        {"Text_fTakt", "8000"},      {"Text_cosphi", "0,9"},    {"Text_PMotor", "7,1"},
        {"Text_Zustand", "14"},      {"Text_Störung", "  Externer Kurzschluß !"},
        {"Text_Signale1", "v0"},     {"Text_Signale3", "DN"},   {"Text_Signale2", ""},
        {"Text_Schütze1", "IGBT"},   {"Text_Schütze3", "SC"},   {"Text_Schütze4", "BR"},
        {"Text_Version", "V4.12 B"}, {"Text_Seriennummer", "SN: 12345678"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(text(form, name), QString::fromUtf8(value)) << name;

    auto* fault = form.findChild<QLineEdit*>(QStringLiteral("Text_Störung"));
    EXPECT_EQ(fault->palette().color(QPalette::Base), toQColor(0x0000FF));
    EXPECT_EQ(fault->palette().color(QPalette::Text), toQColor(0xFFFFFF));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text_Signale3"))->toolTip(),
              QStringLiteral(" Signal: DOWN "));
    // A box left empty keeps its design tooltip.
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text_Signale2"))->toolTip(),
              QStringLiteral(" v1, v2, v3, vR, vN "));
}

namespace {
// Counts the palette changes a widget is sent.
struct PaletteChanges : QObject {
    int count = 0;
    // Returning false lets every event on to the widget, so the filter only counts.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::PaletteChange)
            ++count;
        return false;
    }
};
}

TEST_F(FormsFixture, AnUnchangedRecordLeavesTheBoxesAloneAndAChangedOneShows)
{
    Form_Statusanzeige form(ls);
    StateBytes standing;
    standing.u16(36, 1420).u16(52, 560);
    StateBytes fault = standing;
    fault.byte(26, 14).u16(36, 1500);
    ls.Statusanzeige_aktualisieren(standing.b);

    QLineEdit* speed = form.box(StatusBox::Drehzahl);
    QLineEdit* faultText = form.box(StatusBox::Störung);
    PaletteChanges palette;
    faultText->installEventFilter(&palette);
    // A technician has marked a value: a poll that changes nothing keeps the mark.
    speed->setSelection(0, 2);
    faultText->setSelection(0, 3);
    ls.Statusanzeige_aktualisieren(standing.b);
    EXPECT_EQ(speed->selectedText(), QStringLiteral("14"));
    EXPECT_EQ(faultText->selectedText(), faultText->text().left(3));
    EXPECT_EQ(palette.count, 0);

    // A changed value and a changed fault reach their boxes, text and colours.
    ls.Statusanzeige_aktualisieren(fault.b);
    EXPECT_EQ(speed->text(), QStringLiteral("1500"));
    // Setting the new text removed the selection.
    EXPECT_FALSE(speed->hasSelectedText());
    EXPECT_EQ(form.box(StatusBox::Zustand)->text(), QStringLiteral("14"));
    EXPECT_EQ(faultText->palette().color(QPalette::Base), toQColor(StatusRed));
    EXPECT_EQ(faultText->palette().color(QPalette::Text), toQColor(StatusWhite));
    EXPECT_GT(palette.count, 0);

    // And back: the fault cleared, the colours are the design's again.
    ls.Statusanzeige_aktualisieren(standing.b);
    EXPECT_EQ(speed->text(), QStringLiteral("1420"));
    // With fault code 0 again, the fault box is pale green on black.
    EXPECT_EQ(faultText->palette().color(QPalette::Base), toQColor(StatusPaleGreen));
    EXPECT_EQ(faultText->palette().color(QPalette::Text), toQColor(StatusBlack));
}

TEST_F(FormsFixture, EveryBoxIsACentredReadOnlyDisplayField)
{
    Form_Statusanzeige form(ls);
    // The clock paints itself, centred, and takes no input.
    ASSERT_NE(form.clock(), nullptr);
    EXPECT_EQ(form.clock()->objectName(), StatusBox::Zeit);
    EXPECT_EQ(form.clock()->focusPolicy(), Qt::NoFocus);
    // The clock is not a QLineEdit, so it is skipped here and was checked above.
    for (const QString& name : StatusBox::all()) {
        if (name == StatusBox::Zeit)
            continue;
        const QLineEdit* b = form.box(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_TRUE(b->alignment() & Qt::AlignHCenter) << name.toStdString();
        EXPECT_TRUE(b->isReadOnly()) << name.toStdString();
    }
}

TEST_F(FormsFixture, StatusRecordAndSharedWritersReachTheDisplay)
{
    Form_Statusanzeige form(ls);
    st.buf.StatusRecordBuffer =
        StatusBytes().u32(6, 1000).u32(10, 2050).u32(14, 2000).u16(26, 900).byte(30, 0x04).sealed();
    // Traced: 1000 at offset 6 shows as '1,000'; 2050 at 10 with 2000 at 14 gives '-5,0'; bit 2 of
    // byte 30 with 900 at 26 names v2 with a minimum of 90 cm.
    ls.V25_Status_aktualisieren(st.buf.StatusRecordBuffer);
    EXPECT_EQ(text(form, "Text2"), QStringLiteral("1,000"));
    EXPECT_EQ(text(form, "Text3"), QStringLiteral("-5,0"));
    EXPECT_EQ(text(form, "Text_Option3"), QStringLiteral("Bremsweg v2 zu kurz !  min. 90 cm"));

    ls.display().setClockText(QStringLiteral("02.03.2026    10:00:00"));
    EXPECT_EQ(text(form, "Text_Zeit"), QStringLiteral("02.03.2026    10:00:00"));
    // Showing the progress bar hides the message line.
    ls.display().showProgress(40);
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 40);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("Text_Option3"))->isHidden());
    ls.display().hideProgress();
    EXPECT_TRUE(bar->isHidden());
}

// The message line holds every standing note: a text longer than the line is whole in its
// tooltip; one that fits leaves the line's own tooltip, which names it for screen readers, in
// the language chosen.
TEST_F(FormsFixture, AMessageTooLongForItsLineIsWholeInItsTooltip)
{
    Form_Statusanzeige form(ls);
    // Shown with its events processed, the line has a laid-out width to measure the text against.
    form.show();
    QApplication::processEvents();
    auto* line = form.findChild<QLineEdit*>(QStringLiteral("Text_Option3"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->toolTip(), QStringLiteral(" Systemmeldungen "));
    // Four copies joined by ' | ' make a text far wider than the line.
    const QString notes = QStringList(4, QStringLiteral("Aufzeichnungslücke 14:03:10 - 14:03:25")).join(QStringLiteral(" | "));
    ls.display().setMessageLine(notes);
    EXPECT_EQ(line->text(), notes);
    EXPECT_EQ(line->toolTip(), notes);
    ls.display().setMessageLine(QStringLiteral("Pause"));
    EXPECT_EQ(line->toolTip(), QStringLiteral(" Systemmeldungen "));
    // The language switched while a long text stands: the text stays in the tip until it fits.
    ls.display().setMessageLine(notes);
    // A new tooltip taken while the long text stands stays behind it and appears only once the
    // message fits.
    EXPECT_TRUE(form.takeLanguageRow(QStringLiteral("Text_Option3"), TextProperty::ToolTipText,
                                     QStringLiteral(" System Broadcast ")));
    EXPECT_EQ(line->toolTip(), notes);
    ls.display().setMessageLine(QString());
    EXPECT_EQ(line->toolTip(), QStringLiteral(" System Broadcast "));
}

TEST_F(FormsFixture, DoubleClicksToggleTheVoltageViewAndAskForTheShaft)
{
    Form_Statusanzeige form(ls);
    auto* frame17 = form.findChild<QGroupBox*>(QStringLiteral("Frame17"));
    ASSERT_NE(frame17, nullptr);
    EXPECT_EQ(frame17->title(), QStringLiteral("UZK [V]"));
    // A double click on Text_UZK changes its frame's title and sets ShowMainsVoltage to 1.
    doubleClick(form.box(QStringLiteral("Text_UZK")));
    EXPECT_EQ(frame17->title(), QStringLiteral("Netz [V]"));
    EXPECT_EQ(ls.display().ShowMainsVoltage, 1);

    int asked = 0;
    QObject::connect(&form, &Form_Statusanzeige::shaftRequested, [&] { ++asked; });
    doubleClick(form.box(QStringLiteral("Text_Signale3")));
    EXPECT_EQ(asked, 1);
}

TEST_F(FormsFixture, StatusPageIsFilledAndItsButtonsWork)
{
    Form_V25_Status page(ls);
    st.buf.StatusRecordBuffer =
        StatusBytes().byte(4, 1).byte(5, 0x01).byte(32, 17).u16(33, 250).sealed();
    // 17 at byte 32 shows in box 2, and 250 at offset 33 shows in box 29.
    ls.V25_Status_aktualisieren(st.buf.StatusRecordBuffer);
    EXPECT_EQ(page.box(1)->text(), QStringLiteral("Fahrt mit v0"));
    EXPECT_EQ(page.box(2)->text(), QStringLiteral("17"));
    EXPECT_EQ(page.box(9)->text(), QStringLiteral("1"));
    EXPECT_EQ(page.box(10)->text(), QStringLiteral("0"));
    EXPECT_EQ(page.box(29)->text(), QStringLiteral("250"));
    EXPECT_TRUE(page.box(31)->text().isEmpty());

    page.findChild<QPushButton*>(QStringLiteral("Command_Neu_anfordern"))->click();
    EXPECT_TRUE(st.req.ReadStatusRequest);

    page.show();
    int closed = 0;
    QObject::connect(&page, &Form_V25_Status::closeRequested, [&] { ++closed; });
    // One click both emits closeRequested once and hides the page.
    page.findChild<QPushButton*>(QStringLiteral("Command_Schließen"))->click();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(page.isHidden());
}

TEST_F(FormsFixture, ShaftWindowOpensBesideTheStatusDisplay)
{
    Clock clock;
    clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)));
    TimerScheduler sched(clock);
    ShaftAnimation shaft(sched, ls.display(), st.sw);
    Form_Statusanzeige status(ls);
    status.move(10, 20);
    Form_Schacht window(shaft);
    // openBeside puts the window 100 twips right of the status display's right edge at the same
    // top and 1365 twips wide, and opens the animation, so the car stands at 3000.
    window.openBeside(&status);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shaft.position(), 3000);
    EXPECT_EQ(window.x(), 10 + status.width() + twipsX(&window, 100));
    EXPECT_EQ(window.y(), 20);
    EXPECT_EQ(window.width(), twipsX(&window, 1365));

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A left press on the window hides it, while the animation's timer keeps running.
    QApplication::sendEvent(&window, &click);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(shaft.timerRunning());  // the car goes on moving in the hidden window
}
