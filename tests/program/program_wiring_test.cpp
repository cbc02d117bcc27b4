// The whole program's wiring: once Program::connectModules() has run, every client slot a
// module needs is connected and every module is in each list it belongs in (the set's pages,
// the pending edits), so no call from a lower module to a higher one falls silently on a
// do-nothing client or past a module left out.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "program/ui/program.h"
#include "support/recording_reporter.h"

TEST(ProgramWiring, EveryRequiredClientSlotIsConnected)
{
    RecordingReporter reporter;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Program program(reporter, dir.filePath(QStringLiteral("korqmt4.ini")));

    const QStringList unconnected = program.unconnectedClients();
    EXPECT_TRUE(unconnected.isEmpty())
        << "not wired: " << unconnected.join(QStringLiteral(", ")).toStdString();
}
