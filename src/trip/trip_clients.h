#pragma once
// Whose windows the trip recording writes outside its own. The program connects them once
// every module exists; until then each points to a client that does nothing.
#include "common/null_client.h"
#include "link/link_view.h"

struct TripClients {
    LinkView* statusView = noClient<LinkView>();   // the status display's message line
};
