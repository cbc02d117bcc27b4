/*
 * Paints a read-only field from two caches: one panel pixmap per background colour, and one
 * prepared QStaticText with its advance per character. setText and setColours schedule a repaint
 * only when a value actually changed. paintEvent copies the cached panel, sums the cached advances
 * to centre the text, and draws glyph after glyph clipped inside the frame. changeEvent empties
 * the glyph cache on a font change and the panel cache on a style, palette or enabled change, so
 * the next paint rebuilds them.
 */
#include "common/ui/painted_field.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>

PaintedField::PaintedField(QWidget* parent) : QWidget(parent)
{
    // The panel covers the whole rectangle: nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The field never takes the keyboard and shows no text cursor; it keeps one height and
    // stretches in width.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaintedField::setText(const QString& text)
{
    // Writing the same text again returns before update(), so a poll that repeats its value causes
    // no paint and paintCount stays put.
    if (text == text_)
        return;
    text_ = text;
    update();
}

bool PaintedField::setColours(const QColor& background, const QColor& foreground)
{
    // The return value tells the caller whether a repaint was scheduled.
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
        // The static text is laid out once here in the widget's font, and the advance is measured
        // in that same font, so summing advances gives the drawn width.
        g.text.prepare(QTransform(), font());
        g.advance = QFontMetricsF(font()).horizontalAdvance(c);
        it = glyphs_.insert(c.unicode(), g);
    }
    return *it;
}

const QPixmap& PaintedField::panel(int lineWidth)
{
    // The style's line-edit panel is costly to draw (rounded, antialiased): it is drawn once
    // for each background colour and size and then copied.
    const QRgb key = background_.rgba();
    auto it = panels_.find(key);
    const qreal ratio = devicePixelRatioF();
    // A cached panel is reused only at the widget's current size and device pixel ratio; a resize
    // or a move to another screen redraws it under the same key.
    if (it == panels_.end() || it->deviceIndependentSize() != QSizeF(size())
        || it->devicePixelRatio() != ratio) {
        // When 8 panels are held and another one must be drawn, all of them go and the cache
        // refills from empty.
        if (panels_.size() >= 8)
            panels_.clear();
        // The pixmap is in device pixels: a 100x20 field at ratio 2 gets 200x40, drawn back at
        // 100x20.
        QPixmap pixmap((QSizeF(size()) * ratio).toSize());
        pixmap.setDevicePixelRatio(ratio);
        // Filling first gives the area outside the style's frame the field's background.
        pixmap.fill(background_);
        QPainter p(&pixmap);
        QStyleOptionFrame option;
        option.initFrom(this);
        option.rect = rect();
        option.lineWidth = lineWidth;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
        // The style fills the panel from the Base colour, so it is set to this field's background.
        option.palette.setColor(QPalette::Base, background_);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
        p.end();
        it = panels_.insert(key, pixmap);
    }
    return *it;
}

void PaintedField::paintEvent(QPaintEvent*)
{
    ++paints_;
    QPainter p(this);
    const int lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    p.drawPixmap(0, 0, panel(lineWidth));

    if (text_.isEmpty())
        return;
    qreal width = 0;
    for (QChar c : text_)
        width += glyph(c).advance;
    // The text area is the rectangle less the frame line and one pixel on each side.
    const QRectF area = QRectF(rect()).adjusted(lineWidth + 1, 0, -lineWidth - 1, 0);
    const QFontMetricsF metrics(font());
    // Area 100 wide and text 60 wide: the text starts 20 in. Text wider than the area starts at
    // its left edge and the clip cuts off its right end.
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
        // Glyphs were prepared and measured in the old font, and both size hints depend on the
        // font.
        glyphs_.clear();
        updateGeometry();
        update();
    }
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::EnabledChange) {
        // initFrom copies style, palette and enabled state into each panel, so every panel drawn
        // with the old ones is stale.
        panels_.clear();
        update();
    }
    QWidget::changeEvent(event);
}

QSize PaintedField::sizeHint() const
{
    // As a line edit of the same font asks for.
    const QFontMetrics fm(font());
    // A font 13 pixels high gives 14 + 2 = 16.
    const int h = std::max(fm.height(), 14) + 2;
    // An 'x' 6 pixels wide gives 6 * 17 + 4 = 106; sizeFromContents then adds the style's frame
    // around it.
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
