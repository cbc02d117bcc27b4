/*
 * Lays out the efficiency window's value boxes, two vertical bars and three buttons, and keeps
 * them in step with an EfficiencyPage it is given by reference. Typing in the four run boxes and
 * the button clicks go straight to the page; bar moves and the payload and motor-efficiency
 * entries go to it as well, with the result asked for only once a drag ends or an entry is taken.
 * The page's changed callback calls showModel, which copies the boxes' texts, both bars and the
 * two entry boxes back from the page. build must fill boxes_ and the member widgets before any
 * connection is made.
 */
#include "pages_motor/ui/form_wirkungsgradbestimmung.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages/ui/entry_watcher.h"
#include "pages/ui/page_widgets.h"

namespace {
constexpr BgrColour TakeOverBack = 0xC0FFC0;

QLineEdit* valueBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    font.setBold(true);
    box->setFont(font);
    box->setFixedWidth(twipsX(box, 1215));
    QPalette p = box->palette();
    p.setColor(QPalette::Base, toQColor(0xFFFFFF));
    box->setPalette(p);
    return box;
}

QLabel* label(const char* name, const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

// A caption over its box, the unit beside the box: rows `row` and `row + 1` of a frame's grid.
// The caption keeps to the bottom of its row, over its box, where a bar beside makes the row tall.
void addField(QGridLayout* grid, int row, QLabel* caption, QLineEdit* box, QLabel* unit)
{
    // The caption spans both columns, so a long caption does not widen the box's column.
    grid->addWidget(caption, row, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(box, row + 1, 0);
    grid->addWidget(unit, row + 1, 1);
}

QPushButton* takeOverButton(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    QPalette p = b->palette();
    p.setColor(QPalette::Button, toQColor(TakeOverBack));
    b->setPalette(p);
    b->setAutoFillBackground(true);
    return b;
}

// A vertical bar whose top end is `top` and bottom end `bottom` (top > bottom).
QScrollBar* verticalBar(const char* name, int top, int bottom, QWidget* parent)
{
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(QString::fromUtf8(name));
    // setRange takes the minimum first, hence bottom before top; inverting appearance and controls
    // puts the larger value at the top and makes the arrows and wheel move that way, so with a top
    // of 100 and a bottom of 0 the thumb at the top reads 100.
    bar->setRange(bottom, top);
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(true);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setFixedHeight(twipsY(bar, 1215));
    return bar;
}
}

Form_Wirkungsgradbestimmung::Form_Wirkungsgradbestimmung(EfficiencyPage& page, QWidget* parent)
    : QWidget(parent), page_(page)
{
    setObjectName(FormName::Wirkungsgradbestimmung);
    setWindowTitle(QStringLiteral("Lorvex4  -  Wirkungsgradbestimmung"));
    setFixedSize(twipsSize(this, 9450, 5355));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    build();

    // Only these four boxes report typing; the last-trip and result boxes are read-only, and the
    // payload and motor boxes go through the EntryWatchers below.
    for (EfficiencyBox b : {EfficiencyBox::EmptyPower, EfficiencyBox::EmptySpeed,
                            EfficiencyBox::LoadPower, EfficiencyBox::LoadSpeed}) {
        connect(box(b), &QLineEdit::textEdited, this,
                [this, b](const QString& text) { page_.setText(b, text); });
    }
    connect(emptyButton_, &QPushButton::clicked, this, [this] { page_.takeOverEmptyRun(); });
    connect(loadButton_, &QPushButton::clicked, this, [this] { page_.takeOverLoadedRun(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { page_.clearLastTrip(); });
    // While a thumb is dragged only the box follows; the result is computed once it is let go.
    connect(payloadBar_, &QScrollBar::valueChanged, this,
            [this](int v) { page_.setPayload(v, !payloadBar_->isSliderDown()); });
    // During a drag valueChanged asks for no result, so the release sends the final value once
    // more with the result requested; arrow and trough clicks are no drag, so valueChanged alone
    // asks for it then.
    connect(payloadBar_, &QScrollBar::sliderReleased, this,
            [this] { page_.setPayload(payloadBar_->value(), true); });
    connect(motorBar_, &QScrollBar::valueChanged, this,
            [this](int v) { page_.setMotorEfficiency(v, !motorBar_->isSliderDown()); });
    connect(motorBar_, &QScrollBar::sliderReleased, this,
            [this] { page_.setMotorEfficiency(motorBar_->value(), true); });
    // Each watcher hands its box's text to the page and passes on what the page's enter call
    // returns.
    new EntryWatcher(payloadBox_, [this] { return page_.enterPayload(payloadBox_->text()); });
    new EntryWatcher(motorBox_, [this] { return page_.enterMotorEfficiency(motorBox_->text()); });

    // The page calls back after each change; showModel also runs once now, so the window opens
    // with the page's values.
    page_.changed = [this] { showModel(); };
    showModel();
}

void Form_Wirkungsgradbestimmung::build()
{
    auto makeBox = [this](EfficiencyBox b, const char* name, QWidget* parent) {
        QLineEdit* e = valueBox(QString::fromUtf8(name), parent);
        // boxes_ is indexed by the EfficiencyBox value and showModel's loop reads every slot, so
        // each of these boxes is made here exactly once; payloadBox_ and motorBox_ are kept
        // outside it.
        boxes_[std::size_t(b)] = e;
        return e;
    };

    QGroupBox* last = pageFrame(QStringLiteral("Frame1"),
                                QStringLiteral("Meßwerte der letzten Fahrt:"), this);
    auto* g1 = new QGridLayout(last);
    addField(g1, 0, label("Label1", "P_zu  Motor:", last),
             makeBox(EfficiencyBox::LastPower, "Text1", last), label("Label2", "[kW]", last));
    addField(g1, 2, label("Label3", "v_IST:", last),
             makeBox(EfficiencyBox::LastSpeed, "Text2", last), label("Label4", "[m/s]", last));
    clearButton_ = new QPushButton(QStringLiteral("Löschen"), last);
    clearButton_->setObjectName(QStringLiteral("Command3"));
    g1->addWidget(clearButton_, 4, 0);
    g1->setRowStretch(5, 1);
    // The live status writes these two; they are not typed into.
    for (EfficiencyBox b : {EfficiencyBox::LastPower, EfficiencyBox::LastSpeed})
        box(b)->setReadOnly(true);

    QGroupBox* empty = pageFrame(QStringLiteral("Frame3"), QStringLiteral("Leerfahrt abwärts"), this);
    auto* g3 = new QGridLayout(empty);
    addField(g3, 0, label("Label5", "P_zu  Motor:", empty),
             makeBox(EfficiencyBox::EmptyPower, "Text3", empty), label("Label6", "[kW]", empty));
    addField(g3, 2, label("Label7", "v_IST:", empty),
             makeBox(EfficiencyBox::EmptySpeed, "Text4", empty), label("Label8", "[m/s]", empty));
    emptyButton_ = takeOverButton("Command1", "Meßwert übernehmen", empty);
    g3->addWidget(emptyButton_, 4, 0, 1, 2);
    g3->setRowStretch(5, 1);

    QGroupBox* load = pageFrame(QStringLiteral("Frame4"), QStringLiteral("Lastfahrt abwärts"), this);
    auto* g4 = new QGridLayout(load);
    addField(g4, 0, label("Label9", "P_zu  Motor:", load),
             makeBox(EfficiencyBox::LoadPower, "Text5", load), label("Label10", "[kW]", load));
    addField(g4, 2, label("Label11", "v_IST:", load),
             makeBox(EfficiencyBox::LoadSpeed, "Text6", load), label("Label12", "[m/s]", load));
    payloadBox_ = valueBox(QStringLiteral("Text7"), load);
    addField(g4, 4, label("Label13", "Zuladung:", load), payloadBox_, label("Label14", "[kg]", load));
    payloadBar_ = verticalBar("VScroll1", EfficiencyPage::PayloadTopKg,
                              EfficiencyPage::PayloadBottomKg, load);
    // The bar takes rows 4 and 5 of column 2, beside the payload caption and box, so the button
    // below spans all three columns.
    g4->addWidget(payloadBar_, 4, 2, 2, 1);
    loadButton_ = takeOverButton("Command2", "Meßwert übernehmen", load);
    g4->addWidget(loadButton_, 6, 0, 1, 3);
    g4->setRowStretch(7, 1);

    QGroupBox* motor = pageFrame(QStringLiteral("Frame6"), QStringLiteral("Wirkungsgrad_Motor:"), this);
    auto* g6 = new QGridLayout(motor);
    motorBox_ = valueBox(QStringLiteral("Text9"), motor);
    g6->addWidget(motorBox_, 0, 0);
    g6->addWidget(label("Label15", "[%]", motor), 0, 1);
    motorBar_ = verticalBar("VScroll2", EfficiencyPage::MotorTopPercent,
                            EfficiencyPage::MotorBottomPercent, motor);
    g6->addWidget(motorBar_, 0, 2);
    g6->setColumnStretch(3, 1);

    QGroupBox* result = pageFrame(QStringLiteral("Frame5"),
                                  QStringLiteral("Wirkungsgrad der Aufzugsanlage"), this);
    auto* g5 = new QGridLayout(result);
    QLineEdit* resultBox = makeBox(EfficiencyBox::Result, "Text8", result);
    resultBox->setReadOnly(true);
    g5->addWidget(resultBox, 0, 0);
    g5->addWidget(label("Label18", "[%]", result), 0, 1);
    g5->setColumnStretch(2, 1);

    // The last trip, the empty and the loaded run side by side; under them the motor's and the
    // installation's efficiency.
    auto* grid = new QGridLayout(this);
    grid->addWidget(last, 0, 0);
    grid->addWidget(empty, 0, 1);
    // The loaded-run frame spans both rows of column 2, so the motor and result frames sit under
    // the first two frames only.
    grid->addWidget(load, 0, 2, 2, 1);
    grid->addWidget(motor, 1, 0);
    grid->addWidget(result, 1, 1);
    grid->setRowStretch(2, 1);
}

void Form_Wirkungsgradbestimmung::showModel()
{
    // A box is set only where its text differs, so an unchanged box keeps its cursor and
    // selection.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const QString t = page_.text(EfficiencyBox(i));
        if (boxes_[i]->text() != t)
            boxes_[i]->setText(t);
    }
    {
        // The bars are moved with their signals blocked, so this update does not call setPayload
        // or setMotorEfficiency and come back through changed.
        const QSignalBlocker b1(payloadBar_);
        const QSignalBlocker b2(motorBar_);
        payloadBar_->setValue(page_.payloadKg());
        motorBar_->setValue(page_.motorEfficiencyPercent());
    }
    // An entry still being typed is checked when its box is left, not overwritten.
    if (!payloadBox_->isModified())
        payloadBox_->setText(QString::number(page_.payloadKg()));
    // setText clears isModified, so a box written here stays unmodified until it is typed into
    // again.
    if (!motorBox_->isModified())
        motorBox_->setText(QString::number(page_.motorEfficiencyPercent()));
}
