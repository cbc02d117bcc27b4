#pragma once
// Whose windows the trip recording writes outside its own. The program connects them once
// every module exists; until then each points to a client that does nothing.
#include <QString>

#include "common/null_client.h"
#include "trip/trip_evaluation.h"

// The main window's parts the trip build and the trip commands use: the status display's
// message line (Text_Option3) and progress bar (ProgressBar1), and the efficiency samples the
// live-state decoder collects.
class TripMainWindow {
public:
    virtual ~TripMainWindow() = default;
    virtual void setText_Option3(const QString& /*text*/) {}
    virtual void setText_Option3_Visible(bool /*visible*/) {}
    virtual void setProgressBar1_Value(int /*value*/) {}
    virtual void setProgressBar1_Visible(bool /*visible*/) {}
    // The efficiency button starts a new series of samples.
    virtual void restartEfficiencySampling() {}
};

// The lift-efficiency page's inputs: input power (kW) and car speed (m/s) of the empty run
// (Text3, Text4) or of the loaded run (Text5, Text6). Writing them computes nothing.
class EfficiencyPageInputs {
public:
    virtual ~EfficiencyPageInputs() = default;
    virtual void setRunInputs(EfficiencyRun /*run*/, const QString& /*powerKw*/,
                              const QString& /*speedMs*/) {}
};

struct TripClients {
    TripMainWindow* mainWindow = noClient<TripMainWindow>();
    EfficiencyPageInputs* efficiencyPage = noClient<EfficiencyPageInputs>();
};
