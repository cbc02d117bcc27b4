#pragma once
// The properties a language text sets on a control or on the window itself.
enum class TextProperty {
    Caption,      // window title, menu entry, label, frame, button, check box, option button
    ToolTipText,  // button, text box, check box, option button, frame
    Text,         // text box
    Checked,      // check mark of a menu entry
    Visible,
    Enabled,
};
