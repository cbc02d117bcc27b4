#pragma once
// The converter's request procedures: each (re)opens the port, writes one command and either
// waits for the reply against a monotonic deadline and hands it on as an argument, or arms the
// reception that collects a long reply. The identification, the status request, the write,
// the event log's clear and the port's closing hold the link (CommBusy) while they run and free
// it at their end; the long requests hand the line to their reception, and the terminal keeps
// it for its window; the version, live-state and parameter reads leave the link as their caller
// holds it. Every failure is reported under the title "COM" and the port digit (a device that
// is gone once, until the converter answers again, and its box closes once it has answered; a
// failure whose box still waits behind a modal one when the converter answers again is not
// opened), and no failed request leaves the link held. Every way the link fails ends the same:
// offline, and the converter identified again (a failed identification retries 10 s later; a
// port that fails in any other request takes the link offline and asks for an identification,
// as a reply that did not come does).
#include <QByteArray>
#include <QList>
#include <QString>

#include "common/app_context.h"
#include "common/language.h"
#include "link/comm_port.h"
#include "link/link_clients.h"
#include "link/link_timers.h"
#include "link/reception.h"

class Line;
class SettingsFile;

class ModulComm {
public:
    static constexpr int IdentTimeoutMs = 1000;
    static constexpr int ReplyTimeoutMs = 5000;
    static constexpr int IdentReplyLength = 30;
    static constexpr int VersionReplyLength = 40;
    static constexpr int StateRecordLength = 58;
    static constexpr int StatusRecordLength = 37;
    static constexpr int ParamReadReplyLength = 514;
    static constexpr int WriteFrameLength = 516;
    static constexpr int EventLogRestInputLen = 1160;
    static constexpr int InBufferSize = 32000;

    ModulComm(AppContext& ctx, CommPort& port, LinkTimers& timers, Line& line,
              const LinkClients& clients, SettingsFile& settings);

    // Sets the port up; true when it could be. On a failure it reports and, unless told not
    // to, switches to the other port and stores that in the settings file.
    bool Schnittstelle_konfigurieren(bool switchOnFailure = true);
    void Schnittstelle_schließen();
    void Verbindung_prüfen();               // "AV?"
    void V25_Versionsstring_anfordern();    // "Av?"
    void V25_Zustand_anfordern();           // "AZ?"
    // "AY?"; true when a status record that passes its test was taken.
    bool V25_Status_anfordern();
    void Parametersatz_anfordern();         // "AP?"
    void Parametersatz_senden(const QByteArray& frame);   // the 516-byte write frame
    // "AZA": the record `reception` expects comes in on the line's reception.
    void Fahrtaufzeichnung_anfordern(const Reception& reception);
    void Ereignislog_alle_anfordern();      // "AEA"
    void Ereignislog_Rest_anfordern();      // "AEB"
    bool Ereignislog_löschen();             // "AEC"; true once the command went out
    void Terminal_Emulation();

    // A request is under way (a box inside it runs a nested event loop): handlers that would
    // start a transfer of their own defer themselves while this holds.
    bool transferInProgress() const { return depth_ > 0; }

    // The title of every failure box: "COM" and the port digit.
    QString boxTitle() const;
    CommPort& port() { return port_; }

private:
    // Reopens the port with an empty receive buffer and writes the command.
    void openAndSend(const QByteArray& command, int inputLen = 0);
    int waitFor(int count, int limitMs);
    // Reports a port failure under `phrase`, unless saidBefore.
    void report(const QString& phrase, const AppError& e);
    // Shows the box of port failure `e`, remembered until the converter answers again.
    void sayPortFailure(const QString& text, const AppError& e);
    // The converter has been identified: a device that goes from now on is said again, the
    // boxes that said a device gone close, and the other failures said meanwhile that still
    // wait behind a modal box are not opened.
    void converterAnswered();
    // A port whose device is gone is said once: until the converter is identified again, the
    // link's further attempts (its retries, the other port) meet it without a box.
    bool saidBefore(const AppError& e);
    bool english() const { return ::english(ctx_.state); }
    // Reports a port failure inside a request and takes the link offline for an identification.
    void portFailed(const QString& phrase, const AppError& e);
    // Runs a request's `body` marked as under way (transferInProgress). A port failure inside
    // it (an AppError) goes to `failed`, whose answer is then the request's; the mark lasts
    // until `failed` has returned, so a box it shows counts as inside the request.
    template <class Body, class Failed>
    auto transfer(const Body& body, const Failed& failed);
    // The same for a request whose port failure is reported under `phrase` and takes the link
    // offline (portFailed); a failed request answers a default value (false, nothing).
    template <class Body>
    auto request(const QString& phrase, const Body& body);
    void switchToOtherPort();

    AppContext& ctx_;
    CommPort& port_;
    LinkTimers& timers_;
    Line& line_;
    const LinkClients& c_;
    SettingsFile& settings_;
    int depth_ = 0;
    bool deviceGoneSaid_ = false;   // a box has said that the port's device is gone
    // A port failure said since the converter last answered.
    struct SaidFailure {
        QString text;
        QString title;
        bool deviceGone;   // untrue once the converter answers: its box closes even on screen
        bool operator==(const SaidFailure&) const = default;
    };
    QList<SaidFailure> saidUnanswered_;
};

// Bytes [from, from + count) as text, one character per byte.
QString replyText(const QByteArray& reply, int from, int count);
