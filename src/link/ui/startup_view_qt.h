#pragma once
// The start-up's view on the real windows: the start window, the main window and the child
// windows found through the registry.
#include "link/startup_services.h"

class Form_Hauptfenster;
class Form_Startseite;

class StartupViewQt : public StartupView {
public:
    StartupViewQt(Form_Startseite& start, Form_Hauptfenster& main) : start_(start), main_(main) {}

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
    Form_Hauptfenster& main_;
};
