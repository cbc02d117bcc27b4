/*
 * Builds the speed controller window from the controller page table and wires its Default button.
 * First, each pair's caption and unit label are moved into one row over its place. Then the pairs
 * go into four-column grids: Frame1 for travel with an encoder, Frame4 for the start, Frame2 for
 * travel without one, with the button alone in Frame5. Pair indices follow the table: the
 * with-encoder pairs, then the start pairs, then the open-loop pairs, the first of which is Kv.
 * setEncoderInputs uses these indices.
 */
#include "pages_motor/ui/form_drehzahlregler.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/reporting.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages_motor/controller_page_table.h"
#include "pages_motor/controller_presets.h"
#include "pages/ui/page_widgets.h"

namespace {
// A row holds four places, 2160 twips apart.
constexpr int PlaceTwips = 2160;

// Some captions are wider than their bar ("Reibungskoeffizient"): on this page the caption
// and the unit label share the row over the whole place, the unit label only as wide as its
// text at the right above the box, so the four places of a row fit the frame and no caption is
// cut (a place with a longer caption widens).
void captionOverPlace(ValuePair& pair)
{
    // A cell without a grid layout, or a pair missing either label, is left as the page table
    // built it.
    auto* grid = qobject_cast<QGridLayout*>(pair.cell()->layout());
    QLabel* caption = pair.captionLabel();
    QLabel* unit = pair.unitLabel();
    if (!grid || !caption || !unit)
        return;
    grid->removeWidget(caption);
    grid->removeWidget(unit);
    // The unit label is fixed to its text width plus 90 twips, so the stretch between them gives
    // the caption the rest of the row.
    unit->setFixedWidth(unit->fontMetrics().horizontalAdvance(unit->text()) + twipsX(unit, 90));
    auto* row = new QHBoxLayout;
    row->setSpacing(twipsX(unit, 60));
    row->addWidget(caption, 0, Qt::AlignBottom);
    row->addStretch(1);
    row->addWidget(unit, 0, Qt::AlignBottom);
    // The new row spans both grid columns of row 0, over the bar and the box.
    grid->addLayout(row, 0, 0, 1, 2);
}

void setPairEnabled(ValuePair& pair, bool on)
{
    pair.bar()->setEnabled(on);
    pair.box()->setEnabled(on);
}
}

