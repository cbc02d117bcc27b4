#pragma once
// The port-choice page: choosing COM1 or COM2 writes settings byte 8 and restarts the link;
// closing resumes polling and brings the status display back.
#include "common/app_context.h"
#include "common/frame_model.h"
#include "link/startup_services.h"

class PortChoice {
public:
    PortChoice(AppContext& ctx, FrameModel& frame, StartupServices& services, StartProcedure& start);

    // Option_Comm1 (digit 1) or Option_Comm2 (digit 2) clicked.
    void choosePort(int digit);
    // Command_Schließen.
    void close();

private:
    ProgramState& st_;
    FrameModel& frame_;
    StartupServices& services_;
    StartProcedure& start_;
};
