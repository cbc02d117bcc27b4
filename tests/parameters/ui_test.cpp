/*
 * Checks the binding between parameter rows and form controls, and the overview grid, on
 * hand-built Qt widgets. Each binding test names a form and its controls as a field row expects
 * them and fills a ParameterModel. It then calls refreshFormFromModel and checks both the controls
 * and the returned list of controls it could not bind, each given as form.control (class). The
 * grid test puts raw reply bytes into the shared AppContext state and reads the cells back after
 * fillTable.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/app_context.h"
#include "common/frame_names.h"
#include "parameters/field_table.h"
#include "parameters/parameter_model.h"
#include "parameters/ui/field_binding.h"
#include "parameters/ui/form_parameteruebersicht.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"

TEST(FieldBindingTest, RefreshSetsControlsWithoutRunningHandlers)
{
    QWidget form;
    form.setObjectName("Form_Paßwort");
    auto* box = new QLineEdit(&form);
    box->setObjectName("Text_altes_Paßwort");
    int changes = 0;
    // Counts every textChanged; the count must stay zero, so refresh has to set the box without
    // its change handlers running.
    QObject::connect(box, &QLineEdit::textChanged, [&] { ++changes; });
    ParameterModel model;
    model.setText(Var::ConverterPassword, "QQQQ");
    // An empty list means every control the row names was found.
    EXPECT_EQ(refreshFormFromModel(&form, model), QStringList());
    EXPECT_EQ(box->text(), "QQQQ");
    EXPECT_EQ(changes, 0);
}

// A control a row names that the form lacks, or has as another kind, is named in the result
// instead of being passed over; the controls that are there are still set.
TEST(FieldBindingTest, RefreshNamesTheControlsItCannotFind)
{
    struct Case {
        const char* name;
        const char* control;   // the box's objectName on the form
        bool asCheckBox;       // the control is a check box, not a text box
        QStringList unbound;
    };
    const QString missing = QStringLiteral("Form_Paßwort.Text_altes_Paßwort (QLineEdit)");
    for (const Case& c : {Case{"present", "Text_altes_Paßwort", false, {}},
                          Case{"misspelt", "Text_altes_Passwort", false, {missing}},
                          Case{"another kind", "Text_altes_Paßwort", true, {missing}}}) {
        SCOPED_TRACE(c.name);
        QWidget form;
        form.setObjectName(FormName::Paßwort);
        // The check box case keeps the right name but the wrong class, so a lookup by name alone
        // would not catch it.
        QWidget* control = c.asCheckBox ? static_cast<QWidget*>(new QCheckBox(&form))
                                        : new QLineEdit(&form);
        control->setObjectName(QString::fromUtf8(c.control));
        ParameterModel model;
        model.setText(Var::ConverterPassword, "QQQQ");
        EXPECT_EQ(refreshFormFromModel(&form, model), c.unbound);
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            // An unbound box keeps its empty text; the check box case skips this because the cast
            // fails.
            EXPECT_EQ(box->text(), c.unbound.isEmpty() ? "QQQQ" : "");
        }
    }
}

// Every option button of a group is looked for, not only the one of the value.
TEST(FieldBindingTest, RefreshNamesAMissingOptionWhateverTheValue)
{
    const FieldSpec* tracks = findField(Var::ParEncoderTracks);
    ASSERT_NE(tracks, nullptr);
    ASSERT_TRUE(tracks->form);
    QWidget form;
    form.setObjectName(*tracks->form);
    QList<QRadioButton*> buttons;
    // options may hold null entries; one radio button is made for each named option.
    for (const char* name : tracks->options)
        if (name) {
            buttons << new QRadioButton(&form);
            buttons.back()->setObjectName(QString::fromUtf8(name));
        }
    ASSERT_GE(buttons.size(), 2);
    const QString lost = buttons.back()->objectName();
    // The last button is removed while value 0 selects the first, so only a refresh that looks for
    // every option can report it.
    delete buttons.takeLast();
    ParameterModel model;
    model.setValue(Var::ParEncoderTracks, 0);
    const QStringList unbound = refreshFormFromModel(&form, model);
    EXPECT_TRUE(buttons.front()->isChecked());
    EXPECT_TRUE(unbound.contains(tracks->form->name() + u'.' + lost + QStringLiteral(" (QRadioButton)")))
        << unbound.join(QStringLiteral(", ")).toStdString();
}

TEST(FieldBindingTest, StopOnAnyFaultBoxFollowsOnlyTheCodesZeroAndOne)
{
    QWidget form;
    form.setObjectName("Form_Störstop");
    auto* any = new QCheckBox(&form);
    any->setObjectName("Check_Stop_alleFehler");
    auto* slow = new QCheckBox(&form);
    slow->setObjectName("Check_Stop_zulangsam");
    ParameterModel model;
    struct Case { int stored; bool before; bool after; };
    // Codes 0 and 1 set the box; 2 and 255 leave it as it was before the refresh, checked or not.
    for (const Case c : {Case{1, false, true}, Case{0, true, false}, Case{2, true, true},
                         Case{2, false, false}, Case{255, true, true}}) {
        SCOPED_TRACE(c.stored);
        any->setChecked(c.before);
        // The bit box starts opposite to its bit, so the check below proves the refresh wrote it.
        slow->setChecked(!c.before);
        model.setValue(Var::ParStopOnAnyFault, c.stored);
        model.setValue(Var::ParStopTooSlow, c.before ? 1 : 0);
        refreshFormFromModel(&form, model);
        EXPECT_EQ(any->isChecked(), c.after);
        EXPECT_EQ(slow->isChecked(), c.before);  // a bit box always follows its bit
    }
}

TEST(OverviewFormTest, FillsTheGridFromTheLastReply)
{
    RecordingReporter rep;
    AppContext ctx(rep);
    Form_Parameterübersicht form(ctx);
    form.fillTable();  // nothing received yet: empty cells, no failure
    EXPECT_EQ(form.grid()->item(0, 0)->text(), "");
    // 512 bytes of 7 after the two header characters give 514 cells, indices 0 to 513; the header
    // bytes show as 64 and 80.
    ctx.state.buf.ParamReadReplyBuffer = QByteArray("@P") + QByteArray(512, '\x07');
    form.fillTable();
    EXPECT_EQ(form.grid()->item(0, 0)->text(), "0: 64");
    EXPECT_EQ(form.grid()->item(2, 0)->text(), "2: 7");
    // Cells run down columns of 20 rows: index 513 = 25 × 20 + 13 lands at row 13, column 25, and
    // row 14 there would be 514, past the reply.
    EXPECT_EQ(form.grid()->item(13, 25)->text(), "513: 7");
    EXPECT_EQ(form.grid()->item(14, 25)->text(), "");
    form.grid()->setCurrentCell(1, 0);
    EXPECT_EQ(form.text()->toPlainText(), "1: 80");
}
