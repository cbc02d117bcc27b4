/*
 * Builds the fixed-size printer selection window from twips geometry: a list of printer names with
 * OK and ESC buttons. The form holds no choice logic. It reports the selected row, or -1, through
 * okClicked and cancellation through escClicked. The Escape key takes the same path as ESC.
 */
#include "eventlog_print/ui/form_drucker.h"

#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& text, BgrColour back,
                    int leftTwips, int topTwips)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twipsX(parent, leftTwips), twipsY(parent, topTwips), twipsX(parent, 1275),
                   twipsY(parent, 375));
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(toQColor(back).name()));
    return b;
}
}

Form_Drucker::Form_Drucker(const QStringList& printers, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Drucker ändern"));
    // The customize hint with only the title hint leaves out the close button, so the window is
    // left through OK or ESC.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsSize(this, 4680, 3195));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setGeometry(twipsX(this, 60), twipsY(this, 105), twipsX(this, 3075), twipsY(this, 2985));
    setPrinters(printers);

    QPushButton* ok = button(this, "Command1", QStringLiteral("OK"), 0x00FF00, 3285, 105);
    QPushButton* esc = button(this, "Command2", QStringLiteral("ESC"), 0x0000FF, 3285, 600);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (okClicked)
            okClicked(list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow() : -1);
    });
    connect(esc, &QPushButton::clicked, this, [this] {
        if (escClicked)
            escClicked();
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut works while focus is in the form or any child, such as the list.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, esc, &QPushButton::click);
}

void Form_Drucker::setPrinters(const QStringList& printers)
{
    list_->clear();
    list_->addItems(printers);
}
