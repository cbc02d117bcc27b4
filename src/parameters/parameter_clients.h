#pragma once
// Whom the parameter set calls outside itself: the main window's status fields, the pages, the
// language texts, the link's status request, timers and blinking, the file dialogs and the
// wizard's save line. The program connects them once every module exists; until then each
// points to a client that does nothing.
#include <vector>

#include "common/link_seams.h"
#include "common/null_client.h"
#include "parameters/parameter_views.h"

struct ParameterClients {
    ParameterStatusView* status = noClient<ParameterStatusView>();
    ParameterBlink* blink = noClient<ParameterBlink>();
    LanguageTexts* language = noClient<LanguageTexts>();
    StatusRequester* statusRequester = noClient<StatusRequester>();
    StatusDecoders* statusDecoders = noClient<StatusDecoders>();
    FileCommandTimers* timers = noClient<FileCommandTimers>();
    ParameterFileDialogs* dialogs = noClient<ParameterFileDialogs>();
    SaveResultView* saveResult = noClient<SaveResultView>();
    // Every page (and page module) that shows the set; refreshed together after each decode.
    std::vector<ParameterPages*> pages;
};
