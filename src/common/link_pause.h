#pragma once
// A pause on the one clock that keeps the window running: the link is held for its length
// (nothing is sent, the polling loop does no step, the main window's commands wait) and the
// work that follows it runs when it is due. Pauses started while one runs end each at its own
// time; the link stays held until the last has ended.
#include <QString>
#include <functional>
#include <vector>

#include "common/app_context.h"
#include "common/client_slot.h"

class LinkPause : public ClientSlots {
public:
    explicit LinkPause(AppContext& ctx);

    // Holds the link now and runs `then` `ms` milliseconds later, the link released first
    // unless another pause still runs.
    void pause(int ms, std::function<void()> then);
    bool active() const { return !waiting_.empty(); }
    // Called once the last pause has ended and the work after it has run (not while that work
    // has started another pause): whoever waited for the link may go on.
    Required<void()> whenEnded{this, "whenEnded"};

private:
    struct Waiting {
        qint64 due;
        std::function<void()> then;
    };
    void arm();
    void fire();

    AppContext& ctx_;
    IntervalTimer timer_;
    std::vector<Waiting> waiting_;   // in due order
};
