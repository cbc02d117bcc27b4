#pragma once
// Whom the link hands its replies to and whose windows it writes. The program connects them
// once every module exists; until then each points to a client that does nothing.
#include "common/link_seams.h"
#include "common/null_client.h"
#include "link/link_view.h"
#include "link/startup_services.h"
#include "parameters/parameter_views.h"

struct LinkClients {
    LinkView* view = noClient<LinkView>();
    EventLogView* eventLog = noClient<EventLogView>();
    TripProgressView* tripProgress = noClient<TripProgressView>();
    PortOptionsView* portOptions = noClient<PortOptionsView>();
    StatusDecoders* status = noClient<StatusDecoders>();
    ParameterSetService* parameters = noClient<ParameterSetService>();
    TripRecordReceiver* trips = noClient<TripRecordReceiver>();
    EventLogReceiver* events = noClient<EventLogReceiver>();
    StartupHost* startupHost = noClient<StartupHost>();
    TripRecordingSettingsView* tripSettings = noClient<TripRecordingSettingsView>();
    LanguageTexts* language = noClient<LanguageTexts>();
};
