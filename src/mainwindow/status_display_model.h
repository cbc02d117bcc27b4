#pragma once
// What the status display shows: the text of every box, the tooltips the decoder set with the
// last record, the fault field's colours, the voltage frame's caption, the message line and
// the progress bar. The live-state and controller-status decoders, the link and the trip
// recording write here; the window renders it through StatusDisplayView.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

#include "common/colours.h"
#include "common/standing_note.h"

namespace StatusBox {
inline const QString Seriennummer = QStringLiteral("Text_Seriennummer");
inline const QString Version = QStringLiteral("Text_Version");
inline const QString Zeit = QStringLiteral("Text_Zeit");
inline const QString Strecke = QStringLiteral("Text_Strecke");
inline const QString Bremsweg = QStringLiteral("Text2");
inline const QString Korrektur = QStringLiteral("Text3");
inline const QString fDrehfeld = QStringLiteral("Text_fDrehfeld");
inline const QString UNenn = QStringLiteral("Text_UNenn");
inline const QString INenn = QStringLiteral("Text_INenn");
inline const QString PMotor = QStringLiteral("Text_PMotor");
inline const QString vSoll = QStringLiteral("Text_vSoll");
inline const QString vIst = QStringLiteral("Text_vIst");
inline const QString Drehzahl = QStringLiteral("Text_Drehzahl");
inline const QString fSchlupf = QStringLiteral("Text_fSchlupf");
inline const QString UZK = QStringLiteral("Text_UZK");
inline const QString fTakt = QStringLiteral("Text_fTakt");
inline const QString cosphi = QStringLiteral("Text_cosphi");
inline const QString Zustand = QStringLiteral("Text_Zustand");
inline const QString Störung = QStringLiteral("Text_Störung");
inline const QString Option3 = QStringLiteral("Text_Option3");
const QString& signal(int n);     // Text_Signale1 .. Text_Signale8
const QString& contactor(int n);  // Text_Schütze1 .. Text_Schütze8
// Every box the program writes, in display order.
const QStringList& all();
}

constexpr BgrColour StatusPaleGreen = 0xC0FFC0;
constexpr BgrColour StatusRed = 0x0000FF;
constexpr BgrColour StatusWhite = 0xFFFFFF;
constexpr BgrColour StatusBlack = 0x000000;

class StatusDisplayModel;

class StatusDisplayView {
public:
    virtual ~StatusDisplayView() = default;
    virtual void statusDisplayChanged(const StatusDisplayModel& model) = 0;
};

class StatusDisplayModel {
public:
    QString text(const QString& box) const { return texts_.value(box); }
    void setText(const QString& box, const QString& text);
    // Sets the text and the tooltip together; the tooltip counts as set by the current record.
    void setTextAndToolTip(const QString& box, const QString& text, const QString& tip);
    // Tooltips set since the last beginRecord(), by box.
    const QHash<QString, QString>& toolTipsSetNow() const { return tipsNow_; }
    void beginRecord() { tipsNow_.clear(); }

    // Empties every box (the start procedure).
    void clearFields();

    BgrColour faultBackground = StatusPaleGreen;
    BgrColour faultForeground = StatusBlack;
    QString voltageFrameCaption = QStringLiteral("UZK [V]");  // Frame17
    std::uint8_t ShowMainsVoltage = 0;  // 1: Text_UZK shows the mains voltage

    bool messageLineVisible = true;
    // The message line's colours and weight (the date greetings set them).
    BgrColour messageBackground = StatusPaleGreen;
    BgrColour messageForeground = StatusBlack;
    bool messageBold = false;
    bool progressVisible = false;
    int progressValue = 0;

    // Boxes whose text changed since the view was last told; the view writes only these.
    const QSet<QString>& changedBoxes() const { return changedBoxes_; }

    // Tells the view; call after a group of changes.
    void setView(StatusDisplayView* v) { view_ = v; }
    void changed() const
    {
        if (!view_)
            return;
        view_->statusDisplayChanged(*this);
        changedBoxes_.clear();
    }

    // Shared writers for the other parts of the program (message line, clock, progress).
    void setMessageLine(const QString& text);
    // What the message line shows whenever it is emptied, whoever empties it: each note stands
    // until it is changed (empty: none), and every note that stands is shown, in the order of
    // StandingNote, one after the other (NoteSeparator between). A note given a new text is
    // shown at once.
    void setStandingNote(StandingNote which, const QString& text);
    static inline const QString NoteSeparator = QStringLiteral(" | ");
    void setMessageLineStyle(BgrColour background, BgrColour foreground, bool bold);
    void setClockText(const QString& text);
    void showProgress(int value);
    void hideProgress();

private:
    std::array<QString, StandingNoteCount> notes_;
    QString standingNote_;   // the note shown
    QHash<QString, QString> texts_;
    QHash<QString, QString> tipsNow_;
    mutable QSet<QString> changedBoxes_;
    StatusDisplayView* view_ = nullptr;
};
