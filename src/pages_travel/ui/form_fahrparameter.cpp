/*
 * Lays out the travel-curve page in a grid. The value pairs come from the page table, one speed to
 * a row. A right-hand column holds both curve frames and both braking-distance frames. The v0
 * deceleration cell and the IST and SOLL boxes are built by hand and are filled outside the pair
 * machinery. load() fills them after the base load, and showBrakingDistanceMarks fills the SOLL
 * boxes from a status record. Each shape option filters its own events through this form, so
 * eventFilter can turn a right press into a curve request.
 */
#include "pages_travel/ui/form_fahrparameter.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>

#include "common/ui/field_colours.h"
#include "common/ui/twips_widget.h"
#include "pages_travel/braking_distance_marks.h"
#include "pages/edit_sink.h"
#include "pages_travel/installation_page_table.h"
#include "pages_travel/travel_curve_page_table.h"
#include "pages/ui/page_widgets.h"

namespace {
constexpr BgrColour InstalledBack = 0xFFFFFF;
constexpr BgrColour MinimumBack = 0xC0E0FF;
// The disabled bar beside the deceleration at v0 stands still at its design position.
constexpr int DecelV0Min = 1;
constexpr int DecelV0Max = 150;
constexpr int DecelV0Position = 10;
// Tooltip on every shape option; the right click it mentions is handled in eventFilter.
const char* const CurveTip = " Click Right Mouse-Button for Info ";
}

