// Lorvex4: checks the parameter field tables, builds the program and runs it.
#include <QApplication>
#include <cstdio>

#include "common/ui/message_box_reporter.h"
#include "parameters/image_layout.h"
#include "program/ui/program.h"

int main(int argc, char** argv)
{
    // The parameter field tables must account for every image byte exactly once.
    if (const QStringList problems = checkImageLayout(); !problems.isEmpty()) {
        std::fprintf(stderr, "parameter field tables: %s\n",
                     qPrintable(problems.join(QStringLiteral("; "))));
        return 1;
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Lorvex4"));
    app.setQuitOnLastWindowClosed(false);

    MessageBoxReporter reporter;
    Program program(reporter);
    reporter.setParent(&program.mainWindow().window());
    reporter.setStartWindow(&program.link().startWindow());
    program.start();
    return app.exec();
}
