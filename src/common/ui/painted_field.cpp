#include "common/ui/painted_field.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

PaintedField::PaintedField(QWidget* parent) : QWidget(parent)
{
    // The panel covers the whole rectangle: nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaintedField::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

bool PaintedField::setColours(const QColor& background, const QColor& foreground)
{
    if (background == background_ && foreground == foreground_)
        return false;
    background_ = background;
    foreground_ = foreground;
    update();
    return true;
}

const PaintedField::Glyph& PaintedField::glyph(QChar c)
{
    auto it = glyphs_.find(c.unicode());
    if (it == glyphs_.end()) {
        Glyph g;
        g.text = QStaticText(QString(c));
        g.text.setTextFormat(Qt::PlainText);
        g.text.prepare(QTransform(), font());
        g.advance = QFontMetricsF(font()).horizontalAdvance(c);
        it = glyphs_.insert(c.unicode(), g);
    }
    return *it;
}

void PaintedField::paintEvent(QPaintEvent*)
{
    ++paints_;
    QPainter p(this);
    p.fillRect(rect(), background_);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.rect = rect();
    panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    panel.palette.setColor(QPalette::Base, background_);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);

    if (text_.isEmpty())
        return;
    qreal width = 0;
    for (QChar c : text_)
        width += glyph(c).advance;
    const QRectF area = QRectF(rect()).adjusted(panel.lineWidth + 1, 0, -panel.lineWidth - 1, 0);
    const QFontMetricsF metrics(font());
    qreal x = area.left() + std::max<qreal>(0, (area.width() - width) / 2);
    const qreal y = (height() - metrics.height()) / 2;
    p.setClipRect(area);
    p.setPen(foreground_);
    p.setFont(font());
    for (QChar c : text_) {
        const Glyph& g = glyph(c);
        p.drawStaticText(QPointF(x, y), g.text);
        x += g.advance;
    }
}

void PaintedField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        glyphs_.clear();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

QSize PaintedField::sizeHint() const
{
    // As a line edit of the same font asks for.
    const QFontMetrics fm(font());
    const int h = std::max(fm.height(), 14) + 2;
    const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 + 4;
    QStyleOptionFrame opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, h), this);
}

QSize PaintedField::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(QLatin1Char('x')) + 4, std::max(fm.height(), 14) + 2};
}
