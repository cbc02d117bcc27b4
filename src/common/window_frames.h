#pragma once
// How each child window of the main window is framed: its title bar, whether the technician can
// resize it, and the size it has before the layout or its own code sizes it. One row per window;
// the registry applies the row when it creates the window, so a new window only needs its row
// here. Sizes are twips (1440 to the inch): a window's designed size is its inside (the client
// area its controls are placed in); the sizes the layout and the windows' own code set are the
// whole window, title bar and border included.
#include <QString>
#include <optional>
#include <span>

#include "common/frame_names.h"

enum class TitleBar {
    None,              // no caption and no control box: no title bar, no border to drag
    Caption,           // the caption alone: no close, minimise or maximise button
    CaptionAndClose,   // the caption and a close box; the close does the window's own close
};

enum class SizeOf { Inside, Window };

struct WindowFrame {
    std::optional<FormId> form;   // none: the default frame
    TitleBar titleBar;
    bool fixedBorder;     // true: the technician cannot resize it
    SizeOf sizeOf;        // what the size below measures
    int widthTwips;       // 0: the window's own size
    int heightTwips;
    int leftTwips = -1;   // design place inside the main window's area; -1: none
    int topTwips = -1;
};

std::span<const WindowFrame> windowFrames();

// The row of `form`; a window without a row gets `defaultWindowFrame()`.
const WindowFrame* findWindowFrame(const QString& form);
WindowFrame defaultWindowFrame();
