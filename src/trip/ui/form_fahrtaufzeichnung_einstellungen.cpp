/*
 * Lays out the settings window at fixed twip positions and binds its controls to
 * TripRecordingSettings both ways: user edits go straight to the settings' setters, and the
 * settings' listener calls refresh to copy their state back into the controls. The close button
 * only calls closeClicked, which the owner sets. The counter of saved records, its scroll bar and
 * its reset button are created and wired, then hidden.
 */
#include "trip/ui/form_fahrtaufzeichnung_einstellungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "common/frame_names.h"
#include "common/ui/theme_icons.h"
#include "common/ui/twips_widget.h"
#include "trip/trip_recording_settings.h"

namespace {
// Places `w` at (left, top) with the size (width, height), all in twips.
template <class W>
W* place(W* w, int left, int top, int width, int height)
{
    // All four values go through the widget's own twip conversion, and the position is relative to
    // its parent, so Check1 at 360, 480 sits inside Frame1.
    w->setGeometry(twipsX(w, left), twipsY(w, top), twipsX(w, width), twipsY(w, height));
    return w;
}
}

Form_Fahrtaufzeichnung_Einstellungen::Form_Fahrtaufzeichnung_Einstellungen(
    TripRecordingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings)
{
    setObjectName(FormName::Fahrtaufzeichnung_Einstellungen);
    setWindowTitle(QStringLiteral("Fahrtaufzeichnung Einstellungen ...."));

    auto* frame1 = place(new QGroupBox(QStringLiteral("automatische Aufzeichnung"), this), 240, 120, 8775, 1815);
    frame1->setObjectName(QStringLiteral("Frame1"));
    check1_ = place(new QCheckBox(QStringLiteral("Fahrtaufzeichnung nur bei Störung"), frame1), 360, 480, 8175, 495);
    check1_->setObjectName(QStringLiteral("Check1"));
    check2_ = place(new QCheckBox(QStringLiteral("alle Fahrten aufzeichnen"), frame1), 360, 1080, 8175, 495);
    check2_->setObjectName(QStringLiteral("Check2"));

    auto* frame2 = place(new QGroupBox(QStringLiteral("Zielverzeichnis"), this), 240, 2160, 8775, 1215);
    frame2->setObjectName(QStringLiteral("Frame2"));
    folder_ = place(new QLineEdit(frame2), 360, 480, 8055, 495);
    folder_->setObjectName(QStringLiteral("Text1"));
    folder_->setToolTip(QStringLiteral(" In diese Verzeichnis werden die Fahrtaufzeichnungen gespeichert ! "));
    // The program's font at the box's design size: no serif stand-in for a missing face.
    QFont folderFont = QApplication::font();
    folderFont.setPointSize(12);
    folder_->setFont(folderFont);

    auto* frame4 = place(new QGroupBox(this), 240, 3600, 1215, 1095);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto* close = place(new QPushButton(frame4), 180, 240, 855, 735);
    close->setObjectName(QStringLiteral("Command_Schließen"));
    close->setDefault(true);
    setPicture(close, QStringLiteral("window-close"), QStringLiteral("X"));

    // The counter of saved records: built, never shown.
    auto* label1 = place(new QLabel(QStringLiteral("Index der gespeicherten Fahrtaufzeichnungen:"), this),
                         1800, 3720, 4335, 375);
    label1->setObjectName(QStringLiteral("Label1"));
    counter_ = place(new QLineEdit(QStringLiteral("0"), this), 6240, 3720, 1095, 375);
    counter_->setObjectName(QStringLiteral("Text_Zähler_FAZ"));
    counter_->setAlignment(Qt::AlignCenter);
    counterBar_ = place(new QScrollBar(Qt::Vertical, this), 7440, 3600, 255, 615);
    counterBar_->setObjectName(QStringLiteral("VScroll1"));
    // refresh puts the settings' counter on this bar; QScrollBar clamps a counter outside 0 to
    // 32767.
    counterBar_->setRange(0, 32767);
    counterBar_->setInvertedAppearance(true);   // 32767 at the top
    auto* reset = place(new QPushButton(QStringLiteral("RESET"), this), 7800, 3720, 975, 375);
    reset->setObjectName(QStringLiteral("Command_FAZ_Reset"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{label1, counter_, counterBar_, reset})
        hidden->hide();

    // clicked fires only on a user's click, not on setChecked, so refresh does not write the state
    // back into the settings.
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) { settings_.setCheck1(on); });
    connect(check2_, &QCheckBox::clicked, this, [this](bool on) { settings_.setCheck2(on); });
    // textEdited fires on typing only, never on setText, so refresh filling the box does not call
    // setFolder.
    connect(folder_, &QLineEdit::textEdited, this, [this](const QString& t) { settings_.setFolder(t); });
    connect(close, &QPushButton::clicked, this, [this] {
        if (closeClicked)
            closeClicked();
    });
    // valueChanged fires on setValue too, which is why refresh blocks the bar's signals before
    // setting it.
    connect(counterBar_, &QScrollBar::valueChanged, this, [this](int v) { settings_.setVScroll1(v); });
    // Typing in the counter box is not stored: when editing ends, refresh writes the settings'
    // counter back over it.
    connect(counter_, &QLineEdit::editingFinished, this, [this] { refresh(); });
    connect(reset, &QPushButton::clicked, this, [this] { settings_.resetCounter(); });

    // The settings outlive this window: the listener looks whether it is still there.
    QPointer<Form_Fahrtaufzeichnung_Einstellungen> self(this);
    settings_.listen([self] {
        if (self)
            self->refresh();
    });
    refresh();
}

void Form_Fahrtaufzeichnung_Einstellungen::refresh()
{
    // Blocks the signals of both check boxes and the bar so copying the state in does not call
    // back into the settings.
    const QSignalBlocker b1(check1_), b2(check2_), b3(counterBar_);
    check1_->setChecked(settings_.check1());
    check2_->setChecked(settings_.check2());
    // An equal text is skipped because setText moves the cursor to the end, which would disturb
    // typing whenever refresh runs during an edit.
    if (folder_->text() != settings_.folder())
        folder_->setText(settings_.folder());
    counter_->setText(QString::number(settings_.counter()));
    counterBar_->setValue(settings_.counter());
}
