/*
 * Builds the static welcome page of the wizard: a large frame of centred title lines above a
 * smaller frame of notes, with no fields and no model.
 */
#include "wizard/ui/form_wizzard_001.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "pages/ui/page_widgets.h"

namespace {
constexpr BgrColour TitleColour = 0xC00000;

// Each title line is bold, centred and coloured through the palette's WindowText role; the caller
// picks the point size.
QLabel* titleLine(const QString& name, const QString& text, qreal points, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(points);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, toQColor(TitleColour));
    l->setPalette(p);
    return l;
}
}

Form_Wizzard_001::Form_Wizzard_001(WizardFlow& flow, QWidget* parent)
    : WizardPage(FormName::Wizzard_001, flow, parent)
{
    QGroupBox* welcome = pageFrame(QStringLiteral("Frame1"), QString(), this);
    auto* lines = new QVBoxLayout(welcome);
    // Stretches above and below keep the title block centred vertically in its frame.
    lines->addStretch(1);
    lines->addWidget(titleLine(QStringLiteral("Label1"), QStringLiteral("Willkommen beim"), 12, welcome));
    lines->addWidget(titleLine(QStringLiteral("Label2"), QStringLiteral("Inbetriebnahme-Assistenten"),
                               20.25, welcome));
    lines->addWidget(titleLine(QStringLiteral("Label3"),
                               QStringLiteral("für korbelmatik Frequenzumformer"), 12, welcome));
    lines->addWidget(titleLine(QStringLiteral("Label4"), QStringLiteral("vom Typ rzd..."), 20.25, welcome));
    lines->addStretch(1);

    QGroupBox* notes = pageFrame(QStringLiteral("Frame2"), QString(), this);
    auto* noteLines = new QVBoxLayout(notes);
    noteLines->addWidget(wizardText(
        QStringLiteral("Label5"),
        QStringLiteral("Der Assistent wird Sie schrittweise durch die Installation führen. "
                       "Bei Fragen zur Inbetriebnahme hilft Ihnen der korbelmatik Kundendienst "
                       "gerne weiter."),
        notes));
    QLabel* contact = wizardText(
        QStringLiteral("Label6"),
        QStringLiteral("korbelmatik Kundendienst: Telefon, Fax und E-Mail finden Sie in der "
                       "Betriebsanleitung Ihres Frequenzumformers."),
        notes);
    // Only the contact line is centred; the first note keeps the alignment wizardText gives it.
    contact->setAlignment(Qt::AlignCenter);
    noteLines->addWidget(contact);

    // Stretch factors 3 and 1 give the welcome frame three times the share of spare height that
    // the notes frame gets.
    content()->addWidget(welcome, 3);
    content()->addWidget(notes, 1);
}
