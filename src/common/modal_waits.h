#pragma once
// The modal waits open now: a file or printer dialog, or a box that waits for its answer. Each
// runs an event loop of its own in which the program's timers go on firing; the link's receive
// timers look here so that a reply coming in meanwhile is taken whole and handed on once the
// technician has answered.
class ModalWaits {
public:
    // One modal wait, counted for as long as it lives.
    class Open {
    public:
        explicit Open(ModalWaits& waits) : waits_(waits) { ++waits_.open_; }
        ~Open() { --waits_.open_; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        ModalWaits& waits_;
    };

    bool any() const { return open_ > 0; }

private:
    int open_ = 0;
};
