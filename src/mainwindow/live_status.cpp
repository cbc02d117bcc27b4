/*
 * Owns the display, status page, efficiency and status-value models and routes each link reply to
 * its decoder. Both decoders share the program state, the display model and the ports. The window
 * handlers change the display model or the request flags directly.
 */
#include "mainwindow/live_status.h"

// Members are built in declaration order, so ports_ and the four models exist before live_ and
// controller_ receive references to them.
LiveStatus::LiveStatus(ProgramState& state, StatusDecoderPorts ports)
    : state_(state),
      ports_(std::move(ports)),
      live_(state, display_, efficiency_, ports_),
      controller_(state, display_, page_, values_, ports_)
{
}

void LiveStatus::Statusanzeige_aktualisieren(const QByteArray& stateRecord)
{
    live_.decode(stateRecord);
}

void LiveStatus::V25_Status_aktualisieren(const QByteArray& statusRecord)
{
    controller_.decode(statusRecord);
}

void LiveStatus::statusDisplayLoaded()
{
    ports_.mainWindow->setOnlineText(state_.sw.Online ? QStringLiteral("Online")
                                                      : QStringLiteral("Offline"));
    // Each newly created status display starts in the DC-link view.
    display_.ShowMainsVoltage = 0;
    display_.changed();
}

void LiveStatus::toggleMainsView()
{
    if (display_.ShowMainsVoltage == 0) {
        display_.ShowMainsVoltage = 1;
        display_.voltageFrameCaption = QStringLiteral("Netz [V]");
    } else {
        display_.ShowMainsVoltage = 0;
        display_.voltageFrameCaption = QStringLiteral("UZK [V]");
    }
    // Caption and flag flip together, so the frame always names the voltage the box shows.
    display_.changed();
}

void LiveStatus::requestStatusAgain()
{
    state_.req.raise(Request::ReadStatus);
    // Clears the poll and write-check counters so the new status request starts from zero.
    state_.link.StatePollCount = 0;
    state_.confirm.WriteCheckCount = 0;
}
