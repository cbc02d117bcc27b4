#pragma once
// Text_BitmaskDisplay of the miscellaneous service page: the display mask as one signed number.
// It shows the number of the sixteen boxes; a number typed into it and taken (on leaving or
// Enter) ticks and clears the boxes, which the next write sends. A refused number keeps the
// mask.
class EntryWatcher;
class PageFamilies;
class QLineEdit;
class Reporter;

class DisplayMaskBox {
public:
    DisplayMaskBox(QLineEdit* box, PageFamilies& families, Reporter& reporter);

    // The number of the boxes as they stand.
    void showBoxes();
    bool applyPending();

private:
    bool takeEntry();

    QLineEdit* box_;
    PageFamilies& families_;
    Reporter& reporter_;
    EntryWatcher* watcher_ = nullptr;
};
