#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/app_context.h"
#include "parameters/parameter_model.h"
#include "parameters/ui/field_binding.h"
#include "parameters/ui/form_parameteruebersicht.h"
#include "support/recording_reporter.h"

TEST(FieldBindingTest, RefreshSetsControlsWithoutRunningHandlers)
{
    QWidget form;
    form.setObjectName("Form_Paßwort");
    auto* box = new QLineEdit(&form);
    box->setObjectName("Text_altes_Paßwort");
    int changes = 0;
    QObject::connect(box, &QLineEdit::textChanged, [&] { ++changes; });
    ParameterModel model;
    model.setText(Var::ConverterPassword, "QQQQ");
    refreshFormFromModel(&form, model);
    EXPECT_EQ(box->text(), "QQQQ");
    EXPECT_EQ(changes, 0);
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
    for (const Case c : {Case{1, false, true}, Case{0, true, false}, Case{2, true, true},
                         Case{2, false, false}, Case{255, true, true}}) {
        SCOPED_TRACE(c.stored);
        any->setChecked(c.before);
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
    ctx.state.buf.ParamReadReplyBuffer = QByteArray("@P") + QByteArray(512, '\x07');
    form.fillTable();
    EXPECT_EQ(form.grid()->item(0, 0)->text(), "0: 64");
    EXPECT_EQ(form.grid()->item(2, 0)->text(), "2: 7");
    EXPECT_EQ(form.grid()->item(13, 25)->text(), "513: 7");
    EXPECT_EQ(form.grid()->item(14, 25)->text(), "");
    form.grid()->setCurrentCell(1, 0);
    EXPECT_EQ(form.text()->toPlainText(), "1: 80");
}
