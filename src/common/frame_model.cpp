/*
 * Holds the main window's logical state: arrays of control and field states indexed by the control
 * list, and a map from child windows to shown flags. Each setter stores only a change and then
 * calls the window's callback; setShown also runs the added listeners. The enabled state of gated
 * commands is recomputed from the gating table whenever the home or terminal windows change or a
 * service mode is arranged, so it follows view() and the arranged mode.
 */
#include "common/frame_model.h"

#include "common/frame_names.h"

namespace {
// The windows of the trip view, which ButtonBar3 serves.
constexpr FormId TripWindows[] = {
    FormName::Fahrtaufzeichnung_Grafik, FormName::Fahrtaufzeichnung_Daten,
    FormName::Fahrtaufzeichnung_Auswertung, FormName::Fahrtaufzeichnung_Export,
    FormName::Wirkungsgradbestimmung,
};
}

FrameModel::FrameModel()
{
    // Writes the arrays directly, so the constructor notifies nobody; the flags are visible,
    // enabled and checked in that order, so {false, true, false} is hidden but enabled.
    auto at = [this](Ctl c) -> ControlState& { return controls_[indexOf(c)]; };
    auto fieldAt = [this](Fld f) -> FieldState& { return fields_[indexOf(f)]; };
    // Bars after the load: only the home bar.
    for (Ctl bar : {Ctl::ButtonBar2, Ctl::ButtonBar3, Ctl::ButtonBar4})
        at(bar) = {false, true, false};
    // Design states that differ from shown and enabled.
    at(Ctl::Command_AP) = {true, false, false};
    for (Ctl hidden : {Ctl::Command_Stromregler, Ctl::Command_Sonstiges, Ctl::Command_average,
                       Ctl::Command_Export, Ctl::Command_eta, Ctl::ProgressBar1,
                       Ctl::Command_NeuanfordernRest, Ctl::Menü_Fahrtaufzeichnung_importieren,
                       Ctl::Menü_Parameter_Datum_Uhrzeit, Ctl::Menü_Optionen_Schacht})
        at(hidden) = {false, true, false};
    // Deutsch starts checked, and Englisch keeps the default unchecked state.
    at(Ctl::Menü_Parameter_Sprache_Deutsch) = {true, true, true};

    fieldAt(Fld::Text_Anzeige).text = QStringLiteral("KORBELMATIK");
    fieldAt(Fld::Text_Blinklicht).toolTip = QStringLiteral(" Serielle Schnittstelle ");
    FieldState online;
    online.text = QStringLiteral("Offline");
    online.foreground = 0xFF0000;
    fieldAt(Fld::Text_Online) = online;
    FieldState option1;
    option1.foreground = 0xFFFFFF;
    option1.toolTip = QStringLiteral(" grün: Parameter geladen; rot: Parameter nicht geladen; "
                                     "blinkend: Parameter nicht gespeichert ");
    fieldAt(Fld::Text_Option1) = option1;
    FieldState option4;
    option4.foreground = 0xFF0000;
    fieldAt(Fld::Text_Option4) = option4;
    FieldState pause;
    pause.text = QStringLiteral("I I");
    pause.toolTip = QStringLiteral("Pause");
    pause.background = 0xFF8080;
    fieldAt(Fld::Command_Pause) = pause;
    // With no window shown yet and bars 2 to 4 hidden, view() yields Tool here, so the gating
    // starts from the Tool view and mode 0.
    greyByGating();
}

void FrameModel::setShown(const QString& form, bool shown)
{
    // An unknown form is always recorded and notified, even as hidden; a known one only when its
    // flag changes.
    if (shown_.contains(form) && shown_.value(form) == shown)
        return;
    shown_[form] = shown;
    // The views the gating looks at: home, and a terminal window that has the line.
    if (form == FormName::Statusanzeige || form == FormName::Terminalfenster_minimiert
        || form == FormName::Terminal_Emulation)
        greyByGating();
    // When the gating ran, its control notifications have already gone out, so the control
    // callback sees the new enabled states before the window callback and the listeners, which run
    // in the order they were added.
    if (windowChanged)
        windowChanged(form);
    for (const auto& listener : windowListeners_)
        listener(form);
}

void FrameModel::listenToWindows(std::function<void(const QString&)> listener)
{
    windowListeners_.push_back(std::move(listener));
}

void FrameModel::listenToServiceMode(std::function<void(std::uint8_t)> listener)
{
    modeListeners_.push_back(std::move(listener));
}

bool FrameModel::statusDisplayShown() const { return isShown(FormName::Statusanzeige); }

void FrameModel::notifyControl(Ctl c)
{
    if (controlChanged)
        controlChanged(c);
}

void FrameModel::notifyField(Fld f)
{
    if (fieldChanged)
        fieldChanged(f);
}

void FrameModel::setVisible(Ctl id, bool on)
{
    ControlState& c = controls_[indexOf(id)];
    // Equal values return early, so setting the same state again sends nothing to the window.
    if (c.visible == on)
        return;
    c.visible = on;
    notifyControl(id);
}

