#include "pages/ui/page_widgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"

namespace {
constexpr BgrColour White = 0xFFFFFF;
constexpr BgrColour TooShortRed = 0x0000FF;
constexpr int BoxWidthTwips = 735;

// A push button whose caption wraps within the button.
class WrappingButton : public QPushButton {
public:
    WrappingButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
    {
        // Tells a reader of the window that the caption may take several lines.
        setProperty("wordWrap", true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        p.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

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

QLineEdit* displayBox(const QString& name, BgrColour back, QWidget* parent)
{
    QLineEdit* box = pageTextBox(name, parent);
    box->setReadOnly(true);
    box->setCursor(Qt::ArrowCursor);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, toQColor(back));
    box->setPalette(p);
    return box;
}

void markTooShort(QLineEdit* box, bool tooShort)
{
    // Every controller-status record marks the boxes: an unchanged mark leaves the box alone.
    const QColor base = tooShort ? toQColor(TooShortRed) : QApplication::palette().color(QPalette::Base);
    if (box->palette().color(QPalette::Base) == base)
        return;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, base);
    box->setPalette(p);
}

QLabel* pageLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel* unitLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(twipsX(label, BoxWidthTwips));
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

QPushButton* pageButton(const QString& name, const QString& caption, BgrColour back,
                        QWidget* parent)
{
    auto* button = new WrappingButton(caption, parent);
    button->setObjectName(name);
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(back).name()));
    return button;
}

void placeAt(QWidget* w, int xTwips, int yTwips)
{
    w->move(twipsX(w, xTwips), twipsY(w, yTwips));
    w->adjustSize();
}

void setUpPageWindow(QWidget* page, const QString& caption, int widthTwips, int heightTwips)
{
    page->setWindowTitle(caption);
    page->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    page->setFixedSize(twipsSize(page, widthTwips, heightTwips));
}
