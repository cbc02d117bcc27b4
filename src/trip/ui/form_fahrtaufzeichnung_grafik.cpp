#include "trip/ui/form_fahrtaufzeichnung_grafik.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>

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
    setObjectName(QStringLiteral("Form_Fahrtaufzeichnung_Grafik"));
    setFixedSize(twipsSize(this, 11595, 7245));
    auto place = [this](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(twipsX(this, x), twipsY(this, y), twipsX(this, width), twipsY(this, height));
    };

    picture1_ = new TripPictureBox(graph, TripPicture::Curves, this);
    place(picture1_, 0, 120, 11595, 5775);
    label13_ = new QLabel(picture1_);
    label13_->setObjectName(QStringLiteral("Label13"));
    label13_->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(label13_, 4200, 5400, 3375, 255);
    picture2_ = new TripPictureBox(graph, TripPicture::Signals, this);
    place(picture2_, 0, 5880, 11595, 855);

    check10_ = optionBox(this, "Check10", " I ", 0x80FF);
    place(check10_, 120, 6840, 615, 255);
    check9_ = optionBox(this, "Check9", " U ", 0xFF00FF);
    place(check9_, 960, 6840, 615, 255);
    check8_ = optionBox(this, "Check8", " UZK", 0x8000);
    place(check8_, 1800, 6840, 855, 255);
    for (QCheckBox* c : {check8_, check9_, check10_})
        connect(c, &QCheckBox::clicked, this, [this] { optionClicked(); });

    auto* label = new QLabel(QStringLiteral("Fahrtrichtung:"), this);
    label->setObjectName(QStringLiteral("Label_Richtung"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned up to the direction box; it may start left of its design place, where
    // there is room after " UZK", so the text is never cut at larger fonts.
    place(label, 2700, 6840, 1275, 255);
    direction_ = new QLineEdit(this);
    direction_->setObjectName(QStringLiteral("Text_Richtung"));
    direction_->setReadOnly(true);
    direction_->setAlignment(Qt::AlignCenter);
    direction_->setToolTip(QStringLiteral("Richtung"));
    QPalette white = direction_->palette();
    white.setColor(QPalette::Base, Qt::white);
    direction_->setPalette(white);
    place(direction_, 4080, 6840, 735, 285);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    place(progress_, 4920, 6840, 5535, 315);

    QPointer<Form_Fahrtaufzeichnung_Grafik> self(this);
    graph_.listen([self] {
        if (self)
            self->refresh();
    });
    refresh();
}

void Form_Fahrtaufzeichnung_Grafik::optionClicked()
{
    GraphOptions o;
    o.dcLink = check8_->isChecked();
    o.motorVoltage = check9_->isChecked();
    o.motorCurrent = check10_->isChecked();
    graph_.setOptions(o);
}

void Form_Fahrtaufzeichnung_Grafik::refresh()
{
    setWindowTitle(graph_.caption());
    label13_->setText(graph_.label13());
    direction_->setText(graph_.direction());
    progress_->setValue(graph_.progress());
    progress_->setVisible(graph_.progressVisible());
    const GraphOptions& o = graph_.options();
    check8_->setChecked(o.dcLink);
    check9_->setChecked(o.motorVoltage);
    check10_->setChecked(o.motorCurrent);
    picture1_->update();
    picture2_->update();
}
