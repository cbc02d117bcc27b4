// The names of windows and page controls against the program's built windows: every window it
// registers is a declared one; each control a field row names is on the row's window once, of the
// kind the row needs, and named by that row alone; each page row's labels are there; every
// scroll bar of a page is bound; and the pages' refresh finds every control it sets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <set>
#include <vector>

#include "common/frame_names.h"
#include "pages/ui/page_form.h"
#include "parameters/field_table.h"
#include "built_program.h"
#include "program/ui/program.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"
#include "wizard/ui/wizard_page.h"
#include "wizard/wizard_fields.h"
#include "wizard/working_copy.h"

namespace {

// A control a row names, with the widget class it must be.
struct NamedControl {
    const char* name;
    const QMetaObject& kind;
};

std::vector<NamedControl> controlsOf(const FieldSpec& f)
{
    std::vector<NamedControl> out;
    if (f.bar)
        out.push_back({f.bar, QScrollBar::staticMetaObject});
    if (f.text)
        out.push_back({f.text, QLineEdit::staticMetaObject});
    if (f.check)
        out.push_back({f.check, QCheckBox::staticMetaObject});
    for (const char* option : f.options)
        if (option)
            out.push_back({option, QRadioButton::staticMetaObject});
    return out;
}

// The field tables of the parameter pages and the wizard's.
std::vector<const FieldTable*> everyFieldTable()
{
    std::vector<const FieldTable*> tables = allFieldTables();
    tables.push_back(&wizardFieldTable());
    return tables;
}

class PageControls : public BuiltProgram {
protected:
    void SetUp() override
    {
        buildProgram();
        for (const QString& name : program->forms().names())
            program->forms().form(name);
    }
    QWidget* window(FormId form) { return program->forms().existing(form); }

    // The table of each built page: the parameter pages and the wizard pages with fields.
    std::vector<std::pair<QWidget*, const PageTable*>> pageTables()
    {
        std::vector<std::pair<QWidget*, const PageTable*>> out;
        for (const QString& name : program->forms().names()) {
            QWidget* w = program->forms().existing(name);
            if (auto* page = dynamic_cast<PageForm*>(w))
                out.emplace_back(w, &page->families().table());
            else if (auto* wizard = dynamic_cast<WizardPage*>(w); wizard && wizard->families())
                out.emplace_back(w, &wizard->families()->table());
        }
        return out;
    }
};

TEST_F(PageControls, EveryRegisteredWindowIsADeclaredOne)
{
    const QStringList names = program->forms().names();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        EXPECT_TRUE(formByName(name).has_value()) << name.toStdString();
        EXPECT_EQ(program->forms().existing(name)->objectName(), name);
    }
}

// A misspelt control, one on another window or one of another kind would leave its field unset
// with nothing said.
TEST_F(PageControls, EveryRowNamesOneControlOfItsWindowOfItsKindAndNoOtherRowDoes)
{
    int named = 0;
    std::set<QString> bound;
    for (const FieldTable* t : everyFieldTable()) {
        for (const FieldSpec& f : t->fields) {
            if (!f.form)
                continue;
            QWidget* w = window(*f.form);
            ASSERT_NE(w, nullptr) << f.form->name().toStdString() << " of " << varName(f.var);
            for (const NamedControl& c : controlsOf(f)) {
                const QString name = QString::fromUtf8(c.name);
                const std::string where = f.form->name().toStdString() + "." + c.name + " of "
                                          + varName(f.var);
                const QList<QWidget*> found = w->findChildren<QWidget*>(name);
                ASSERT_EQ(found.size(), 1) << where;
                EXPECT_TRUE(found.front()->inherits(c.kind.className()))
                    << where << " is a " << found.front()->metaObject()->className()
                    << ", not a " << c.kind.className();
                EXPECT_TRUE(bound.insert(f.form->name() + u'.' + name).second)
                    << where << " is named by another row too";
                ++named;
            }
        }
    }
    EXPECT_GT(named, 0);
}

// A value pair is one control under two names: its bar and its box carry one stem.
TEST(PageControlNames, AValuePairsBarAndBoxCarryOneName)
{
    const QString barPrefix = QStringLiteral("HScroll_");
    const QString boxPrefix = QStringLiteral("Text_");
    for (const FieldTable* t : everyFieldTable()) {
        for (const FieldSpec& f : t->fields) {
            if (!f.bar)
                continue;
            const QString bar = QString::fromUtf8(f.bar);
            ASSERT_TRUE(bar.startsWith(barPrefix)) << f.bar;
            if (!f.text)
                continue;
            const QString box = QString::fromUtf8(f.text);
            ASSERT_TRUE(box.startsWith(boxPrefix)) << f.text;
            EXPECT_EQ(bar.mid(barPrefix.size()).toStdString(), box.mid(boxPrefix.size()).toStdString())
                << "bar " << f.bar << " and box " << f.text << " of " << varName(f.var);
        }
    }
}

