/*
 * Builds the main window from a context, model, fake services and logic, then checks that
 * StartupViewQt maximises it only on the first showMainWindow. A later call shows the window again
 * but keeps the size the technician restored.
 */
#include <gtest/gtest.h>

#include "fake_frame_services.h"
#include "link/ui/form_startseite.h"
#include "link/ui/startup_view_qt.h"
#include "mainwindow/ui/form_hauptfenster.h"
#include "support/recording_reporter.h"

TEST(StartupViewQt, MainWindowIsMaximisedOnlyWhenItFirstAppears)
{
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel model;
    FakeFrameServices services;
    MainWindowLogic logic{ctx, model, services};
    Form_Hauptfenster main{ctx, model, logic};
    Form_Startseite start;
    StartupViewQt view{start, main};

    view.showMainWindow();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isMaximized());

    main.showNormal();   // the technician restores the window
    ASSERT_FALSE(main.isMaximized());
    view.showMainWindow();   // a later run of the start procedure
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.isMaximized());
}