Form_Fahrparameter::Form_Fahrparameter(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(TravelCurvePage::table(), sink, reporter, parent)
{
    setUpPageWindow(this, QString::fromUtf8(TravelCurvePage::Caption), 9450, 5640);
    build();
}

void Form_Fahrparameter::build()
{
    PageFamilies& f = families();
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(twipsX(this, 180));
    grid->setVerticalSpacing(twipsY(this, 60));
    // The speeds with their acceleration and deceleration, one speed a row.
    const std::optional<Var> rows[][3] = {
        {Var::ParSpeedV1, Var::ParAccelerationV1, Var::ParDecelerationV1},
        {Var::ParSpeedV2, Var::ParAccelerationV2, Var::ParDecelerationV2},
        {Var::ParSpeedV3, Var::ParAccelerationV3, Var::ParDecelerationV3},
        {Var::ParSpeedV0, Var::ParSpeedVN, std::nullopt},
        {Var::ParSpeedVR, Var::ParStartSpeed, TravelCurvePage::StartAcceleration},
        {Var::ParStartRampTime, std::nullopt, std::nullopt},
    };
    // Row r of the table becomes grid row r and column c. A nullopt leaves its cell empty, which
    // keeps row 3, column 2 free for the v0 deceleration cell added below. After the loop r is 6.
    int r = 0;
    for (const auto& row : rows) {
        for (int c = 0; c < 3; ++c)
            if (row[c])
                grid->addWidget(f.pair(*row[c]).cell(), r, c, Qt::AlignLeft | Qt::AlignTop);
        ++r;
    }
    grid->addWidget(buildDecelerationV0(), 3, 2, Qt::AlignLeft | Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(twipsY(this, 60));
    right->addWidget(buildCurveFrame("Frame1", "Beschleunigungskurve", TravelCurvePage::AccelShape,
                                     TravelCurvePage::AccelRounding));
    right->addWidget(buildCurveFrame("Frame2", "Verzögerungskurve", TravelCurvePage::DecelShape,
                                     TravelCurvePage::DecelRounding));
    right->addWidget(buildDistanceFrame("Frame9", "vorhandene Bremswege [cm]", false));
    right->addWidget(buildDistanceFrame("Frame10", "Mindestbremswege", true));
    right->addStretch(1);
    // The right column spans r + 1 = 7 rows (0 to 6). Row 6 and column 4 take any spare space, so
    // the content stays at the top left.
    grid->addLayout(right, 0, 3, r + 1, 1);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(4, 1);

    // "Startbeschl." starts at 10 before a set is loaded.
    QScrollBar* start = f.pair(TravelCurvePage::StartAcceleration).bar();
    // While the blocker exists, setting the design position sends no valueChanged signal.
    const QSignalBlocker block(start);
    start->setValue(TravelCurvePage::StartAccelerationDesignPosition);
}

// Builds the v0 deceleration cell outside the page table. The caption and unit sit on the top row,
// and the disabled bar and the display box sit below them.
QWidget* Form_Fahrparameter::buildDecelerationV0()
{
    auto* cell = new QWidget(this);
    QLabel* caption = pageLabel(QStringLiteral("Label11"), QStringLiteral("Verz. v0:"),
                                cell);
    QLabel* unit = unitLabel(QStringLiteral("Label12"), QStringLiteral("[cm/s²]"),
                             cell);
    decelV0Bar_ = new QScrollBar(Qt::Horizontal, cell);
    decelV0Bar_->setObjectName(QStringLiteral("HScroll_Verzögerungv0"));
    decelV0Bar_->setRange(DecelV0Min, DecelV0Max);
    decelV0Bar_->setValue(DecelV0Position);
    decelV0Bar_->setPageStep(10);
    decelV0Bar_->setEnabled(false);
    decelV0Bar_->setFixedWidth(twipsX(decelV0Bar_, 975));
    decelV0Box_ = displayBox(QStringLiteral("Text_Verzögerungv0"), InstalledBack, cell);
    auto* grid = new QGridLayout(cell);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(twipsX(cell, 105));
    grid->setVerticalSpacing(twipsY(cell, 30));
    grid->addWidget(caption, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(unit, 0, 1, Qt::AlignBottom);
    grid->addWidget(decelV0Bar_, 1, 0, Qt::AlignLeft);
    grid->addWidget(decelV0Box_, 1, 1);
    return cell;
}

// Each shape option gets the tooltip and this form as its event filter. The rounding pair of the
// same curve sits under the options. Button 2 is checked as the design default, so the group needs
// at least three buttons.
QWidget* Form_Fahrparameter::buildCurveFrame(const char* name, const char* caption,
                                             Var shapeVar, Var roundingVar)
{
    QGroupBox* frame = pageFrame(QString::fromUtf8(name), QString::fromUtf8(caption), this);
    auto* column = new QVBoxLayout(frame);
    auto* options = new QHBoxLayout;
    OptionGroup& shapes = families().options(shapeVar);
    for (int code = 0; code < shapes.count(); ++code) {
        QRadioButton* b = shapes.button(code);
        b->setToolTip(QString::fromUtf8(CurveTip));
        b->installEventFilter(this);
        options->addWidget(b);
    }
    options->addStretch(1);
    // Until a set is loaded the design choice stands: shape 2.
    shapes.button(2)->setChecked(true);
    column->addLayout(options);
    column->addWidget(families().pair(roundingVar).cell());
    return frame;
}

// With minimum set, it builds SOLL boxes with MinimumBack and the second row of label names;
// otherwise it builds white IST boxes. For example, n = 2 without minimum gives
// "Text_Bremsweg_v2_IST" under "Label43". Boxes go to indices 1 to 3, so index 0 of installed_ and
// minimum_ stays null.
QWidget* Form_Fahrparameter::buildDistanceFrame(const char* name, const char* caption,
                                                bool minimum)
{
    QGroupBox* frame = pageFrame(QString::fromUtf8(name), QString::fromUtf8(caption), this);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(twipsY(frame, 30));
    const QString kind = minimum ? QStringLiteral("SOLL") : QStringLiteral("IST");
    // The labels' design names, for v1, v2 and v3.
    const char* const labels[2][3] = {{"Label44", "Label43", "Label42"},
                                      {"Label39", "Label38", "Label13"}};
    for (int n = 1; n <= 3; ++n) {
        QLabel* label = pageLabel(QString::fromUtf8(labels[minimum ? 1 : 0][n - 1]),
                                  QStringLiteral("v%1").arg(n), frame);
        label->setAlignment(Qt::AlignCenter);
        QLineEdit* box = displayBox(QStringLiteral("Text_Bremsweg_v%1_%2").arg(n).arg(kind),
                                    minimum ? MinimumBack : InstalledBack, frame);
        grid->addWidget(label, 0, n - 1);
        grid->addWidget(box, 1, n - 1);
        (minimum ? minimum_ : installed_)[std::size_t(n)] = box;
    }
    return frame;
}

void Form_Fahrparameter::load()
{
    // The base load comes first. The v0 box then shows the page value through its FieldSpec, so
    // findField must find DecelerationV0 because its result is dereferenced.
    PageForm::load();
    const FieldSpec* decel = findField(TravelCurvePage::DecelerationV0);
    decelV0Box_->setText(displayText(*decel, families().sink().value(decel->var)));
    showInstalledDistances();
}

// Reads the installation page's distances from the shared sink and shows each as the text of its
// bar position. Only indices 1 to 3 of Distances are shown here.
void Form_Fahrparameter::showInstalledDistances()
{
    const EditSink& sink = families().sink();
    for (int n = 1; n <= 3; ++n) {
        const FieldSpec* f = findField(InstallationPage::Distances[std::size_t(n)]);
        installed_[std::size_t(n)]->setText(
            shownText(scaleKindOf(*f), barPosition(*f, sink.value(f->var))));
    }
}

void Form_Fahrparameter::showBrakingDistanceMarks(const BrakingDistanceMarks& marks)
{
    // Only v1 to v3: the SOLL text goes into the minimum box, and tooShort(n) marks the matching
    // IST box.
    for (int n = 1; n <= 3; ++n) {
        showFieldText(minimum_[std::size_t(n)], marks.minimumText(n));
        markTooShort(installed_[std::size_t(n)], marks.tooShort(n));
    }
}

// Acts only on right presses while a receiver is set. It looks for the watched object among the
// buttons of both shape groups, reports that group's curve kind and consumes the press. Anything
// else, including a right press on another widget, goes on to PageForm::eventFilter.
bool Form_Fahrparameter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && curveRequested_) {
        for (const auto& [var, kind] : {std::pair{TravelCurvePage::AccelShape, CurveKind::Acceleration},
                                        std::pair{TravelCurvePage::DecelShape, CurveKind::Deceleration}}) {
            const OptionGroup& group = families().options(var);
            for (int code = 0; code < group.count(); ++code)
                if (watched == group.button(code)) {
                    curveRequested_(kind);
                    return true;
                }
        }
    }
    return PageForm::eventFilter(watched, event);
}
