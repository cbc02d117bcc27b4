#pragma once
// The logical state of the main window: which child windows are shown, which bars, buttons and
// menu items are visible, enabled or checked, and what the status fields show. Commands and the
// link write here; the window binds its widgets to it. "Shown" is always this logical state,
// never whether a widget happens to be on screen.
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "common/colours.h"
#include "common/frame_controls.h"
#include "common/gating.h"

struct ControlState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

struct FieldState {
    QString text;
    QString toolTip;
    BgrColour background = 0xC0FFC0;
    BgrColour foreground = 0x000000;
};

class FrameModel {
public:
    FrameModel();   // the design state after the main window's load

    // Child windows.
    bool isShown(const QString& form) const { return shown_.value(form, false); }
    void setShown(const QString& form, bool shown);
    bool statusDisplayShown() const;

    // Bars, buttons, fields and menu items of the main window.
    ControlState control(Ctl c) const { return controls_[indexOf(c)]; }
    void setVisible(Ctl c, bool on);
    void setEnabled(Ctl c, bool on);
    void setChecked(Ctl c, bool on);

    // Status fields and the pause button (text = caption).
    FieldState field(Fld f) const { return fields_[indexOf(f)]; }
    void setText(Fld f, const QString& text);
    void setToolTip(Fld f, const QString& tip);
    void setBackground(Fld f, BgrColour colour);
    void setForeground(Fld f, BgrColour colour);

    MainView view() const;

    // Whether the start procedure runs (from its first step until the status display is back).
    // Meanwhile the commands that open a view do not act and are shown greyed; their own
    // enabled state is kept apart and holds again afterwards.
    void setStartRunning(bool running);
    bool startRunning() const { return startRunning_; }
    bool heldByStart(Ctl c) const { return startRunning_ && opensView(c); }

    // A window of the view that `bar` serves is shown: ButtonBar2 a parameter page, the
    // calibration or the modem settings page; ButtonBar3 a trip window or the efficiency page;
    // ButtonBar4 the event log.
    bool barWindowShown(Ctl bar) const;
    // A page, the event log, a trip window or a wizard page stands where the status display is.
    bool viewInsteadOfHome() const;

    // Shows, hides, enables and disables as the start procedure does for the given mode.
    void arrangeByServiceMode(std::uint8_t serviceMode);
    std::uint8_t arrangedServiceMode() const { return arrangedMode_; }

    // The main window renders through these.
    std::function<void(const QString&)> windowChanged;
    std::function<void(Ctl)> controlChanged;
    std::function<void(Fld)> fieldChanged;
    // Further listeners, for parts that follow a window being shown or hidden, and the service
    // mode the start procedure arranged (they live as long as the model).
    void listenToWindows(std::function<void(const QString&)> listener);
    void listenToServiceMode(std::function<void(std::uint8_t)> listener);

    QList<QString> shownWindows() const;

private:
    // The controls the gating table greys while they cannot act, set again whenever the status
    // display or the arranged service mode (what the table's conditions look at) changes.
    void greyByGating();
    void notifyControl(Ctl c);
    void notifyField(Fld f);

    std::vector<std::function<void(const QString&)>> windowListeners_;
    std::vector<std::function<void(std::uint8_t)>> modeListeners_;
    QHash<QString, bool> shown_;
    std::array<ControlState, CtlCount> controls_{};
    std::array<FieldState, FldCount> fields_{};
    std::uint8_t arrangedMode_ = 0;
    bool startRunning_ = false;
};

// A tool window hidden and the status display shown again (its close command, its title bar).
void showHomeInsteadOf(FrameModel& frame, const QString& form);
