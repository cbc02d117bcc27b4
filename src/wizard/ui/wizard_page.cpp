/*
 * Builds a wizard page window with two parts: an outer vertical layout holds the page's content
 * layout above a framed row of four coloured buttons. Which buttons are enabled, and which is the
 * default, comes from the page's row in the page order. Each button hands the page's form name to
 * the shared WizardFlow, and "weiter" runs afterForward only when the flow reports that the step
 * happened. Enter is handled on two paths: the filter on the boxes applies the pending entry
 * before clicking the default button, and the page's own key handler only clicks it. The free
 * helpers lay out and enable value pairs and bar-less boxes so they line up with the page
 * families' pairs.
 */
#include "wizard/ui/wizard_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages/ui/page_widgets.h"
#include "wizard/wizard_flow.h"
#include "wizard/wizard_navigation.h"

namespace {
const QString Caption = QStringLiteral("Lorvex4   Inbetriebnahme-Assistent");
// The page's inside: the layout's 7590 x 7005 twips less the window's frame and title.
constexpr int WidthTwips = 7500;
constexpr int HeightTwips = 6630;

// Button and hint fill colours as BgrColour values, turned into QColor by toQColor for the style
// sheets and the hint palette.
constexpr BgrColour CancelColour = 0x0000FF;
constexpr BgrColour StepColour = 0xFF8080;
constexpr BgrColour FinishColour = 0x00C000;
constexpr BgrColour HintColour = 0xFFC0C0;

// Makes one frame button. With Qt::NoFocus, a click leaves the focus in the box being edited. The
// style sheet sets the fill and a darker grey caption while the button is disabled, and the
// minimum width is 1455 twips converted for this button.
QPushButton* frameButton(const QString& name, const QString& caption, BgrColour colour,
                         QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040;"
                                    " padding: 4px; } QPushButton:disabled { color: #505050; }")
                         .arg(toQColor(colour).name()));
    b->setMinimumWidth(twipsX(b, 1455));
    return b;
}
}

// Only the bar's signals are blocked, and only until the function returns, so a later move of the
// bar runs the change handling again. The box text is set directly and is not derived from the
// value.
void setDesignValue(ValuePair& pair, int value, const QString& text)
{
    const QSignalBlocker block(pair.bar());
    pair.bar()->setValue(value);
    pair.box()->setText(text);
}

// A pair without a caption label, or with one no wider than the bar, is left alone. For example, a
// caption hinting 140 px over a bar with a minimum of 100 px fixes the bar at 140 px.
void fitBarToCaption(ValuePair& pair)
{
    QLabel* caption = pair.captionLabel();
    if (caption && caption->sizeHint().width() > pair.bar()->minimumWidth())
        pair.bar()->setFixedWidth(caption->sizeHint().width());
}

// The casts give the initializer list one element type, and null labels are skipped, so a pair
// without a caption or unit label can be toggled too.
void enablePair(ValuePair& pair, bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(pair.bar()), static_cast<QWidget*>(pair.box()),
                       static_cast<QWidget*>(pair.captionLabel()),
                       static_cast<QWidget*>(pair.unitLabel())})
        if (w)
            w->setEnabled(on);
}

