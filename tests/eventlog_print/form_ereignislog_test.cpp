// The event-log window shows its model: the list and the working box on the same place, the
// hidden print copy, the status line; loading it clears the status line.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>

#include "common/ui/twips_widget.h"
#include "eventlog_print/event_log_model.h"
#include "eventlog_print/ui/form_ereignislog.h"
#include "support/qt_print.h"

namespace {

struct EventLogWindow : ::testing::Test {
    EventLogModel model;
    std::unique_ptr<Form_Ereignislog> form;

    void SetUp() override
    {
        model.label1 = QStringLiteral("vorher");
        form = std::make_unique<Form_Ereignislog>(model);
    }
    QPlainTextEdit* edit(const char* name) const
    {
        return form->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    }
    QLabel* label() const { return form->findChild<QLabel*>(QStringLiteral("Label1")); }
};

TEST_F(EventLogWindow, LoadingClearsTheStatusLineAndHidesThePrintCopy)
{
    EXPECT_TRUE(model.label1.isEmpty());
    ASSERT_NE(label(), nullptr);
    EXPECT_TRUE(label()->text().isEmpty());
    ASSERT_NE(edit("RichTextBox2"), nullptr);
    EXPECT_TRUE(edit("RichTextBox2")->isHidden());
    EXPECT_EQ(form->size(), twipsSize(form.get(), 9450, 6630));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ereignislog"));
    // The list and the working box lie on each other; the status line below them.
    EXPECT_EQ(edit("RichTextBox1")->geometry(), edit("Text_Ereignislog")->geometry());
    EXPECT_GE(label()->geometry().top(), edit("RichTextBox1")->geometry().bottom());
    EXPECT_LE(label()->geometry().bottom(), form->height());
}

TEST_F(EventLogWindow, FollowsTheModel)
{
    struct Case {
        bool boxVisible, listVisible;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        model.setAll(QStringLiteral("box\r\nzwei"), c.boxVisible, QStringLiteral(" 01/01 a\r\n\r\n"),
                     c.listVisible, QStringLiteral("copy"), QStringLiteral("Einen Moment bitte ..."));
        EXPECT_EQ(edit("Text_Ereignislog")->toPlainText(), QStringLiteral("box\nzwei"));
        EXPECT_EQ(edit("RichTextBox1")->toPlainText(), QStringLiteral(" 01/01 a\n\n"));
        EXPECT_EQ(edit("RichTextBox2")->toPlainText(), QStringLiteral("copy"));
        EXPECT_EQ(edit("Text_Ereignislog")->isHidden(), !c.boxVisible);
        EXPECT_EQ(edit("RichTextBox1")->isHidden(), !c.listVisible);
        EXPECT_EQ(label()->text(), QStringLiteral("Einen Moment bitte ..."));
    }
    model.appendEreignislog_Label1(QStringLiteral("...."));
    EXPECT_EQ(label()->text(), QStringLiteral("Einen Moment bitte ......."));
    model.setEreignislog_RichTextBox1(QStringLiteral("Ereignislog gelöscht !"));
    EXPECT_EQ(edit("RichTextBox1")->toPlainText(), QStringLiteral("Ereignislog gelöscht !"));
    // The working box lies above the list where both are shown.
    const auto kids = form->children();
    EXPECT_GT(kids.indexOf(edit("Text_Ereignislog")), kids.indexOf(edit("RichTextBox1")));
}

TEST_F(EventLogWindow, AModelWithoutItsWindowStaysUsable)
{
    form.reset();
    model.setLabel1(QStringLiteral("noch da"));   // no window to follow it any more
    EXPECT_EQ(model.label1, QStringLiteral("noch da"));
}

}  // namespace
