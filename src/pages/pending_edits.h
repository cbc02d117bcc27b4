#pragma once
// Entries still held in a box with the focus. The page bar's buttons never take the focus, so
// the write, discard, page switch and close commands apply such an entry first, and a refused
// entry stops the command.
class PendingEdits {
public:
    virtual ~PendingEdits() = default;
    // Applies every entry still held in a box; false when one was refused.
    virtual bool applyPendingEdits() = 0;
};