// Uses a two-column grid. Row 0 holds the caption, left and bottom aligned, and the unit label
// above column 1; row 1 holds the box under the unit.
QWidget* boxCell(QLineEdit* box, const QString& captionName, const QString& caption,
                 const QString& unitName, const QString& unit, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* label = new QLabel(caption, cell);
    label->setObjectName(captionName);
    auto* grid = new QGridLayout(cell);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(twipsX(cell, 105));
    grid->setVerticalSpacing(twipsY(cell, 30));
    grid->addWidget(label, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(unitLabel(unitName, unit, cell), 0, 1, Qt::AlignBottom);
    // The box is taken from whatever parent it had, so from here on the cell owns it.
    box->setParent(cell);
    grid->addWidget(box, 1, 1);
    // The width a bar would take, so the box stands where a pair's box stands.
    grid->setColumnMinimumWidth(0, twipsX(cell, 975));
    return cell;
}

// The box comes from pageTextBox like any other; being read-only keeps typing out, and the arrow
// cursor keeps it from looking editable.
QLineEdit* shownOnlyBox(const QString& name, QWidget* parent)
{
    QLineEdit* box = pageTextBox(name, parent);
    box->setReadOnly(true);
    box->setCursor(Qt::ArrowCursor);
    return box;
}

QLabel* wizardText(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// autoFillBackground is needed for the palette's Window colour to be painted behind the text. The
// margin is 60 twips converted for this label.
QLabel* wizardHint(const QString& name, const QString& text, QWidget* parent)
{
    QLabel* l = wizardText(name, text, parent);
    l->setFrameShape(QFrame::Box);
    l->setMargin(twipsX(l, 60));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, toQColor(HintColour));
    l->setPalette(p);
    return l;
}

// Runs as the base constructor, so the button frame exists before a subclass adds its content.
// Stretch factor 1 gives all spare height to content_, which keeps the button frame at its natural
// height along the bottom.
WizardPage::WizardPage(const QString& form, WizardFlow& flow, QWidget* parent)
    : QWidget(parent), form_(form), flow_(flow)
{
    setObjectName(form);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    setUpPageWindow(this, Caption, WidthTwips, HeightTwips);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(twipsX(this, 90), twipsY(this, 60), twipsX(this, 90), twipsY(this, 60));
    // content_ has no parent of its own; it is owned by outer once added.
    content_ = new QVBoxLayout;
    outer->addLayout(content_, 1);
    buildButtonFrame(outer);
}

WizardPage::~WizardPage() = default;

// A form without a step disables "zurück", "weiter" and "Fertigstellen" and leaves "weiter" as the
// default; "Abbrechen" is never disabled here.
void WizardPage::buildButtonFrame(QVBoxLayout* outer)
{
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    cancel_ = frameButton(QStringLiteral("Command_Abbrechen"), QStringLiteral("Abbrechen"),
                          CancelColour, frame);
    back_ = frameButton(QStringLiteral("Command_back"), QStringLiteral("zurück"), StepColour, frame);
    forward_ = frameButton(QStringLiteral("Command_forward"), QStringLiteral("weiter"), StepColour,
                           frame);
    finish_ = frameButton(QStringLiteral("Command_Fertigstellen"), QStringLiteral("Fertigstellen"),
                          FinishColour, frame);
    auto* row = new QHBoxLayout(frame);
    for (QPushButton* b : {cancel_, back_, forward_, finish_})
        row->addWidget(b);
    outer->addWidget(frame);

    // The page order decides what the design enables.
    const WizardStep* step = wizardStep(form_);
    // For example, page 007 has no next step, so "Fertigstellen" is enabled and becomes the
    // default, and "weiter" stays disabled because its rule is Never.
    const bool last = step && !step->next;
    back_->setEnabled(step && step->previous);
    // A page with any rule other than Always starts here with "weiter" disabled.
    forward_->setEnabled(step && step->forward == ForwardRule::Always);
    finish_->setEnabled(last);
    setDefaultButton(last ? finish_ : forward_);

    // Each lambda uses this page as the connection context, so the connection goes when the page
    // is destroyed.
    connect(cancel_, &QPushButton::clicked, this, [this] { flow_.cancel(form_); });
    connect(back_, &QPushButton::clicked, this, [this] { flow_.back(form_); });
    // afterForward runs only when flow_.forward returned true, that is, when the entry was taken
    // and the next page is shown.
    connect(forward_, &QPushButton::clicked, this, [this] {
        if (flow_.forward(form_))
            afterForward();
    });
    // On any other page "Fertigstellen" has no connection, so clicking it does nothing even if it
    // is enabled.
    if (last)
        connect(finish_, &QPushButton::clicked, this, [this] { flow_.finish(form_); });
}

// A second call replaces and destroys the earlier families; the reference stays valid until then.
PageFamilies& WizardPage::useTable(const PageTable& table, EditSink& sink, Reporter& reporter)
{
    families_ = std::make_unique<PageFamilies>(table, sink, reporter, this);
    return *families_;
}

// Walks every QPushButton below the page, not only the frame's, so only the given button keeps the
// default flag; a nullptr clears them all, and default_ then makes Enter do nothing.
void WizardPage::setDefaultButton(QPushButton* button)
{
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setDefault(b == button);
    default_ = button;
}

// A page without a table has nothing to load.
void WizardPage::showWorkingCopy()
{
    if (families_)
        families_->load();
}

// A page without families has no box that could refuse, so it counts as applied.
bool WizardPage::applyPendingEntries()
{
    return !families_ || families_->applyPendingEntries();
}

// Only each pair's modified flag is cleared; boxes outside the families' pairs are not touched.
void WizardPage::dropPendingEntries()
{
    if (!families_)
        return;
    for (ValuePair* pair : families_->pairs())
        pair->box()->setModified(false);
}

// Only the boxes that exist at the call get the filter; a box made later is not watched.
void WizardPage::watchEnter()
{
    // Installed after the boxes' own watchers, so it sees Enter first.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

// A missing or disabled default does nothing, so Enter on a page whose "weiter" is still disabled
// does not step.
void WizardPage::pressDefault()
{
    if (default_ && default_->isEnabled())
        default_->click();
}

// Return and Enter in a box are always consumed, whether the entry was taken or refused, so the
// box never handles them itself. Other keys and other watched objects go on to QWidget.
bool WizardPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The box's own check first; a refused entry ends here.
            if (applyPendingEntries())
                pressDefault();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Enter that reaches the page itself skips applyPendingEntries and only presses the default
// button.
void WizardPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pressDefault();
        return;
    }
    QWidget::keyPressEvent(event);
}
