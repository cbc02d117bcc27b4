#include "mainwindow/ui/form_programminfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/ui/twips_widget.h"

Form_Programminfo::Form_Programminfo(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Info über Lorvex4"));
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    grid->addWidget(label("Label4", QStringLiteral("Bedienprogramm für Korbelmatik Frequenzumformer vom Typ rzd....")), 0, 0, 1, 2);
    auto* image = new QFrame(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFrameShape(QFrame::Box);
    image->setFixedSize(twipsSize(image, 2895, 975));
    grid->addWidget(image, 0, 2);
    grid->addWidget(label("Label1", QStringLiteral("Version:")), 1, 0);
    grid->addWidget(label("Label2", QString()), 1, 1);
    grid->addWidget(label("Label6", QStringLiteral("Built:")), 2, 0);
    grid->addWidget(label("Label7", QString()), 2, 1);
    grid->addWidget(label("Label3", QStringLiteral("Service über den Hersteller")), 3, 0, 1, 3);
    grid->addWidget(label("Label5", QStringLiteral("Alle Rechte vorbehalten")), 4, 0, 1, 3);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(ok, 5, 2);
    connect(ok, &QPushButton::clicked, this, [onClose] {
        if (onClose)
            onClose();
    });
}
