#pragma once
// Every trip the automatic recording could not keep goes through here: a fetch that failed
// again after its retry, a save that failed, a folder that cannot be made. The first trip lost
// for a reason shows one box saying why; while trips keep being lost, the status line counts
// every one since the last trip kept, whatever the reasons; the next trip kept ends the count. A
// trip said lost that is kept after all is taken off the count.
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "common/app_context.h"

// Why a trip was not kept: the box that says so (its first line, and the error's number and
// words; without an error, the first line and the reason's words) and the words the count
// shows.
struct TripLoss {
    QString phrase;
    std::optional<AppError> error;
    QString title;
    ErrorWords reason;
};

// The converter did not answer the fetch, or its record stopped coming (`someBytes`).
TripLoss tripFetchTimedOut(const QString& comTitle, bool someBytes);
// The record came in but is no trip record (a wrong header, stray bytes before it).
TripLoss tripRecordDamaged();
// No status reply could be read for the count of samples, or it said none are stored although
// a trip had run (`noSamples`).
TripLoss tripStatusUnusable(const QString& comTitle, bool noSamples);
// A newer trip took the trip's place in the converter before its record was fetched (or
// fetched again after the port was taken from it).
TripLoss tripSuperseded();
// Saving or making the folder failed with `error`; `phrase` names the file or folder.
TripLoss tripNotSaved(const QString& phrase, const AppError& error, const QString& title);

class TripsNotKept {
public:
    // `showNote` shows the count on the status line (empty: none), until it changes.
    TripsNotKept(AppContext& ctx, std::function<void(const QString&)> showNote);

    void notKept(const TripLoss& loss);
    void kept();
    // A trip counted here was kept after all.
    void recovered();
    int count() const { return count_; }
    // Every trip said not kept since the program started, and every one of them kept after all.
    int saidInAll() const { return saidInAll_; }
    int recoveredInAll() const { return recoveredInAll_; }
    // Shows the count again (in the language now shown).
    void showAgain();
    // "3 Fahrten nicht gespeichert: <reason>", in the language shown; empty when none was lost.
    QString note() const;

private:
    AppContext& ctx_;
    std::function<void(const QString&)> showNote_;
    int count_ = 0;
    int saidInAll_ = 0;
    int recoveredInAll_ = 0;
    QSet<QString> said_;   // the reasons a box has said since the last trip kept
    ErrorWords lastReason_;
};
