/*
 * Builds the evaluation window from two tables: a frame spec gives a group box's name, caption,
 * background and box numbers, and the heading table gives the label and unit over each column.
 * Three wide frames stack with all seven headings and a Leerfahrt/Lastfahrt button pair, and four
 * narrow frames sit below in a two-by-two grid with the last three headings. Boxes and buttons are
 * filed by number, so refresh fills each box with the model's text for its number, shows or hides
 * every button at once, and runs again whenever the model reports a change.
 */
#include "trip/ui/form_fahrtaufzeichnung_auswertung.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "trip/trip_evaluation_model.h"

namespace {
constexpr BgrColour MinimumBack = 0xC0C0FF;
constexpr BgrColour AverageBack = 0xC0FFC0;
constexpr BgrColour MaximumBack = 0xFFC0C0;
constexpr BgrColour ButtonBack = 0x8080FF;

struct Heading {
    const char16_t* label;
    const char16_t* unit;
};
// Entry i gives the label for row 0 and the unit for row 1 of grid column i; the order must match
// the order of the numbers in FrameSpec::boxes.
constexpr Heading WideHeadings[] = {{u" n:", u" [1/min]"}, {u" v:", u" [m/s]"}, {u"P_zu:", u" [kW]"},
                                    {u"cos(phi):", u""},   {u"UZK:", u"[V]"},    {u"U_Mot:", u"[V]"},
                                    {u"I_Mot:", u"[A]"}};
constexpr int NarrowFrom = 4;   // the narrow frames show UZK, U_Mot and I_Mot only

// boxes[i] is the box number shown in column i; the narrow frames fill only three, and frame()
// reads no further than its count. A leerButton n makes Command n (Leerfahrt) and Command n+1
// (Lastfahrt), so the wide frames make Command1 to Command6.
struct FrameSpec {
    const char* name;
    const char16_t* caption;
    BgrColour back;
    int boxes[7];
    int leerButton;   // 0: none
};
// Box numbers do not follow column order: in Frame1, column 1 (v) shows Text3 and column 3
// (cos(phi)) shows Text2.
constexpr FrameSpec WideFrames[] = {
    {"Frame3", u"Minimum-Werte bei Konstantfahrt:", MinimumBack, {8, 10, 9, 11, 12, 13, 14}, 1},
    {"Frame1", u"Durchschnittswerte bei Konstantfahrt:", AverageBack, {1, 3, 4, 2, 5, 6, 7}, 3},
    {"Frame4", u"Maximum-Werte bei Konstantfahrt:", MaximumBack, {15, 17, 16, 18, 19, 20, 21}, 5},
};
// Left column accelerating, right column decelerating; minimum above maximum.
constexpr FrameSpec NarrowFrames[] = {
    {"Frame5", u"Minimumwerte beim Beschleunigen:", MinimumBack, {24, 23, 22}, 0},
    {"Frame6", u"Minimumwerte beim Verzögern:", MinimumBack, {25, 26, 27}, 0},
    {"Frame7", u"Maximumwerte beim Beschleunigen:", MaximumBack, {28, 29, 30}, 0},
    {"Frame8", u"Maximumwerte beim Verzögern:", MaximumBack, {33, 32, 31}, 0},
};

QLabel* label(QWidget* parent, const char16_t* text)
{
    auto* l = new QLabel(QString::fromUtf16(text), parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}

Form_Fahrtaufzeichnung_Auswertung::Form_Fahrtaufzeichnung_Auswertung(
    TripEvaluationModel& model, std::function<void(int)> copy, QWidget* parent)
    : QWidget(parent), model_(model), copy_(std::move(copy))
{
    setObjectName(FormName::Fahrtaufzeichnung_Auswertung);
    setWindowTitle(QStringLiteral("Lorvex4 - Datenauswertung"));
    setFixedSize(twipsSize(this, 10050, 7305));

    QFont boxFont(QStringLiteral("MS Sans Serif"));
    boxFont.setPointSizeF(9.75);
    // Makes the read-only box Text<n> with the frame's background and black text, and files it
    // under n for refresh and box(n); a repeated n would replace the earlier entry in boxes_.
    auto addBox = [&](QWidget* parent, int n, BgrColour back) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(QStringLiteral("Text%1").arg(n));
        b->setReadOnly(true);
        b->setAlignment(Qt::AlignCenter);
        b->setFont(boxFont);
        QPalette p = b->palette();
        p.setColor(QPalette::Base, toQColor(back));
        p.setColor(QPalette::Text, toQColor(0));
        b->setPalette(p);
        boxes_.insert(n, b);
        return b;
    };
    auto addButton = [&](QWidget* parent, int n, const char16_t* caption) {
        auto* b = new QPushButton(QString::fromUtf16(caption), parent);
        b->setObjectName(QStringLiteral("Command%1").arg(n));
        b->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(ButtonBack).name()));
        // The button hands its own number to copy_; without a copy function a click does nothing.
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (copy_)
                copy_(n);
        });
        buttons_.insert(n, b);
        return b;
    };
    // Builds one group box with the rows label, unit and box for count columns, starting at
    // heading first; the button pair, if any, spans all three rows in the column after the last.
    auto frame = [&](const FrameSpec& fr, int first, int count) {
        auto* f = new QGroupBox(QString::fromUtf16(fr.caption), this);
        f->setObjectName(QString::fromLatin1(fr.name));
        auto* g = new QGridLayout(f);
        g->setContentsMargins(6, 2, 6, 4);
        g->setVerticalSpacing(1);
        for (int i = 0; i < count; ++i) {
            const Heading& h = WideHeadings[first + i];
            g->addWidget(label(f, h.label), 0, i);
            g->addWidget(label(f, h.unit), 1, i);
            g->addWidget(addBox(f, fr.boxes[i], fr.back), 2, i);
        }
        if (fr.leerButton) {
            auto* buttons = new QVBoxLayout;
            buttons->addWidget(addButton(f, fr.leerButton, u"Leerfahrt"));
            buttons->addWidget(addButton(f, fr.leerButton + 1, u"Lastfahrt"));
            g->addLayout(buttons, 0, count, 3, 1);
        }
        return f;
    };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(twipsX(this, 120), twipsY(this, 60), twipsX(this, 120), twipsY(this, 60));
    for (const FrameSpec& fr : WideFrames)
        outer->addWidget(frame(fr, 0, 7));
    auto* narrow = new QGridLayout;
    // i / 2 and i % 2 put NarrowFrames 0 and 1 in the top row and 2 and 3 below, e.g. i = 3 lands
    // in row 1, column 1.
    for (int i = 0; i < 4; ++i)
        narrow->addWidget(frame(NarrowFrames[i], NarrowFrom, 3), i / 2, i % 2);
    outer->addLayout(narrow);
    outer->addStretch();

    // The model may outlive the window; once the window is gone the guarded pointer is null and
    // the listener does nothing.
    QPointer<Form_Fahrtaufzeichnung_Auswertung> self(this);
    model_.listen([self] {
        if (self)
            self->refresh();
    });
    refresh();
}

void Form_Fahrtaufzeichnung_Auswertung::refresh()
{
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        it.value()->setText(model_.box(it.key()));
    for (QPushButton* b : std::as_const(buttons_))
        b->setVisible(model_.copyButtonsVisible);
}
