#include "common/frame_model.h"

#include "common/frame_names.h"

FrameModel::FrameModel()
{
    // Bars after the load: only the home bar.
    controls_[BarName::Bar1] = {};
    for (const QString& bar : {BarName::Bar2, BarName::Bar3, BarName::Bar4})
        controls_[bar] = {false, true, false};
    // Design states that differ from shown and enabled.
    controls_[QStringLiteral("Command_AP")] = {true, false, false};
    for (const char* hidden : {"Command_Stromregler", "Command_Sonstiges", "Command_average",
                               "Command_Export", "Command_eta", "ProgressBar1",
                               "Command_NeuanfordernRest", "Menü_Fahrtaufzeichnung_importieren",
                               "Menü_Parameter_Datum_Uhrzeit", "Menü_Optionen_Schacht"})
        controls_[QString::fromUtf8(hidden)] = {false, true, false};
    controls_[QStringLiteral("Menü_Parameter_Sprache_Deutsch")] = {true, true, true};

    fields_[QStringLiteral("Text_Anzeige")].text = QStringLiteral("KORBELMATIK");
    fields_[QStringLiteral("Text_Blinklicht")].toolTip = QStringLiteral(" Serielle Schnittstelle ");
    FieldState online;
    online.text = QStringLiteral("Offline");
    online.foreground = 0xFF0000;
    fields_[QStringLiteral("Text_Online")] = online;
    FieldState option1;
    option1.foreground = 0xFFFFFF;
    option1.toolTip = QStringLiteral(" grün: Parameter geladen; rot: Parameter nicht geladen; "
                                     "blinkend: Parameter nicht gespeichert ");
    fields_[QStringLiteral("Text_Option1")] = option1;
    fields_[QStringLiteral("Text_Option2")] = {};
    FieldState option4;
    option4.foreground = 0xFF0000;
    fields_[QStringLiteral("Text_Option4")] = option4;
    FieldState pause;
    pause.text = QStringLiteral("I I");
    pause.toolTip = QStringLiteral("Pause");
    pause.background = 0xFF8080;
    fields_[QStringLiteral("Command_Pause")] = pause;
}

void FrameModel::setShown(const QString& form, bool shown)
{
    if (shown_.contains(form) && shown_.value(form) == shown)
        return;
    shown_[form] = shown;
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

void FrameModel::notifyControl(const QString& name)
{
    if (controlChanged)
        controlChanged(name);
}

void FrameModel::notifyField(const QString& name)
{
    if (fieldChanged)
        fieldChanged(name);
}

void FrameModel::setVisible(const QString& name, bool on)
{
    ControlState& c = controls_[name];
    if (c.visible == on)
        return;
    c.visible = on;
    notifyControl(name);
}

void FrameModel::setEnabled(const QString& name, bool on)
{
    ControlState& c = controls_[name];
    if (c.enabled == on)
        return;
    c.enabled = on;
    notifyControl(name);
}

void FrameModel::setChecked(const QString& name, bool on)
{
    ControlState& c = controls_[name];
    if (c.checked == on)
        return;
    c.checked = on;
    notifyControl(name);
}

void FrameModel::setText(const QString& name, const QString& text)
{
    FieldState& f = fields_[name];
    if (f.text == text)
        return;
    f.text = text;
    notifyField(name);
}

void FrameModel::setToolTip(const QString& name, const QString& tip)
{
    FieldState& f = fields_[name];
    if (f.toolTip == tip)
        return;
    f.toolTip = tip;
    notifyField(name);
}

void FrameModel::setBackground(const QString& name, BgrColour colour)
{
    FieldState& f = fields_[name];
    if (f.background == colour)
        return;
    f.background = colour;
    notifyField(name);
}

void FrameModel::setForeground(const QString& name, BgrColour colour)
{
    FieldState& f = fields_[name];
    if (f.foreground == colour)
        return;
    f.foreground = colour;
    notifyField(name);
}

MainView FrameModel::view() const
{
    if (statusDisplayShown())
        return MainView::Home;
    if (control(BarName::Bar2).visible)
        return MainView::Page;
    if (control(BarName::Bar4).visible)
        return MainView::EventLog;
    if (control(BarName::Bar3).visible)
        return MainView::Trip;
    for (const char16_t* page : wizardPages())
        if (isShown(QString::fromUtf16(page)))
            return MainView::Wizard;
    return MainView::Tool;
}

void FrameModel::arrangeByServiceMode(std::uint8_t serviceMode)
{
    arrangedMode_ = serviceMode;
    for (const ModeRow& row : serviceModeTable()) {
        const QString name = QString::fromUtf16(row.element);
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
    for (const auto& listener : modeListeners_)
        listener(serviceMode);
}

QList<QString> FrameModel::shownWindows() const
{
    QList<QString> out;
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it)
        if (it.value())
            out.append(it.key());
    return out;
}

void showHomeInsteadOf(FrameModel& frame, const QString& form)
{
    frame.setShown(form, false);
    frame.setShown(FormName::Statusanzeige, true);
}
