// The whole program built in a test, with its settings file in a folder of its own and its
// boxes recorded.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "program/ui/program.h"
#include "support/recording_reporter.h"

class BuiltProgram : public ::testing::Test {
protected:
    RecordingReporter reporter;
    QTemporaryDir dir;
    std::unique_ptr<Program> program;

    QString settingsPath() const { return dir.filePath(QStringLiteral("korqmt4.ini")); }
    // The program built anew (the one before is gone first), reading the settings file as it is.
    void buildProgram()
    {
        program.reset();
        ASSERT_TRUE(dir.isValid());
        program = std::make_unique<Program>(reporter, settingsPath());
    }
};