Form_Drehzahlregler::Form_Drehzahlregler(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(ControllerPage::table(), sink, reporter, parent), reporter_(reporter)
{
    setUpPageWindow(this, QString::fromUtf8(ControllerPage::Caption), 9450, 5640);
    build();
    // A completed edit of the open-loop Kv first recomputes the derived values, then calls
    // sensorlessKvChanged if it is set. Unset, only the recompute happens.
    families().pair(ControllerPage::SensorlessKv).setEdited([this] {
        families().recomputeDerived();
        if (sensorlessKvChanged)
            sensorlessKvChanged();
    });
}

// The page's own time constant pair stands in the empty place of Frame1, invisible and bound
// to nothing: the time constant is shown on the miscellaneous service page.
QWidget* Form_Drehzahlregler::hiddenTimeConstantPair(QWidget* frame)
{
    auto* cell = new QWidget(frame);
    auto* caption = new QLabel(QStringLiteral("Kt"), cell);
    caption->setObjectName(QStringLiteral("Label11"));
    QLabel* unit = unitLabel(QStringLiteral("Label12"), QStringLiteral("[ms]"), cell);
    auto* bar = new QScrollBar(Qt::Horizontal, cell);
    bar->setObjectName(QStringLiteral("HScroll_Drehzahlregler_Kt"));
    bar->setRange(2, 1000);
    bar->setPageStep(20);
    bar->setFixedWidth(twipsX(bar, 975));
    QLineEdit* box = pageTextBox(QStringLiteral("Text_Drehzahlregler_Kt"), cell);
    auto* l = new QGridLayout(cell);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(caption, 0, 0);
    l->addWidget(unit, 0, 1);
    l->addWidget(bar, 1, 0);
    l->addWidget(box, 1, 1);
    cell->hide();
    return cell;
}

void Form_Drehzahlregler::build()
{
    const auto& pairs = families().pairs();
    // Done for every pair before any is placed, since it rearranges each cell's own grid.
    for (ValuePair* pair : pairs)
        captionOverPlace(*pair);
    auto places = [&](QGroupBox* frame) {
        auto* grid = new QGridLayout(frame);
        grid->setVerticalSpacing(twipsY(frame, 60));
        // Columns 0 to 3 get at least one place width each. Column 4 takes the spare width, so the
        // places stay left-aligned.
        for (int c = 0; c < 4; ++c)
            grid->setColumnMinimumWidth(c, twipsX(frame, PlaceTwips));
        grid->setColumnStretch(4, 1);
        return grid;
    };
    auto place = [&](QGridLayout* grid, std::size_t pair, int row, int column) {
        grid->addWidget(pairs[pair]->cell(), row, column, Qt::AlignLeft);
    };

    // Frame1: Kp, Ki, Kd, i - Limit; K-Ruck, friction, (Kt, hidden), flux boost.
    QGroupBox* withEncoder = pageFrame(QStringLiteral("Frame1"),
                                       QStringLiteral("Fahren mit Drehzahlgeber"), this);
    QGridLayout* g1 = places(withEncoder);
    for (std::size_t i = 0; i < 4; ++i)
        place(g1, i, 0, int(i));
    place(g1, 4, 1, 0);
    place(g1, 5, 1, 1);
    hiddenKt_ = hiddenTimeConstantPair(withEncoder);
    // Column 2 of row 1 is the place the hidden Kt cell fills, between friction and flux boost.
    g1->addWidget(hiddenKt_, 1, 2, Qt::AlignLeft);
    place(g1, 6, 1, 3);

    QGroupBox* start = pageFrame(QStringLiteral("Frame4"), QStringLiteral("Anfahrverhalten"), this);
    QGridLayout* g4 = places(start);
    for (int i = 0; i < ControllerPage::StartPairs; ++i)
        place(g4, std::size_t(ControllerPage::WithEncoderPairs + i), 0, i);

    // Frame5: the preset button at its right end.
    QGroupBox* presets = pageFrame(QStringLiteral("Frame5"), QString(), this);
    defaultButton_ = new QPushButton(QStringLiteral("Default"), presets);
    defaultButton_->setObjectName(QStringLiteral("Command1"));
    QPalette bp = defaultButton_->palette();
    bp.setColor(QPalette::Button, toQColor(0xC0C0FF));
    defaultButton_->setPalette(bp);
    defaultButton_->setAutoFillBackground(true);
    connect(defaultButton_, &QPushButton::clicked, this, [this] { Default_DRegler(); });
    auto* g5 = new QHBoxLayout(presets);
    g5->addStretch(1);
    g5->addWidget(defaultButton_);

    QGroupBox* withoutEncoder = pageFrame(QStringLiteral("Frame2"),
                                          QStringLiteral("Fahren ohne Drehzahlgeber"), this);
    QGridLayout* g2 = places(withoutEncoder);
    // The open-loop pairs follow the with-encoder and start pairs in the table.
    const int firstOpenLoop = ControllerPage::WithEncoderPairs + ControllerPage::StartPairs;
    for (int i = 0; i < ControllerPage::WithoutEncoderPairs; ++i)
        place(g2, std::size_t(firstOpenLoop + i), 0, i);

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(twipsY(this, 60));
    for (QGroupBox* frame : {withEncoder, start, presets, withoutEncoder}) {
        // All four frames get the same fixed width of 9135 twips, inside the 9450-twip window.
        frame->setFixedWidth(twipsX(frame, 9135));
        outer->addWidget(frame);
    }
    outer->addStretch(1);
}

void Form_Drehzahlregler::setEncoderInputs(const EncoderInputs& inputs)
{
    const auto& pairs = families().pairs();
    // Pairs before this index follow closedLoop, Frame4's start pairs included. The pair at it,
    // the Kv, follows sensorlessKv. Every later pair follows sensorlessOthers.
    const std::size_t closedLoop = ControllerPage::WithEncoderPairs + ControllerPage::StartPairs;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        bool on = inputs.closedLoop;
        if (i == closedLoop)
            on = inputs.sensorlessKv;
        else if (i > closedLoop)
            on = inputs.sensorlessOthers;
        setPairEnabled(*pairs[i], on);
    }
    // The hidden Kt's bar and box follow the closed-loop state as well, though the cell stays
    // hidden.
    for (QWidget* w : {static_cast<QWidget*>(hiddenKt_->findChild<QScrollBar*>()),
                       static_cast<QWidget*>(hiddenKt_->findChild<QLineEdit*>())})
        w->setEnabled(inputs.closedLoop);
}

void Form_Drehzahlregler::setThroughBar(Var var, std::int64_t stored)
{
    ValuePair& pair = families().pair(var);
    // The value is set through the bar so that the bar's own change handling runs. A bar already
    // at that position emits no change, so nothing happens for it.
    pair.bar()->setValue(barPosition(pair.field(), stored));
}

void Form_Drehzahlregler::Default_DRegler()
{
    // When no slipSource is set, empty text goes to the parse. When the parse gives no number, the
    // failure is shown and no bar moves.
    const std::optional<double> slip = slipPercentOfText(slipSource ? slipSource() : QString());
    if (!slip) {
        reporter_.show(presetFailureText(QStringLiteral("Default DRegler"), reporter_.english()), presetFailureTitle());
        return;
    }
    // Band presets come first, then the start values. A var that appeared in both would end at its
    // start value.
    for (const PresetValue& v : bandPresetValues(*slip))
        setThroughBar(v.var, v.value);
    for (const PresetValue& v : startPresetValues())
        setThroughBar(v.var, v.value);
}
