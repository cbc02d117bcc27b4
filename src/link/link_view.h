#pragma once
// The fields the link writes on the program's windows, one small interface per window. Every
// body here is empty, so a window overrides only what it holds and an unconnected one does
// nothing.
#include <QString>

#include "common/colours.h"
#include "common/standing_note.h"

// Form_Hauptfenster and Form_Statusanzeige.
class LinkView {
public:
    virtual ~LinkView() = default;

    // Form_Hauptfenster
    virtual void setText_Online(const QString& /*text*/) {}                 // "Online"/"Offline"
    virtual void setText_Option1_Text(const QString& /*text*/) {}           // "Parameter" field
    virtual void setText_Option1_BackColor(BgrColour /*colour*/) {}
    virtual void setText_Option1_ForeColor(BgrColour /*colour*/) {}
    virtual void setText_Blinklicht_Text(const QString& /*portDigit*/) {}   // activity lamp
    virtual void setText_Blinklicht_BackColor(BgrColour /*colour*/) {}
    virtual void setCommand_Pause_Caption(const QString& /*caption*/) {}    // "I I" or ">"

    // Form_Statusanzeige
    virtual void setText_Version(const QString& /*text*/) {}
    virtual void setText_Option3(const QString& /*text*/) {}
    virtual void setText_Option3_Style(BgrColour /*back*/, BgrColour /*fore*/, bool /*bold*/) {}
    // What the message line shows whenever it is emptied (empty: nothing).
    virtual void setStandingNote(StandingNote /*which*/, const QString& /*text*/) {}
    virtual void setText_Zeit(const QString& /*text*/) {}
};

// Form_Ereignislog: the wait and result texts of an event-log request.
class EventLogView {
public:
    virtual ~EventLogView() = default;
    virtual void setEreignislog_Label1(const QString& /*caption*/) {}
    virtual void appendEreignislog_Label1(const QString& /*more*/) {}
    virtual void setEreignislog_RichTextBox1(const QString& /*text*/) {}
    // A request refused while a lift trip runs: the list, shown, says to wait for its end.
    virtual void showEreignislog_TripWait() {}
    // The log coming in was cut short (the port was taken): the view says so and offers the
    // request again.
    virtual void showEreignislog_Cut(bool /*english*/) {}
};

// Form_Fahrtaufzeichnung_Grafik: progress of a trip-record reception.
class TripProgressView {
public:
    virtual ~TripProgressView() = default;
    virtual void setFahrtaufzeichnung_Grafik_Label13(const QString& /*text*/) {}
};

// Form_Schnittstelle: the port options show the port in use.
class PortOptionsView {
public:
    virtual ~PortOptionsView() = default;
    virtual void setOption_Comm1(bool /*on*/) {}
    virtual void setOption_Comm2(bool /*on*/) {}
};
