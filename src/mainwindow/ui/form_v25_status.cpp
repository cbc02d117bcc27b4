/*
 * Lays out the V25 status page: a bar with a request-again button and a close button above a grid
 * of read-only white boxes. Each box is made by displayBox under the name StatusPageModel::box(n)
 * and kept in boxes_ under its number n. The constructor sets the form as the status page model's
 * view and shows the model once. After that, statusPageChanged rewrites every box from
 * model.text(n). Request-again asks the core for the record again. The close button and the title
 * bar's close both hide the form and emit closeRequested, and the destructor unhooks the view.
 */
#include "mainwindow/ui/form_v25_status.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/field_colours.h"
#include "common/ui/theme_icons.h"
#include "mainwindow/live_status.h"
#include "mainwindow/ui/status_form_helpers.h"

using namespace statusui;

namespace {
constexpr BgrColour White = 0xFFFFFF;

// Every label wraps its text; bold is used for the section headings.
QLabel* label(QWidget* parent, const QString& text, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QFrame* hLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
}

Form_V25_Status::Form_V25_Status(LiveStatus& core, QWidget* parent) : QWidget(parent), core_(core)
{
    setObjectName(FormName::V25_Status);
    setWindowTitle(QStringLiteral("V25 - Status"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 6);
    outer->setSpacing(4);

    auto* buttons = new QGroupBox(this);
    auto* bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(6, 2, 6, 2);
    // Two picture buttons: ask for the record again, close.
    auto* again = new QPushButton(buttons);
    again->setObjectName(QStringLiteral("Command_Neu_anfordern"));
    // The button is 495 twips square, the same size as the close button.
    again->setFixedSize(twipsSize(again, 495, 495));
    setPicture(again, QStringLiteral("view-refresh"), QStringLiteral("neu anfordern"));
    auto* close = new QPushButton(buttons);
    close->setObjectName(QStringLiteral("Command_Schließen"));
    close->setFixedSize(twipsSize(close, 495, 495));
    setPicture(close, QStringLiteral("window-close"), QStringLiteral("Schließen"));
    // The stylesheet takes #RRGGBB, while BgrColour values are written in the opposite byte order,
    // as the trailing comment shows for this same colour.
    close->setStyleSheet(QStringLiteral("background-color: #C0C0FF;"));  // 0xFFC0C0 (BGR)
    bl->addWidget(again);
    bl->addStretch();
    bl->addWidget(close);
    outer->addWidget(buttons);

    auto* body = new QGroupBox(this);
    auto* g = new QGridLayout(body);
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(2);
    // n is both the key in boxes_ and the number StatusPageModel::box turns into the object name.
    // A null tip gives an empty tooltip. The numbers used are 1, 2, 9 to 16, 17 to 20, 21 to 28,
    // 29 to 32 and 33 to 40.
    auto box = [&](int n, const char* tip) {
        QLineEdit* b = displayBox(body, StatusPageModel::box(n), White,
                                  tip ? QString::fromUtf8(tip) : QString());
        boxes_.insert(n, b);
        return b;
    };
    int row = 0;
    // The heading spans all eight columns, and row++ moves on to the next row.
    g->addWidget(label(body, QStringLiteral("Letzte Fahrt:"), true), row++, 0, 1, 8);

    g->addWidget(label(body, QStringLiteral("Status:"), true), row, 0);
    g->addWidget(box(1, "letzte Fahrt"), row, 1, 1, 3);
    g->addWidget(label(body, QStringLiteral("laufende Nummer Parametersatz:"), true), row, 4, 1, 3);
    // row++ appears only on the last widget of each row, so every widget before it shares that
    // row.
    g->addWidget(box(2, "Parametersatzkennung"), row++, 7);

    const char* flagTips[8] = {"Direkteinfahrt mit Korrektur ZP !",
                               "Direkteinfahrt mit Korrektur durch Haltefahne !",
                               "Fahrt mit Schleichfahrt !", "Zwischenstockwerksfahrt !",
                               nullptr, nullptr, nullptr, nullptr};
    // Each of the eight columns has a "Byte6 BitN" caption over box 9+N. For example, bit 3 is box
    // 12 with the tip "Zwischenstockwerksfahrt !", and bits 4 to 7 have no tip.
    for (int i = 0; i < 8; ++i) {
        g->addWidget(label(body, QStringLiteral("Byte6 Bit%1").arg(i)), row, i);
        g->addWidget(box(9 + i, flagTips[i]), row + 1, i);
    }
    row += 2;

    // These two rows' captions take two lines.
    const int twoLines = 2 * fontMetrics().height() + 8;
    g->setRowMinimumHeight(row, twoLines);
    g->setRowMinimumHeight(row + 1, twoLines);
    g->addWidget(label(body, QStringLiteral("Position Bremsfahne (v1, v2 oder v3) in [mm]")), row, 0, 1, 3);
    g->addWidget(box(17, nullptr), row, 3);
    g->addWidget(label(body, QStringLiteral("Position der Korrekturfahne in [mm] ")), row, 4, 1, 3);
    g->addWidget(box(18, nullptr), row++, 7);
    g->addWidget(label(body, QStringLiteral("Pos. nach Halt in [mm]")), row, 0, 1, 3);
    g->addWidget(box(19, nullptr), row, 3);
    g->addWidget(label(body, QStringLiteral(" Anzahl der gesamten Impulse (Streckeneich.)")), row, 4, 1, 3);
    g->addWidget(box(20, nullptr), row++, 7);

    g->addWidget(hLine(body), row++, 0, 1, 8);

    g->addWidget(label(body, QStringLiteral("Mindestbremswege in [cm]"), true), row, 0, 1, 4);
    g->addWidget(label(body, QStringLiteral("Bremswege zu kurz:"), true), row++, 4, 1, 4);
    // Both halves get v0 to v3 captions: columns 0 to 3 for the minimum distances and columns 4 to
    // 7 for the too-short flags.
    for (int v = 0; v < 4; ++v) {
        g->addWidget(label(body, QStringLiteral("v%1").arg(v)), row, v);
        g->addWidget(label(body, QStringLiteral("v%1").arg(v)), row, 4 + v);
    }
    ++row;
    static const char* minTips[4] = {"Mindestbremsweg v0 in [cm]", "Mindestbremsweg v1 in [cm]",
                                     "Mindestbremsweg v2 in [cm]", "Mindestbremsweg v3 in [cm]"};
    static const char* shortTips[4] = {"Bremsweg v0 zu kurz !", "Bremsweg v1 zu kurz !",
                                       "Bremsweg v2 zu kurz !", "Bremsweg v3 zu kurz !"};
    // The minimum distance for speed v is box 21+v and its too-short flag is box 25+v; for v = 2
    // these are boxes 23 and 27.
    for (int v = 0; v < 4; ++v) {
        g->addWidget(box(21 + v, minTips[v]), row, v);
        g->addWidget(box(25 + v, shortTips[v]), row, 4 + v);
    }
    ++row;

    g->addWidget(hLine(body), row++, 0, 1, 8);

    const char* sampleTips[4] = {"Datensätze Fahrtaufzeichnung", "Korrekturweg bei Direkteinfahrt",
                                 nullptr, nullptr};
    // Bits 4 to 7 of Byte30 sit in columns 0 to 3 as boxes 29 to 32; for example, bit 4 is box 29.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(label(body, QStringLiteral("Byte30 Bit%1").arg(4 + i)), row, i);
        g->addWidget(box(29 + i, sampleTips[i]), row + 1, i);
    }
    row += 2;
    // Bits 0 to 7 of Byte31 are boxes 33 to 40, none of them with a tooltip.
    for (int i = 0; i < 8; ++i) {
        g->addWidget(label(body, QStringLiteral("Byte31 Bit%1").arg(i)), row, i);
        g->addWidget(box(33 + i, nullptr), row + 1, i);
    }
    // Stretch 1 gives the body all of the extra height.
    outer->addWidget(body, 1);

    // Both lambdas capture this, but with this as the connection context they are disconnected
    // when the form is destroyed.
    connect(again, &QPushButton::clicked, this, [this] { core_.requestStatusAgain(); });
    connect(close, &QPushButton::clicked, this, [this] {
        hide();
        emit closeRequested();
    });

    // The view is set before the first statusPageChanged, so the boxes start from the model's
    // current texts.
    core_.statusPage().setView(this);
    statusPageChanged(core_.statusPage());
}

Form_V25_Status::~Form_V25_Status()
{
    core_.statusPage().setView(nullptr);
}

void Form_V25_Status::statusPageChanged(const StatusPageModel& model)
{
    // Every box is rewritten on each call, changed or not.
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        showFieldText(it.value(), model.text(it.key()));
}

void Form_V25_Status::closeEvent(QCloseEvent* event)
{
    // Closing the window only hides it; the program ends through the main window.
    event->ignore();
    hide();
    emit closeRequested();
}
