/*
 * Creates the plain controls of the parameter pages with their objectName set, fixed widths
 * converted from design twips and white backgrounds, and sets up a page's fixed window.
 */
#include "pages_travel/ui/page_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"

namespace {
constexpr BgrColour White = 0xFFFFFF;
constexpr int BoxWidthTwips = 735;

// The palette is copied, changed in one role and set back, so every other role keeps its inherited
// colour; edit fields use Base, labels Window.
void paintWhite(QWidget* w, QPalette::ColorRole role)
{
    QPalette p = w->palette();
    p.setColor(role, toQColor(White));
    w->setPalette(p);
}
}

QLineEdit* pageTextBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(twipsX(box, BoxWidthTwips));
    paintWhite(box, QPalette::Base);
    return box;
}

QLabel* unitLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(twipsX(label, BoxWidthTwips));
    // Without autoFillBackground a label does not paint its Window colour, so the white would not
    // show.
    label->setAutoFillBackground(true);
    paintWhite(label, QPalette::Window);
    return label;
}

QGroupBox* pageFrame(const QString& name, const QString& caption, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    return frame;
}

void setUpPageWindow(QWidget* page, const QString& caption, int widthTwips, int heightTwips)
{
    page->setWindowTitle(caption);
    page->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    page->setFixedSize(twipsSize(page, widthTwips, heightTwips));
}
