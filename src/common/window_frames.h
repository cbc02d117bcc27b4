#pragma once
// How each child window of the main window is framed: its title bar, whether the technician can
// resize it, and the outer size (title bar and border included) it has before the layout or its
// own code sizes it. One row per window; the registry applies the row when it creates the window,
// so a new window only needs its row here. Sizes are twips (1440 to the inch).
#include <QString>
#include <span>

enum class TitleBar {
    None,              // no caption and no control box: no title bar, no border to drag
    Caption,           // the caption alone: no close, minimise or maximise button
    CaptionAndClose,   // the caption and a close box; the close does the window's own close
};

struct WindowFrame {
    const char16_t* form;
    TitleBar titleBar;
    bool fixedBorder;     // true: the technician cannot resize it
    int widthTwips;       // outer design size; 0: the window's own size
    int heightTwips;
    int leftTwips = -1;   // design place inside the main window's area; -1: none
    int topTwips = -1;
};

std::span<const WindowFrame> windowFrames();

// The row of `form`; a window without a row gets `defaultWindowFrame()`.
const WindowFrame* findWindowFrame(const QString& form);
WindowFrame defaultWindowFrame();
