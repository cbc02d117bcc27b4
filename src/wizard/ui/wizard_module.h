#pragma once
// The commissioning wizard as a module: the working copy and the run (entry, steps, cancel,
// finish), the pages, and the main window's wizard button. It carries what pages tell each
// other: page 004's speed boxes enable rows of page 006, page 005's slip sets the controller
// presets of page 007, and page 005 shows the motor pages' picture of the resistance
// measurement. The parameter-file save writes its
// result line into the save page's model.
#include <QStringList>
#include <functional>

#include "common/ui/module.h"
#include "wizard/wizard_edit_sink.h"
#include "wizard/wizard_flow.h"

struct AppContext;
class FrameModel;
class ParametersModule;
class Reporter;
class WizardPage;

class WizardModule : public Module, private WizardPagesView {
public:
    WizardModule(AppContext& ctx, FrameModel& frame, ParametersModule& parameters);

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;
    QStringList unconnectedClients() const override
    {
        return flow_.unconnectedRequired(QStringLiteral("WizardFlow"));
    }

    WizardFlow& flow() { return flow_; }
    EditSink& sink() { return sink_; }
    // Page 001a's result line, written by the parameter-file save.
    SaveResultView& saveResult() { return flow_.savePage(); }
    // The page registered under `form` once it exists, else nullptr.
    WizardPage* page(const QString& form) const;

    // Registers a page; a page made while the wizard runs shows the working copy at once. A
    // title-bar close of a page cancels the wizard.
    using PageFactory = std::function<WizardPage*(WizardFlow&, EditSink&, Reporter&)>;
    void registerPage(FormRegistry& forms, const QString& form, PageFactory make);

private:
    // WizardPagesView
    void showWorkingCopy() override;
    void resetForEntry() override;
    bool applyPendingEntry(const QString& page) override;
    void dropPendingEntry(const QString& page) override;
    bool hasPage(const QString& page) const override;

    // The controller presets from page 005's slip, shown on page 007 where it exists.
    void runControllerPresets();
    // Page 005's "weiter" runs them only while page 007 ticks "automatische Voreinstellung"
    // (ticked at design, so also before page 007 exists); values set by hand stay.
    bool automaticPresets() const;
    void showMeasuringArrangement();

    AppContext& ctx_;
    FrameModel& frame_;
    WizardFlow flow_;
    WizardEditSink sink_{flow_.copies()};
    FormRegistry* forms_ = nullptr;
    QStringList pages_;
};
