/*
 * Shows the offer to save the preset parameter set and forwards the two answers to WizardSavePage.
 * The page redraws its result line and the state of "weiter" whenever the model reports a change,
 * and once at construction, so it starts in the model's current state.
 */
#include "wizard/ui/form_wizzard_001a.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages/ui/page_widgets.h"
#include "wizard/wizard_save_page.h"

namespace {
QPushButton* answerButton(const QString& name, const QString& caption, BgrColour colour,
                          QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // The answer buttons never take keyboard focus.
    b->setFocusPolicy(Qt::NoFocus);
    // The fill colour goes into the style sheet as the colour's #rrggbb name.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040;"
                                    " padding: 4px; }")
                         .arg(toQColor(colour).name()));
    b->setMinimumWidth(twipsX(b, 1215));
    return b;
}
}

Form_Wizzard_001a::Form_Wizzard_001a(WizardFlow& flow, WizardSavePage& model, QWidget* parent)
    : WizardPage(FormName::Wizzard_001a, flow, parent), model_(model)
{
    QGroupBox* hint = pageFrame(QStringLiteral("Frame1"), QStringLiteral("Hinweis!"), this);
    auto* hintLayout = new QVBoxLayout(hint);
    hintLayout->addWidget(wizardText(
        QStringLiteral("Label1"),
        QStringLiteral("Sie haben nun die Möglichkeit, bevor Sie mit dem Assistenten Änderungen "
                       "vornehmen, den voreingestellten Parametersatz abzuspeichern. Damit haben "
                       "Sie die Möglichkeit, auf den Ausgangszustand zurückzugreifen."),
        hint));

    QGroupBox* question = pageFrame(QStringLiteral("Frame2"), QString(), this);
    QLabel* ask = wizardText(QStringLiteral("Label2"),
                             QStringLiteral("Wollen Sie den voreingestellten Parametersatz "
                                            "abspeichern ?"),
                             question);
    ask->setAlignment(Qt::AlignCenter);
    QPushButton* yes = answerButton(QStringLiteral("Command1"), QStringLiteral("Ja"), 0x00C000, question);
    QPushButton* no = answerButton(QStringLiteral("Command2"), QStringLiteral("Nein"), 0x0000FF, question);
    result_ = wizardText(QStringLiteral("Label3"), QString(), question);
    result_->setAlignment(Qt::AlignCenter);
    // A minimum height keeps room for the result text before there is any, so the layout does not
    // jump when it appears.
    result_->setMinimumHeight(twipsY(result_, 600));
    auto* grid = new QGridLayout(question);
    grid->addWidget(ask, 0, 0, 1, 4);
    grid->addWidget(yes, 1, 1);
    grid->addWidget(no, 1, 2);
    grid->addWidget(result_, 2, 0, 1, 4);
    // Columns 0 and 3 take all spare width, which centres the two buttons in columns 1 and 2.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);

    content()->addWidget(hint);
    content()->addWidget(question);
    content()->addStretch(1);

    setDefaultButton(yes);
    connect(yes, &QPushButton::clicked, this, [this] { model_.yes(); });
    connect(no, &QPushButton::clicked, this, [this] { model_.no(); });
    model_.setChanged([this] { showModel(); });
    // Shows the model's state at once instead of waiting for its first change.
    showModel();
}

void Form_Wizzard_001a::showModel()
{
    // The model's CR LF line breaks become plain newlines for the label; the replacement works on
    // a copy, so the model's text is untouched.
    result_->setText(QString(model_.resultText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    forwardButton()->setEnabled(model_.forwardEnabled());
}
