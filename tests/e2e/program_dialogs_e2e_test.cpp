// The program's file dialogs: Qt's own, in the language the program shows, opening in the trip
// folder for trip files and in the folder last used for parameter sets and event logs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "program_fixture.h"
#include "trip/trip_files.h"
#include "support/modal_watch.h"

namespace {

// Filled by answerNextFileDialog from the dialog it meets: the folder it opened in and the texts
// of its look-in label and its cancel button. A text stays empty when the dialog has no child of
// that object name.
struct Seen {
    QString folder, lookIn, cancel;
};

// Looks at the next file dialog, then picks `choose` in it or, without one, cancels it.
void answerNextFileDialog(Seen& seen, const QString& choose = QString())
{
    // The callback takes `seen` by reference, so the Seen must still live when the dialog opens.
    // The loop below keeps it alive across step.open(), inside which the modal dialog runs.
    whenModalOpen<QFileDialog>([&seen, choose](QFileDialog* f) {
        seen.folder = f->directory().absolutePath();
        // Both children are looked up by object name inside the dialog. When either is absent, its
        // text stays empty and the German or English text checks below fail.
        if (auto* l = f->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            seen.lookIn = l->text();
        if (auto* box = f->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            seen.cancel = box->button(QDialogButtonBox::Cancel)->text();
        if (choose.isEmpty()) {
            f->reject();
        } else {
            f->selectFile(choose);
            QMetaObject::invokeMethod(f, "accept");
        }
    });
}

TEST_F(ProgramE2E, FileDialogsOpenWhereTheirFilesLiveInTheProgramsLanguage)
{
    program->start();
    // The start window's load names the trip folder; the settings file says German.
    ASSERT_TRUE(runUntil([&] { return p->program.trip().settings().folder() == tripFolder(); }, 3000));
    ASSERT_TRUE(runUntil([&] { return program->texts().qtCatalogue().germanInstalled(); }, 3000));
    // The trip dialogs are expected to open in this folder, so it must exist before the first
    // step.
    ASSERT_TRUE(QDir().mkpath(tripFolder()));
    // Made absolute to match seen.folder, which comes from the dialog's absolutePath().
    const QString root = QDir(dir.path()).absolutePath();
    const QString sets = root + QStringLiteral("/Sätze");
    const QString logs = root + QStringLiteral("/Logs");
    ASSERT_TRUE(QDir().mkpath(sets));
    ASSERT_TRUE(QDir().mkpath(logs));

    MainWindowModule& main = program->mainWindow();
    const QString setFilter = QStringLiteral("(*.ap4) |*.ap4|");
    const QString textFilter = QStringLiteral("(*.txt) |*.txt|");
    struct Step {
        const char* name;
        std::function<void()> open;
        QString folder, choose;
    };
    // The order matters. The parameter and event-log dialogs start at root. A save into Sätze
    // moves only the parameter dialogs there, and a save into Logs moves only the event-log
    // dialogs. The trip dialogs stay in the trip folder throughout.
    const Step steps[] = {
        {"trip save", [&] { main.saveTripFile(TripSaveFilter, QStringLiteral("Fahrt-1")); }, tripFolder(), {}},
        {"trip open", [&] { main.openTripFile(TripOpenFilter); }, tripFolder(), {}},
        {"trip export", [&] { main.saveExportFile(textFilter, QStringLiteral("Kurve-1")); }, tripFolder(), {}},
        {"parameter open", [&] { main.openParameterFile(setFilter); }, root, {}},
        {"event-log open", [&] { program->eventLog().files().open(); }, root, {}},
        {"parameter save into Sätze", [&] { main.saveParameterFile(setFilter, QStringLiteral("Satz")); },
         root, sets + QStringLiteral("/Satz.ap4")},
        {"parameter open after it", [&] { main.openParameterFile(setFilter); }, sets, {}},
        {"event-log save into Logs", [&] { program->eventLog().files().save(); }, root,
         logs + QStringLiteral("/Errorlog-1")},
        {"event-log open after it", [&] { program->eventLog().files().open(); }, logs, {}},
        {"trip open after both", [&] { main.openTripFile(TripOpenFilter); }, tripFolder(), {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Seen seen;
        // The answer is arranged before step.open(), since the modal dialog blocks inside that
        // call.
        answerNextFileDialog(seen, step.choose);
        step.open();
        EXPECT_EQ(seen.folder.toStdString(), step.folder.toStdString());
        EXPECT_EQ(seen.lookIn, QStringLiteral("Suchen in:"));
        EXPECT_EQ(seen.cancel, QStringLiteral("Abbrechen"));
    }

    // In English Qt's texts follow; the folders stay.
    program->texts().Konfig_Englisch();
    Seen seen;
    answerNextFileDialog(seen);
    main.openParameterFile(setFilter);
    // The folder remembered from the save into Sätze outlasts the change of language.
    EXPECT_EQ(seen.folder, sets);
    EXPECT_EQ(seen.lookIn, QStringLiteral("Look in:"));
    EXPECT_EQ(seen.cancel, QStringLiteral("Cancel"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

}  // namespace
