// The registry creates a window only when it is first needed; what is pushed into a window
// before then waits and is applied, latest of each kind, when the window is created.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/ui/form_registry.h"

namespace {

struct FormRegistryTest : ::testing::Test {
    QMdiArea area;
    FormRegistry forms{&area};
    int made = 0;
    QStringList order;

    void SetUp() override
    {
        forms.registerForm(QStringLiteral("Form_A"), [this] {
            ++made;
            auto* w = new QWidget;
            auto* l = new QLabel(w);
            l->setObjectName(QStringLiteral("Label1"));
            return w;
        });
        forms.created = [this](const QString& name, QWidget*) { order << QStringLiteral("created ") + name; };
    }

    static QString label(QWidget* w)
    {
        return w->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    }
    FormRegistry::Apply setLabel(const QString& text)
    {
        return [this, text](QWidget* w) {
            w->findChild<QLabel*>(QStringLiteral("Label1"))->setText(text);
            order << text;
        };
    }
};

TEST_F(FormRegistryTest, PushesWaitUntilTheWindowIsCreatedAndTheLatestOfAKindWins)
{
    forms.whenCreated(QStringLiteral("Form_A"), QStringLiteral("label"), setLabel(QStringLiteral("first")));
    forms.whenCreated(QStringLiteral("Form_A"), QStringLiteral("other"), [this](QWidget*) { order << QStringLiteral("other"); });
    forms.whenCreated(QStringLiteral("Form_A"), QStringLiteral("label"), setLabel(QStringLiteral("second")));
    forms.setShown(QStringLiteral("Form_A"), false);   // hiding does not create it
    EXPECT_EQ(made, 0);
    EXPECT_EQ(forms.existing(QStringLiteral("Form_A")), nullptr);

    QWidget* w = forms.form(QStringLiteral("Form_A"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(label(w), QStringLiteral("second"));
    // In the order of their latest push, before the created hook, and only once.
    EXPECT_EQ(order, (QStringList{QStringLiteral("other"), QStringLiteral("second"),
                                  QStringLiteral("created Form_A")}));
    forms.form(QStringLiteral("Form_A"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(order.size(), 3);
}

TEST_F(FormRegistryTest, APushToAnExistingWindowIsAppliedAtOnceAndOneToAnUnknownIsDropped)
{
    QWidget* w = forms.form(QStringLiteral("Form_A"));
    forms.whenCreated(QStringLiteral("Form_A"), QStringLiteral("label"), setLabel(QStringLiteral("now")));
    EXPECT_EQ(label(w), QStringLiteral("now"));
    forms.whenCreated(QStringLiteral("Form_X"), QStringLiteral("label"), setLabel(QStringLiteral("never")));
    EXPECT_EQ(forms.form(QStringLiteral("Form_X")), nullptr);
    EXPECT_FALSE(order.contains(QStringLiteral("never")));
}

}
