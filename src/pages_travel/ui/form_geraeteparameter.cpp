/*
 * Lays out the device page in group boxes that hold the table's value pairs, the recording-mode
 * options and the table's check fields. One label, label11_, is not bound to any variable. The
 * constructor registers it as a display whose caption is computed from the interval value and the
 * language, and whose visibility depends on the mode. Both lambdas read the sink captured by
 * reference, so the sink must outlive the form.
 */
#include "pages_travel/ui/form_geraeteparameter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages_travel/device_page_rules.h"
#include "pages_travel/device_page_table.h"
#include "pages/edit_sink.h"
#include "pages/ui/page_widgets.h"

Form_Geräteparameter::Form_Geräteparameter(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(DevicePage::table(), sink, reporter, parent)
{
    setUpPageWindow(this, QString::fromUtf8(DevicePage::Caption), 9450, 5640);
    // build must run first, because it creates label11_, which addDisplay takes below.
    build();
    // The longest recordable trip follows the interval; it is shown for modes 0 and 1 only.
    families().addDisplay(
        label11_,
        [&sink] { return recordingTimeCaption(sink.value(DevicePage::Interval), sink.english()); },
        [&sink] { return recordingTimeShown(sink.value(DevicePage::Mode)); });
}

void Form_Geräteparameter::build()
{
    PageFamilies& f = families();
    // Puts the given pairs in a column when stacked is set, otherwise in a row. The trailing
    // stretch keeps them at the start.
    auto pairsSideBySide = [&](QGroupBox* frame, std::initializer_list<Var> vars, bool stacked) {
        QBoxLayout* l = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(frame))
                                : static_cast<QBoxLayout*>(new QHBoxLayout(frame));
        for (Var var : vars)
            l->addWidget(f.pair(var).cell());
        l->addStretch(1);
    };

    QGroupBox* speed = pageFrame(QStringLiteral("Frame4"), QStringLiteral("Drehzahlüberwachung"), this);
    pairsSideBySide(speed,
                    {Var::ParOverspeedLimit, Var::ParMaxSpeedDeviation, Var::ParDecelControlSpeed},
                    false);
    QGroupBox* brake = pageFrame(QStringLiteral("Frame6"), QStringLiteral("Bremse"), this);
    pairsSideBySide(brake, {Var::ParBrakeReleaseOffset, Var::ParBrakeApplyOffset}, false);
    QGroupBox* clock = pageFrame(QStringLiteral("Frame5"), QStringLiteral("Taktung"), this);
    pairsSideBySide(clock, {Var::ParMaxSwitchingFreq, Var::ParSwitchingFreqAtRatedCurrent}, true);

    QGroupBox* recording = pageFrame(QStringLiteral("Frame7"), QStringLiteral("Fahrtaufzeichnung"), this);
    QGroupBox* interval = pageFrame(QStringLiteral("Frame8"),
                                    QStringLiteral("Fahrtaufzeichnung-Intervall:"), recording);
    auto* intervalLayout = new QHBoxLayout(interval);
    intervalLayout->addWidget(f.pair(DevicePage::Interval).cell());
    QGroupBox* mode = pageFrame(QStringLiteral("Frame2"), QStringLiteral("Fahrtaufzeichnungsmode"),
                                recording);
    auto* modeLayout = new QHBoxLayout(mode);
    OptionGroup& modes = f.options(DevicePage::Mode);
    for (int code = 0; code < modes.count(); ++code)
        modeLayout->addWidget(modes.button(code));
    // Until a set is loaded the design choice stands: mode 3.
    modes.button(3)->setChecked(true);
    // Holds "..." until the display registered in the constructor supplies its caption.
    label11_ = new QLabel(QStringLiteral("..."), recording);
    label11_->setObjectName(QStringLiteral("Label11"));
    auto* recordingLayout = new QGridLayout(recording);
    recordingLayout->addWidget(interval, 0, 0);
    recordingLayout->addWidget(mode, 0, 1);
    recordingLayout->addWidget(label11_, 1, 0, 1, 2);

    QGroupBox* invert = pageFrame(QStringLiteral("Frame1"), QStringLiteral("Invertieren"), this);
    auto* invertLayout = new QVBoxLayout(invert);
    // One checkbox for each check field the table lists, in table order.
    for (CheckField* c : f.checks())
        invertLayout->addWidget(c->box());
    invertLayout->addStretch(1);

    // The left column holds speed, brake and recording; the right column holds clock across rows 0
    // and 1, then invert. Row 3 and column 2 take any spare space.
    auto* grid = new QGridLayout(this);
    grid->addWidget(speed, 0, 0);
    grid->addWidget(brake, 1, 0);
    grid->addWidget(recording, 2, 0);
    grid->addWidget(clock, 0, 1, 2, 1);
    grid->addWidget(invert, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
}
