#pragma once
// Every trip the automatic recording could not keep goes through here: a fetch that failed
// again after its retry, a save that failed, a folder that cannot be made, a trip replaced
// before its fetch. The first trip lost for a reason shows one box saying why; while trips keep
// being lost, the status line counts every one since the last trip kept, whatever the reasons;
// the next trip kept ends the count. A trip said lost that is kept after all is taken off the
// count, and the box of its reason closes once no trip counted stands for that reason.
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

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
    // A trip was kept: the count ends, but for the last `standOn` trips said.
    void kept(int standOn = 0);
    // A trip counted here, said lost for `loss`, was kept after all.
    void recovered(const TripLoss& loss);
    int count() const { return int(standing_.size()); }
    // Shows the count again (in the language now shown).
    void showAgain();
    // "3 Fahrten nicht gespeichert: <reason>", in the language shown; empty when none was lost.
    QString note() const;

private:
    struct Box {
        QString text, title;
    };
    AppContext& ctx_;
    std::function<void(const QString&)> showNote_;
    // The reasons of the trips counted, in the order they were said (by reason key), and why.
    std::vector<QString> standing_;
    QHash<QString, ErrorWords> reasons_;
    QHash<QString, Box> boxes_;   // the box each reason showed since the last trip kept
};
