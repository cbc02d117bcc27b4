/*
 * Stores a chosen port digit (1 or 2) as port text and as settings byte 8, has the services save
 * it, stops the main loop and reruns the start procedure; closing resumes polling and swaps this
 * page for the status display.
 */
#include "link/port_choice.h"

#include "common/frame_names.h"

PortChoice::PortChoice(AppContext& ctx, FrameModel& frame, StartupServices& services,
                       StartProcedure& start)
    : st_(ctx.state), frame_(frame), services_(services), start_(start)
{
}

void PortChoice::choosePort(int digit)
{
    // Other digits return early, leaving settings and link untouched.
    if (digit != 1 && digit != 2)
        return;
    // Digit 2 gives the character '2', kept both as text and as the raw byte.
    const char c = char('0' + digit);
    st_.sw.ComPort = QString(QLatin1Char(c));
    st_.SettingsBytes[8] = std::uint8_t(c);
    services_.Initialisierungsdatei_schreiben();
    services_.setMainLoopEnabled(false);
    // The old port's reply coming in, if any, ends here.
    services_.takeLineForStart(ReceptionEnd::PortChoice);
    start_.Programmstart_0();
}

void PortChoice::close()
{
    st_.sw.setPollingActive(true);
    frame_.setShown(FormName::Schnittstelle, false);
    frame_.setShown(FormName::Statusanzeige, true);
}
