// The declared windows: each has one name of its own, "Form_" and the constant's name, which
// finds it again; a handle stands for that name wherever a string is taken.
#include <gtest/gtest.h>

#include <set>

#include "common/frame_names.h"
#include "support/qt_print.h"

TEST(FormNames, EachWindowHasOneNameThatFindsIt)
{
    std::set<QString> names;
    for (FormId form : AllForms) {
        const std::string name = form.name().toStdString();
        EXPECT_TRUE(form.name().startsWith(QStringLiteral("Form_"))) << name;
        EXPECT_EQ(form.name(), QString::fromUtf16(form.utf16())) << name;
        EXPECT_TRUE(names.insert(form.name()).second) << name << " twice";
        EXPECT_EQ(formByName(form.name()), std::optional<FormId>(form)) << name;
    }
    for (const char* other : {"", "Form_", "Motorparameter", "Form_Motorparameterr",
                              "form_motorparameter", "Form_Passwort"})
        EXPECT_FALSE(formByName(QString::fromUtf8(other)).has_value()) << other;
}

// The names keep their letters beyond ASCII, and the handle compares as its name with a string.
TEST(FormNames, AHandleIsItsNameWhereAStringIsTaken)
{
    const struct {
        FormId form;
        const char* name;
    } cases[] = {
        {FormName::Paßwort, "Form_Paßwort"},
        {FormName::Geräteparameter, "Form_Geräteparameter"},
        {FormName::Parameterübersicht, "Form_Parameterübersicht"},
        {FormName::Wizzard_001a, "Form_Wizzard_001a"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const QString converted = c.form;
        EXPECT_EQ(converted, name);
        EXPECT_TRUE(name == c.form) << c.name;
        EXPECT_TRUE(c.form == name) << c.name;
        EXPECT_FALSE(name == FormName::Motorparameter) << c.name;
        EXPECT_NE(c.form, FormName::Motorparameter) << c.name;
    }
}
