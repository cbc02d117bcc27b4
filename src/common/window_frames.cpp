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
    {u"Form_Statusanzeige", T::Caption, Fixed, Win, 9705, 5250},
    {u"Form_V25_Status", T::Caption, Fixed, Win, 9540, 7005},
    {u"Form_Schacht", T::Caption, Sizable, Win, 1365, 7485},
    {u"Form_Hilfe", T::Caption, Fixed, In, 9420, 6630, 1395, 4725},
    {u"Form_Programminfo", T::Caption, Fixed, In, 7230, 3840, 2340, 1365},
    {u"Form_Paßwort", T::Caption, Fixed, In, 9450, 5640},
    {u"Form_Seriennummer", T::Caption, Fixed, In, 9450, 2280},
    // Link, start-up and modem
    {u"Form_Schnittstelle", T::CaptionAndClose, Sizable, Win, 9540, 1725},
    {u"Form_Modemeinstellungen", T::CaptionAndClose, Sizable, Win, 9540, 3030},
    {u"Form_Terminalfenster_minimiert", T::CaptionAndClose, Sizable, Win, 9540, 7005},
    {u"Form_Terminal_Emulation", T::CaptionAndClose, Sizable, Win, 10050, 7590},
    // Parameter set
    {u"Form_Parameterübersicht", T::Caption, Sizable, In, 11760, 6630},
    // Travel and installation pages
    {u"Form_Anlagenparameter", T::Caption, Fixed, Win, 9540, 6015},
    {u"Form_Streckeneichung", T::Caption, Fixed, Win, 9540, 4335},
    {u"Form_Geräteparameter", T::Caption, Fixed, In, 9450, 5640},
    {u"Form_Fahrparameter", T::CaptionAndClose, Sizable, Win, 9540, 6015},
    {u"Form_Störstop", T::Caption, Fixed, In, 9450, 5640},
    {u"Form_AnlageText", T::Caption, Fixed, In, 9450, 5640},
    {u"Form_Beschl_Kurve", T::None, Fixed, Win, 7005, 7005},
    {u"Form_Verz_Kurve", T::None, Fixed, Win, 7005, 7005},
    // Motor and controller pages
    {u"Form_Motorparameter", T::Caption, Fixed, Win, 9540, 6015},
    {u"Form_Statorwiderstand", T::None, Fixed, Win, 5910, 5325},
    {u"Form_Drehzahlregler", T::Caption, Fixed, Win, 9540, 6015},
    {u"Form_KSM_Sonstiges", T::Caption, Fixed, In, 9450, 5520},
    {u"Form_KSM_Stromregler", T::Caption, Fixed, In, 9450, 2775},
    {u"Form_Wirkungsgradbestimmung", T::Caption, Sizable, Win, 9540, 5730},
    // Trip recording
    {u"Form_Fahrtaufzeichnung_Grafik", T::Caption, Fixed, In, 11595, 7245, 195, 405},
    {u"Form_Fahrtaufzeichnung_Daten", T::Caption, Fixed, In, 13260, 7440},
    {u"Form_Fahrtaufzeichnung_Auswertung", T::Caption, Sizable, In, 10050, 7305},
    {u"Form_Fahrtaufzeichnung_Export", T::CaptionAndClose, Sizable, In, 9420, 5760, 60, 345},
    {u"Form_Fahrtaufzeichnung_Einstellungen", T::Caption, Fixed, In, 9420, 6630},
    {u"Form_Fahrtaufzeichnung_Druck1", T::Caption, Fixed, In, 9375, 5205},
    // Event log and print-outs
    {u"Form_Ereignislog", T::Caption, Fixed, In, 9450, 6630},
    {u"Form_Drucker", T::Caption, Sizable, In, 4680, 3195},
    // Commissioning wizard
    {u"Form_Wizzard_001", T::Caption, Sizable, Win, 7590, 7005},
    {u"Form_Wizzard_001a", T::Caption, Sizable, Win, 7590, 7005},
    {u"Form_Wizzard_002", T::Caption, Sizable, Win, 7590, 7005},
    {u"Form_Wizzard_003", T::Caption, Sizable, Win, 7590, 7005},
    {u"Form_Wizzard_004", T::Caption, Sizable, Win, 7590, 7005},
    {u"Form_Wizzard_005", T::Caption, Sizable, Win, 7590, 7005},
    {u"Form_Wizzard_006", T::Caption, Sizable, Win, 7590, 7005},
    {u"Form_Wizzard_007", T::Caption, Sizable, Win, 7590, 7005},
};
}

std::span<const WindowFrame> windowFrames() { return Frames; }

const WindowFrame* findWindowFrame(const QString& form)
{
    for (const WindowFrame& f : Frames)
        if (QStringView(f.form) == form)
            return &f;
    return nullptr;
}

WindowFrame defaultWindowFrame()
{
    return {u"", TitleBar::CaptionAndClose, false, SizeOf::Window, 0, 0};
}
