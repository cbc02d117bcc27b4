/*
 * Builds the real main window on a recording reporter and fake frame services, and checks that
 * appear() maximises it on the first call only, leaving a size the user restored on later calls.
 */
#include <gtest/gtest.h>

#include "fake_frame_services.h"
#include "mainwindow/ui/form_hauptfenster.h"
#include "support/recording_reporter.h"

TEST(MainWindowAppears, MaximisedOnlyWhenItFirstAppears)
{
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel model;
    CommandTable commands{model};
    FormRegistry forms;
    FakeFrameServices services;
    MainWindowLogic logic{ctx, model, services};
    Form_Hauptfenster main{ctx, model, commands, logic, forms};

    main.appear();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isMaximized());

    main.showNormal();   // the technician restores the window
    ASSERT_FALSE(main.isMaximized());
    main.appear();   // a later run of the start procedure
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.isMaximized());
}
