/*
 * Builds the status display from rows of read-only boxes, each registered in boxes_ under its
 * object name, and keeps them in step with the StatusDisplayModel held by LiveStatus. The
 * constructor sets the form as the model's view, calls statusDisplayLoaded and then shows every
 * box once. After that, statusDisplayChanged receives each update. It writes only the boxes the
 * model marks as changed, plus tooltips, the voltage frame caption, the fault and message colours
 * and the progress bar. Language rows arrive through takeLanguageRow, and double clicks on two
 * boxes are caught by the event filter. The destructor unhooks the view.
 */
#include "mainwindow/ui/form_statusanzeige.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/field_colours.h"
#include "common/ui/painted_field.h"
#include "common/ui/qcolour.h"
#include "mainwindow/live_status.h"
#include "mainwindow/ui/status_form_helpers.h"

using namespace statusui;

namespace {
constexpr BgrColour Green = 0xC0FFC0;
constexpr BgrColour Red = 0xC0C0FF;
constexpr BgrColour Blue = 0xFFC0C0;

// Describes one value frame: the frame's object name, its caption, the box's object name (also its
// key in boxes_ and in the model), the background colour and the tooltip.
struct BoxDesign {
    const char* frameName;
    const char* frame;
    const char* box;
    BgrColour background;
    const char* tip;
};

// The single-box frames of the measured values, row by row.
const BoxDesign valueRow1[] = {
    {"Frame7", "Dist. [m]", "Text_Strecke", Red, " zurückgelegte Strecke der letzten Fahrt ! "},
    {"Frame25", "Br-weg. [m]", "Text2", Red, " tatsächlicher Anhaltewegweg "},
    {"Frame26", "Korr. [cm]", "Text3", Red, " Korrekturweg bei Direkteinfahrt "},
    {"Frame9", "v-Soll [m/s]", "Text_vSoll", Red, "Sollgeschwindigkeit !"},
    {"Frame8", "v-Ist [m/s]", "Text_vIst", Red, " Istgeschwindigkeit ! "},
    {"Frame6", "n [1/min]", "Text_Drehzahl", Red, "Motordrehzahl !"},
};
const BoxDesign valueRow2[] = {
    {"Frame18", "f-D [Hz]", "Text_fDrehfeld", Blue, " Drehfrequenz ! "},
    {"Frame13", "U-Mot. [V]", "Text_UNenn", Blue, " Motorspannung ! "},
    {"Frame14", "I-Mot. [A]", "Text_INenn", Green, " Motorstrom ! "},
    {"Frame15", "P-Mot. [kW]", "Text_PMotor", Green, " Motorleistung ! "},
    {"Frame19", "f-s [Hz]", "Text_fSchlupf", Blue, " Schlupffrequenz ! "},
    {"Frame17", "UZK [V]", "Text_UZK", Blue, " Zwischenkreisspannung ! "},
    {"Frame20", "f-Takt [Hz]", "Text_fTakt", Green, " Taktfrequenz ! "},
    {"Frame16", "cos(phi)", "Text_cosphi", Green, " cos(phi) ! "},
};

// Tooltips for the input boxes. Inputs without a case get nullptr, which addBox turns into an
// empty tooltip.
const char* signalTip(int n)
{
    switch (n) {
    case 1: return " Geschwindigkeit v0 ";
    case 2: return " v1, v2, v3, vR, vN ";
    case 3: return " UP / DN ";
    case 8: return " Verzögerungskontrolle ";
    default: return nullptr;
    }
}

// Tooltips for contactors 1 to 5. The internal frame asks for 1 and 2 and the relay frame for 3 to
// 8, so relays 6 to 8 get no tooltip.
const char* relayTip(int n)
{
    switch (n) {
    case 1:
    case 2: return " Bremskontrolle ";
    case 3: return " Schütze ";
    case 4: return " Bremse ";
    case 5: return " Türzone ";
    default: return nullptr;
    }
}
}

