#include "wizard/ui/form_wizzard_005.h"

#include <QApplication>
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

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages_motor/ui/slip_box.h"
#include "pages/edit_sink.h"
#include "pages/ui/page_widgets.h"
#include "parameters/derived_values.h"
#include "wizard/wizard_motor.h"
#include "wizard/wizard_page_tables.h"

namespace {
using namespace WizardPage005;
constexpr BgrColour TerminalsBack = 0x008000;
constexpr BgrColour TerminalsText = 0xFFFFFF;
}

Form_Wizzard_005::Form_Wizzard_005(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                                   QWidget* parent)
    : WizardPage(FormName::Wizzard_005, flow, parent), sink_(sink)
{
    PageFamilies& f = useTable(WizardPage005::table(), sink, reporter);
    build();

    // Connected after the pairs' own handling, so the copies already hold the new values.
    for (Var var : {Frequency, PolePairs})
        connect(f.pair(var).bar(), &QScrollBar::valueChanged, this, [this] { synchronousSpeedSteps(); });
    connect(f.pair(RatedSpeed).bar(), &QScrollBar::valueChanged, this, [this] { ratedSpeedChanged(); });
    connect(slipBox_, &QLineEdit::textChanged, this, [this] { colourSlip(); });

    // The design state: the bars at their design values, the boxes empty, the slip box white.
    setDesignValue(f.pair(Var::ParRatedPower), 100, QString());
    setDesignValue(f.pair(Var::ParRatedVoltage), 100, QString());
    setDesignValue(f.pair(Var::ParRatedCurrent), 10, QString());
    setDesignValue(f.pair(Var::ParRatedPowerFactor), 80, QString());
    setDesignValue(f.pair(Frequency), 50, QString());
    setDesignValue(f.pair(PolePairs), 2, QString());
    setDesignValue(f.pair(RatedSpeed), 100, QString());
    setDesignValue(f.pair(Var::ParStatorResistance), 10, QString());
    colourSlip();
    for (ValuePair* pair : families()->pairs())
        fitBarToCaption(*pair);
    watchEnter();
}

void Form_Wizzard_005::build()
{
    PageFamilies& f = *families();
    syncBox_ = shownOnlyBox(QStringLiteral("Text_nSync"), this);
    // Typing is taken as it is, without a check; only the pointer is an arrow.
    slipBox_ = pageTextBox(QStringLiteral("Text_Schlupf"), this);
    slipBox_->setCursor(Qt::ArrowCursor);
    f.pair(Var::ParRatedPowerFactor).box()->setCursor(Qt::ArrowCursor);
    // The power factor has no unit: its unit label stays blank.
    f.pair(Var::ParRatedPowerFactor).unitLabel()->setAutoFillBackground(false);

    QGroupBox* motor = pageFrame(QStringLiteral("Frame1"), QStringLiteral("Motordaten:"), this);

    QGroupBox* plate = pageFrame(QStringLiteral("Frame2"), QStringLiteral("Typenschilddaten:"), motor);
    auto* grid = new QGridLayout(plate);
    grid->setVerticalSpacing(twipsY(plate, 120));
    grid->addWidget(f.pair(Var::ParRatedPower).cell(), 0, 0, Qt::AlignLeft);
    grid->addWidget(f.pair(Var::ParRatedVoltage).cell(), 0, 1, Qt::AlignLeft);
    grid->addWidget(f.pair(Var::ParRatedCurrent).cell(), 0, 2, Qt::AlignLeft);
    grid->addWidget(f.pair(Var::ParRatedPowerFactor).cell(), 1, 0, Qt::AlignLeft);
    grid->addWidget(f.pair(Frequency).cell(), 1, 1, Qt::AlignLeft);
    grid->addWidget(f.pair(RatedSpeed).cell(), 1, 2, Qt::AlignLeft);
    grid->addWidget(f.pair(PolePairs).cell(), 2, 0, Qt::AlignLeft);
    grid->addWidget(boxCell(slipBox_, QStringLiteral("Label15"), QStringLiteral("Schlupf:"),
                            QStringLiteral("Label6"), QStringLiteral("[%]"), plate),
                    2, 1, Qt::AlignLeft);
    grid->addWidget(boxCell(syncBox_, QStringLiteral("Label11"), QStringLiteral("n - Sync.:"),
                            QStringLiteral("Label12"), QStringLiteral("[1/min.]"), plate),
                    2, 2, Qt::AlignLeft);

    QGroupBox* measured = pageFrame(QStringLiteral("Frame3"), QStringLiteral("Meßwert:"), motor);
    auto* terminals = new QLabel(QStringLiteral("U1-U2      V1-V2 W1-W2"), measured);
    terminals->setObjectName(QStringLiteral("Label31"));
    terminals->setAlignment(Qt::AlignCenter);
    terminals->setFrameShape(QFrame::Box);
    terminals->setAutoFillBackground(true);
    // The program's font at the note's design size: no serif stand-in for a missing face.
    QFont terminalsFont = QApplication::font();
    terminalsFont.setPointSizeF(9.75);
    terminals->setFont(terminalsFont);
    QPalette tp = terminals->palette();
    tp.setColor(QPalette::Window, toQColor(TerminalsBack));
    tp.setColor(QPalette::WindowText, toQColor(TerminalsText));
    terminals->setPalette(tp);
    pictureButton_ = new QPushButton(QStringLiteral("Meßanordnung"), measured);
    pictureButton_->setObjectName(QStringLiteral("Command_RS_Bild"));
    pictureButton_->setAutoDefault(false);
    pictureButton_->setFocusPolicy(Qt::NoFocus);
    connect(pictureButton_, &QPushButton::clicked, this, [this] {
        if (showMeasuringArrangement)
            showMeasuringArrangement();
    });
    auto* measuredRow = new QHBoxLayout(measured);
    measuredRow->addWidget(f.pair(Var::ParStatorResistance).cell(), 0, Qt::AlignLeft);
    auto* side = new QVBoxLayout;
    side->addWidget(terminals);
    side->addWidget(pictureButton_);
    measuredRow->addLayout(side);
    measuredRow->addStretch(1);

    auto* column = new QVBoxLayout(motor);
    column->addWidget(plate);
    column->addWidget(measured);
    column->addStretch(1);
    content()->addWidget(motor);
}

