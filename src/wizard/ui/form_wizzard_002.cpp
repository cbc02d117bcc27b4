/*
 * Builds the encoder page over the page table's fields. The track choice and the pulse count come
 * from PageFamilies bound to the edit sink, while the two wiring check boxes exist only on this
 * page. "weiter" is recomputed on each click of a check box or track option and on each entry. The
 * pulse field is enabled from the sink's track value whenever the families report a derived
 * change.
 */
#include "wizard/ui/form_wizzard_002.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/twips_widget.h"
#include "pages/edit_sink.h"
#include "pages/ui/page_widgets.h"
#include "wizard/wizard_page_tables.h"

namespace {
constexpr Var Pulses = Var::ParEncoderPulsesPerRev;
constexpr Var Tracks = Var::ParEncoderTracks;
// Track code 0 means no encoder.
constexpr int NoEncoder = 0;

QCheckBox* confirmation(const QString& name, const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}
}

Form_Wizzard_002::Form_Wizzard_002(WizardFlow& flow, EditSink& sink, Reporter& reporter,
                                   QWidget* parent)
    : WizardPage(FormName::Wizzard_002, flow, parent), sink_(sink)
{
    PageFamilies& f = useTable(WizardPage002::table(), sink, reporter);

    QGroupBox* encoder = pageFrame(QStringLiteral("Frame1"), QStringLiteral("Inkrementalgeber"), this);
    check1_ = confirmation(QStringLiteral("Check1"),
                           QStringLiteral("Auf der oberen Reglerplatine ist die korrekte "
                                          "Geberspannung ausgewählt (Steckbrücken)"),
                           encoder);
    check2_ = confirmation(QStringLiteral("Check2"),
                           QStringLiteral("Der Inkrementalgeber ist korrekt angeschlossen "
                                          "(+Ub,  com,  -Ub,  A,  A\\,  B,  B\\)"),
                           encoder);

    QGroupBox* tracks = pageFrame(QStringLiteral("Frame2"), QStringLiteral("Anzahl der Geberspuren"),
                                  encoder);
    auto* trackColumn = new QVBoxLayout(tracks);
    OptionGroup& options = f.options(Tracks);
    // The options are stacked 2, 1, 0 from top to bottom.
    for (int code : {2, 1, 0})
        trackColumn->addWidget(options.button(code));
    QGroupBox* pulses = pageFrame(QStringLiteral("Frame3"), QStringLiteral("Drehzahlgeber-Impulse"),
                                  encoder);
    auto* pulseColumn = new QVBoxLayout(pulses);
    pulseColumn->addWidget(f.pair(Pulses).cell());
    pulseColumn->addStretch(1);

    auto* row = new QHBoxLayout;
    row->addWidget(tracks);
    row->addWidget(pulses);
    row->addStretch(1);
    auto* column = new QVBoxLayout(encoder);
    column->addWidget(check1_);
    column->addWidget(check2_);
    column->addSpacing(twipsY(this, 120));
    column->addLayout(row);
    column->addStretch(1);
    content()->addWidget(encoder);

    // The design state: two tracks, 1024 pulses.
    options.button(2)->setChecked(true);
    setDesignValue(f.pair(Pulses), 1024, QStringLiteral("1024"));
    // "weiter" starts off: the design state has an encoder and nothing confirmed yet.
    forwardButton()->setEnabled(false);

    f.setDerived([this] { showPulses(); });
    for (QCheckBox* c : {check1_, check2_})
        connect(c, &QCheckBox::clicked, this, [this] { forwardButton()->setEnabled(confirmed()); });
    for (int code : {0, 1, 2})
        connect(options.button(code), &QRadioButton::clicked, this, [this, code] {
            // Choosing no encoder always enables "weiter"; the other codes need both
            // confirmations.
            forwardButton()->setEnabled(code == NoEncoder || confirmed());
        });
    watchEnter();
}

bool Form_Wizzard_002::confirmed() const { return check1_->isChecked() && check2_->isChecked(); }

// The pulses are entered only with an encoder.
void Form_Wizzard_002::showPulses()
{
    // The track count is read from the sink, not from the buttons, so it reflects the value the
    // families hold.
    const bool encoder = sink_.value(Tracks) != NoEncoder;
    enablePair(families()->pair(Pulses), encoder);
}

void Form_Wizzard_002::resetForEntry()
{
    check1_->setChecked(false);
    check2_->setChecked(false);
    // With the confirmations just cleared, only the sink's track value decides whether "weiter" is
    // enabled.
    forwardButton()->setEnabled(sink_.value(Tracks) == NoEncoder);
}
