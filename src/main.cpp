#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <cstdio>

#include "parameters/image_layout.h"

int main(int argc, char** argv)
{
    // The parameter field tables must account for every image byte exactly once.
    if (const QStringList problems = checkImageLayout(); !problems.isEmpty()) {
        std::fprintf(stderr, "parameter field tables: %s\n",
                     qPrintable(problems.join(QStringLiteral("; "))));
        return 1;
    }
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Lorvex4"));
    frame.setCentralWidget(new QMdiArea(&frame));
    frame.showMaximized();
    return app.exec();
}