Form_Statusanzeige::Form_Statusanzeige(LiveStatus& core, QWidget* parent)
    : QWidget(parent), core_(core)
{
    setObjectName(FormName::Statusanzeige);
    setWindowTitle(QStringLiteral("Lorvex4 - Statusanzeige"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(2);

    // Serial number, versions, time.
    auto* top = new QHBoxLayout;
    {
        auto* f = frame(QStringLiteral("Seriennummer"), QStringLiteral("Frame24"));
        f->layout()->addWidget(addBox(f, StatusBox::Seriennummer, Green,
                                      " Seriennummer des Frequenzumformers "));
        top->addWidget(f, 2);
        f = frame(QStringLiteral(" Version-Software"), QStringLiteral("Frame10"));
        f->layout()->addWidget(addBox(f, StatusBox::Version, Green,
                                      " Versionsnummern der eingesetzten Software "));
        top->addWidget(f, 3);
        f = frame(QStringLiteral("Zeit"), QStringLiteral("Frame2"));
        // The clock moves every second: it paints itself from cached glyphs.
        clock_ = new PaintedField(f);
        clock_->setObjectName(StatusBox::Zeit);
        QFont bold = clock_->font();
        bold.setBold(true);
        clock_->setFont(bold);
        setFieldColours(clock_, Green, 0xFF0000);
        f->layout()->addWidget(clock_);
        top->addWidget(f, 3);
    }
    outer->addLayout(top);

    // Inputs, internal and relay outputs.
    auto* bits = new QHBoxLayout;
    {
        auto* f = frame(QStringLiteral("Eingänge"), QStringLiteral("Frame3"));
        // Eight input boxes, named StatusBox::signal(1) through signal(8).
        for (int i = 1; i <= 8; ++i)
            f->layout()->addWidget(addBox(f, StatusBox::signal(i), Red, signalTip(i)));
        bits->addWidget(f, 8);
        f = frame(QStringLiteral("Intern"), QStringLiteral("Frame28"));
        for (int i = 1; i <= 2; ++i)
            f->layout()->addWidget(addBox(f, StatusBox::contactor(i), Blue, relayTip(i)));
        bits->addWidget(f, 2);
        f = frame(QStringLiteral("Relais"), QStringLiteral("Frame4"));
        for (int i = 3; i <= 8; ++i)
            f->layout()->addWidget(addBox(f, StatusBox::contactor(i), Blue, relayTip(i)));
        bits->addWidget(f, 6);
    }
    outer->addLayout(bits);

    // Builds one horizontal line with one frame per BoxDesign and adds it to the outer layout. It
    // captures by reference, which is fine because it runs only here, inside the constructor.
    auto addValueRow = [&](const BoxDesign* begin, const BoxDesign* end) {
        auto* line = new QHBoxLayout;
        for (const BoxDesign* d = begin; d != end; ++d) {
            const QString name = QString::fromUtf8(d->box);
            QGroupBox* f = frame(QString::fromUtf8(d->frame), QString::fromUtf8(d->frameName));
            // frame17_ keeps the UZK frame, whose caption statusDisplayChanged rewrites from the
            // model on every call.
            if (name == StatusBox::UZK)
                frame17_ = f;
            if (name == StatusBox::Bremsweg) {
                // The braking-distance frame covers a distance frame whose box is never written.
                QLineEdit* covered = addBox(f, QStringLiteral("Text1"), Red, nullptr);
                // Removing the box from boxes_ means showEverything and statusDisplayChanged never
                // write it. The widget itself stays hidden in the frame, ahead of the
                // braking-distance box.
                boxes_.remove(QStringLiteral("Text1"));
                covered->hide();
            }
            f->layout()->addWidget(addBox(f, name, d->background, d->tip));
            line->addWidget(f);
        }
        outer->addLayout(line);
    };
    addValueRow(std::begin(valueRow1), std::end(valueRow1));
    addValueRow(std::begin(valueRow2), std::end(valueRow2));

    // Fault code, fault text, message line with the progress bar over it.
    {
        auto* f = new QGroupBox(QStringLiteral("Zustand"), this);
        f->setObjectName(QStringLiteral("Frame12"));
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(4, 2, 4, 2);
        // The code box is capped at 700 twips wide; the fault text gets stretch 3 and the message
        // holder stretch 4, so those two share the rest of the row.
        QLineEdit* code = addBox(f, StatusBox::Zustand, Green, " V25 Zustand (Code) ! ");
        code->setMaximumWidth(twipsX(this, 700));
        l->addWidget(code);
        l->addWidget(addBox(f, StatusBox::Störung, Green, " V25 Zustand (Meldung) ! "), 3);
        auto* holder = new QWidget(f);
        holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* stack = new QStackedLayout(holder);
        // StackAll shows every page of the stack at once, so the progress bar lies over the
        // message line instead of replacing it. The model shows or hides each of them.
        stack->setStackingMode(QStackedLayout::StackAll);
        stack->addWidget(addBox(holder, StatusBox::Option3, Green, " Systemmeldungen "));
        // The tooltip set by addBox is kept as the line's own description, and tipMessageLine puts
        // it back whenever the text fits.
        messageTip_ = boxes_.value(StatusBox::Option3)->toolTip();
        progress_ = new QProgressBar(holder);
        progress_->setObjectName(QStringLiteral("ProgressBar1"));
        progress_->setRange(0, 100);
        progress_->hide();
        stack->addWidget(progress_);
        l->addWidget(holder, 4);
        outer->addWidget(f);
    }

    // eventFilter depends on these two filters. Both boxes must already be in boxes_ here, because
    // value() returns nullptr for a missing name.
    boxes_.value(StatusBox::UZK)->installEventFilter(this);
    boxes_.value(StatusBox::signal(3))->installEventFilter(this);

    // The view is hooked up before statusDisplayLoaded runs, and showEverything follows it, so the
    // first full show reflects the model as it stands after loading.
    core_.display().setView(this);
    core_.statusDisplayLoaded();
    showEverything(core_.display());
}

Form_Statusanzeige::~Form_Statusanzeige()
{
    // Unhooking the view means the model never reports to a destroyed form.
    core_.display().setView(nullptr);
}

QGroupBox* Form_Statusanzeige::frame(const QString& caption, const QString& name)
{
    auto* f = new QGroupBox(caption, this);
    // An empty name leaves the group box without an object name.
    if (!name.isEmpty())
        f->setObjectName(name);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(3, 1, 3, 1);
    l->setSpacing(1);
    return f;
}

QLineEdit* Form_Statusanzeige::addBox(QWidget* parent, const QString& name, BgrColour bg,
                                      const char* tip)
{
    // Every box made here is also registered under its name. QHash::insert replaces an existing
    // entry, so a second box with the same name would hide the first one from boxes_.
    QLineEdit* b = displayBox(parent, name, bg, tip ? QString::fromUtf8(tip) : QString());
    boxes_.insert(name, b);
    return b;
}

void Form_Statusanzeige::showBox(QLineEdit* box, const QString& text)
{
    // When showFieldText returns false, the cursor and the message tooltip are left untouched.
    if (!showFieldText(box, text))
        return;
    // Moving the cursor to 0 makes a long text show from its start.
    box->setCursorPosition(0);
    // The message line is the only box whose tooltip depends on its text.
    if (box == boxes_.value(StatusBox::Option3))
        tipMessageLine();
}

void Form_Statusanzeige::tipMessageLine()
{
    // The message line may hold several notes at once: what it cannot show whole, its tooltip
    // does; otherwise the tooltip describes the line (screen readers name it by that).
    QLineEdit* box = boxes_.value(StatusBox::Option3);
    const QString text = box->text();
    // For example, text 300 px wide in a 305 px box gives 308 > 305, so it counts as clipped. The
    // extra 8 px allows for the box's frame and margins.
    const bool clipped = box->fontMetrics().horizontalAdvance(text) + 8 > box->width();
    const QString tip = clipped ? text : messageTip_;
    // The tooltip is set only when it differs, since this runs on every change of the message
    // text.
    if (box->toolTip() != tip)
        box->setToolTip(tip);
}

void Form_Statusanzeige::showEverything(const StatusDisplayModel& model)
{
    // This visits every registered box in hash order. The clock is a PaintedField outside boxes_,
    // so it is set on its own.
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        showBox(it.value(), model.text(it.key()));
    clock_->setText(model.text(StatusBox::Zeit));
    // Clearing the cached colours makes the next statusDisplayChanged apply them even if they
    // equal the last ones applied.
    shownColours_.reset();
    statusDisplayChanged(model);
}

void Form_Statusanzeige::statusDisplayChanged(const StatusDisplayModel& model)
{
    // Only boxes whose text changed are written, and a tooltip or colour only where it differs:
    // every poll and every clock tick comes through here.
    for (const QString& name : model.changedBoxes()) {
        // The clock is not in boxes_, where value() would return nullptr, so it is routed to
        // clock_.
        if (name == StatusBox::Zeit)
            clock_->setText(model.text(name));
        else
            showBox(boxes_.value(name), model.text(name));
    }
    const auto& tips = model.toolTipsSetNow();
    for (auto it = tips.cbegin(); it != tips.cend(); ++it) {
        // Tooltip names that match neither the clock nor a registered box give nullptr and are
        // skipped.
        QWidget* b = it.key() == StatusBox::Zeit ? static_cast<QWidget*>(clock_)
                                                 : boxes_.value(it.key());
        if (b && b->toolTip() != it.value())
            b->setToolTip(it.value());
    }
    // The caption is rewritten from the model on every call, which is why takeLanguageRow stores a
    // new caption in the model rather than in the frame.
    frame17_->setTitle(model.voltageFrameCaption);
    QLineEdit* message = boxes_.value(StatusBox::Option3);
    const ShownColours colours{model.faultBackground, model.faultForeground,
                               model.messageBackground, model.messageForeground, model.messageBold};
    // The first call after a reset always applies the colours, because the empty optional never
    // equals a value.
    if (colours != shownColours_) {
        setBoxColours(boxes_.value(StatusBox::Störung), model.faultBackground, model.faultForeground);
        setBoxColours(message, model.messageBackground, model.messageForeground);
        // The font is replaced only when its boldness differs from the model's.
        if (message->font().bold() != model.messageBold) {
            QFont f = message->font();
            f.setBold(model.messageBold);
            message->setFont(f);
        }
        shownColours_ = colours;
    }
    // The message line's visibility and the progress bar's value and visibility are set on every
    // call; they are not compared first.
    message->setVisible(model.messageLineVisible);
    progress_->setValue(model.progressValue);
    progress_->setVisible(model.progressVisible);
}

bool Form_Statusanzeige::takeLanguageRow(const QString& control, TextProperty property,
                                         const QVariant& value)
{
    // The message line's tooltip is stored in messageTip_ and applied through tipMessageLine, so a
    // clipped line keeps showing its own text as the tooltip.
    if (control == StatusBox::Option3 && property == TextProperty::ToolTipText) {
        messageTip_ = value.toString();
        tipMessageLine();
        return true;
    }
    // The voltage frame's caption is the display model's: the next redraw keeps the text.
    if (control != QStringLiteral("Frame17") || property != TextProperty::Caption)
        return false;
    // The caption is stored in the model and then everything is shown again. Returning true marks
    // the row as taken here; any other control or property returns false.
    core_.display().voltageFrameCaption = value.toString();
    showEverything(core_.display());
    return true;
}

bool Form_Statusanzeige::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == boxes_.value(StatusBox::UZK)) {
            // Returning true consumes the double click, so it never reaches the box itself.
            core_.toggleMainsView();
            return true;
        }
        if (watched == boxes_.value(StatusBox::signal(3))) {
            emit shaftRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form_Statusanzeige::closeEvent(QCloseEvent* event)
{
    // Closing the window only hides it; the program ends through the main window.
    event->ignore();
    hide();
}
