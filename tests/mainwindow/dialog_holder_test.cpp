// The dialog holder's dialogs take their options from the settings the callers set: the save
// dialog asks before overwriting only when asked to, the printer dialog offers the selection
// and the page range as the flags say.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>

#include "mainwindow/ui/form_datei_operation.h"

namespace {

// Runs `look` on the modal dialog as soon as it is open, then cancels it.
void whenOpen(std::function<void(QDialog*)> look)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [look, poll] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            look(d);
            d->reject();
            *poll = nullptr;   // the stored poll holds itself; let go so neither leaks
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

TEST(DialogHolder, SaveDialogAsksBeforeOverwritingWhenTheCallerWantsIt)
{
    Form_Datei_Operation holder;
    for (const bool prompt : {true, false}) {
        holder.settings(DialogId::CommonDialog1).flags =
            DialogFlags::HideReadOnly | (prompt ? DialogFlags::OverwritePrompt : 0);
        bool seen = false, confirms = false;
        whenOpen([&](QDialog* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(f, nullptr);
            seen = true;
            confirms = !f->testOption(QFileDialog::DontConfirmOverwrite);
        });
        EXPECT_FALSE(holder.showSave(DialogId::CommonDialog1).has_value());
        EXPECT_TRUE(seen);
        EXPECT_EQ(confirms, prompt);
    }
}

TEST(DialogHolder, PrinterDialogOffersTheSelectionAndNoPageRangeByItsFlags)
{
    Form_Datei_Operation holder;
    struct Case {
        int flags;
        bool selection, pageRange;
    };
    const Case cases[] = {
        {DialogFlags::ReturnDc | DialogFlags::NoPageNumbers | DialogFlags::PrintSelection, true, false},
        {DialogFlags::ReturnDc | DialogFlags::NoPageNumbers, false, false},
        {0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        holder.settings(DialogId::CommonDialog2).flags = c.flags;
        QPrinter printer;
        bool seen = false;
        whenOpen([&](QDialog* d) {
            auto* p = qobject_cast<QPrintDialog*>(d);
            ASSERT_NE(p, nullptr);
            seen = true;
            EXPECT_EQ(p->testOption(QAbstractPrintDialog::PrintSelection), c.selection);
            EXPECT_EQ(p->testOption(QAbstractPrintDialog::PrintPageRange), c.pageRange);
            if (c.selection) {
                EXPECT_EQ(p->printRange(), QAbstractPrintDialog::Selection);
            }
        });
        EXPECT_FALSE(holder.showPrinter(DialogId::CommonDialog2, printer));
        EXPECT_TRUE(seen);
    }
}

}  // namespace
