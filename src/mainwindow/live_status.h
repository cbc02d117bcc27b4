#pragma once
// The live-status core the link hands its state and status replies to: both decoders, the
// status display's and the status page's contents, the efficiency samples and the values of
// the last status record, with the handlers of the two windows that do not concern the screen.
#include "common/link_seams.h"
#include "common/program_state.h"
#include "mainwindow/controller_status_decoder.h"
#include "mainwindow/efficiency_sampling.h"
#include "mainwindow/live_state_decoder.h"
#include "mainwindow/status_display_model.h"
#include "mainwindow/status_page_model.h"
#include "mainwindow/status_ports.h"

class LiveStatus : public StatusDecoders {
public:
    LiveStatus(ProgramState& state, StatusDecoderPorts ports = {});

    // StatusDecoders
    void Statusanzeige_aktualisieren(const QByteArray& stateRecord) override;
    void V25_Status_aktualisieren(const QByteArray& statusRecord) override;

    // Ports may be wired after construction.
    StatusDecoderPorts& ports() { return ports_; }
    const StatusDecoderPorts& ports() const { return ports_; }

    StatusDisplayModel& display() { return display_; }
    StatusPageModel& statusPage() { return page_; }
    EfficiencySampling& efficiency() { return efficiency_; }
    const ControllerStatusValues& controllerStatus() const { return values_; }

    // Status display created: the main window's online field, the DC-link view.
    void statusDisplayLoaded();
    // Double click on the voltage box: DC-link view <-> mains view.
    void toggleMainsView();
    // The status page's "request again" button.
    void requestStatusAgain();

private:
    ProgramState& state_;
    StatusDecoderPorts ports_;
    StatusDisplayModel display_;
    StatusPageModel page_;
    EfficiencySampling efficiency_;
    ControllerStatusValues values_;
    LiveStateDecoder live_;
    ControllerStatusDecoder controller_;
};
