#pragma once
// Whom the parameter set calls outside itself: the main window's status fields, the pages, the
// language texts, the link's status request, timers and blinking, the file dialogs and the
// wizard's save line. The program connects them once every module exists; until then each
// points to a client that does nothing.
#include <vector>

#include "common/client_slot.h"
#include "common/link_seams.h"
#include "parameters/parameter_views.h"

struct ParameterClients : ClientSlots {
    Required<ParameterStatusView> status{this, "status"};
    Required<ParameterBlink> blink{this, "blink"};
    Required<LanguageTexts> language{this, "language"};
    Required<StatusRequester> statusRequester{this, "statusRequester"};
    Required<StatusDecoders> statusDecoders{this, "statusDecoders"};
    Required<FileCommandTimers> timers{this, "timers"};
    Required<ParameterFileDialogs> dialogs{this, "dialogs"};
    Required<SaveResultView> saveResult{this, "saveResult"};
    // Every page (and page module) that shows the set; refreshed together after each decode.
    std::vector<ParameterPages*> pages;
};