void FrameModel::setEnabled(Ctl id, bool on)
{
    ControlState& c = controls_[indexOf(id)];
    if (c.enabled == on)
        return;
    c.enabled = on;
    notifyControl(id);
}

void FrameModel::setChecked(Ctl id, bool on)
{
    ControlState& c = controls_[indexOf(id)];
    if (c.checked == on)
        return;
    c.checked = on;
    notifyControl(id);
}

void FrameModel::setText(Fld id, const QString& text)
{
    FieldState& f = fields_[indexOf(id)];
    if (f.text == text)
        return;
    f.text = text;
    notifyField(id);
}

void FrameModel::setToolTip(Fld id, const QString& tip)
{
    FieldState& f = fields_[indexOf(id)];
    if (f.toolTip == tip)
        return;
    f.toolTip = tip;
    notifyField(id);
}

void FrameModel::setBackground(Fld id, BgrColour colour)
{
    FieldState& f = fields_[indexOf(id)];
    if (f.background == colour)
        return;
    f.background = colour;
    notifyField(id);
}

void FrameModel::setForeground(Fld id, BgrColour colour)
{
    FieldState& f = fields_[indexOf(id)];
    if (f.foreground == colour)
        return;
    f.foreground = colour;
    notifyField(id);
}

MainView FrameModel::view() const
{
    // The order is the priority: the status display wins over any visible bar, a visible bar ranks
    // Page, then EventLog, then Trip, and Tool is what remains when nothing else matches.
    if (statusDisplayShown())
        return MainView::Home;
    if (control(Ctl::ButtonBar2).visible)
        return MainView::Page;
    if (control(Ctl::ButtonBar4).visible)
        return MainView::EventLog;
    if (control(Ctl::ButtonBar3).visible)
        return MainView::Trip;
    for (FormId page : wizardPages())
        if (isShown(page))
            return MainView::Wizard;
    if (isShown(FormName::Terminalfenster_minimiert) || isShown(FormName::Terminal_Emulation))
        return MainView::Terminal;
    return MainView::Tool;
}

void FrameModel::setStartRunning(bool running)
{
    if (startRunning_ == running)
        return;
    // The stored control states are left untouched; the view-opening commands are only notified
    // again, both when the start begins and when it ends.
    startRunning_ = running;
    for (Ctl c : viewOpeningCommands())
        notifyControl(c);
}

bool FrameModel::barWindowShown(Ctl bar) const
{
    // Goes by the windows shown, not by the bar's visible flag that view() reads; any control
    // other than the three bars gives false.
    switch (bar) {
    case Ctl::ButtonBar2:
        for (FormId page : pageCloseOrder())
            if (isShown(page))
                return true;
        return false;
    case Ctl::ButtonBar3:
        for (FormId form : TripWindows)
            if (isShown(form))
                return true;
        return false;
    case Ctl::ButtonBar4:
        return isShown(FormName::Ereignislog);
    default:
        return false;
    }
}

bool FrameModel::viewInsteadOfHome() const
{
    for (Ctl bar : {Ctl::ButtonBar2, Ctl::ButtonBar3, Ctl::ButtonBar4})
        if (barWindowShown(bar))
            return true;
    for (FormId page : wizardPages())
        if (isShown(page))
            return true;
    return false;
}

void FrameModel::arrangeByServiceMode(std::uint8_t serviceMode)
{
    // Stored first, so the gating run below sees the new mode.
    arrangedMode_ = serviceMode;
    for (const ModeRow& row : serviceModeTable()) {
        const Ctl name = row.element;
        // Mode 1 takes the service column, and any other value takes the normal one; Left leaves
        // the control untouched, while Show and Hide change only its visibility.
        switch (serviceMode == 1 ? row.service : row.normal) {
        case ModeEffect::Left:
            break;
        case ModeEffect::Show:
            setVisible(name, true);
            break;
        case ModeEffect::Hide:
            setVisible(name, false);
            break;
        case ModeEffect::ShowEnable:
            setVisible(name, true);
            setEnabled(name, true);
            break;
        case ModeEffect::HideDisable:
            setVisible(name, false);
            setEnabled(name, false);
            break;
        }
    }
    greyByGating();
    // Mode listeners run last, after the controls and the gating are settled.
    for (const auto& listener : modeListeners_)
        listener(serviceMode);
}

void FrameModel::greyByGating()
{
    const MainView now = view();
    // Rows not greyed while refused are skipped; for the rest, the condition overwrites whatever
    // enabled state the arrangement or a caller set.
    for (const GatingRow& row : gatingTable())
        if (row.greyedWhileRefused)
            setEnabled(row.command, conditionHolds(row, now, arrangedMode_));
}

QList<QString> FrameModel::shownWindows() const
{
    QList<QString> out;
    // A form that was shown and then hidden stays in the map as false and is left out; the order
    // follows the hash, not the order of showing.
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it)
        if (it.value())
            out.append(it.key());
    return out;
}

void showHomeInsteadOf(FrameModel& frame, const QString& form)
{
    // Hiding first means the window listeners see the form go before the status display appears.
    frame.setShown(form, false);
    frame.setShown(FormName::Statusanzeige, true);
}
