// What the start procedure writes into the main window's windows through the host it calls:
// the about window's version and build lines, and the status display loaded with every box
// emptied. Each whether the window exists already or is created afterwards.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "common/frame_names.h"
#include "common/ui/painted_field.h"
#include "link/startup_services.h"
#include "mainwindow/status_display_model.h"
#include "mainwindow/ui/form_statusanzeige.h"
#include "built_program.h"
#include "program/ui/program.h"
#include "support/recording_reporter.h"

namespace {

// Fixture for the start procedure's writes: each test builds the program through BuiltProgram and
// drives the main window only through its StartupHost face, the interface the start procedure
// calls.
class StartUpWrites : public BuiltProgram {
protected:
    void freshProgram() { buildProgram(); }
    // The main window seen as StartupHost, so the test calls exactly what the start procedure
    // calls.
    StartupHost& host() { return program->mainWindow(); }
    QString label(QWidget* window, const char* name)
    {
        // A missing label yields "<no Label2>" and the like, so a failed comparison names the
        // absent control instead of dereferencing null.
        auto* l = window->findChild<QLabel*>(QString::fromUtf8(name));
        return l ? l->text() : QStringLiteral("<no %1>").arg(QString::fromUtf8(name));
    }
};

TEST_F(StartUpWrites, TheAboutWindowShowsTheVersionAndBuildLines)
{
    // Pass false leaves the window for form() to create after the write, so the texts must be kept
    // until the window is made; pass true writes into a window that already exists.
    for (const bool createdFirst : {false, true}) {
        SCOPED_TRACE(createdFirst ? "about window created first" : "about window created after");
        freshProgram();
        if (createdFirst) {
            // form() creates the window if need be, so after this the write goes into a live
            // window.
            ASSERT_NE(program->forms().form(FormName::Programminfo), nullptr);
        }
        host().setAboutVersionTexts(QStringLiteral("4.3.5"), QStringLiteral("20. März 2002"));
        QWidget* about = program->forms().form(FormName::Programminfo);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(label(about, "Label2"), QStringLiteral("4.3.5"));
        EXPECT_EQ(label(about, "Label7"), QStringLiteral("20. März 2002"));

        // A second start writes its own lines over the first.
        host().setAboutVersionTexts(QStringLiteral("4.3.6"), QStringLiteral("1. April 2002"));
        EXPECT_EQ(label(about, "Label2"), QStringLiteral("4.3.6"));
        EXPECT_EQ(label(about, "Label7"), QStringLiteral("1. April 2002"));
    }
}

TEST_F(StartUpWrites, TheStatusDisplayIsLoadedWithEveryBoxEmptied)
{
    for (const bool createdFirst : {false, true}) {
        SCOPED_TRACE(createdFirst ? "status display created first" : "status display not yet created");
        freshProgram();
        StatusDisplayModel& display = program->mainWindow().live().display();
        for (const QString& box : StatusBox::all())
            display.setText(box, QStringLiteral("x ") + box);
        // Pushes the filled texts out, so a status window created first starts by showing them.
        display.changed();
        if (createdFirst) {
            ASSERT_NE(program->forms().form(FormName::Statusanzeige), nullptr);
        }

        host().clearStatusDisplayFields();

        // existing() does not create the window, so a non-null result shows that
        // clearStatusDisplayFields itself loaded it.
        auto* status = static_cast<Form_Statusanzeige*>(
            program->forms().existing(FormName::Statusanzeige));
        ASSERT_NE(status, nullptr) << "the start procedure loads the status display";
        for (const QString& box : StatusBox::all()) {
            EXPECT_EQ(display.text(box), QString()) << box.toStdString();
            // The time box is shown on the window's clock rather than in a line edit, so it is
            // read there.
            if (box == StatusBox::Zeit)
                EXPECT_EQ(status->clock()->text(), QString());
            else if (QLineEdit* shown = status->box(box))
                EXPECT_EQ(shown->text(), QString()) << box.toStdString();
            else
                ADD_FAILURE() << "no box " << box.toStdString();
        }
    }
}

}  // namespace
