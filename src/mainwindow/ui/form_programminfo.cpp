/*
 * Builds the about box as a grid: a wrapped description beside a framed picture of the program
 * icon and name, fixed caption lines, two blank labels for version and build, and an OK button at
 * the bottom right. The version and build labels stay empty until setVersionTexts fills them. The
 * OK button only calls the onClose callback given at construction, so hiding the box is up to
 * whoever passed that callback.
 */
#include "mainwindow/ui/form_programminfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/ui/theme_icons.h"
#include "common/ui/twips_widget.h"

namespace {
// The picture of the about box: the program's icon and its name in a bordered frame.
QFrame* picture(QWidget* parent)
{
    // The frame has a fixed size of 2895 x 975 twips, converted by twipsSize for this widget, so
    // the icon and the name row must fit inside it.
    auto* image = new QFrame(parent);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFrameShape(QFrame::Box);
    image->setFixedSize(twipsSize(image, 2895, 975));
    auto* row = new QHBoxLayout(image);
    row->setContentsMargins(6, 2, 6, 2);
    auto* icon = new QLabel(image);
    icon->setPixmap(programIcon().pixmap(48, 48));
    row->addWidget(icon);
    auto* name = new QLabel(QStringLiteral("Lorvex4"), image);
    QFont font(QStringLiteral("Times New Roman"), 20, QFont::Bold);
    name->setFont(font);
    name->setStyleSheet(QStringLiteral("color: #8080ff;"));
    row->addWidget(name, 1, Qt::AlignCenter);
    return image;
}
}

Form_Programminfo::Form_Programminfo(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Info über Lorvex4"));
    auto* grid = new QGridLayout(this);
    // Only column 1 stretches, so extra width goes to the version and build texts while the
    // captions and the picture keep their size.
    grid->setColumnStretch(1, 1);
    // Each label is parented to the form, so the form owns it, and each gets its own object name
    // so the captions can be told apart by name.
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // The description at the top left, wrapped beside the picture at the top right.
    QLabel* description =
        label("Label4", QStringLiteral("Bedienprogramm für Korbelmatik Frequenzumformer vom Typ rzd...."));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(description, 0, 0, 1, 2);
    grid->addWidget(picture(this), 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(label("Label1", QStringLiteral("Version:")), 1, 0);
    version_ = label("Label2", QString());
    grid->addWidget(version_, 1, 1, 1, 2);
    grid->addWidget(label("Label6", QStringLiteral("Built:")), 2, 0);
    built_ = label("Label7", QString());
    grid->addWidget(built_, 2, 1, 1, 2);
    grid->addWidget(label("Label3", QStringLiteral("Service über den Hersteller")), 3, 0, 1, 3);
    grid->addWidget(label("Label5", QStringLiteral("Alle Rechte vorbehalten")), 4, 0, 1, 3);
    // Row 5 stays empty and takes all the spare height, which pushes the OK button down to the
    // bottom edge.
    grid->setRowStretch(5, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(ok, 6, 2, Qt::AlignRight);
    // The callback is copied into the lambda, and an empty std::function is checked first, so a
    // box built without a callback just ignores the click.
    connect(ok, &QPushButton::clicked, this, [onClose] {
        if (onClose)
            onClose();
    });
}

// Both texts replace whatever is shown. The labels exist from the constructor on, so this can be
// called again at any time.
void Form_Programminfo::setVersionTexts(const QString& version, const QString& built)
{
    version_->setText(version);
    built_->setText(built);
}
