#pragma once
// The start-up's view: the start window and the port page are the link's own; the main window's
// part and the trip-recording settings go to the link's clients.
#include "link/link_clients.h"
#include "link/startup_services.h"

class Form_Startseite;
class FormRegistry;

class StartupViewQt : public StartupView {
public:
    StartupViewQt(Form_Startseite& start, const LinkClients& clients)
        : start_(start), clients_(clients)
    {
    }
    // Where the port page is created (set when the link registers its windows).
    void setRegistry(FormRegistry* forms) { forms_ = forms; }

    void showStartWindow() override;
    void hideStartWindow() override;
    void setProgressText(const QString& text) override;
    void setVersionTexts(const QString& title, const QString& aboutVersion,
                         const QString& aboutBuilt) override;
    void setTripFolderText(const QString& folder) override;
    void markPortOptions(const QString& comPort) override;
    void clearStatusDisplayFields() override;
    void markTripRecordingChecks(bool check1, bool check2) override;
    void ArrangeWindows() override;
    void showMainWindow() override;

private:
    Form_Startseite& start_;
    const LinkClients& clients_;
    FormRegistry* forms_ = nullptr;
};
