#include "common/window_frames.h"

namespace {
using T = TitleBar;
constexpr bool Fixed = true;
constexpr bool Sizable = false;
constexpr SizeOf In = SizeOf::Inside;    // the designed inside of the window
constexpr SizeOf Win = SizeOf::Window;   // the whole window, as the layout or its code sizes it

// Windows whose description names no control box get the caption alone; a window whose
// description says nothing about it keeps a close box (never minimise or maximise buttons).
// A window with a designed size gets that inside; the others start at the size the layout
// gives them.
constexpr WindowFrame Frames[] = {
    // Main window and live status
    {FormName::Statusanzeige, T::Caption, Fixed, Win, 9705, 5250},
    {FormName::V25_Status, T::Caption, Fixed, Win, 9540, 7005},
    {FormName::Schacht, T::Caption, Sizable, Win, 1365, 7485},
    {FormName::Hilfe, T::Caption, Fixed, In, 9420, 6630, 1395, 4725},
    {FormName::Programminfo, T::Caption, Fixed, In, 7230, 3840, 2340, 1365},
    {FormName::Paßwort, T::Caption, Fixed, In, 9450, 5640},
    {FormName::Seriennummer, T::Caption, Fixed, In, 9450, 2280},
    // Link, start-up and modem
    {FormName::Schnittstelle, T::CaptionAndClose, Sizable, Win, 9540, 1725},
    {FormName::Modemeinstellungen, T::CaptionAndClose, Sizable, Win, 9540, 3030},
    {FormName::Terminalfenster_minimiert, T::CaptionAndClose, Sizable, Win, 9540, 7005},
    {FormName::Terminal_Emulation, T::CaptionAndClose, Sizable, Win, 10050, 7590},
    // Parameter set
    {FormName::Parameterübersicht, T::Caption, Sizable, In, 11760, 6630},
    // Travel and installation pages
    {FormName::Anlagenparameter, T::Caption, Fixed, Win, 9540, 6015},
    {FormName::Streckeneichung, T::Caption, Fixed, Win, 9540, 4335},
    {FormName::Geräteparameter, T::Caption, Fixed, In, 9450, 5640},
    {FormName::Fahrparameter, T::CaptionAndClose, Sizable, Win, 9540, 6015},
    {FormName::Störstop, T::Caption, Fixed, In, 9450, 5640},
    {FormName::AnlageText, T::Caption, Fixed, In, 9450, 5640},
    {FormName::Beschl_Kurve, T::None, Fixed, Win, 7005, 7005},
    {FormName::Verz_Kurve, T::None, Fixed, Win, 7005, 7005},
    // Motor and controller pages
    {FormName::Motorparameter, T::Caption, Fixed, Win, 9540, 6015},
    {FormName::Statorwiderstand, T::None, Fixed, Win, 5910, 5325},
    {FormName::Drehzahlregler, T::Caption, Fixed, Win, 9540, 6015},
    {FormName::KSM_Sonstiges, T::Caption, Fixed, In, 9450, 5520},
    {FormName::KSM_Stromregler, T::Caption, Fixed, In, 9450, 2775},
    {FormName::Wirkungsgradbestimmung, T::Caption, Sizable, Win, 9540, 5730},
    // Trip recording
    {FormName::Fahrtaufzeichnung_Grafik, T::Caption, Fixed, In, 11595, 7245, 195, 405},
    {FormName::Fahrtaufzeichnung_Daten, T::Caption, Fixed, In, 13260, 7440},
    {FormName::Fahrtaufzeichnung_Auswertung, T::Caption, Sizable, In, 10050, 7305},
    {FormName::Fahrtaufzeichnung_Export, T::CaptionAndClose, Sizable, In, 9420, 5760, 60, 345},
    {FormName::Fahrtaufzeichnung_Einstellungen, T::Caption, Fixed, In, 9420, 6630},
    {FormName::Fahrtaufzeichnung_Druck1, T::Caption, Fixed, In, 9375, 5205},
    // Event log and print-outs
    {FormName::Ereignislog, T::Caption, Fixed, In, 9450, 6630},
    {FormName::Drucker, T::Caption, Sizable, In, 4680, 3195},
    // Commissioning wizard
    {FormName::Wizzard_001, T::Caption, Sizable, Win, 7590, 7005},
    {FormName::Wizzard_001a, T::Caption, Sizable, Win, 7590, 7005},
    {FormName::Wizzard_002, T::Caption, Sizable, Win, 7590, 7005},
    {FormName::Wizzard_003, T::Caption, Sizable, Win, 7590, 7005},
    {FormName::Wizzard_004, T::Caption, Sizable, Win, 7590, 7005},
    {FormName::Wizzard_005, T::Caption, Sizable, Win, 7590, 7005},
    {FormName::Wizzard_006, T::Caption, Sizable, Win, 7590, 7005},
    {FormName::Wizzard_007, T::Caption, Sizable, Win, 7590, 7005},
};
}

std::span<const WindowFrame> windowFrames() { return Frames; }

const WindowFrame* findWindowFrame(const QString& form)
{
    for (const WindowFrame& f : Frames)
        if (f.form && f.form->name() == form)
            return &f;
    return nullptr;
}

WindowFrame defaultWindowFrame()
{
    return {std::nullopt, TitleBar::CaptionAndClose, false, SizeOf::Window, 0, 0};
}
