/*
 * Helpers that build the parameter pages' controls. Each creates a widget under its parent and
 * sets its objectName, its design size in twips through twipsX and twipsY, and its design colour
 * through toQColor. pageTextBox is the base that displayBox builds on. frameContentRect supplies
 * the rectangle that keepBelowCaption lines a frame's direct children up against, so it gives a
 * useful result only once those children have been placed.
 */
#include "pages/ui/page_widgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"

namespace {
// White is the design colour for both the value boxes' Base role and the unit labels' Window role.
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
    // The style draws the button's bevel, focus and pressed state from an option with no text. The
    // caption is then drawn by hand so that it can wrap. It is inset by 3 pixels at the sides and
    // 2 at the top and bottom, and coloured with the ButtonText colour of the active or disabled
    // group.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // With the text left in, the style would also draw the caption as a single line under the
        // wrapped one.
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        p.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

// Copies the widget's current palette and changes only the given role, so other roles set earlier
// on the widget stay as they are.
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
    // displayBox starts from a complete value box, so it keeps the centred text and the 735-twip
    // width. Its Base role is then repainted from white to `back`.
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
    // Marking a box as not too short sets it to the application palette's Base. This is not
    // necessarily the white that pageTextBox gave the box.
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

QRect frameContentRect(const QGroupBox* frame)
{
    // The option is filled in the same way QGroupBox fills its own, so the style returns the same
    // content rectangle it uses when painting the frame.
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    // The label subcontrol is added only when the frame has a caption, so an untitled frame's
    // content rectangle does not leave room for a caption.
    if (!frame->title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                          QStyle::SC_GroupBoxContents, frame);
}

void keepBelowCaption(QGroupBox* frame)
{
    const QRect content = frameContentRect(frame);
    const QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The search for the highest control starts at the content's bottom. With no controls, `down`
    // is then zero or negative, and the isEmpty test returns either way.
    int top = content.bottom();
    for (const QWidget* w : controls)
        top = std::min(top, w->y());
    // For example, if the content starts at y 18 and the highest control sits at y 8, every
    // control moves 10 down together, which keeps their spacing.
    const int down = content.top() - top;
    if (controls.isEmpty() || down <= 0)
        return;
    for (QWidget* w : controls) {
        w->move(w->x(), w->y() + down);
        const int over = w->geometry().bottom() - content.bottom();
        // A control that now reaches, say, 4 pixels past the content's bottom is shortened by 4
        // only if its minimum height allows it. Otherwise it keeps its height and stays over the
        // edge.
        if (over > 0 && w->minimumHeight() <= w->height() - over)
            w->resize(w->width(), w->height() - over);
    }
}

QPushButton* pageButton(const QString& name, const QString& caption, BgrColour back,
                        QWidget* parent)
{
    auto* button = new WrappingButton(caption, parent);
    button->setObjectName(name);
    // The colour goes into a style sheet rather than the palette, because the style would not
    // paint a push button's background from the palette.
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(back).name()));
    return button;
}

void placeAt(QWidget* w, int xTwips, int yTwips)
{
    w->move(twipsX(w, xTwips), twipsY(w, yTwips));
    // adjustSize runs after the move, so the position comes from the design twips and the size
    // from the widget's own size hint.
    w->adjustSize();
}

void setUpPageWindow(QWidget* page, const QString& caption, int widthTwips, int heightTwips)
{
    page->setWindowTitle(caption);
    // CustomizeWindowHint turns off the default decorations, so only the title bar hint listed
    // here is requested.
    page->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    page->setFixedSize(twipsSize(page, widthTwips, heightTwips));
}