TEST_F(PageControls, EveryPageRowHasItsFieldAndLabelsOnItsWindowOnce)
{
    const auto tables = pageTables();
    ASSERT_FALSE(tables.empty());
    for (const auto& [w, table] : tables) {
        const std::string page = table->form.name().toStdString();
        EXPECT_EQ(w->objectName(), table->form.name()) << page;
        std::set<Var> vars;
        std::set<QString> labels;
        auto label = [&](const char* name, Var var) {
            if (!name)
                return;
            const std::string where = page + "." + name + " of " + varName(var);
            const QList<QLabel*> found = w->findChildren<QLabel*>(QString::fromUtf8(name));
            EXPECT_EQ(found.size(), 1) << where;
            EXPECT_TRUE(labels.insert(QString::fromUtf8(name)).second)
                << where << " is named by another row too";
        };
        auto row = [&](Var var) {
            EXPECT_TRUE(vars.insert(var).second) << page << ": " << varName(var) << " twice";
            EXPECT_NO_THROW(pageField(*table, var)) << page << ": " << varName(var);
        };
        for (const PairRow& r : table->pairs) {
            row(r.var);
            label(r.captionLabel, r.var);
            label(r.unitLabel, r.var);
        }
        for (const CheckRow& r : table->checks)
            row(r.var);
        for (const OptionRow& r : table->options)
            row(r.var);
    }
}

// Each bar of a page is a field's, or one the page keeps of its own: a bar bound to nothing
// because its row names it otherwise would look right and do nothing.
TEST_F(PageControls, EveryScrollBarOfAPageIsBoundByARow)
{
    // Bars a page keeps apart from the field rows, each handled by its page.
    const QSet<QString> pagesOwn = {
        QStringLiteral("Form_Drehzahlregler.HScroll_Drehzahlregler_Kt"),  // hidden, bound to nothing
        QStringLiteral("Form_KSM_Sonstiges.HScroll_SF8"),                 // no image bytes
        QStringLiteral("Form_Fahrparameter.HScroll_Verzögerungv0"),       // follows its box
    };
    QSet<QString> bound;
    for (const FieldTable* t : everyFieldTable())
        for (const FieldSpec& f : t->fields)
            if (f.form && f.bar)
                bound << f.form->name() + u'.' + QString::fromUtf8(f.bar);
    const auto tables = pageTables();
    ASSERT_FALSE(tables.empty());
    for (const auto& [w, table] : tables) {
        for (QScrollBar* bar : w->findChildren<QScrollBar*>()) {
            if (bar->objectName().isEmpty())
                continue;   // a list's or a text area's own bar
            const QString name = w->objectName() + u'.' + bar->objectName();
            EXPECT_TRUE(bound.contains(name) || pagesOwn.contains(name)) << name.toStdString();
        }
    }
}

// The wizard's copies name the bar that shows them; that bar is their row's, so it is bound.
TEST_F(PageControls, EveryWizardBarIsTheBarOfItsCopysRow)
{
    // Copies their page shows in a box of its own rather than by a row's bar: the synchronous
    // speed and the slip of the motor page, the deceleration at v0 of the speeds page.
    const QSet<QString> pagesOwn = {QStringLiteral("HScroll_nSync"),
                                    QStringLiteral("HScroll_Schlupf"),
                                    QStringLiteral("Text_Verzögerungv0")};
    for (const CopyStep& s : workingCopyTable()) {
        if (!s.page || !s.control)
            continue;
        const QString control = QString::fromUtf8(s.control);
        if (pagesOwn.contains(control))
            continue;
        bool rowFound = false;
        for (const FieldSpec& f : wizardFieldTable().fields)
            if (f.form == *s.page && f.bar && control == QString::fromUtf8(f.bar))
                rowFound = true;
        EXPECT_TRUE(rowFound) << s.copy << ": " << s.control;
        QWidget* w = window(*s.page);
        ASSERT_NE(w, nullptr) << s.copy;
        EXPECT_EQ(w->findChildren<QScrollBar*>(control).size(), 1) << s.copy << ": " << s.control;
    }
}

// The pages' refresh after a decode sets every control of every parameter page, and reports a
// control it could not find instead of passing over it.
TEST_F(PageControls, ThePagesRefreshFindsEveryControlItSets)
{
    program->parameters().set().refreshPages();
    EXPECT_TRUE(program->parameters().unboundControls().isEmpty())
        << program->parameters().unboundControls().join(QStringLiteral(", ")).toStdString();

    // A page whose bar is gone: its refresh names it once, however often it runs.
    QWidget* motor = window(FormName::Motorparameter);
    ASSERT_NE(motor, nullptr);
    QScrollBar* bar = motor->findChild<QScrollBar*>(QStringLiteral("HScroll_PNenn"));
    ASSERT_NE(bar, nullptr);
    bar->setObjectName(QStringLiteral("HScroll_PNenn_renamed"));
    program->parameters().set().refreshPages();
    program->parameters().set().refreshPages();
    bar->setObjectName(QStringLiteral("HScroll_PNenn"));
    EXPECT_EQ(program->parameters().unboundControls(),
              QStringList{QStringLiteral("Form_Motorparameter.HScroll_PNenn (QScrollBar)")});
}

}
