#include "pages_motor/ui/form_motorparameter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages_motor/motor_derivation.h"
#include "pages_motor/motor_page_table.h"
#include "pages_motor/ui/slip_box.h"
#include "pages/edit_sink.h"
#include "pages/ui/page_widgets.h"

namespace {
// A box that only shows a derived value: the arrow pointer, no typing.
QLineEdit* derivedBox(const QString& name, QWidget* parent)
{
    QLineEdit* box = pageTextBox(name, parent);
    box->setReadOnly(true);
    box->setCursor(Qt::ArrowCursor);
    return box;
}

// A caption over a box without a bar (the synchronous speed and the slip), laid out as a pair.
QWidget* displayCell(QWidget* parent, const char* captionName, const char* caption,
                     const char* unitName, const char* unit, QLineEdit* box)
{
    auto* cell = new QWidget(parent);
    auto* label = new QLabel(QString::fromUtf8(caption), cell);
    label->setObjectName(QString::fromUtf8(captionName));
    auto* grid = new QGridLayout(cell);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(twipsX(cell, 105));
    grid->setVerticalSpacing(twipsY(cell, 30));
    grid->addWidget(label, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(unitLabel(QString::fromUtf8(unitName), QString::fromUtf8(unit), cell), 0, 1,
                    Qt::AlignBottom);
    box->setParent(cell);
    grid->addWidget(box, 1, 1);
    grid->setColumnMinimumWidth(0, twipsX(cell, 975));
    return cell;
}
}

Form_Motorparameter::Form_Motorparameter(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(MotorPage::table(), sink, reporter, parent), sink_(sink)
{
    setUpPageWindow(this, QString::fromUtf8(MotorPage::Caption), 9450, 5640);
    build();

    PageFamilies& f = families();
    // Dragging the frequency, pole-pair or rated-speed thumb recomputes at every position;
    // a completed change does so through the page's derived state.
    for (Var var : {MotorPage::Frequency, MotorPage::PolePairs}) {
        QScrollBar* bar = f.pair(var).bar();
        connect(bar, &QScrollBar::valueChanged, this, [this] { synchronousSpeedSteps(); });
    }
    QScrollBar* rated = f.pair(MotorPage::RatedSpeed).bar();
    connect(rated, &QScrollBar::valueChanged, this, [this, rated] {
        if (rated->isSliderDown())
            showSyncAndSlip();
    });
    f.setDerived([this] {
        showSyncAndSlip();
        enableEquivalentData();
    });

    // The design state: frequency and pole pairs at their minimum, the equivalent data
    // computed by the converter.
    setRatedSpeedRange(synchronousSpeed(f.pair(MotorPage::Frequency).bar()->value(),
                                        f.pair(MotorPage::PolePairs).bar()->value()));
    f.check(MotorPage::ComputeEquivalentData).box()->setChecked(true);
    f.recomputeDerived();
}

void Form_Motorparameter::build()
{
    PageFamilies& f = families();
    syncBox_ = derivedBox(QStringLiteral("Text_nSync"), this);
    slipBox_ = derivedBox(QStringLiteral("Text_Schlupf"), this);
    slipBox_->setAutoFillBackground(true);

    // The power factor has no unit: its unit label stays empty and blank.
    QLabel* noUnit = f.pair(Var::ParRatedPowerFactor).unitLabel();
    noUnit->setAutoFillBackground(false);
    f.pair(Var::ParRatedPowerFactor).box()->setCursor(Qt::ArrowCursor);

    // Frame3: the rating plate, three cells a row.
    QGroupBox* plate = pageFrame(QStringLiteral("Frame3"), QStringLiteral("Typenschilddaten:"), this);
    auto* plateGrid = new QGridLayout(plate);
    plateGrid->setVerticalSpacing(twipsY(plate, 60));
    const Var plateRows[][3] = {
        {Var::ParRatedPower, Var::ParRatedVoltage, Var::ParRatedCurrent},
        {Var::ParRatedPowerFactor, MotorPage::Frequency, MotorPage::PolePairs},
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            plateGrid->addWidget(f.pair(plateRows[r][c]).cell(), r, c, Qt::AlignLeft);
    plateGrid->addWidget(f.pair(MotorPage::RatedSpeed).cell(), 2, 0, Qt::AlignLeft);
    plateGrid->addWidget(displayCell(plate, "Label11", "n - Sync.:", "Label12", "[1/min.]", syncBox_),
                         2, 1, Qt::AlignLeft);
    plateGrid->addWidget(displayCell(plate, "Label15", "Schlupf:", "Label6", "[%]", slipBox_), 2, 2,
                         Qt::AlignLeft);
    plateGrid->setColumnStretch(3, 1);

    // Frame4: the measured stator resistance, the terminals it is measured across and the
    // button that shows the arrangement.
    QGroupBox* measured = pageFrame(QStringLiteral("Frame4"), QStringLiteral("Meßwert:"), this);
    terminals_ = new QLabel(QStringLiteral("U1-U2      V1-V2 W1-W2"), measured);
    terminals_->setObjectName(QStringLiteral("Label31"));
    terminals_->setAlignment(Qt::AlignCenter);
    terminals_->setFrameShape(QFrame::Box);
    terminals_->setAutoFillBackground(true);
    QPalette tp = terminals_->palette();
    tp.setColor(QPalette::Window, toQColor(0x008000));
    tp.setColor(QPalette::WindowText, toQColor(0xFFFFFF));
    terminals_->setPalette(tp);
    pictureButton_ = new QPushButton(QStringLiteral("Meßanordnung"), measured);
    pictureButton_->setObjectName(QStringLiteral("Command_RS_Bild"));
    connect(pictureButton_, &QPushButton::clicked, this, [this] {
        if (showMeasuringArrangement)
            showMeasuringArrangement();
    });
    auto* measuredGrid = new QGridLayout(measured);
    measuredGrid->addWidget(f.pair(Var::ParStatorResistance).cell(), 0, 0, Qt::AlignLeft);
    measuredGrid->addWidget(terminals_, 1, 0);
    measuredGrid->addWidget(pictureButton_, 2, 0);
    measuredGrid->setRowStretch(3, 1);

    // Frame2: the check box above the five equivalent-data pairs.
    QGroupBox* equivalent = pageFrame(QStringLiteral("Frame2"), QStringLiteral("Ersatzdaten:"), this);
    auto* equivalentGrid = new QGridLayout(equivalent);
    equivalentGrid->setVerticalSpacing(twipsY(equivalent, 60));
    equivalentGrid->addWidget(f.check(MotorPage::ComputeEquivalentData).box(), 0, 0, 1, 2);
    int i = 0;
    for (Var var : MotorPage::EquivalentData) {
        equivalentGrid->addWidget(f.pair(var).cell(), 1 + i / 2, i % 2, Qt::AlignLeft);
        ++i;
    }
    equivalentGrid->setColumnStretch(2, 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(measured);
    lower->addWidget(equivalent, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(plate);
    outer->addLayout(lower);
    outer->addStretch(1);
}

void Form_Motorparameter::setRatedSpeedRange(int syncSpeed)
{
    const RatedSpeedRange range = ratedSpeedRange(syncSpeed);
    families().pair(MotorPage::RatedSpeed).bar()->setRange(range.min, range.max);
}

void Form_Motorparameter::load()
{
    {
        // The bar takes the loaded rated speed within the range of the loaded motor.
        const QSignalBlocker block(families().pair(MotorPage::RatedSpeed).bar());
        setRatedSpeedRange(synchronousSpeed(sink_.value(MotorPage::Frequency),
                                            sink_.value(MotorPage::PolePairs)));
    }
    PageForm::load();
}

void Form_Motorparameter::synchronousSpeedSteps()
{
    PageFamilies& f = families();
    const int sync = synchronousSpeed(f.pair(MotorPage::Frequency).bar()->value(),
                                      f.pair(MotorPage::PolePairs).bar()->value());
    sink_.store(MotorPage::SyncSpeed, sync);
    // A rated speed above the new synchronous speed follows it down; the bar's change
    // handling stores it and marks it.
    setRatedSpeedRange(sync);
    showSyncAndSlip();
}

void Form_Motorparameter::showSyncAndSlip()
{
    PageFamilies& f = families();
    const int sync = synchronousSpeed(f.pair(MotorPage::Frequency).bar()->value(),
                                      f.pair(MotorPage::PolePairs).bar()->value());
    const int rated = f.pair(MotorPage::RatedSpeed).bar()->value();
    syncBox_->setText(QString::number(sync));
    slip_ = slipFraction(sync, rated);
    slipBox_->setText(::slipText(sync, rated));
    // The colour follows the slip itself, whether or not its text changed.
    colourSlipBox(slipBox_, slipInBand(slip_));
}

void Form_Motorparameter::enableEquivalentData()
{
    const bool computed = families().check(MotorPage::ComputeEquivalentData).box()->isChecked();
    for (Var var : MotorPage::EquivalentData) {
        ValuePair& pair = families().pair(var);
        pair.bar()->setEnabled(!computed);
        pair.box()->setEnabled(!computed);
    }
}

QString Form_Motorparameter::slipText() const { return slipBox_->text(); }
