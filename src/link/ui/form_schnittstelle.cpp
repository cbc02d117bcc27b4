/*
 * Shows two radio options for the serial port and a close button, and passes clicks on to the
 * portChosen and closeClicked callbacks, which the owner sets after construction. markOptions
 * changes the marked option from outside without those callbacks running.
 */
#include "link/ui/form_schnittstelle.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/ui/qcolour.h"
#include "common/ui/theme_icons.h"
#include "common/ui/twips_widget.h"

Form_Schnittstelle::Form_Schnittstelle(const QString& comPort, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Serielle Schittstelle"));
    auto* layout = new QHBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Schnittstelle"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(frame);
    comm1_ = new QRadioButton(QStringLiteral("COM1"), frame);
    comm1_->setObjectName(QStringLiteral("Option_Comm1"));
    comm2_ = new QRadioButton(QStringLiteral("COM2"), frame);
    comm2_->setObjectName(QStringLiteral("Option_Comm2"));
    frameLayout->addWidget(comm1_);
    frameLayout->addWidget(comm2_);
    layout->addWidget(frame, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("Command_Schließen"));
    close->setFixedSize(twipsSize(close, 495, 495));
    setPicture(close, QStringLiteral("window-close"), QStringLiteral("X"));
    layout->addWidget(close, 0, Qt::AlignTop);
    // COM1 is marked first, so that a port text other than "1" or "2" still leaves one option
    // checked.
    comm1_->setChecked(true);
    markOptions(comPort);

    // Only a user click reaches a callback, and only when that callback is set; setChecked does
    // not emit clicked.
    connect(comm1_, &QRadioButton::clicked, this, [this] {
        if (portChosen)
            portChosen(1);
    });
    connect(comm2_, &QRadioButton::clicked, this, [this] {
        if (portChosen)
            portChosen(2);
    });
    connect(close, &QToolButton::clicked, this, [this] {
        if (closeClicked)
            closeClicked();
    });
}

void Form_Schnittstelle::markOptions(const QString& comPort)
{
    const QSignalBlocker b1(comm1_);
    const QSignalBlocker b2(comm2_);
    // Any text other than "1" or "2" leaves the current mark as it is.
    if (comPort == QStringLiteral("1"))
        comm1_->setChecked(true);
    else if (comPort == QStringLiteral("2"))
        comm2_->setChecked(true);
}