QString Form_Wizzard_005::slipText() const { return slipBox_->text(); }

void Form_Wizzard_005::showWorkingCopy()
{
    PageFamilies& f = *families();
    const int frequency = int(sink_.value(Frequency));
    const int polePairs = int(sink_.value(PolePairs));
    {
        // The rated-speed bar takes the loaded speed within the range of the loaded motor.
        const QSignalBlocker block(f.pair(RatedSpeed).bar());
        setRatedSpeedRange(synchronousSpeed(frequency, polePairs));
    }
    WizardPage::showWorkingCopy();
    // Derived from the values shown, without a change handling: the synchronous speed (kept in
    // its copy, which the finish writes) and the slip with its colour.
    const int sync = synchronousSpeed(f.pair(Frequency).bar()->value(),
                                      f.pair(PolePairs).bar()->value());
    sink_.store(SyncSpeed, sync);
    syncBox_->setText(QString::number(sync));
    showSlip(sync);
}

void Form_Wizzard_005::synchronousSpeedSteps()
{
    PageFamilies& f = *families();
    const int sync = synchronousSpeed(f.pair(Frequency).bar()->value(),
                                      f.pair(PolePairs).bar()->value());
    sink_.store(SyncSpeed, sync);
    syncBox_->setText(QString::number(sync));
    showSlip(sync);
    // A rated speed above the new synchronous speed drops to it: its own handling stores it and
    // shows the slip again.
    setRatedSpeedRange(sync);
}

void Form_Wizzard_005::ratedSpeedChanged()
{
    const int sync = int(sink_.value(SyncSpeed));
    if (sync == 0)
        return;
    showSlip(sync);
    setRatedSpeedRange(sync);
}

void Form_Wizzard_005::showSlip(int syncSpeed)
{
    slipBox_->setText(::slipText(syncSpeed, families()->pair(RatedSpeed).bar()->value()));
    colourSlip();
}

void Form_Wizzard_005::setRatedSpeedRange(int syncSpeed)
{
    const RatedSpeedRange range = ratedSpeedRange(syncSpeed);
    families()->pair(RatedSpeed).bar()->setRange(range.min, range.max);
}

// The colour follows the slip as the box shows it, typed or computed.
void Form_Wizzard_005::colourSlip()
{
    slipInBand_ = slipBox_->text().isEmpty() || wizardSlipTextInBand(slipBox_->text());
    colourSlipBox(slipBox_, slipInBand_);
}

void Form_Wizzard_005::afterForward()
{
    if (forwardDone)
        forwardDone();
}
