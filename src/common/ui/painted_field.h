#pragma once
// A read-only display field that paints itself: the sunken panel of a line edit filled with its
// background colour and its text centred in its text colour. It is for the fields the polling
// writes several times a second (the activity lamp, the clock): a new colour or text repaints its
// own rectangle only, with no palette change, no re-layout of the text and no cursor. The glyphs
// of the characters it has shown are kept, so a clock that moves on draws from the cache.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QWidget>

class PaintedField : public QWidget {
    Q_OBJECT
public:
    explicit PaintedField(QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);   // repaints only when the text differs

    QColor background() const { return background_; }
    QColor foreground() const { return foreground_; }
    // Returns whether anything changed.
    bool setColours(const QColor& background, const QColor& foreground);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // How often the field has painted itself (diagnostics and tests).
    int paintCount() const { return paints_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Glyph {
        QStaticText text;
        qreal advance = 0;
    };
    const Glyph& glyph(QChar c);
    const QPixmap& panel(int lineWidth);

    QString text_;
    QColor background_ = Qt::white;
    QColor foreground_ = Qt::black;
    QHash<char16_t, Glyph> glyphs_;
    QHash<QRgb, QPixmap> panels_;   // the panel drawn in each background colour
    int paints_ = 0;
};
