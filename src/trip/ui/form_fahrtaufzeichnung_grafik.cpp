/*
 * Builds the graph window over a TripGraph: two picture boxes draw the curves and the signal
 * strip, and the other controls show the graph's caption, message, direction, progress and option
 * flags. A click on any option box writes all three flags to the graph; the graph's listener then
 * calls refresh, which copies its whole state into the controls and repaints both pictures.
 * Positions are worked out from twips again on every resize, so the curve picture takes up any
 * change in height.
 */
#include "trip/ui/form_fahrtaufzeichnung_grafik.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <algorithm>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "trip/ui/trip_picture.h"

namespace {
QCheckBox* optionBox(QWidget* parent, const char* name, const char* caption, BgrColour colour)
{
    auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    c->setPalette(p);
    return c;
}
}

Form_Fahrtaufzeichnung_Grafik::Form_Fahrtaufzeichnung_Grafik(TripGraph& graph, QWidget* parent)
    : QWidget(parent), graph_(graph)
{
    setObjectName(FormName::Fahrtaufzeichnung_Grafik);
    setFixedSize(twipsSize(this, 11595, 7245));
    // Label13 is a child of the curve picture and lets mouse events through to it, so clicks on
    // the message still reach the picture.
    picture1_ = new TripPictureBox(graph, TripPicture::Curves, this);
    label13_ = new QLabel(picture1_);
    label13_->setObjectName(QStringLiteral("Label13"));
    label13_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture2_ = new TripPictureBox(graph, TripPicture::Signals, this);

    check10_ = optionBox(this, "Check10", " I ", 0x80FF);
    check9_ = optionBox(this, "Check9", " U ", 0xFF00FF);
    check8_ = optionBox(this, "Check8", " UZK", 0x8000);
    // Whichever box is clicked, all three flags are sent together, not just its own change.
    for (QCheckBox* c : {check8_, check9_, check10_})
        connect(c, &QCheckBox::clicked, this, [this] { optionClicked(); });

    directionLabel_ = new QLabel(QStringLiteral("Fahrtrichtung:"), this);
    directionLabel_->setObjectName(QStringLiteral("Label_Richtung"));
    directionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    direction_ = new QLineEdit(this);
    direction_->setObjectName(QStringLiteral("Text_Richtung"));
    direction_->setReadOnly(true);
    direction_->setAlignment(Qt::AlignCenter);
    direction_->setToolTip(QStringLiteral("Richtung"));
    QPalette white = direction_->palette();
    white.setColor(QPalette::Base, Qt::white);
    direction_->setPalette(white);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    placeControls();

    QPointer<Form_Fahrtaufzeichnung_Grafik> self(this);
    graph_.listen([self] {
        if (self)
            self->refresh();
    });
    refresh();
}

void Form_Fahrtaufzeichnung_Grafik::placeControls()
{
    // The designed places, for an inside of 11595 x 7245 twips. The pictures span the whole
    // width; the bottom row keeps its distance to the bottom edge and the curve picture takes
    // up what a smaller or larger inside gives or takes.
    const auto x = [this](int twips) { return twipsX(this, twips); };
    const auto y = [this](int twips) { return twipsY(this, twips); };
    // The bottom row keeps 405 twips to the bottom edge and the strip starts 960 twips above the
    // row; at the design height of 7245 that puts the row at 6840 and the strip at 5880.
    const int row = height() - y(7245 - 6840);
    const int strip = row - y(6840 - 5880);
    picture2_->setGeometry(0, strip, width(), y(855));
    const int top = y(120);
    // The curve picture runs from 120 twips down to 15 twips into the strip, at least one pixel
    // high; at design height that is 5880 + 15 - 120 = 5775 twips.
    picture1_->setGeometry(0, top, width(), std::max(1, strip + y(15) - top));
    // Label13 keeps 375 twips above the curve picture's bottom, so it moves with the picture's
    // height.
    label13_->setGeometry(x(4200), picture1_->height() - y(5775 - 5400), x(3375), y(255));
    check10_->setGeometry(x(120), row, x(615), y(255));
    check9_->setGeometry(x(960), row, x(615), y(255));
    check8_->setGeometry(x(1800), row, x(855), y(255));
    // Right-aligned up to the direction box; it may start left of its design place, where
    // there is room after " UZK", so the text is never cut at larger fonts.
    directionLabel_->setGeometry(x(2700), row, x(1275), y(255));
    direction_->setGeometry(x(4080), row, x(735), y(285));
    progress_->setGeometry(x(4920), row, x(5535), y(315));
}

void Form_Fahrtaufzeichnung_Grafik::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void Form_Fahrtaufzeichnung_Grafik::optionClicked()
{
    GraphOptions o;
    o.dcLink = check8_->isChecked();
    o.motorVoltage = check9_->isChecked();
    o.motorCurrent = check10_->isChecked();
    graph_.setOptions(o);
}

bool Form_Fahrtaufzeichnung_Grafik::takeLanguageRow(const QString& control, TextProperty property,
                                                    const QVariant& value)
{
    // Only the form's own caption (empty control name) is taken; every other row is left to the
    // caller by returning false.
    if (!control.isEmpty() || property != TextProperty::Caption)
        return false;
    graph_.setCaption(value.toString());
    return true;
}

void Form_Fahrtaufzeichnung_Grafik::refresh()
{
    setWindowTitle(graph_.caption());
    label13_->setText(graph_.label13());
    direction_->setText(graph_.direction());
    progress_->setValue(graph_.progress());
    progress_->setVisible(graph_.progressVisible());
    const GraphOptions& o = graph_.options();
    // setChecked does not emit clicked, so refresh never loops back into optionClicked.
    check8_->setChecked(o.dcLink);
    check9_->setChecked(o.motorVoltage);
    check10_->setChecked(o.motorCurrent);
    picture1_->update();
    picture2_->update();
}
