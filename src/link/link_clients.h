#pragma once
// Whom the link hands its replies to and whose windows it writes. The program connects them
// once every module exists; until then each points to a client that does nothing.
#include "common/client_slot.h"
#include "common/link_seams.h"
#include "link/link_view.h"
#include "link/startup_services.h"
#include "parameters/parameter_views.h"

struct LinkClients : ClientSlots {
    Required<LinkView> view{this, "view"};
    Required<EventLogView> eventLog{this, "eventLog"};
    Required<TripProgressView> tripProgress{this, "tripProgress"};
    Required<PortOptionsView> portOptions{this, "portOptions"};
    Required<StatusDecoders> status{this, "status"};
    Required<ParameterSetService> parameters{this, "parameters"};
    Required<TripRecordReceiver> trips{this, "trips"};
    Required<EventLogReceiver> events{this, "events"};
    Required<StartupHost> startupHost{this, "startupHost"};
    Required<TripRecordingSettingsView> tripSettings{this, "tripSettings"};
    Required<LanguageTexts> language{this, "language"};
    // How the program ends once the port is closed (the application's quit until connected).
    Required<void()> endProgram{this, "endProgram"};
};
