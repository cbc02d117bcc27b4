/*
 * Builds the help window: a frame with a close button above a disabled text box holding the help
 * text, with the click handed to the callback the creator passes. The window keeps no state;
 * hiding it is left to that callback.
 */
#include "mainwindow/ui/form_hilfe.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/help_text.h"
#include "common/ui/qcolour.h"
#include "common/ui/theme_icons.h"
#include "common/ui/twips_widget.h"

Form_Hilfe::Form_Hilfe(std::function<void()> onClose, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Hilfe"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* frameLayout = new QVBoxLayout(frame);
    auto* close = new QToolButton(frame);
    close->setObjectName(QStringLiteral("Command_Schließen"));
    // The close button is 495 twips square.
    close->setFixedSize(twipsSize(close, 495, 495));
    setPicture(close, QStringLiteral("window-close"), QStringLiteral("X"));
    close->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(0xFFC0C0).name()));
    frameLayout->addWidget(close, 0, Qt::AlignRight);
    layout->addWidget(frame);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text1"));
    // The help text has its CRLF line ends turned into LF for the plain-text box.
    text->setPlainText(helpText(false).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The box takes no input, but its text reads black on white like any other text.
    text->setEnabled(false);
    // The disabled-state colours are overridden, since the box is disabled.
    QPalette p = text->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    text->setPalette(p);
    layout->addWidget(text, 1);
    connect(close, &QToolButton::clicked, this, [onClose] {
        // An empty callback makes the button do nothing.
        if (onClose)
            onClose();
    });
}
